#include "content/HomePanels.h"

#include <functional>
#include <string>
#include <string_view>

#include "content/HomeArt.h"
#include "content/LabelOutline.h"
#include "content/UiBuilder.h"
#include "home/LoadPanel.h"
#include "panels/MsgPanel.h"
#include "home/StartPanel.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "host/JADMask.h"
#include "host/JPPDetails.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace game::HomePanels {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::TextAnchor;
using platform::Transform;
using platform::Vector2;
using ui::Place;

namespace {

using ui::Outlined;

using ui::kGold;
using ui::kInk;

using ui::Mid;

// A wide picture button with an outlined caption.
platform::Button* WideButton(const char* name, Transform* parent, const Place& place, const char* sprite,
                             std::string_view caption, std::function<void()> onClick = nullptr) {
  platform::Button* b = ui::ButtonBox(name, parent, place, sprite, std::move(onClick));
  const float h = place.size.y;
  Outlined("Caption", b->transform(), Mid(0, h * 0.05f, place.size.x - 40, h * 0.6f), caption,
           static_cast<int>(h * 0.36f));
  return b;
}

// A loading bar: the art's back, its fill drawn as a horizontal fill `inset` in.
platform::Slider* LoadingBar(Transform* parent, const Place& place, Vector2 inset) {
  GameObject* go = ui::Element("Bar", parent, place);
  ui::AddImage(go, HomeArt::kLoadingBack)->raycastTarget = false;
  auto* slider = go->AddComponent<platform::Slider>();
  slider->SetInteractable(false);
  slider->transition = platform::Selectable::Transition::None;
  GameObject* fill = ui::Stretched("Fill", go->transform());
  RectTransform::Of(fill)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * inset.x, -2 * inset.y}, {0, 0});
  platform::Image* image = ui::AddImage(fill, HomeArt::kLoadingFill);
  image->type = platform::Image::Type::Filled;
  image->fillMethod = platform::FillMethod::Horizontal;
  image->fillOrigin = platform::FillOrigin::Left;
  image->raycastTarget = false;
  slider->fillRect = RectTransform::Of(fill);
  slider->SetValueWithoutNotify(0);
  return slider;
}

void Stretch(GameObject& go) { RectTransform::Of(&go)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

// ---- the user-interface root ---------------------------------------------------

// The privacy-policy text in its scrolling board, over everything, hidden until
// the host's text arrives.
void BuildPrivacyView(GameObject& root) {
  auto* details = root.AddComponent<JPPDetails>();
  GameObject* view = ui::Stretched("PrivacyView", root.transform());
  ui::AddImage(view, "", Color(0.05f, 0.03f, 0.02f, 0.6f));  // keeps taps off the screen behind
  GameObject* board = ui::ImageBox("Board", view->transform(), Mid(0, -10, 900, 620), HomeArt::kPrivacyBoard);
  Outlined("Title", board->transform(), Mid(0, 263, 700, 50), Tr("隐私政策", "Privacy Policy"), 32);
  GameObject* scroll = ui::Element("Scroll", board->transform(), Mid(0, -23, 820, 470));
  ui::AddImage(scroll, "", Color(1, 1, 1, 0));  // takes the drags over the text
  auto* scrollRect = scroll->AddComponent<platform::ScrollRect>();
  scrollRect->vertical = true;
  scrollRect->horizontal = false;
  scrollRect->movementType = platform::ScrollRect::MovementType::Clamped;
  GameObject* content = GameObject::Create("Content", scroll->transform());
  RectTransform::Of(content)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 470}, {0, 0});
  GameObject* textGo = ui::Stretched("Text", content->transform(), 12);
  auto* text = textGo->AddComponent<platform::Text>();
  text->fontSize = 24;
  text->color = kInk;
  text->alignment = TextAnchor::UpperLeft;
  text->lineSpacing = 1.15f;
  scrollRect->content = RectTransform::Of(content);
  platform::Handle<JPPDetails> d(details);
  platform::Button* close = ui::ButtonBox("Close", board->transform(), Mid(430, 290, 84, 84), HomeArt::kRoundRed,
                                          [d] {
                                            if (d) d->hide();
                                          });
  ui::ImageBox("Icon", close->transform(), Mid(0, 3, 48, 48), HomeArt::kIconClose);
  details->View = view;
  details->contetText = text;
  details->scrollView = scrollRect;
  view->SetActive(false);
}

void BuildCanvas(GameObject& go) {
  go.AddComponent<platform::Canvas>()->sortingOrder = 50;  // over every scene's own interface
  auto* scaler = go.AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 1;  // 720 high on every screen: the dialogs always fit
  BuildPrivacyView(go);
  auto* mask = go.AddComponent<JADMask>();
  GameObject* maskView = ui::Stretched("AdMask", go.transform());
  ui::AddImage(maskView, "", Color(0, 0, 0, 0.7f));
  mask->View = maskView;
}

// ---- panels ---------------------------------------------------------------------

void BuildTips(GameObject& go) {
  Frame f = BuildFrame(go, 0.55f, {560, 440}, HomeArt::kDialog);
  auto* tips = go.AddComponent<TipsPanel>();
  tips->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  GameObject* ribbon = ui::ImageBox("Ribbon", form, Mid(0, 205, 560, 122), HomeArt::kRibbon);
  Outlined("Title", ribbon->transform(), Mid(0, 10, 420, 70), Tr("恭喜获得", "You got"), 42);
  ui::ImageBox("Rays", form, Mid(0, 45, 320, 320), HomeArt::kRays, Color(1, 1, 1, 0.6f));
  GameObject* prize = ui::ImageBox("Prize", form, Mid(0, 45, 180, 150), HomeArt::kPrizeCoins);
  tips->image = prize->GetComponent<platform::Image>();
  tips->countText = Outlined("Count", form, Mid(0, -60, 400, 60), "0", 46, kGold);
  platform::Button* get = WideButton("Get", form, Mid(0, -135, 230, 80), HomeArt::kButtonGreen,
                                     Tr("收下", "Collect"));
  tips->getBtn = get;
  tips->sprites = {HomeArt::kPrizeCoins, HomeArt::kPrizeBrawns};
  tips->OpenButtnAnime = true;
  tips->fadeTime = 0.6f;
  tips->buttons = {get->gameObject()};
}

void BuildMsg(GameObject& go) {
  // No dim: a message does not stop the player.
  Frame f = BuildFrame(go, 0, {720, 110}, HomeArt::kMsgBanner);
  auto* msg = go.AddComponent<MsgPanel>();
  msg->formTransForm = f.form->transform();
  msg->message = Outlined("Message", f.form->transform(), Mid(0, 4, 640, 60), "", 30);
}

void BuildStart(GameObject& go) {
  Frame f = BuildFrame(go, 0, {960, 720}, nullptr);
  auto* start = go.AddComponent<StartPanel>();
  start->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  GameObject* crest = ui::ImageBox("Title", form, Mid(0, 140, 820, 240), HomeArt::kTitleBanner);
  Outlined("Name", crest->transform(), Mid(0, -32, 560, 64), Tr("要塞保卫战", "Fortress Defence"), 46);
  Outlined("Loading", form, Mid(0, -100, 600, 40), Tr("加载中...", "Loading..."), 28);
  start->slider = LoadingBar(form, Mid(0, -150, 660, 52), {10, 10});
  // The policy link: the view opens on the user-interface root and stays when
  // the home screen comes.
  platform::Button* link = ui::ButtonBox("Privacy", form, Mid(0, -300, 260, 48), "", [] {
    if (JPPDetails* d = platform::FindObjectOfType<JPPDetails>(true)) d->show();
  }, Color(1, 1, 1, 0));
  Outlined("Caption", link->transform(), Mid(0, 4, 260, 36), Tr("隐私政策", "Privacy policy"), 24);
  ui::ImageBox("Underline", link->transform(), Mid(0, -18, 150, 4), HomeArt::kLinkUnderline);
}

void BuildLoad(GameObject& go) {
  Frame f = BuildFrame(go, 0.9f, {960, 720}, nullptr);
  auto* load = go.AddComponent<LoadPanel>();
  load->formTransForm = f.form->transform();
  // Behind the form, so the bar slides away over the picture.
  GameObject* backdrop = ui::ImageBox("Backdrop", f.content->transform(), Mid(0, 0, 1440, 720),
                                      HomeArt::kStartBackdrop, Color(0.55f, 0.55f, 0.65f, 1));
  backdrop->transform()->SetAsFirstSibling();
  Transform* form = f.form->transform();
  GameObject* crest = ui::ImageBox("Crest", form, Mid(0, 120, 615, 180), HomeArt::kTitleBanner);
  Outlined("Name", crest->transform(), Mid(0, -24, 420, 48), Tr("要塞保卫战", "Fortress Defence"), 34);
  Outlined("Loading", form, Mid(0, -80, 600, 40), Tr("加载中...", "Loading..."), 28);
  load->slider = LoadingBar(form, Mid(0, -130, 660, 52), {10, 10});
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

Frame BuildFrame(GameObject& root, float dim, Vector2 formSize, const char* formSprite) {
  Frame f;
  f.root = &root;
  Stretch(root);
  if (dim > 0) ui::AddImage(&root, "", Color(0.05f, 0.03f, 0.02f, dim));  // keeps taps off the screen behind
  f.content = ui::Stretched("Content", root.transform());
  f.form = ui::Element("Form", f.content->transform(), Mid(0, 0, formSize.x, formSize.y));
  if (formSprite) ui::AddImage(f.form, formSprite)->raycastTarget = true;  // taps on the dialog stay on it
  return f;
}

void Register() {
  platform::Templates::Register(std::string(UIManager::kCanvasPath), BuildCanvas);
  RegisterPanel<TipsPanel>(BuildTips);
  RegisterPanel<MsgPanel>(BuildMsg);
  RegisterPanel<StartPanel>(BuildStart);
  RegisterPanel<LoadPanel>(BuildLoad);
}

}  // namespace game::HomePanels
