/*
 * Reads the wallet's level earnings and writes them to a label behind a plus sign.
 */
#include "economy/level_earnings_text.h"

#include <algorithm>
#include <string_view>

#include "economy/money_manager.h"

namespace cr {

void LevelEarningsText::Start() {
  wallet = MoneyManager::Instance(world());
  Update();
}

void LevelEarningsText::Update() {
  if (!label || !wallet) return;
  const std::string_view amount = FormatF0(digits, wallet->levelEarnings());
  // The sign takes index 0, which is why the buffer is one longer than kNumberTextMax.
  text[0] = '+';
  std::copy(amount.begin(), amount.end(), text.begin() + 1);
  label->SetText(std::string_view(text.data(), amount.size() + 1));
}

}  // namespace cr
