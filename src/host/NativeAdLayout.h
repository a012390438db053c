#pragma once
// What the two native-ad canvases share: the layout chosen by an ad's
// creative type, the configurable close area and the icon canvas's placement
// at a screen edge.
#include <vector>

#include "host/NativeAdPictures.h"
#include "host/OrbNaviteAdData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace game {

enum class NativeAdLayout { BigPicture, VideoSlot, SmallPicture, ThreePictures, TextOnly };
NativeAdLayout LayoutOf(int creativeType);

// One ad's picture groups, as a canvas holds them (any may be missing).
struct NativeAdGroups {
  platform::GameObject* imageGroup = nullptr;
  platform::Image* image = nullptr;
  platform::GameObject* smallGroup = nullptr;
  platform::Image* smallImage = nullptr;
  platform::GameObject* threeGroup = nullptr;  // its own Image takes the first picture
  std::vector<platform::Image*> threeImages;
  platform::GameObject* videoGroup = nullptr;
  platform::Image* video = nullptr;
};

// Every group off and every slot empty (the pictures themselves go with NativeAdPictures::Clear).
void HideGroups(const NativeAdGroups& groups);
// Starts the downloads the item's layout needs and shows its group. False when
// the layout needs a picture the item lacks: then nothing is to be shown.
bool LayOut(const OrbNaviteAdItem& item, const NativeAdGroups& groups, NativeAdPictures& pictures);

// The close area: its size, its place (x right, y down from the ad's top-left
// corner) and its colour, visible only in the host's test mode.
void ConfigureCloseArea(platform::GameObject* area, const OrbADConfig& config);
platform::Color CloseAreaColor(bool isTest);

// Where a rectangle of `size` sits at the edge the icon settings name, on a
// canvas of `screen` (both in canvas units): the anchor point (both corners)
// and the position from it, pivot in the middle.
struct EdgePlacement {
  platform::Vector2 anchor;
  platform::Vector2 position;
};
EdgePlacement PlaceAtEdge(const OrbIconAd& icon, platform::Vector2 size, platform::Vector2 screen);
void ApplyEdgePlacement(platform::GameObject* element, const OrbIconAd& icon);

}  // namespace game
