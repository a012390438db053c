#pragma once
// The 32 collision layers: an object's `layer` is an index 0..31, a mask has one
// bit per layer. Layer names are set once at start-up by the game's content.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;
  // Names layer `index`; an empty name clears it. Out-of-range indexes are logged and ignored.
  static void SetName(int index, std::string_view name);
  static const std::string& Name(int index);  // empty for unnamed or out-of-range layers
  static void ResetNames();                    // back to only "Default" on layer 0
};

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: a mask reads as its int
  constexpr operator int() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && ((static_cast<unsigned>(value) >> layer) & 1u);
  }

  // The index of the layer called `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer) { return Layers::Name(layer); }
  // The mask of the named layers. An unknown name adds nothing and is logged,
  // so a misspelt layer in content shows up at once instead of hitting nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
