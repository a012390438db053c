#pragma once
// What a world sprite looks like: the renderer draws it, animators and tweens
// change it. Pure data, so the simulation side never needs the renderer.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class SpriteRenderer : public Component {
 public:
  std::string sprite;          // resource path, e.g. "sprites/enemies/walker_walk1"; empty draws nothing
  Color color{1, 1, 1, 1};     // tint, alpha included
  Vector2 size{1, 1};          // drawn size in world units before the transform's scale
  Vector2 pivot{0.5f, 0.5f};   // 0..1 inside the sprite, (0.5, 0.5) = centre
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;        // drawn in (sortingLayer, sortingOrder, creation) order
  int sortingOrder = 0;
};

// Sorting layers the game uses, lowest first.
namespace SortingLayers {
inline constexpr int Background = 0;
inline constexpr int Default = 1;
inline constexpr int Units = 2;
inline constexpr int Effects = 3;
inline constexpr int Foreground = 4;
}  // namespace SortingLayers

}  // namespace platform
