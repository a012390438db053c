/*
 * Builds the user-interface root and the tips, message, start and loading panels from layout
 * documents: each builder lays out the document, adds the component and points its fields at named
 * parts. Register checks the documents first, those of the home scene and the shops included, and
 * registers the templates only when all of them pass. BuildFrame makes the same root, content and
 * form skeleton in code for panels that do not come from a document.
 */
#include "content/HomePanels.h"

#include <string>
#include <string_view>

#include "content/HomeArt.h"
#include "content/HomeScene.h"
#include "content/Layout.h"
#include "content/ShopScene.h"
#include "content/UiBuilder.h"
#include "home/LoadPanel.h"
#include "panels/MsgPanel.h"
#include "home/StartPanel.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "host/JADMask.h"
#include "host/JPPDetails.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace game::HomePanels {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

namespace {

// With the anchors at opposite corners and no extra size, the rectangle takes its parent's size
// and follows it when the screen changes.
void Stretch(GameObject& go) { RectTransform::Of(&go)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

constexpr std::string_view kCanvasLayout = "ui/Canvas.json";
constexpr std::string_view kTipsLayout = "ui/TipsPanel.json";
constexpr std::string_view kMsgLayout = "ui/MsgPanel.json";
constexpr std::string_view kStartLayout = "ui/StartPanel.json";
constexpr std::string_view kLoadLayout = "ui/LoadPanel.json";

// ---- the user-interface root ---------------------------------------------------

// The privacy-policy text in its scrolling board, over everything, hidden until
// the host's text arrives; and the host's ad mask.
void BuildCanvas(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kCanvasLayout, go);
  auto* details = go.AddComponent<JPPDetails>();
  // The listener keeps a handle instead of the raw pointer, so a click that comes after the
  // component is gone fails the test and does nothing.
  platform::Handle<JPPDetails> d(details);
  parts.Button("PrivacyView/Board/Close")->onClick.AddListener([d] {
    if (d) d->hide();
  });
  details->View = parts.Object("PrivacyView");
  details->contetText = parts.Label("PrivacyView/Board/Scroll/Content/Text");
  details->scrollView = parts.Scroll("PrivacyView/Board/Scroll");
  // The mask's component sits on the root, while the part it controls is a child that can be
  // switched on its own.
  go.AddComponent<JADMask>()->View = parts.Object("AdMask");
}

// ---- panels ---------------------------------------------------------------------

void BuildTips(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kTipsLayout, go);
  auto* tips = go.AddComponent<TipsPanel>();
  tips->formTransForm = parts.Transform("Content/Form");
  tips->image = parts.Image("Content/Form/Prize");
  tips->countText = parts.Label("Content/Form/Count");
  platform::Button* get = parts.Button("Content/Form/Get");
  tips->getBtn = get;
  tips->sprites = {HomeArt::kPrizeCoins, HomeArt::kPrizeBrawns};
  tips->OpenButtnAnime = true;
  tips->fadeTime = 0.6f;
  // The same button is registered twice, as the component to listen to and as the object in the
  // list of buttons that belong to the opening.
  tips->buttons = {get->gameObject()};
}

void BuildMsg(GameObject& go) {
  // No dim: a message does not stop the player.
  const ui::Parts parts = ui::Layout::Build(kMsgLayout, go);
  auto* msg = go.AddComponent<MsgPanel>();
  msg->formTransForm = parts.Transform("Content/Form");
  msg->message = parts.Label("Content/Form/Message");
}

void BuildStart(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kStartLayout, go);
  // The component goes on the panel's root, while the form below it is what formTransForm refers
  // to; the message and loading panels follow the same scheme.
  auto* start = go.AddComponent<StartPanel>();
  start->formTransForm = parts.Transform("Content/Form");
  start->slider = parts.Slider("Content/Form/Bar");
  // The policy link: the view opens on the user-interface root and stays when
  // the home screen comes.
  parts.Button("Content/Form/Privacy")->onClick.AddListener([] {
    if (JPPDetails* d = platform::FindObjectOfType<JPPDetails>(true)) d->show();
  });
}

void BuildLoad(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kLoadLayout, go);
  auto* load = go.AddComponent<LoadPanel>();
  load->formTransForm = parts.Transform("Content/Form");
  load->slider = parts.Slider("Content/Form/Bar");
}

// The template's path is the manager's prefix followed by the panel's own name, so TipsPanel
// becomes "UI/TipsPanel". T supplies only the name: the builder passed in must be the one that
// adds a T.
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
  // Content fills the root and the form is centred inside it, giving the Content/Form nesting that
  // the documents use too.
  f.content = ui::Stretched("Content", root.transform());
  f.form = ui::Element("Form", f.content->transform(), ui::Mid(0, 0, formSize.x, formSize.y));
  if (formSprite) ui::AddImage(f.form, formSprite)->raycastTarget = true;  // taps on the dialog stay on it
  return f;
}

// Each list names the parts its builder looks up and the kind it expects, so a renamed part is
// reported at start-up and not when the panel opens. A builder that starts using another part
// needs it added here as well.
bool Register(std::string& error) {
  using ui::Kind;
  using ui::Layout;
  // The chain stops at the first bad document, so the error holds that one's message. Documents
  // accepted before it stay registered, but none of the templates below are.
  const bool ok =
      Layout::Register(kCanvasLayout,
                       {{"PrivacyView", Kind::Element},
                        {"PrivacyView/Board/Close", Kind::Button},
                        {"PrivacyView/Board/Scroll", Kind::Scroll},
                        {"PrivacyView/Board/Scroll/Content/Text", Kind::Label},
                        {"AdMask", Kind::Element}},
                       error) &&
      Layout::Register(kTipsLayout,
                       {{"Content/Form", Kind::Element},
                        {"Content/Form/Prize", Kind::Image},
                        {"Content/Form/Count", Kind::Label},
                        {"Content/Form/Get", Kind::Button}},
                       error) &&
      Layout::Register(kMsgLayout, {{"Content/Form", Kind::Element}, {"Content/Form/Message", Kind::Label}}, error) &&
      Layout::Register(kStartLayout,
                       {{"Content/Form", Kind::Element},
                        {"Content/Form/Bar", Kind::Slider},
                        {"Content/Form/Privacy", Kind::Button}},
                       error) &&
      Layout::Register(kLoadLayout, {{"Content/Form", Kind::Element}, {"Content/Form/Bar", Kind::Slider}}, error) &&
      RegisterHomeLayouts(error) && ShopScene::RegisterLayouts(error);
  if (!ok) return false;
  platform::Templates::Register(std::string(UIManager::kCanvasPath), BuildCanvas);
  RegisterPanel<TipsPanel>(BuildTips);
  RegisterPanel<MsgPanel>(BuildMsg);
  RegisterPanel<StartPanel>(BuildStart);
  RegisterPanel<LoadPanel>(BuildLoad);
  return true;
}

}  // namespace game::HomePanels
