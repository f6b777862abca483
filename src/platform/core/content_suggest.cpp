/*
 * Finds the known name nearest to a mistyped one by counting letter edits, and words it as a
 * suffix for an error message.
 */
#include "platform/core/content_suggest.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace cr {

namespace {

// Levenshtein distance, ignoring letter case (designers often miss a capital).
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // row[j] is the distance from the letters of `a` taken so far to the first j letters of `b`;
  // with none taken, that is j insertions.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, as the next column needs the previous row's value as its
      // diagonal.
      const std::size_t above = row[j];
      const bool same =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates) {
  // A third of the length, rounded up: 4 letters allow 2 edits, 3 allow 1.
  const std::size_t limit = std::max<std::size_t>(1, (word.size() + 2) / 3);
  std::string best;
  std::size_t bestDistance = limit + 1;
  for (const auto& candidate : candidates) {
    const std::size_t d = EditDistance(word, candidate);
    // A distance equal to the longer length means no letter matched. On a tie the earlier
    // candidate stays.
    if (d < bestDistance && d < std::max(word.size(), candidate.size())) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

std::string SuggestName(std::string_view word, const std::vector<std::string>& candidates) {
  const std::string best = ClosestName(word, candidates);
  return best.empty() ? std::string() : "; did you mean '" + best + "'?";
}

}  // namespace cr
