/*
 * Shows the sign-in calendar and turns its buttons into sign-ins, catch-ups and coins. Each action
 * loads a fresh SignInCalendar, checks it, stores the change, pays through GetReward and then
 * redraws from the store. A catch-up is split in two: BuSign asks for the video, and the static
 * CatchUpAnswered finishes the work without needing the panel.
 */
#include "home/SignPanel.h"

#include <string>
#include <utility>

#include "audio/BKMusic.h"
#include "home/MainPanel.h"
#include "host/AdShow.h"
#include "panels/RewardMoment.h"
#include "panels/UIManager.h"
#include "platform/core/Log.h"
#include "progression/BrawnManager.h"
#include "progression/Upgrades.h"

namespace game {

namespace {

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

void SetShown(const platform::Handle<platform::GameObject>& go, bool shown) {
  if (platform::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void SignPanel::Init() {
  if (closeBtn) closeBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<SignPanel>();
    Sound();
  });
  platform::Handle<SignPanel> self(this);
  for (size_t i = 0; i < checkInButtons.size(); ++i) {
    // Buttons carry the day number, not the index: cell 0 passes 1, and Sign and BuSign subtract 1
    // again.
    const int id = static_cast<int>(i) + 1;
    DayCell& cell = checkInButtons[i];
    if (cell.signBtn) cell.signBtn->onClick.AddListener([self, id] {
      if (SignPanel* p = self.get()) p->Sign(id);
      Sound();
    });
    if (cell.buSignBtn) cell.buSignBtn->onClick.AddListener([self, id] {
      if (SignPanel* p = self.get()) p->BuSign(id);
      Sound();
    });
  }
  Refresh();
}

void SignPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void SignPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void SignPanel::Refresh() { Show(SignInCalendar::Load()); }

void SignPanel::Show(const SignInCalendar& calendar) {
  checkInRecords = calendar.records;
  diffDay = calendar.today;
  // Bounded by both sizes, so a layout with fewer or more than seven cells stays within
  // checkInButtons and the calendar.
  for (size_t i = 0; i < checkInButtons.size() && i < SignInCalendar::kDays; ++i) {
    const SignInCalendar::Look look = calendar.LookOf(static_cast<int>(i));
    const DayCell& cell = checkInButtons[i];
    SetShown(cell.pending, look == SignInCalendar::Look::Future);
    SetShown(cell.today, look == SignInCalendar::Look::Today);
    SetShown(cell.missed, look == SignInCalendar::Look::Missed);
    SetShown(cell.signedMark, look == SignInCalendar::Look::Signed);
    // The sign button may sit apart from today's look (over the day's labels).
    if (cell.signBtn) cell.signBtn->gameObject()->SetActive(look == SignInCalendar::Look::Today);
  }
}

// The id is only remembered in signId; the day that gets signed comes from the calendar. Pressing
// cell 5 on the third day therefore signs index 2.
void SignPanel::Sign(int id) {
  if (isHiding()) return;
  signId = id - 1;
  SignInCalendar calendar = SignInCalendar::Load();
  // Day 1 signed, or a clock set back before it: nothing to sign today.
  if (calendar.started && calendar.today <= 0) {
    AdShow::AdAlert("今日已签到!", "Signed in!");
    Show(calendar);
    return;
  }
  // This index is in range: a running cycle has 1 to 6 left after the test above, since Load ends
  // a cycle at 7, and with no cycle it is 0.
  const int today = calendar.today;
  if (calendar.records[today] == SignInCalendar::kSigned) {
    platform::Log::Info("今日已签到");
  } else {
    // The sign-in is stored before the coins are paid, so a second press loads a signed day and
    // does not pay again.
    calendar.SignToday();
    platform::Log::Info("今日签到成功，未签到天数为" + std::to_string(calendar.UntouchedDays()));
    GetReward(today);
  }
  Refresh();
}

void SignPanel::BuSign(int id) {
  if (isHiding()) return;
  signId = id - 1;
  platform::Log::Info("补签" + std::to_string(signId));
  const SignInCalendar calendar = SignInCalendar::Load();
  // Tested before the video is requested, so nobody watches one for a day that cannot be caught
  // up. The calendar is shown again because the cells on screen may be out of date.
  if (!calendar.CanCatchUp(signId)) {
    platform::Log::Info(fmt::format("sign-in: day {} is not a missed day of this cycle; no catch-up", id));
    Show(calendar);
    return;
  }
  // Copied into a local for the callback: signId can change with another press while the video
  // plays, and the panel itself may be gone by then.
  const int index = signId;
  AdShow::RewardedVideo(VideoPlacement::sign, [index](bool watched) { CatchUpAnswered(index, watched); });
}

void SignPanel::CatchUpAnswered(int index, bool watched) {
  if (!watched) {
    AdShow::AdAlert("观看完整视频才能补签成功!",
                    "Only by watching the complete video can the endorsement be successful!");
    return;
  }
  // Checked again against the store: the day may have been caught up, or its
  // cycle may have ended, while the video played.
  SignInCalendar calendar = SignInCalendar::Load();
  if (!calendar.CanCatchUp(index)) {
    platform::Log::Info(fmt::format("sign-in: day {} can no longer be caught up; nothing granted", index + 1));
  } else {
    // Marks and saves the day first, so a repeated answer for the same index fails CanCatchUp and
    // pays nothing.
    calendar.CatchUp(index);
    GetReward(index);
  }
  if (SignPanel* panel = UIManager::Instance().GetPanel<SignPanel>()) panel->Refresh();
}

// Ties the calendar's length to the day count of the sign-in data; changing only one of them stops
// the build.
static_assert(SignInCalendar::kDays == static_cast<int>(kSignInDayCount));

// An index outside the table falls back to the first entry: with seven entries, both -1 and 7
// return coins[0]. The table must therefore hold at least one entry.
int SignPanel::RewardOf(int index) {
  const auto& coins = Upgrades::Prices().signIn.coins;
  if (index < 0 || index >= static_cast<int>(coins.size())) return coins[0];
  return coins[static_cast<size_t>(index)];
}

void SignPanel::GetReward(int today) {
  const int coins = RewardOf(today);
  // The balance is credited before any effect, so the payment does not depend on which panels are
  // open.
  BrawnManager::Instance().AddCoins(coins);
  // The coins fly from the signed day when the calendar is still open (a
  // catch-up may be answered after it went), else from the screen's middle.
  UIManager& ui = UIManager::Instance();
  platform::Vector3 from = ui.canvasTrans()->position();
  if (SignPanel* panel = ui.GetPanel<SignPanel>())
    if (today >= 0 && today < static_cast<int>(panel->checkInButtons.size()))
      if (const platform::Transform* amount = panel->checkInButtons[static_cast<size_t>(today)].amount.get())
        from = amount->position();
  RewardMoment::Play(Currency::Coins, coins, from);
  // The home page's coin label is refreshed by a direct call, and only if that panel is found.
  if (MainPanel* main = ui.GetPanel<MainPanel>()) main->ChangeCoins();
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/PrizeJingle");
  const std::string n = std::to_string(coins);
  AdShow::AdAlert("恭喜签到获得 " + n + " 金币奖励!", "Congratulations on signing get " + n + " coin rewards!");
}

}  // namespace game
