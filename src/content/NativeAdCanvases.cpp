/*
 * Builds the object trees of two ad canvases in code and hands their pictures, texts and buttons
 * to the component on each canvas root, which works with them from then on. Both builders use the
 * same helpers, above all PictureGroups, which lays four picture layouts over one another in the
 * same area. A tap goes from a button, often an invisible one, through a small closure to a member
 * function of the component. The texts and pictures an ad supplies start out empty, and nothing
 * here chooses which layout is seen.
 */
#include "content/NativeAdCanvases.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/HomeArt.h"
#include "content/UiBuilder.h"
#include "host/ADCanvasIconInfo.h"
#include "host/ADCanvasInfo.h"
#include "localisation/LanguageManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace game {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::Image;
using platform::Transform;
using ui::At;
using ui::Mid;

namespace {

constexpr Color kCard = Color::Hex(0xfbf6ea);
constexpr Color kFrame = Color::Hex(0x3a2a20);
constexpr Color kSlot = Color::Hex(0xe4dccb);  // behind a picture still on its way
constexpr Color kGrey = Color::Hex(0x6f6458);

// Matching by height alone fixes the vertical room at 576 units: a screen 1152 pixels high draws
// each unit as 2 pixels, whatever its width. Layout heights can therefore be relied on, while the
// width in units varies with the screen's shape.
GameObject* AdCanvas(const char* name, int order) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<platform::Canvas>()->sortingOrder = order;
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1024, 576};
  scaler->matchWidthOrHeight = 1;
  return go;
}

// A clear box that takes taps for `onClick` (the ad's pictures and texts).
Button* TapArea(GameObject* go, std::function<void()> onClick) {
  // Alpha 0 leaves the image unseen while it still gives the button an area that can be hit.
  ui::AddImage(go, "", Color(1, 1, 1, 0));
  auto* b = go->AddComponent<Button>();
  b->transition = platform::Selectable::Transition::None;
  b->onClick.AddListener(std::move(onClick));
  return b;
}

// A picture slot: a plain panel while the picture is on its way, the picture
// (kept in shape) once it came.
Image* Slot(const char* name, Transform* parent, const ui::Place& place) {
  // Two layers: the coloured holder stays as it is, and the returned image is stretched over it. A
  // square picture in a 464 by 232 slot is drawn 232 by 232, so 116 units of the holder remain
  // visible on either side.
  GameObject* holder = ui::ImageBox(std::string(name) + "Back", parent, place, "", kSlot);
  GameObject* go = ui::Stretched(name, holder->transform());
  Image* image = ui::AddImage(go, "");
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// The small "Ad" badge every native ad carries.
void AdBadge(Transform* parent, const ui::Place& place) {
  GameObject* badge = ui::ImageBox("AdBadge", parent, place, "", Color(0, 0, 0, 0.45f));
  ui::Label("Text", badge->transform(), Mid(0, 0, place.size.x, place.size.y), Tr("广告", "Ad"), {14});
}

// The picture groups of one ad inside `area` (centred there), in the four
// layouts, and the groups' handles.
struct Groups {
  // One object for each layout. They cover the same area and stack in the order PictureGroups
  // makes them, so a user of these pointers is expected to show one at a time.
  GameObject *image, *small, *three, *video;
  Image *imageSlot, *smallSlot, *videoSlot;
  std::vector<Handle<Image>> threeSlots;
};
// The click handler is copied into a button of every layout, so it must be copyable. All four
// groups are left switched on here; which one shows is up to the component that receives them.
template <class Click>
Groups PictureGroups(Transform* area, float w, float h, Click click) {
  Groups g{};
  g.image = ui::Stretched("AdImageGroup", area);
  TapArea(g.image, click);
  g.imageSlot = Slot("AdImage", g.image->transform(), Mid(0, 0, w, h));

  g.video = ui::Stretched("AdVideoGroup", area);
  TapArea(g.video, click);
  g.videoSlot = Slot("Advideo", g.video->transform(), Mid(0, 0, w, h));
  // The mark scales with the area's height: about 83.5 units across in the full ad (232 high) and
  // 43.9 in the small one (122 high).
  GameObject* play = ui::ImageBox("Play", g.video->transform(), Mid(0, 0, h * 0.36f, h * 0.36f), "",
                                  Color(0, 0, 0, 0.5f));
  ui::Label("Text", play->transform(), Mid(0, 0, h * 0.36f, h * 0.36f), Tr("视频", "Video"), {16});

  g.small = ui::Stretched("AdSmallGroup", area);
  TapArea(g.small, click);
  // A square as high as the area, flush with its left edge. With w 464 and h 232 the centre is at
  // -232 + 116 = -116, so it spans -232 to 0 and leaves the right half free.
  g.smallSlot = Slot("AdSmallImage", g.small->transform(), Mid(-w / 2 + h / 2, 0, h, h));

  g.three = ui::Stretched("AdThreeGroup", area);
  // The group's own picture (the first one) lies faintly behind the three.
  Image* backdrop = ui::AddImage(g.three, "", Color(1, 1, 1, 0.3f));
  backdrop->raycastTarget = false;
  // Three tiles and two gaps of 8 must fit the width, and no tile may be higher than the area. For
  // 464 by 232 that gives 448 / 3, about 149.3; the height would only win in a very wide, low
  // area.
  const float tile = std::min(h, (w - 16) / 3);
  for (int i = 0; i < 3; ++i)
    g.threeSlots.emplace_back(Slot("AdThreeImage", g.three->transform(), Mid((i - 1) * (tile + 8), 0, tile, tile)));
  // The group's own object already carries the backdrop image, so the click box needs a child of
  // its own. Being added last, it lies over the three tiles and takes the taps for all of them.
  TapArea(ui::Stretched("Tap", g.three->transform()), click);
  return g;
}

// The configurable close area: top-left anchored, pivot there, sized by the host.
GameObject* CloseArea(const char* name, Transform* parent, std::function<void()> onClick) {
  // The size starts at zero, so the area catches no tap until it is given one. With the pivot in
  // the corner it then grows to the right and downwards.
  GameObject* go = ui::Element(name, parent, At(0, 1, {0, 0}, {0, 0}));
  ui::AddImage(go, "", Color(0, 0, 0, 0));
  auto* b = go->AddComponent<Button>();
  b->transition = platform::Selectable::Transition::None;
  b->onClick.AddListener(std::move(onClick));
  return go;
}

}  // namespace

// Creation order is also drawing order among siblings. The badge comes after the pictures to stay
// visible, and the close area and close icon come last so that they win the tap where they overlap
// other parts of the card.
ADCanvasInfo* BuildNativeAdCanvas() {
  GameObject* canvas = AdCanvas("ADCanvasInfo", kNativeAdCanvasOrder);
  auto* ad = canvas->AddComponent<ADCanvasInfo>();
  Handle<ADCanvasInfo> self(ad);
  // Makes a click handler out of a member function. It holds a handle instead of the raw pointer,
  // so a tap that arrives after the component is destroyed does nothing.
  auto call = [self](void (ADCanvasInfo::*op)()) {
    return [self, op] {
      if (self) (self.get()->*op)();
    };
  };

  // The ad covers the screen: a dimmed backdrop that keeps taps from the page below.
  GameObject* root = ui::Stretched("NativeAd", canvas->transform());
  ui::AddImage(root, "", Color(0.05f, 0.03f, 0.02f, 0.6f));  // keeps taps off the page below
  ad->NativeAd = root;
  // Eight units larger than the card both ways, which leaves a border of 4 on each side.
  GameObject* frame = ui::ImageBox("Frame", root->transform(), Mid(0, 0, 568, 428), "", kFrame);
  GameObject* card = ui::ImageBox("Card", frame->transform(), Mid(0, 0, 560, 420), "", kCard);
  card->GetComponent<Image>()->raycastTarget = true;
  Transform* c = card->transform();

  // The card reaches from -210 to 210. Texts take 126 to 198, the pictures -122 to 110 and the
  // action button -199 to -137, so moving or enlarging one part means checking its neighbours.
  GameObject* texts = ui::Element("AdTextGroup", c, Mid(0, 162, 470, 72));
  TapArea(texts, call(&ADCanvasInfo::clickNativeTextGroup));
  ad->AdTextGroup = texts;
  ad->AdTitle = ui::Label("AdTitle", texts->transform(), Mid(0, 14, 400, 38), "", {26, ui::kInk});
  // A long title shrinks from 26 down to 16 at the least to stay on its single line.
  ad->AdTitle->resizeTextForBestFit = true;
  ad->AdTitle->resizeTextMinSize = 16;
  ad->AdTitle->resizeTextMaxSize = 26;
  ad->AdTitle->wrap = false;
  ad->AdSourceText = ui::Label("AdSourceText", texts->transform(), Mid(0, -20, 400, 26), "", {18, kGrey});

  GameObject* area = ui::Element("Pictures", c, Mid(0, -6, 464, 232));
  Groups g = PictureGroups(area->transform(), 464, 232, call(&ADCanvasInfo::clickNativeBtn));
  ad->AdImageGroup = g.image;
  ad->AdImage = g.imageSlot;
  ad->AdVideoGroup = g.video;
  ad->Advideo = g.videoSlot;
  ad->AdSmallGroup = g.small;
  ad->AdSmallImage = g.smallSlot;
  ad->AdThreeGroup = g.three;
  ad->AdThreeImages = g.threeSlots;
  AdBadge(c, At(0, 1, {10, -10}, {48, 24}));

  Button* action = ui::ButtonBox("AdBtn", c, Mid(0, -168, 240, 62), HomeArt::kButtonGreen,
                                 call(&ADCanvasInfo::onNativeDownload));
  ad->AdBtn = action->gameObject();
  ad->AdBtnText = ui::Caption(action, "", {24});
  ad->AdBtnText->resizeTextForBestFit = true;
  ad->AdBtnText->resizeTextMinSize = 14;
  ad->AdBtnText->resizeTextMaxSize = 24;

  ad->AdCloseBtn = CloseArea("AdCloseBtn", c, call(&ADCanvasInfo::clickNativeCloseBg));
  Button* close = ui::ButtonBox("AdCloseIcon", c, At(1, 1, {-8, -8}, {44, 44}), HomeArt::kIconClose,
                                call(&ADCanvasInfo::onNativeClose));
  ad->AdCloseIcon = close->gameObject();
  return ad;
}

// Holds two alternative ads, both built around the centre of one group. They share the component's
// handlers for a click, the close area and the close icon, so those handlers are not told which of
// the two was tapped.
ADCanvasIconInfo* BuildIconAdCanvas() {
  GameObject* canvas = AdCanvas("ADCanvasIconInfo", kIconAdCanvasOrder);
  auto* ad = canvas->AddComponent<ADCanvasIconInfo>();
  Handle<ADCanvasIconInfo> self(ad);
  auto call = [self](void (ADCanvasIconInfo::*op)()) {
    return [self, op] {
      if (self) (self.get()->*op)();
    };
  };
  // The group covers the canvas but takes no taps itself: the page stays usable.
  GameObject* group = ui::Stretched("Icon_NativeGroup", canvas->transform());
  ad->Icon_NativeGroup = group;

  // The small native ad: a card with its picture above its texts.
  GameObject* native = ui::Element("Icon_NativeAd", group->transform(), Mid(0, 0, 300, 196));
  // The frame is this object's own image, and it stops taps on the bare parts of the card from
  // reaching the page below.
  ui::AddImage(native, "", kFrame)->raycastTarget = true;
  ad->Icon_NativeAd = native;
  GameObject* card = ui::ImageBox("Card", native->transform(), Mid(0, 0, 294, 190), "", kCard);
  Transform* c = card->transform();
  // Pictures span -33 to 89 and texts -89 to -35, inside a card that reaches from -95 to 95; only
  // 2 units separate the two.
  GameObject* area = ui::Element("Pictures", c, Mid(0, 28, 278, 122));
  Groups g = PictureGroups(area->transform(), 278, 122, call(&ADCanvasIconInfo::clickNativeBtn));
  ad->Icon_AdImageGroup = g.image;
  ad->Icon_AdImage = g.imageSlot;
  ad->Icon_AdVideoGroup = g.video;
  ad->Icon_Advideo = g.videoSlot;
  ad->Icon_AdSmallGroup = g.small;
  ad->Icon_AdSmallImage = g.smallSlot;
  ad->Icon_AdThreeGroup = g.three;
  ad->Icon_AdThreeImages = g.threeSlots;
  GameObject* texts = ui::Element("Icon_AdTextGroup", c, Mid(0, -62, 278, 54));
  TapArea(texts, call(&ADCanvasIconInfo::clickNativeTextGroup));
  ad->Icon_AdTextGroup = texts;
  ad->Icon_AdTitle = ui::Label("Icon_AdTitle", texts->transform(), Mid(0, 10, 278, 26), "", {18, ui::kInk});
  ad->Icon_AdTitle->resizeTextForBestFit = true;
  ad->Icon_AdTitle->resizeTextMinSize = 12;
  ad->Icon_AdTitle->resizeTextMaxSize = 18;
  ad->Icon_AdTitle->wrap = false;
  ad->Icon_AdSourceText = ui::Label("Icon_AdSourceText", texts->transform(), Mid(0, -14, 278, 20), "", {14, kGrey});
  AdBadge(c, At(0, 1, {6, -6}, {40, 20}));
  ad->Icon_AdCloseBtn = CloseArea("Icon_AdCloseBtn", c, call(&ADCanvasIconInfo::clickNativeCloseBg));
  ad->Icon_AdCloseIcon = ui::ButtonBox("Icon_AdCloseIcon", c, At(1, 1, {-4, -4}, {30, 30}), HomeArt::kIconClose,
                                       call(&ADCanvasIconInfo::onNativeClose))
                             ->gameObject();

  // The mini ad: one picture with a close icon.
  GameObject* mini = ui::Element("Icon_miniAD", group->transform(), Mid(0, 0, 112, 112));
  ui::AddImage(mini, "", kFrame)->raycastTarget = true;
  ad->Icon_miniAD = mini;
  GameObject* miniBack = ui::ImageBox("Back", mini->transform(), Mid(0, 0, 106, 106), "", kSlot);
  GameObject* miniPicture = ui::Stretched("Icon_miniAdImage", miniBack->transform());
  Image* miniImage = ui::AddImage(miniPicture, "");
  miniImage->preserveAspect = true;
  miniImage->raycastTarget = false;
  // A separate child, because the mini ad's own object already holds the frame image. It is made
  // before the badge and the close parts, which therefore lie above it.
  TapArea(ui::Stretched("Tap", mini->transform()), call(&ADCanvasIconInfo::clickNativeBtn));
  ad->Icon_miniAdImage = miniImage;
  AdBadge(mini->transform(), At(0, 0, {4, 4}, {36, 18}));
  ad->Icon_miniAdCloseBtn = CloseArea("Icon_miniAdCloseBtn", mini->transform(),
                                      call(&ADCanvasIconInfo::clickNativeCloseBg));
  // Positive offsets from the top-right corner push the icon 6 units out of the frame, so it hides
  // less of the small picture.
  ad->Icon_miniAdCloseIcon = ui::ButtonBox("Icon_miniAdCloseIcon", mini->transform(), At(1, 1, {6, 6}, {28, 28}),
                                           HomeArt::kIconClose, call(&ADCanvasIconInfo::onNativeClose))
                                 ->gameObject();
  return ad;
}

// The sorting orders, 60 and 61, put the small ad above the full one, whichever is built first.
void BuildNativeAdCanvases() {
  BuildNativeAdCanvas();
  BuildIconAdCanvas();
}

}  // namespace game
