#include "content/DrawPanels.h"

#include <cmath>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

#include "content/DrawArt.h"
#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/UiBuilder.h"
#include "home/GirdImg.h"
#include "home/GirdItem.h"
#include "home/GirdPanel.h"
#include "panels/TipsPanel.h"
#include "home/TurnPanel.h"
#include "panels/UIManager.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"
#include "progression/Upgrades.h"

namespace game::DrawPanels {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using ui::Mid;
using ui::Place;

namespace {

using ui::Outlined;

// The board both games share: its title on the ribbon over the top edge and a
// close button in the top right corner.
HomePanels::Frame Board(GameObject& go, std::string_view title) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.6f, {600, 640}, DrawArt::kBoard);
  Transform* form = f.form->transform();
  GameObject* ribbon = ui::ImageBox("Ribbon", form, Mid(0, 302, 460, 100), HomeArt::kRibbon);
  Outlined("Title", ribbon->transform(), Mid(0, 9, 330, 54), title, 36);
  return f;
}

platform::Button* CloseButton(Transform* form) {
  return ui::ButtonBox("Close", form, Mid(276, 284, 84, 84), HomeArt::kBtnClose, nullptr);
}

// The green video button, its caption right of the camera.
platform::Button* VideoButton(const char* name, Transform* form, const Place& place, std::string_view caption) {
  platform::Button* b = ui::ButtonBox(name, form, place, HomeArt::kBtnFree, nullptr);
  const float k = place.size.x / 280;
  Outlined("Caption", b->transform(), Mid(46 * k, 4, 150 * k, place.size.y * 0.5f), caption, 28);
  return b;
}

// ---- prize wheel -----------------------------------------------------------------

constexpr float kWheelSize = 440;
constexpr float kWheelY = 32;

void BuildTurn(GameObject& go) {
  HomePanels::Frame f = Board(go, Tr("幸运转盘", "Prize wheel"));
  auto* panel = go.AddComponent<TurnPanel>();
  panel->formTransForm = f.form->transform();
  Transform* form = f.form->transform();

  ui::ImageBox("Rim", form, Mid(0, kWheelY, 500, 500), DrawArt::kWheelRim);
  GameObject* wheel = ui::ImageBox("Wheel", form, Mid(0, kWheelY, kWheelSize, kWheelSize), DrawArt::kWheel);
  wheel->GetComponent<platform::Image>()->raycastTarget = false;
  // Each prize's amount on its sector, turning with the wheel and reading
  // outwards. Sector k is under the pointer at a rotation of 45 (k - 1), so
  // on the face it sits 45 (k - 1) degrees clockwise from the top.
  for (int k = 1; k < TurnPanel::kSectors; ++k) {
    const float face = 90.0f - TurnPanel::kSectorDegrees * static_cast<float>(k - 1);
    const float rad = face * 3.14159265f / 180.0f;
    const float r = 172;
    GameObject* holder = ui::Element("Sector" + std::to_string(k), wheel->transform(),
                                     Mid(r * std::cos(rad), r * std::sin(rad), 110, 44));
    holder->transform()->SetLocalEulerZ(face - 90.0f);
    const TurnPanel::Prize prize = TurnPanel::PrizeOf(k);
    Outlined("Amount", holder->transform(), Mid(0, 0, 110, 44), std::to_string(prize.amount), 34,
             prize.type == TipsPanel::kCoins ? ui::kGold : Color::White());
  }
  ui::ImageBox("Hub", form, Mid(0, kWheelY, 120, 120), DrawArt::kHub);
  ui::ImageBox("Pointer", form, Mid(0, kWheelY + kWheelSize / 2 + 4, 72, 96), DrawArt::kPointer);
  panel->turnTable = wheel->transform();

  platform::Button* coin = ui::ButtonBox("CoinSpin", form, Mid(-136, -252, 248, 88), HomeArt::kButtonGreen, nullptr);
  ui::ImageBox("Coin", coin->transform(), Mid(-62, 6, 50, 50), HomeArt::kIconCoin);
  panel->price = Outlined("Price", coin->transform(), Mid(30, 5, 130, 48), fmt::format("X{}", Upgrades::Prices().prizeWheel.spinPrice), 32, ui::kGold);
  panel->coinDrawBtn = coin;
  panel->adDrawBtn = VideoButton("VideoSpin", form, Mid(136, -252, 248, 88), Tr("转5次", "5 spins"));
  panel->closeBtn = CloseButton(form);
  panel->OpenButtnAnime = true;
  panel->fadeTime = 0.6f;
  panel->buttons = {coin->gameObject(), panel->adDrawBtn->gameObject()};
}

// ---- nine-grid -------------------------------------------------------------------

constexpr float kCell = 150;
constexpr float kGap = 12;
constexpr float kGridY = 22;

void BuildGird(GameObject& go) {
  HomePanels::Frame f = Board(go, Tr("九宫格", "Lucky grid"));
  auto* panel = go.AddComponent<GirdPanel>();
  panel->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  panel->sprites = {DrawArt::kGridCoins, DrawArt::kGridBrawns};
  panel->Items.clear();
  panel->imgs.clear();
  for (int id = 0; id < GirdPanel::kBoxes; ++id) {
    const float x = static_cast<float>(id % 3 - 1) * (kCell + kGap);
    const float y = kGridY - static_cast<float>(id / 3 - 1) * (kCell + kGap);
    GameObject* cell = ui::ImageBox("Box" + std::to_string(id), form, Mid(x, y, kCell, kCell), DrawArt::kGridCell);
    GameObject* prize = ui::ImageBox("Prize", cell->transform(), Mid(0, 14, 96, 80), DrawArt::kGridCoins);
    prize->GetComponent<platform::Image>()->raycastTarget = false;
    auto* img = prize->AddComponent<GirdImg>();
    img->id = id;
    const bool brawns = GirdPanel::GetDrawType(id) == TipsPanel::kBrawns;
    Outlined("Amount", prize->transform(), Mid(0, -54, 130, 40), std::to_string(GirdPanel::AmountOf(id)), 30,
             brawns ? Color::White() : ui::kGold);
    GameObject* cover = ui::ImageBox("Cover", cell->transform(), Mid(0, 0, kCell, kCell), DrawArt::kGridCover);
    cover->GetComponent<platform::Image>()->raycastTarget = false;
    auto* item = cell->AddComponent<GirdItem>();
    item->id = id;
    item->box = cover;
    panel->Items.emplace_back(item);
    panel->imgs.emplace_back(img);
  }
  panel->freeBtn = [&] {
    platform::Button* b = ui::ButtonBox("Free", form, Mid(0, -262, 280, 90), HomeArt::kButtonGreen, nullptr);
    Outlined("Caption", b->transform(), Mid(0, 5, 230, 50), Tr("免费抽取", "Free draw"), 32);
    return b;
  }();
  panel->openBtn = VideoButton("Video", form, Mid(0, -262, 280, 90), Tr("看视频抽取", "Draw"));
  panel->closeBtn = CloseButton(form);
  panel->OpenButtnAnime = true;
  panel->fadeTime = 0.6f;
  panel->buttons = {panel->freeBtn->gameObject(), panel->openBtn->gameObject()};
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

void Register() {
  RegisterPanel<TurnPanel>(BuildTurn);
  RegisterPanel<GirdPanel>(BuildGird);
}

}  // namespace game::DrawPanels
