#pragma once
// Pad price labels: a number followed by "$", written into a caller's buffer so that relabelling
// a pad during play allocates nothing.
#include <string_view>

#include "platform/format.h"

namespace cr {

/// The price truncated toward zero: 99.5 reads "99$".
std::string_view WholePriceLabel(NumberText& buffer, float price);
/// The price in the general number format: 20 reads "20$", 0.5 reads "0.5$".
std::string_view GeneralPriceLabel(NumberText& buffer, float price);

}  // namespace cr
