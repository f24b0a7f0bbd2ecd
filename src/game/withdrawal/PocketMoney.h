#pragma once
// The cash machine once the money steps have begun: it pays pocket money from the child's own
// account into their purse, at most the day's allowance and never more than the account
// holds, and says kindly why it will not pay an amount.
#include <cstdint>
#include <string>

namespace eng {
class GameObject;
}

namespace pocketMoney {

// Whether the withdrawal plays with the child's own money.
bool on();
// The amount typed (in the currency's main unit) as minor units.
std::int64_t fromTyped(std::int64_t typed);
// False when it may be paid; else true, with the words that say why in `hint`.
bool refuses(std::int64_t typed, eng::GameObject* hint);
// The words under the amount before anything is typed.
void showRoom(eng::GameObject* hint);
// Account to purse; what reached the purse (0 when nothing did).
std::int64_t payOut(std::int64_t typed);
// Servicing the machine pays a small wage, once a day.
void payWage();

}  // namespace pocketMoney
