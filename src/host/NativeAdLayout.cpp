/*
 * Turns the host's ad settings into what a canvas shows. LayoutOf picks a layout from the creative
 * type, and LayOut starts its downloads through NativeAdPictures and switches its group on. LayOut
 * never switches another group off, so a canvas used again needs HideGroups first. The close area
 * and the edge placement are set separately and do not depend on the layout.
 */
#include "host/NativeAdLayout.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace game {

using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Vector2;

// A type and the same type plus 100 share a layout: 6 and 106 both give VideoSlot.
NativeAdLayout LayoutOf(int t) {
  switch (t) {
    case 2: case 3: case 4: case 102: case 103: case 104: return NativeAdLayout::BigPicture;
    case 6: case 9: case 106: case 109: return NativeAdLayout::VideoSlot;
    case 7: case 107: return NativeAdLayout::SmallPicture;
    case 8: case 108: return NativeAdLayout::ThreePictures;
    default: return NativeAdLayout::TextOnly;  // 5, 105 and every other value
  }
}

namespace {

void Off(GameObject* go) {
  if (go) go->SetActive(false);
}
void On(GameObject* go) {
  if (go) go->SetActive(true);
}
void Empty(Image* image) {
  if (!image) return;
  image->sprite.clear();
  image->SetEnabled(false);  // an empty slot shows nothing, not a plain box
}
// A canvas without this slot starts no download, though LayOut still counts the ad as shown.
void Load(NativeAdPictures& pictures, const std::string& url, Image* slot) {
  if (slot) pictures.Load(url, slot);
}
Image* OwnImage(GameObject* go) { return go ? go->GetComponent<Image>() : nullptr; }

}  // namespace

void HideGroups(const NativeAdGroups& g) {
  for (GameObject* go : {g.imageGroup, g.smallGroup, g.threeGroup, g.videoGroup}) Off(go);
  for (Image* image : {g.image, g.smallImage, g.video, OwnImage(g.threeGroup)}) Empty(image);
  for (Image* image : g.threeImages) Empty(image);
}

bool LayOut(const OrbNaviteAdItem& item, const NativeAdGroups& g, NativeAdPictures& pictures) {
  const std::string first = item.imgUrlList.empty() ? std::string() : item.imgUrlList.front();
  switch (LayoutOf(item.creativeType)) {
    case NativeAdLayout::BigPicture:
      // Tested before anything is loaded or switched on, so a false result leaves the groups as
      // they were.
      if (first.empty()) return false;
      Load(pictures, first, g.image);
      On(g.imageGroup);
      return true;
    case NativeAdLayout::VideoSlot:
      if (first.empty()) return false;
      // The video slot gets a still picture, the first in the list.
      Load(pictures, first, g.video);
      On(g.videoGroup);
      return true;
    case NativeAdLayout::SmallPicture:
      if (!first.empty()) Load(pictures, first, g.smallImage);  // shown without its picture otherwise
      On(g.smallGroup);
      return true;
    case NativeAdLayout::ThreePictures: {
      if (item.imgUrlList.empty()) return false;
      // The first picture is loaded twice, here and into the first small slot: five addresses and
      // three slots make four downloads when the group has its own Image.
      Load(pictures, first, OwnImage(g.threeGroup));
      // A longer list than there are slots: the first ones, no more.
      const size_t n = std::min(item.imgUrlList.size(), g.threeImages.size());
      for (size_t i = 0; i < n; ++i) Load(pictures, item.imgUrlList[i], g.threeImages[i]);
      On(g.threeGroup);
      return true;
    }
    case NativeAdLayout::TextOnly:
      return true;
  }
  return true;
}

platform::Color CloseAreaColor(bool isTest) {
  // The host's tools give the test colour in 0-255 steps on the 0-1 scale, so
  // it saturates: an opaque bright cyan that no one can miss in a test build.
  auto saturate = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  // 255 and 34 both saturate to 1, giving (0, 1, 1). Outside test mode alpha is 0, which hides the
  // colour but leaves the area active.
  return platform::Color(saturate(0), saturate(255), saturate(34), isTest ? saturate(120) : 0.0f);
}

void ConfigureCloseArea(GameObject* area, const OrbADConfig& c) {
  if (!area) return;
  RectTransform* rect = RectTransform::Of(area);
  rect->SetSizeDelta({static_cast<float>(c.closeBtnWidth), static_cast<float>(c.closeBtnHeight)});
  // The host counts y downwards and the interface upwards, hence the sign: 10 and 20 become (10,
  // -20).
  rect->SetAnchoredPosition({static_cast<float>(c.closePosX), -static_cast<float>(c.closePosY)});
  if (Image* image = area->GetComponent<Image>()) image->color = CloseAreaColor(c.isTest);
}

// The position is that of the rectangle's middle, so half its size is added at an edge: width 100
// and distance 10 give x = 60 at the left and -60 at the right. A name that is neither edge
// centres it, and the number is then a plain offset.
EdgePlacement PlaceAtEdge(const OrbIconAd& icon, Vector2 size, Vector2 screen) {
  const float w = size.x, h = size.y;
  const float nx = static_cast<float>(icon.horizontal_num), ny = static_cast<float>(icon.vertical_num);
  EdgePlacement p;
  if (icon.horizontal == "left") {
    p.anchor.x = 0;
    p.position.x = w / 2 + nx;
  } else if (icon.horizontal == "right") {
    p.anchor.x = 1;
    p.position.x = -(w / 2 + nx);
  } else {
    p.anchor.x = 0.5f;
    p.position.x = nx;
  }
  if (icon.vertical == "top") {
    p.anchor.y = 1;
    p.position.y = -(h / 2 + ny);
  } else if (icon.vertical == "bottom") {
    p.anchor.y = 0;
    p.position.y = h / 2 + ny;
  } else {
    p.anchor.y = 0.5f;
    p.position.y = ny;
  }
  // Kept on the screen however far the host asks.
  auto clamp = [](float& v, float room) {
    if (v > 0 && v > room) v = room;
    if (v <= 0 && room < -v) v = -room;
  };
  // On a canvas 720 wide, a rectangle 100 wide asked to sit 700 from the left would get x = 750;
  // it is held at 670, so its right side ends at 720.
  clamp(p.position.x, screen.x - w / 2);
  clamp(p.position.y, screen.y - h / 2);
  return p;
}

void ApplyEdgePlacement(GameObject* element, const OrbIconAd& icon) {
  if (!element) return;
  RectTransform* rect = RectTransform::Of(element);
  Vector2 screen{};
  if (platform::Transform* parent = element->transform()->parent())
    if (RectTransform* p = parent->gameObject()->GetComponent<RectTransform>()) screen = p->size();
  EdgePlacement place = PlaceAtEdge(icon, rect->size(), screen);
  // Both anchors meet in one point, so the element keeps its size when its parent's changes. The
  // pivot must be the middle, because PlaceAtEdge reckons to the middle.
  rect->SetAnchors(place.anchor, place.anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition(place.position);
}

}  // namespace game
