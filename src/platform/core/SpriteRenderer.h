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

 protected:
  // A kept object's picture goes back to the builder's (animators and
  // sorting change it in play).
  void OnBuilt() override {
    built_.sprite = sprite;
    built_.color = color;
    built_.size = size;
    built_.pivot = pivot;
    built_.flipX = flipX;
    built_.flipY = flipY;
    built_.sortingLayer = sortingLayer;
    built_.sortingOrder = sortingOrder;
  }
  bool Renew() override {
    sprite = built_.sprite;
    color = built_.color;
    size = built_.size;
    pivot = built_.pivot;
    flipX = built_.flipX;
    flipY = built_.flipY;
    sortingLayer = built_.sortingLayer;
    sortingOrder = built_.sortingOrder;
    return true;
  }

 private:
  struct Look {
    std::string sprite;
    Color color;
    Vector2 size, pivot;
    bool flipX = false, flipY = false;
    int sortingLayer = 0, sortingOrder = 0;
  };
  Look built_;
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
