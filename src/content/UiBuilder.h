#pragma once
// Small helpers for building interface trees in scene builders: every element
// is an object with a RectTransform placed by anchors inside its parent, in
// canvas units of the 1280 × 720 design screen (y up).
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::ui {

using platform::GameObject;
using platform::Vector2;

// Where an element sits: anchored at `anchor` of its parent (both anchors the
// same point), its pivot there too, moved by `offset`, `size` big.
struct Place {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset{};
  Vector2 size{100, 100};
};

// Anchored at the parent's point (x, y) with the pivot in the same place.
inline Place At(float ax, float ay, Vector2 offset, Vector2 size) { return {{ax, ay}, offset, size}; }
// The art's palette for interface texts: the one outline ink and the gold of
// titles and counts.
inline constexpr platform::Color kInk = platform::Color::Hex(0x2b1a12);
inline constexpr platform::Color kGold = platform::Color::Hex(0xffe14a);

// Centred in the parent, its centre moved by (dx, dy) from the parent's (y up).
inline Place Mid(float dx, float dy, float w, float h) { return {{0.5f, 0.5f}, {dx, dy}, {w, h}}; }

GameObject* Element(std::string name, platform::Transform* parent, const Place& place);
// Stretched over the whole parent, `inset` canvas units in from each edge.
GameObject* Stretched(std::string name, platform::Transform* parent, float inset = 0);

platform::Image* AddImage(GameObject* go, std::string_view sprite, platform::Color color = platform::Color::White());
GameObject* ImageBox(std::string name, platform::Transform* parent, const Place& place, std::string_view sprite,
                     platform::Color color = platform::Color::White());

struct TextStyle {
  int size = 24;
  platform::Color color = platform::Color::White();
  platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
};
platform::Text* Label(std::string name, platform::Transform* parent, const Place& place, std::string_view text,
                      const TextStyle& style);
// A one-line label with the art's dark outline, for texts over pictures, in an
// element of its own called `name`. With `shrinkToFit` a longer translation
// shrinks (down to half the size) instead of running over.
platform::Text* OutlinedLabel(std::string name, platform::Transform* parent, const Place& place,
                              std::string_view text, const TextStyle& style, bool shrinkToFit);
// The panels' usual outlined label: centred, shrinking to fit a longer translation.
platform::Text* Outlined(std::string name, platform::Transform* parent, const Place& place, std::string_view text,
                         int size, platform::Color color = platform::Color::White());

// A picture button with an optional caption; `onClick` is its listener.
platform::Button* ButtonBox(std::string name, platform::Transform* parent, const Place& place, std::string_view sprite,
                            std::function<void()> onClick, platform::Color color = platform::Color::White());
platform::Text* Caption(platform::Button* button, std::string_view text, const TextStyle& style);

// A bar that is not touched by the player: a background picture and a fill
// stretched from the left by the slider's value.
platform::Slider* Bar(std::string name, platform::Transform* parent, const Place& place, std::string_view background,
                      std::string_view fill, platform::Color fillColor, float inset = 4);

// A picture drawn only as far as its fill amount uncovers, over its parent.
platform::Image* FillOver(std::string name, platform::Transform* parent, std::string_view sprite,
                          platform::Color color, platform::FillMethod method, int origin);

}  // namespace game::ui
