/*
 * Builds the two ad canvases from layout documents and connects their buttons to the components
 * that run them. RegisterNativeAdLayouts has to succeed first, because the builders look up by
 * path the parts it lists. Each builder then creates its document at the scene's top, adds its
 * component to the root, stores the objects, pictures and labels in the component's fields, and
 * gives the buttons listeners that call the component's methods. The picture groups have the same
 * names below "Pictures" in both documents, so PictureGroups collects and connects them for both
 * builders.
 */
#include "content/NativeAdCanvases.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Layout.h"
#include "host/ADCanvasInfo.h"
#include "host/ADCanvasIconInfo.h"
#include "platform/ui/Button.h"

namespace game {

using platform::Handle;
using platform::Image;

namespace {

// These names are the keys that link registration to building: the same constant goes to Register
// and later to Create, so both speak of one document.
constexpr std::string_view kNativeLayout = "ui/scenes/ADCanvasInfo.json";
constexpr std::string_view kIconLayout = "ui/scenes/ADCanvasIconInfo.json";

// The picture groups of one ad, in the four layouts, under `at` ("…/Pictures").
struct Groups {
  // Pointers to objects of the built canvas, which this struct only carries from PictureGroups to
  // a builder. The first row holds the group objects, the second the picture inside each
  // single-picture group.
  platform::GameObject *image, *small, *three, *video;
  Image *imageSlot, *smallSlot, *videoSlot;
  // In picture order: entry 0 is AdThreeImage1, entry 2 is AdThreeImage3.
  std::vector<Handle<Image>> threeSlots;
};

// The groups under `pictures` (an ad's "…/Pictures"), each tap on them `click`.
Groups PictureGroups(const ui::Parts& parts, std::string_view pictures, const std::function<void()>& click) {
  // A string_view cannot be joined to a literal with +, so the prefix is copied into a string
  // once. With "NativeAd/Frame/Card/Pictures", at + "/AdThreeGroup/Tap" gives
  // "NativeAd/Frame/Card/Pictures/AdThreeGroup/Tap", which must match a registered path letter for
  // letter.
  const std::string at(pictures);
  Groups g{};
  // Three of the groups are buttons themselves. AdThreeGroup is registered as an image, so its
  // taps come through its child button "Tap" instead.
  for (const char* area : {"/AdImageGroup", "/AdVideoGroup", "/AdSmallGroup", "/AdThreeGroup/Tap"})
    parts.Button(at + area)->onClick.AddListener(click);
  g.image = parts.Object(at + "/AdImageGroup");
  g.imageSlot = parts.Image(at + "/AdImageGroup/AdImageBack/AdImage");
  g.video = parts.Object(at + "/AdVideoGroup");
  g.videoSlot = parts.Image(at + "/AdVideoGroup/AdvideoBack/Advideo");
  g.small = parts.Object(at + "/AdSmallGroup");
  g.smallSlot = parts.Image(at + "/AdSmallGroup/AdSmallImageBack/AdSmallImage");
  // The group's own picture (the first one) lies faintly behind the three.
  g.three = parts.Object(at + "/AdThreeGroup");
  // The order of this list decides the order of threeSlots, so moving a line changes which picture
  // an index means.
  for (const char* slot : {"/AdThreeGroup/AdThreeImage1Back/AdThreeImage1", "/AdThreeGroup/AdThreeImage2Back/AdThreeImage2",
                           "/AdThreeGroup/AdThreeImage3Back/AdThreeImage3"})
    g.threeSlots.emplace_back(parts.Image(at + slot));
  return g;
}

}  // namespace

// Call before either builder. A part that a builder starts to use must be added here with the kind
// it is read as: Button for a listener, Label for a text, Image for a picture.
bool RegisterNativeAdLayouts(std::string& error) {
  using ui::Kind;
  // The && stops at the first failure: if the first document is refused, the icon document is not
  // registered and `error` keeps the first message. If only the second is refused, the result is
  // false although the first stays registered.
  return ui::Layout::Register(kNativeLayout,
                              {{"NativeAd", Kind::Element},
                               {"NativeAd/Frame/Card/AdTextGroup", Kind::Button},
                               {"NativeAd/Frame/Card/AdTextGroup/AdTitle", Kind::Label},
                               {"NativeAd/Frame/Card/AdTextGroup/AdSourceText", Kind::Label},
                               {"NativeAd/Frame/Card/Pictures/AdImageGroup", Kind::Button},
                               {"NativeAd/Frame/Card/Pictures/AdImageGroup/AdImageBack/AdImage", Kind::Image},
                               {"NativeAd/Frame/Card/Pictures/AdVideoGroup", Kind::Button},
                               {"NativeAd/Frame/Card/Pictures/AdVideoGroup/AdvideoBack/Advideo", Kind::Image},
                               {"NativeAd/Frame/Card/Pictures/AdSmallGroup", Kind::Button},
                               {"NativeAd/Frame/Card/Pictures/AdSmallGroup/AdSmallImageBack/AdSmallImage", Kind::Image},
                               {"NativeAd/Frame/Card/Pictures/AdThreeGroup", Kind::Image},
                               {"NativeAd/Frame/Card/Pictures/AdThreeGroup/AdThreeImage1Back/AdThreeImage1", Kind::Image},
                               {"NativeAd/Frame/Card/Pictures/AdThreeGroup/AdThreeImage2Back/AdThreeImage2", Kind::Image},
                               {"NativeAd/Frame/Card/Pictures/AdThreeGroup/AdThreeImage3Back/AdThreeImage3", Kind::Image},
                               {"NativeAd/Frame/Card/Pictures/AdThreeGroup/Tap", Kind::Button},
                               {"NativeAd/Frame/Card/AdBtn", Kind::Button},
                               {"NativeAd/Frame/Card/AdBtn/Caption", Kind::Label},
                               {"NativeAd/Frame/Card/AdCloseBtn", Kind::Button},
                               {"NativeAd/Frame/Card/AdCloseIcon", Kind::Button}},
                              error) &&
         ui::Layout::Register(
             kIconLayout,
             {{"Icon_NativeGroup", Kind::Element},
              {"Icon_NativeGroup/Icon_NativeAd", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdImageGroup", Kind::Button},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdImageGroup/AdImageBack/AdImage", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdVideoGroup", Kind::Button},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdVideoGroup/AdvideoBack/Advideo", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdSmallGroup", Kind::Button},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdSmallGroup/AdSmallImageBack/AdSmallImage", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdThreeGroup", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdThreeGroup/AdThreeImage1Back/AdThreeImage1", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdThreeGroup/AdThreeImage2Back/AdThreeImage2", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdThreeGroup/AdThreeImage3Back/AdThreeImage3", Kind::Image},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Pictures/AdThreeGroup/Tap", Kind::Button},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdTextGroup", Kind::Button},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdTextGroup/Icon_AdTitle", Kind::Label},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdTextGroup/Icon_AdSourceText", Kind::Label},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdCloseBtn", Kind::Button},
              {"Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdCloseIcon", Kind::Button},
              {"Icon_NativeGroup/Icon_miniAD", Kind::Image},
              {"Icon_NativeGroup/Icon_miniAD/Back/Icon_miniAdImage", Kind::Image},
              {"Icon_NativeGroup/Icon_miniAD/Tap", Kind::Button},
              {"Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseBtn", Kind::Button},
              {"Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseIcon", Kind::Button}},
             error);
}

// Returns the component that now sits on the new canvas's root; the caller may ignore it, as
// BuildNativeAdCanvases does.
ADCanvasInfo* BuildNativeAdCanvas() {
  const ui::Parts parts = ui::Layout::Create(kNativeLayout, "ADCanvasInfo");
  auto* ad = parts.Root()->AddComponent<ADCanvasInfo>();
  Handle<ADCanvasInfo> self(ad);
  // Turns a method of the component into a listener. The listener outlives this function, so the
  // handle and the method pointer are captured by value, and the handle is tested at each tap so
  // that a tap does nothing once the component is gone.
  auto call = [self](void (ADCanvasInfo::*op)()) {
    return [self, op] {
      if (self) (self.get()->*op)();
    };
  };
  // Connects the button and returns its object, so one line can both set the listener and fill a
  // field. It captures by reference, which holds only because it is used within this function and
  // never stored.
  auto on = [&](std::string_view path, void (ADCanvasInfo::*op)()) {
    platform::Button* b = parts.Button(path);
    b->onClick.AddListener(call(op));
    return b->gameObject();
  };

  // The ad covers the screen: a dimmed backdrop that keeps taps from the page below.
  ad->NativeAd = parts.Object("NativeAd");
  // The texts have a handler of their own, separate from the one the pictures share.
  ad->AdTextGroup = on("NativeAd/Frame/Card/AdTextGroup", &ADCanvasInfo::clickNativeTextGroup);
  ad->AdTitle = parts.Label("NativeAd/Frame/Card/AdTextGroup/AdTitle");
  ad->AdSourceText = parts.Label("NativeAd/Frame/Card/AdTextGroup/AdSourceText");
  // One listener serves all four picture groups, so a tap on a picture reaches clickNativeBtn
  // whichever group it lands on.
  Groups g = PictureGroups(parts, "NativeAd/Frame/Card/Pictures", call(&ADCanvasInfo::clickNativeBtn));
  ad->AdImageGroup = g.image;
  ad->AdImage = g.imageSlot;
  ad->AdVideoGroup = g.video;
  ad->Advideo = g.videoSlot;
  ad->AdSmallGroup = g.small;
  ad->AdSmallImage = g.smallSlot;
  ad->AdThreeGroup = g.three;
  ad->AdThreeImages = g.threeSlots;
  // Unlike the pictures, this button calls onNativeDownload.
  ad->AdBtn = on("NativeAd/Frame/Card/AdBtn", &ADCanvasInfo::onNativeDownload);
  ad->AdBtnText = parts.Label("NativeAd/Frame/Card/AdBtn/Caption");
  // The configurable close area: top-left anchored, pivot there, sized by the host.
  ad->AdCloseBtn = on("NativeAd/Frame/Card/AdCloseBtn", &ADCanvasInfo::clickNativeCloseBg);
  // The icon and the close area are separate buttons with separate handlers: the icon calls
  // onNativeClose, the area clickNativeCloseBg.
  ad->AdCloseIcon = on("NativeAd/Frame/Card/AdCloseIcon", &ADCanvasInfo::onNativeClose);
  return ad;
}

// Follows the same steps as BuildNativeAdCanvas, but one component here serves two ads, the small
// card and the mini ad, both below Icon_NativeGroup.
ADCanvasIconInfo* BuildIconAdCanvas() {
  const ui::Parts parts = ui::Layout::Create(kIconLayout, "ADCanvasIconInfo");
  auto* ad = parts.Root()->AddComponent<ADCanvasIconInfo>();
  Handle<ADCanvasIconInfo> self(ad);
  // Repeated from the other builder because the handle and the method pointer are tied to this
  // component's type; the same rules on capture and on the handle test apply.
  auto call = [self](void (ADCanvasIconInfo::*op)()) {
    return [self, op] {
      if (self) (self.get()->*op)();
    };
  };
  auto on = [&](std::string_view path, void (ADCanvasIconInfo::*op)()) {
    platform::Button* b = parts.Button(path);
    b->onClick.AddListener(call(op));
    return b->gameObject();
  };
  // The group covers the canvas but takes no taps itself: the page stays usable.
  ad->Icon_NativeGroup = parts.Object("Icon_NativeGroup");

  // The small native ad: a card with its picture above its texts.
  ad->Icon_NativeAd = parts.Object("Icon_NativeGroup/Icon_NativeAd");
  // Only the prefix differs from the large ad: the names below "Pictures" must stay equal in both
  // documents, or PictureGroups would ask for paths that are not registered.
  Groups g = PictureGroups(parts, "Icon_NativeGroup/Icon_NativeAd/Card/Pictures",
                           call(&ADCanvasIconInfo::clickNativeBtn));
  ad->Icon_AdImageGroup = g.image;
  ad->Icon_AdImage = g.imageSlot;
  ad->Icon_AdVideoGroup = g.video;
  ad->Icon_Advideo = g.videoSlot;
  ad->Icon_AdSmallGroup = g.small;
  ad->Icon_AdSmallImage = g.smallSlot;
  ad->Icon_AdThreeGroup = g.three;
  ad->Icon_AdThreeImages = g.threeSlots;
  ad->Icon_AdTextGroup =
      on("Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdTextGroup", &ADCanvasIconInfo::clickNativeTextGroup);
  ad->Icon_AdTitle = parts.Label("Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdTextGroup/Icon_AdTitle");
  ad->Icon_AdSourceText = parts.Label("Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdTextGroup/Icon_AdSourceText");
  ad->Icon_AdCloseBtn = on("Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdCloseBtn", &ADCanvasIconInfo::clickNativeCloseBg);
  ad->Icon_AdCloseIcon = on("Icon_NativeGroup/Icon_NativeAd/Card/Icon_AdCloseIcon", &ADCanvasIconInfo::onNativeClose);

  // The mini ad: one picture with a close icon.
  ad->Icon_miniAD = parts.Object("Icon_NativeGroup/Icon_miniAD");
  ad->Icon_miniAdImage = parts.Image("Icon_NativeGroup/Icon_miniAD/Back/Icon_miniAdImage");
  // The returned object is dropped because the component has no field for it here; the call is
  // made for its listener alone. The tap goes to the same method as the card's pictures.
  on("Icon_NativeGroup/Icon_miniAD/Tap", &ADCanvasIconInfo::clickNativeBtn);
  // The mini ad's two close buttons call the same methods as the card's. The listeners pass no
  // argument, so the call itself does not tell which of the two ads was closed.
  ad->Icon_miniAdCloseBtn = on("Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseBtn", &ADCanvasIconInfo::clickNativeCloseBg);
  ad->Icon_miniAdCloseIcon = on("Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseIcon", &ADCanvasIconInfo::onNativeClose);
  return ad;
}

// Each call creates a new pair of canvases, since nothing here looks for existing ones. The
// returned components are not kept; they stay on their canvases' root objects.
void BuildNativeAdCanvases() {
  BuildNativeAdCanvas();
  BuildIconAdCanvas();
}

}  // namespace game
