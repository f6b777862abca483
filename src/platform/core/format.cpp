#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace cr {
namespace {

constexpr int kGeneralDigits = 7;

std::string_view CopyOut(std::span<char> out, std::string_view text) {
  const std::size_t n = std::min(out.size(), text.size());
  std::memcpy(out.data(), text.data(), n);
  return {out.data(), n};
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

std::string_view WriteF0(NumberText& buffer, double value) {
  if (const char* text = NonFiniteText(value)) return text;
  double whole = std::round(value);  // halves away from zero
  if (whole == 0.0) whole = 0.0;     // -0 prints as 0
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole, std::chars_format::fixed, 0);
  return {buffer.data(), static_cast<std::size_t>(end.ptr - buffer.data())};
}

// The digits of |value| for the general form, and the decimal exponent of the first one
// (value ~ d0.d1d2... x 10^exponent). They start from the shortest text that reads back as the
// same float, so a value written as 1e-38f shows as "1E-38" rather than as its exact binary
// value's "9.999999E-39"; past seven digits that text is rounded half away from zero.
struct Digits {
  char digit[kGeneralDigits];
  int count;  // without trailing zeros
  int exponent;
};

Digits RoundedDigits(float value) {
  char shortest[32];  // d.dddddddde-XX: at most 9 digits for a float
  const auto end = std::to_chars(shortest, shortest + sizeof shortest, std::fabs(value), std::chars_format::scientific);
  const char* e = std::find(shortest, end.ptr, 'e');
  char all[12] = {shortest[0]};
  int available = 1;
  for (const char* p = shortest + 2; p < e; ++p) all[available++] = *p;
  Digits d{};
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end.ptr, d.exponent);
  for (int i = 0; i < kGeneralDigits; ++i) d.digit[i] = i < available ? all[i] : '0';

  if (available > kGeneralDigits && all[kGeneralDigits] >= '5') {
    int i = kGeneralDigits - 1;
    while (i >= 0 && d.digit[i] == '9') d.digit[i--] = '0';
    if (i >= 0) {
      ++d.digit[i];
    } else {
      d.digit[0] = '1';
      ++d.exponent;
    }
  }
  d.count = kGeneralDigits;
  while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
  return d;
}

// Appends characters to a NumberText; the texts made here are far shorter than its capacity.
class Writer {
 public:
  explicit Writer(NumberText& buffer) : buffer_(buffer) {}
  void Put(char c) { buffer_[size_++] = c; }
  void Put(const char* digits, int count) {
    for (int i = 0; i < count; ++i) Put(digits[i]);
  }
  void PutZeros(int count) {
    for (int i = 0; i < count; ++i) Put('0');
  }
  std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  NumberText& buffer_;
  std::size_t size_ = 0;
};

void WriteExponentForm(Writer& w, const Digits& d) {
  w.Put(d.digit[0]);
  if (d.count > 1) {
    w.Put('.');
    w.Put(d.digit + 1, d.count - 1);
  }
  w.Put('E');
  w.Put(d.exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(d.exponent);
  if (magnitude < 10) w.Put('0');
  char exponent[4];
  const auto end = std::to_chars(exponent, exponent + sizeof exponent, magnitude);
  w.Put(exponent, static_cast<int>(end.ptr - exponent));
}

void WritePlainForm(Writer& w, const Digits& d) {
  if (d.exponent < 0) {
    w.Put('0');
    w.Put('.');
    w.PutZeros(-d.exponent - 1);
    w.Put(d.digit, d.count);
    return;
  }
  const int whole = d.exponent + 1;  // at most 7: larger exponents take the exponent form
  w.Put(d.digit, std::min(whole, d.count));
  w.PutZeros(whole - std::min(whole, d.count));
  if (d.count > whole) {
    w.Put('.');
    w.Put(d.digit + whole, d.count - whole);
  }
}

std::string_view WriteGeneral(NumberText& buffer, float value) {
  if (const char* text = NonFiniteText(value)) return text;
  if (value == 0.0f) return "0";
  const Digits d = RoundedDigits(value);
  Writer w(buffer);
  if (value < 0.0f) w.Put('-');
  if (d.exponent >= kGeneralDigits || d.exponent < -4)
    WriteExponentForm(w, d);
  else
    WritePlainForm(w, d);
  return w.text();
}

std::string_view WriteInt(NumberText& buffer, long long value) {
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), static_cast<std::size_t>(end.ptr - buffer.data())};
}

}  // namespace

std::string FormatF0(double value) {
  NumberText buffer;
  return std::string(WriteF0(buffer, value));
}

std::string_view FormatF0(std::span<char> out, double value) {
  NumberText buffer;
  return CopyOut(out, WriteF0(buffer, value));
}

std::string FormatGeneral(float value) {
  NumberText buffer;
  return std::string(WriteGeneral(buffer, value));
}

std::string_view FormatGeneral(std::span<char> out, float value) {
  NumberText buffer;
  return CopyOut(out, WriteGeneral(buffer, value));
}

std::string FormatInt(long long value) {
  NumberText buffer;
  return std::string(WriteInt(buffer, value));
}

std::string_view FormatInt(std::span<char> out, long long value) {
  NumberText buffer;
  return CopyOut(out, WriteInt(buffer, value));
}

}  // namespace cr
