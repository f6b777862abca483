/*
 * Writes a price into the caller's buffer and adds the "$" in place, so the returned text is valid
 * only while that buffer is kept unchanged.
 */
#include "hub/price_label.h"

#include "platform/maths.h"

namespace cr {

namespace {

// The number must be a view into this buffer, since its offset comes from the two pointers. For
// "20" at offset 0, the sign goes to index 2 and the view grows to 3 characters.
std::string_view WithDollar(NumberText& buffer, std::string_view number) {
  const auto start = static_cast<std::size_t>(number.data() - buffer.data());
  const std::size_t end = start + number.size();
  buffer[end] = '$';
  return {number.data(), number.size() + 1};
}

// The last character stays free for the "$".
std::span<char> Digits(NumberText& buffer) { return {buffer.data(), buffer.size() - 1}; }

}  // namespace

std::string_view WholePriceLabel(NumberText& buffer, float price) {
  return WithDollar(buffer, FormatInt(Digits(buffer), TruncToInt(price)));
}

std::string_view GeneralPriceLabel(NumberText& buffer, float price) {
  return WithDollar(buffer, FormatGeneral(Digits(buffer), price));
}

}  // namespace cr
