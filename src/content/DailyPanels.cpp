/*
 * Builds the daily reward screens from their layout documents. RegisterLayouts declares the parts
 * each document must have, Register ties a builder to each template path, and a builder lays out
 * its document and hands the parts to the component that runs the screen. Part names are written
 * both in the builders and in RegisterLayouts, so a renamed part has to change in both as well as
 * in the document. The builders read texts, rewards and prices when they run, so that data must be
 * loaded before the first panel is made.
 */
#include "content/DailyPanels.h"

#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

#include "content/Layout.h"
#include "home/FDYPanel.h"
#include "home/JOperateFunction.h"
#include "home/RainAnime.h"
#include "home/SignPanel.h"
#include "panels/RewardMoment.h"
#include "panels/UIManager.h"
#include "localisation/Texts.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "progression/Upgrades.h"

namespace game::DailyPanels {

using platform::GameObject;

namespace {

// The documents' paths serve as keys too: RegisterLayouts registers a document under the same
// constant its builder later passes to Layout::Build.
constexpr std::string_view kSignLayout = "ui/SignPanel.json";
constexpr std::string_view kDayLayout = "ui/SignDay.json";        // days 1 to 6
constexpr std::string_view kBigDayLayout = "ui/SignDayBig.json";  // the seventh, the big prize
constexpr std::string_view kRainLayout = "ui/FDYPanel.json";
constexpr std::string_view kBagLayout = "ui/FDBtn.json";
constexpr std::string_view kMomentLayout = "ui/RewardMoment.json";
// The numbers the "Flight" part must carry. RegisterLayouts demands this whole list and
// BuildMoment reads each by name, so a value added to the builder belongs here as well.
constexpr std::string_view kMomentValues[] = {"pieces", "flySeconds", "stagger", "arc", "riseSeconds", "rise",
                                              "plusBelow"};

// The calendar's seven places, day 1 first: six in the grid, the big one beside it.
constexpr std::string_view kDays[SignInCalendar::kDays] = {"Content/Form/Days/Day1", "Content/Form/Days/Day2",
                                                      "Content/Form/Days/Day3", "Content/Form/Days/Day4",
                                                      "Content/Form/Days/Day5", "Content/Form/Days/Day6",
                                                      "Content/Form/Day7"};

// Where the bags of the rain come from: the slanting ones from above the top
// and beyond the right edge, the straight ones from above the top.
constexpr std::string_view kItalics[] = {
    "Content/Form/FDYForm/Italic1", "Content/Form/FDYForm/Italic2", "Content/Form/FDYForm/Italic3",
    "Content/Form/FDYForm/Italic4", "Content/Form/FDYForm/Italic5", "Content/Form/FDYForm/Italic6",
    "Content/Form/FDYForm/Italic7", "Content/Form/FDYForm/Italic8", "Content/Form/FDYForm/Side1",
    "Content/Form/FDYForm/Side2",   "Content/Form/FDYForm/Side3"};
// RegisterLayouts writes out every index of this list and of kItalics (0 to 5 and 0 to 10). A
// place added here is used by BuildFDY at once but stays unchecked until it is added there too.
constexpr std::string_view kDowns[] = {"Content/Form/FDYForm/Down1", "Content/Form/FDYForm/Down2",
                                       "Content/Form/FDYForm/Down3", "Content/Form/FDYForm/Down4",
                                       "Content/Form/FDYForm/Down5", "Content/Form/FDYForm/Down6"};

// A text of the table with its "{}" replaced by `n` ("第{}天" / "Day {}").
std::string Numbered(std::string_view key, int n) {
  // Only the first "{}" is replaced, and a text without one is returned whole, without the number.
  const std::string_view text = Texts::Get(key);
  const size_t at = text.find("{}");
  if (at == std::string_view::npos) return std::string(text);
  // The table's text is cut and joined by hand instead of being used as a format string, so other
  // braces in a translation are plain characters. For "Day {}" and 3, `at` is 4: "Day " comes
  // before the number, and what follows from position 6 is empty, giving "Day 3".
  return fmt::format("{}{}{}", text.substr(0, at), n, text.substr(at + 2));
}

// ---- the sign-in calendar ---------------------------------------------------------

// One day on its place: its plate, title and coins always; the four looks over
// them, of which the panel shows one.
SignPanel::DayCell BuildDay(GameObject& place, int day) {
  // `day` counts from 1, so days 1 to 6 take the small document and day 7 the big one. Both offer
  // the same part names, which lets the code below fill the cell without knowing which was built.
  const ui::Parts parts = ui::Layout::Build(day < SignInCalendar::kDays ? kDayLayout : kBigDayLayout, place);
  SignPanel::DayCell cell;
  cell.root = &place;
  cell.today = parts.Object("Today");
  parts.Label("Title")->text = Numbered("sign.day", day);
  // RewardOf counts from 0 while the calendar counts from 1: day 7 shows RewardOf(6).
  parts.Label("Amount")->text = std::to_string(SignPanel::RewardOf(day - 1));
  cell.amount = parts.Label("Amount")->transform();
  // The two buttons sit inside different looks: this one signs for the current day, while CatchUp
  // below lies under "Missed" and is hidden along with it.
  cell.signBtn = parts.Button("TodayButton/Sign");
  cell.pending = parts.Object("Pending");
  cell.buSignBtn = parts.Button("Missed/CatchUp");
  cell.missed = parts.Object("Missed");
  cell.signedMark = parts.Object("Signed");
  return cell;
}

// Lays out the calendar's frame first, since the day cells are built onto places that the frame's
// document provides.
void BuildSign(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kSignLayout, go);
  auto* panel = go.AddComponent<SignPanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  // Cells are appended in day order, so the cell at index i belongs to day i + 1. Changing the
  // order of kDays would move the days on screen, not their rewards.
  for (int day = 1; day <= SignInCalendar::kDays; ++day)
    panel->checkInButtons.push_back(BuildDay(*parts.Object(kDays[day - 1]), day));
  panel->closeBtn = parts.Button("Content/Form/Close");
  panel->fadeTime = 0.6f;
}

// ---- the lucky-bag rain -----------------------------------------------------------

void BuildBag(GameObject& go) {
  // The bag's template is separate from the rain's panel because the rain makes many bags from it,
  // each with its own LuckyBag.
  const ui::Parts parts = ui::Layout::Build(kBagLayout, go);
  go.AddComponent<LuckyBag>()->pop = parts.Object("Pop");
}

// Fills one panel with two screens, the offer in OpenForm and the rain in FDYForm, both taken from
// the same document.
void BuildFDY(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kRainLayout, go);
  auto* panel = go.AddComponent<FDYPanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  panel->fadeTime = 0.6f;

  // The offer: a bag wobbling over its rays, open or (after a while) close.
  panel->openBtn = parts.Button("Content/Form/OpenForm/Open");
  panel->closeBtn = parts.Button("Content/Form/OpenForm/Close");
  // The close button and this countdown are separate parts: the object is what gets shown or
  // hidden, the label inside it holds the seconds.
  panel->closeSoon = parts.Object("Content/Form/OpenForm/CloseSoon");
  panel->closeSoonText = parts.Label("Content/Form/OpenForm/CloseSoon/Seconds");
  panel->fdItem = parts.Object("Content/Form/OpenForm/Item");
  panel->OpenForm = parts.Object("Content/Form/OpenForm");

  // The rain, switched off until its screen is first shown: the countdown on
  // top, the spawn points just off the top and right edges (the bags fall down
  // and to the left).
  GameObject* rainForm = parts.Object("Content/Form/FDYForm");
  // The rain's component sits on the rain's own form, not on the panel's root, so it is inactive
  // for as long as that form is switched off.
  auto* rain = rainForm->AddComponent<RainAnime>();
  rain->timeText = parts.Label("Content/Form/FDYForm/Timer/Time");
  // Replaces the document's sample text with the configured length, so the countdown shows the
  // full time before the rain first updates it.
  rain->timeText->text = std::to_string(Upgrades::Prices().luckyBagRain.rainSeconds);
  // Slanting and straight starting places go into separate lists, because a bag's path depends on
  // the kind of place it starts from.
  for (std::string_view p : kItalics) rain->italicPostions.emplace_back(parts.Transform(p));
  for (std::string_view p : kDowns) rain->downPostions.emplace_back(parts.Transform(p));
  panel->rainAnime = rain;
  panel->FDYForm = rainForm;
}

// ---- the moment a reward lands ---------------------------------------------------

void BuildMoment(GameObject& go) {
  // Everything that shapes the flight comes from the document, so its timing and distances can be
  // tuned without touching the code.
  const ui::Parts parts = ui::Layout::Build(kMomentLayout, go);
  auto* moment = go.AddComponent<RewardMoment>();
  moment->coinPiece = parts.Image("Coin");
  moment->brawnPiece = parts.Image("Brawn");
  moment->plus = parts.Transform("Plus");
  moment->plusText = parts.Label("Plus");
  // The fade group is added here because the document declares "Plus" only as a label; it lets the
  // whole object fade through a single alpha.
  moment->plusFade = parts.Object("Plus")->AddComponent<platform::CanvasGroup>();
  // The document's numbers are read as floating point; the cast drops any fraction, so 8.9 would
  // give 8 pieces.
  moment->pieces = static_cast<int>(parts.Value("Flight", "pieces"));
  moment->flySeconds = parts.Value("Flight", "flySeconds");
  moment->stagger = parts.Value("Flight", "stagger");
  moment->arc = parts.Value("Flight", "arc");
  moment->riseSeconds = parts.Value("Flight", "riseSeconds");
  moment->rise = parts.Value("Flight", "rise");
  // The document states a distance downwards as a positive number while y grows upwards, hence the
  // sign: a plusBelow of 40 gives the offset (0, -40).
  moment->plusOffset = {0, -parts.Value("Flight", "plusBelow")};
}

void BuildOperation(GameObject& go) {
  // The tag comes from FDYPanel's own constant, so the object and any lookup through that constant
  // cannot drift apart in spelling.
  go.tag = std::string(FDYPanel::kTag);
  go.AddComponent<FDYScene>();
}

// Joins UIManager's prefix to the panel's kPanelName, giving "UI/SignPanel" for SignPanel. Taking
// both from their owners keeps the registered path equal to the one built from the same constants
// when a panel is opened.
template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

// Stores builders only; no document is laid out here. The bag, the operation object and the reward
// moment are not panels, so they are registered under full paths of their own instead of the panel
// prefix.
void Register() {
  RegisterPanel<SignPanel>(BuildSign);
  RegisterPanel<FDYPanel>(BuildFDY);
  platform::Templates::Register(std::string(RainAnime::kBagPath), BuildBag);
  platform::Templates::Register(kOperationPath, BuildOperation);
  platform::Templates::Register(std::string(RewardMoment::kTemplatePath), BuildMoment);
}

// Checks the documents one after another and stops at the first failure, so `error` describes one
// broken document and those after it are not registered.
bool RegisterLayouts(std::string& error) {
  using ui::Kind;
  using ui::Layout;
  // Both day documents go through one list of parts, which is what allows BuildDay to treat them
  // alike.
  auto day = [&](std::string_view file) {
    return Layout::Register(file,
                            {{"Today", Kind::Element},
                             {"Title", Kind::Label},
                             {"Amount", Kind::Label},
                             {"TodayButton/Sign", Kind::Button},
                             {"Pending", Kind::Element},
                             {"Missed", Kind::Element},
                             {"Missed/CatchUp", Kind::Button},
                             {"Signed", Kind::Element}},
                            error);
  };
  // The kinds must suit how a builder fetches each part: one fetched with Button() is declared a
  // Button here, one fetched with Label() a Label. Parts that a builder takes as plain objects or
  // transforms may be of any kind.
  return day(kDayLayout) && day(kBigDayLayout) &&
         Layout::Register(kSignLayout,
                          {{"Content/Form", Kind::Element},
                           {"Content/Form/Close", Kind::Button},
                           {kDays[0], Kind::Element},
                           {kDays[1], Kind::Element},
                           {kDays[2], Kind::Element},
                           {kDays[3], Kind::Element},
                           {kDays[4], Kind::Element},
                           {kDays[5], Kind::Element},
                           {kDays[6], Kind::Element}},
                          error) &&
         Layout::Register(kRainLayout,
                          {{"Content/Form", Kind::Element},
                           {"Content/Form/OpenForm", Kind::Element},
                           {"Content/Form/OpenForm/Open", Kind::Button},
                           {"Content/Form/OpenForm/Close", Kind::Button},
                           {"Content/Form/OpenForm/CloseSoon", Kind::Image},
                           {"Content/Form/OpenForm/CloseSoon/Seconds", Kind::Label},
                           {"Content/Form/OpenForm/Item", Kind::Element},
                           {"Content/Form/FDYForm", Kind::Element},
                           {"Content/Form/FDYForm/Timer/Time", Kind::Label},
                           {kItalics[0], Kind::Element},
                           {kItalics[1], Kind::Element},
                           {kItalics[2], Kind::Element},
                           {kItalics[3], Kind::Element},
                           {kItalics[4], Kind::Element},
                           {kItalics[5], Kind::Element},
                           {kItalics[6], Kind::Element},
                           {kItalics[7], Kind::Element},
                           {kItalics[8], Kind::Element},
                           {kItalics[9], Kind::Element},
                           {kItalics[10], Kind::Element},
                           {kDowns[0], Kind::Element},
                           {kDowns[1], Kind::Element},
                           {kDowns[2], Kind::Element},
                           {kDowns[3], Kind::Element},
                           {kDowns[4], Kind::Element},
                           {kDowns[5], Kind::Element}},
                          error) &&
         Layout::Register(kBagLayout, {{"Pop", Kind::Image}}, error) &&
         Layout::Register(kMomentLayout,
                          {{"Flight", Kind::Element, {std::begin(kMomentValues), std::end(kMomentValues)}},
                           {"Coin", Kind::Image},
                           {"Brawn", Kind::Image},
                           {"Plus", Kind::Label}},
                          error);
}

// Looks for an existing object first, so every home page can call this without a second one
// answering the same operation.
GameObject* AddOperations() {
  // One for the whole run, made with the first home page: it stays through
  // the battles, so the host's operation is heard in every scene after it.
  if (JOperateFunction* existing = platform::FindObjectOfType<JOperateFunction>(true)) return existing->gameObject();
  GameObject* go = GameObject::Create("JOperateFunction");
  // Without this the object would go with the home scene, and the check above would make a new one
  // on the next visit.
  platform::DontDestroyOnLoad(go);
  auto* operations = go->AddComponent<JOperateFunction>();
  // The template is looked up once, when the object is made, so Register must have run before the
  // first call; a later call returns the existing object without looking again.
  operations->LBR = platform::Templates::Find(kOperationPath);
  return go;
}

}  // namespace game::DailyPanels
