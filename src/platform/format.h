#pragma once
// Numbers shown as text: the game's labels use these three formats.
//
//   FormatF0(1234.5)      -> "1235"    whole number, halves away from zero, no separators
//   FormatGeneral(20.5f)  -> "20.5"    up to 7 significant digits, no trailing zeros
//   FormatInt(-3)         -> "-3"      plain decimal integer
//
// Each comes in two forms: one returning a std::string, and one writing into the caller's buffer
// and returning a view of the text there, which never touches the heap (per-frame labels):
//
//   NumberText buffer;
//   label.SetText(FormatInt(buffer, money));
//
// Not-a-number prints "NaN" and infinities "Infinity" / "-Infinity". A zero never prints as "-0".
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace cr {

/// Characters enough for any text these functions make (a double in F0 has up to 309 digits).
inline constexpr std::size_t kNumberTextMax = 320;
/// A buffer that always holds the whole text. 32 chars also do for FormatGeneral, FormatInt and
/// FormatF0 of magnitudes below 1e30.
using NumberText = std::array<char, kNumberTextMax>;

/// `value` rounded to a whole number, halves away from zero (2.5 -> "3", -2.5 -> "-3"), written
/// without decimals or group separators; -0.4 gives "0".
std::string FormatF0(double value);
/// As above, into `out`; a buffer too small for the text gets only its first out.size() chars.
std::string_view FormatF0(std::span<char> out, double value);

/// Up to 7 significant digits, trailing zeros and a bare decimal point dropped (20.5f -> "20.5",
/// 20.0f -> "20", 0.1f -> "0.1"). The digits are those of the shortest text that reads back as
/// the same float, rounded half away from zero to 7 (1.0f / 3 -> "0.3333333"). Magnitudes from
/// 1e7 up, or below 1e-4, take the exponent form with a signed exponent of at least two digits
/// (1e7f -> "1E+07", 0.00001f -> "1E-05"), decided after rounding (9999999.5f -> "1E+07").
std::string FormatGeneral(float value);
/// As above, into `out`; a buffer too small for the text gets only its first out.size() chars.
std::string_view FormatGeneral(std::span<char> out, float value);

/// Plain decimal integer with a leading minus for negatives.
std::string FormatInt(long long value);
/// As above, into `out`; a buffer too small for the text gets only its first out.size() chars.
std::string_view FormatInt(std::span<char> out, long long value);

}  // namespace cr
