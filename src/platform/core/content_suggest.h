#pragma once
// Spelling suggestions for content errors: "unknown field 'sped'; did you mean 'speed'?".
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// The candidate closest to `word` by edit distance, or empty when none is close enough to be
/// a likely typo (at most a third of the word's letters wrong, and at least one right).
std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates);

/// "; did you mean 'x'?" for the closest candidate, or nothing.
std::string SuggestName(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace cr
