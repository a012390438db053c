#pragma once
// The seven-day sign-in calendar of the home page. Each day signed on its day
// pays its coins; a past day of the cycle that was missed can be caught up by
// watching a video, for the same coins. The cycle itself (when it starts and
// ends, which day is today) is SignInCalendar's; this is the calendar's look
// and its buttons.
//
// A catch-up video may be answered after the panel has gone: the answer is
// checked and granted against the store, and only the look asks whether the
// panel is still open.
#include <array>
#include <string_view>
#include <vector>

#include "home/SignInCalendar.h"
#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace game {

class SignPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "SignPanel";
  // Coins of day 1 to day 7.

  // One day's cell: the looks switched by the day's state, and its two buttons.
  struct DayCell {
    platform::Handle<platform::GameObject> root;
    platform::Handle<platform::GameObject> pending;     // a day to come
    platform::Handle<platform::GameObject> today;       // today, to sign
    platform::Handle<platform::GameObject> missed;      // a past day, to catch up
    platform::Handle<platform::GameObject> signedMark;  // signed
    platform::Handle<platform::Button> signBtn;    // shown with today's look
    platform::Handle<platform::Button> buSignBtn;
    platform::Handle<platform::Transform> amount;  // where the day's coins fly from
  };

  platform::Handle<platform::Button> closeBtn;
  std::vector<DayCell> checkInButtons;  // day 1 first
  std::array<int, SignInCalendar::kDays> checkInRecords{};
  int diffDay = 0;  // today's index in the calendar
  int signId = 0;   // the cell last used for a sign or catch-up

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Reads the cycle from the store and shows it.
  void Refresh();
  // The sign of today, from any cell (`id` is the cell's day number, 1 to 7).
  void Sign(int id);
  // Asks for the video that catches up day `id`; only a missed day asks.
  void BuSign(int id);

  // Coins for calendar index `today` (200 past the table), with the alert.
  static void GetReward(int today);
  static int RewardOf(int index);
  // The host's answer to the catch-up of calendar index `index`.
  static void CatchUpAnswered(int index, bool watched);

 private:
  void Show(const SignInCalendar& calendar);
};

}  // namespace game
