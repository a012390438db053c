#include "content/DrawPanels.h"

#include <cmath>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

#include "content/DrawArt.h"
#include "content/Layout.h"
#include "home/GirdImg.h"
#include "home/GirdItem.h"
#include "home/GirdPanel.h"
#include "home/PriceTag.h"
#include "panels/TipsPanel.h"
#include "home/TurnPanel.h"
#include "panels/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "progression/Upgrades.h"

namespace game::DrawPanels {

using platform::GameObject;
using platform::RectTransform;

namespace {

constexpr std::string_view kTurnLayout = "ui/TurnPanel.json";
constexpr std::string_view kSectorLayout = "ui/WheelSector.json";
constexpr std::string_view kCrestLayout = "ui/WheelCrest.json";  // the emblem's sector
constexpr std::string_view kGirdLayout = "ui/GirdPanel.json";
constexpr std::string_view kBoxLayout = "ui/GirdBox.json";

constexpr std::string_view kBoxes[GirdPanel::kBoxes] = {
    "Content/Form/Boxes/Box0", "Content/Form/Boxes/Box1", "Content/Form/Boxes/Box2",
    "Content/Form/Boxes/Box3", "Content/Form/Boxes/Box4", "Content/Form/Boxes/Box5",
    "Content/Form/Boxes/Box6", "Content/Form/Boxes/Box7", "Content/Form/Boxes/Box8"};

// A prize's amount is gold for coins, as the document has it, and white for brawns.
void TintAmount(platform::Text* amount, int type) {
  if (type == TipsPanel::kBrawns) amount->color = platform::Color::White();
}

// ---- prize wheel -----------------------------------------------------------------

// The face's top, where the first prize's sector is drawn, in degrees.
constexpr float kFaceTop = 90;

float Radians(float degrees) { return degrees * 3.14159265f / 180.0f; }

void BuildTurn(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kTurnLayout, go);
  auto* panel = go.AddComponent<TurnPanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  platform::Transform* wheel = parts.Transform("Content/Form/Wheel");
  // Each prize's amount on its sector, turning with the wheel and reading
  // outwards. Sector k is under the pointer at a rotation of 45 (k - 1), so
  // on the face it sits 45 (k - 1) degrees clockwise from the top: the
  // document places the first one at the top, the others go round the hub
  // at the same distance.
  for (int k = 1; k < TurnPanel::kSectors; ++k) {
    const ui::Parts sector = ui::Layout::Create(kSectorLayout, "Sector" + std::to_string(k), wheel);
    GameObject* holder = sector.Root();
    RectTransform* place = RectTransform::Of(holder);
    const float r = place->anchoredPosition().y;
    const float face = kFaceTop - TurnPanel::kSectorDegrees * static_cast<float>(k - 1);
    const float rad = Radians(face);
    place->SetAnchoredPosition({r * std::cos(rad), r * std::sin(rad)});
    holder->transform()->SetLocalEulerZ(face - kFaceTop);
    const TurnPanel::Prize prize = TurnPanel::PrizeOf(k);
    platform::Text* amount = sector.Label("Amount");
    amount->text = std::to_string(prize.amount);
    TintAmount(amount, prize.type);
  }
  // The last sector pays nothing and never comes up: it carries the wheel's
  // emblem, named on it so nobody waits for a prize there.
  {
    const int k = TurnPanel::kSectors;
    const ui::Parts crest = ui::Layout::Create(kCrestLayout, "Sector" + std::to_string(k), wheel);
    RectTransform* place = RectTransform::Of(crest.Root());
    const float r = place->anchoredPosition().y;
    const float face = kFaceTop - TurnPanel::kSectorDegrees * static_cast<float>(k - 1);
    place->SetAnchoredPosition({r * std::cos(Radians(face)), r * std::sin(Radians(face))});
    crest.Root()->transform()->SetLocalEulerZ(face - kFaceTop);
  }
  panel->turnTable = wheel;

  platform::Button* coin = parts.Button("Content/Form/CoinSpin");
  panel->price = parts.Label("Content/Form/CoinSpin/Price");
  // A price is the coin and the bare number, as in every shop, red on a grey
  // button while the coins fall short (a press then offers the coin gift).
  panel->price->text = std::to_string(Upgrades::Prices().prizeWheel.spinPrice);
  auto* tag = coin->gameObject()->AddComponent<PriceTag>();
  tag->label = panel->price;
  tag->face = coin->gameObject()->GetComponent<platform::Image>();
  tag->SetPrice(Upgrades::Prices().prizeWheel.spinPrice);
  panel->coinDrawBtn = coin;
  panel->adDrawBtn = parts.Button("Content/Form/VideoSpin");
  panel->closeBtn = parts.Button("Content/Form/Close");
  panel->OpenButtnAnime = true;
  panel->fadeTime = 0.6f;
  panel->buttons = {coin->gameObject(), panel->adDrawBtn->gameObject()};
}

// ---- nine-grid -------------------------------------------------------------------

void BuildGird(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kGirdLayout, go);
  auto* panel = go.AddComponent<GirdPanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  panel->sprites = {DrawArt::kGridCoins, DrawArt::kGridBrawns};
  panel->Items.clear();
  panel->imgs.clear();
  for (int id = 0; id < GirdPanel::kBoxes; ++id) {
    GameObject* cell = parts.Object(kBoxes[id]);
    const ui::Parts box = ui::Layout::Build(kBoxLayout, *cell);
    auto* img = box.Object("Prize")->AddComponent<GirdImg>();
    img->id = id;
    platform::Text* amount = box.Label("Prize/Amount");
    amount->text = std::to_string(GirdPanel::AmountOf(id));
    TintAmount(amount, GirdPanel::GetDrawType(id));
    auto* item = cell->AddComponent<GirdItem>();
    item->id = id;
    item->box = box.Object("Cover");
    panel->Items.emplace_back(item);
    panel->imgs.emplace_back(img);
  }
  panel->freeBtn = parts.Button("Content/Form/Free");
  panel->openBtn = parts.Button("Content/Form/Video");
  panel->closeBtn = parts.Button("Content/Form/Close");
  panel->OpenButtnAnime = true;
  panel->fadeTime = 0.6f;
  panel->buttons = {panel->freeBtn->gameObject(), panel->openBtn->gameObject()};
}

// The key is built from the panel's own kPanelName, so the name is written in one place and a
// template cannot be filed under a different one.
template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

void Register() {
  RegisterPanel<TurnPanel>(BuildTurn);
  RegisterPanel<GirdPanel>(BuildGird);
}

bool RegisterLayouts(std::string& error) {
  using ui::Kind;
  using ui::Layout;
  return Layout::Register(kTurnLayout,
                          {{"Content/Form", Kind::Element},
                           {"Content/Form/Wheel", Kind::Image},
                           {"Content/Form/CoinSpin", Kind::Button},
                           {"Content/Form/CoinSpin/Price", Kind::Label},
                           {"Content/Form/VideoSpin", Kind::Button},
                           {"Content/Form/Close", Kind::Button}},
                          error) &&
         Layout::Register(kSectorLayout, {{"Amount", Kind::Label}}, error) &&
         Layout::Register(kCrestLayout, {}, error) &&
         Layout::Register(kGirdLayout,
                          {{"Content/Form", Kind::Element},
                           {kBoxes[0], Kind::Element},
                           {kBoxes[1], Kind::Element},
                           {kBoxes[2], Kind::Element},
                           {kBoxes[3], Kind::Element},
                           {kBoxes[4], Kind::Element},
                           {kBoxes[5], Kind::Element},
                           {kBoxes[6], Kind::Element},
                           {kBoxes[7], Kind::Element},
                           {kBoxes[8], Kind::Element},
                           {"Content/Form/Free", Kind::Button},
                           {"Content/Form/Video", Kind::Button},
                           {"Content/Form/Close", Kind::Button}},
                          error) &&
         Layout::Register(kBoxLayout,
                          {{"Prize", Kind::Image}, {"Prize/Amount", Kind::Label}, {"Cover", Kind::Image}}, error);
}

}  // namespace game::DrawPanels
