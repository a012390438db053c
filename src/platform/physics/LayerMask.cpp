/*
 * Holds the table of layer names and turns names into indexes and bit masks. Every access goes
 * through Names(), whose table starts with "Default" on layer 0, the state the engine reset
 * restores.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Resets.h"

namespace platform {
namespace {

// Built on first use, so it is ready even for static initialisers in other files.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

void Layers::SetName(int index, std::string_view name) {
  if (index < 0 || index >= kCount) {
    Log::Errorf("Layers::SetName: layer index {} is outside 0..{}", index, kCount - 1);
    return;
  }
  Names()[static_cast<size_t>(index)] = std::string(name);
}

const std::string& Layers::Name(int index) {
  static const std::string none;
  if (index < 0 || index >= kCount) return none;
  return Names()[static_cast<size_t>(index)];
}

void Layers::ResetNames() {
  for (auto& n : Names()) n.clear();
  Names()[0] = "Default";
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings; without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  // If two layers share a name, the lowest index wins.
  for (int i = 0; i < Layers::kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warningf("LayerMask::GetMask: no layer is named \"{}\"", n);
      continue;
    }
    // Unsigned, so that layer 31 can be shifted too. Layers 0 and 3 together give 1 | 8 = 9.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

namespace {
[[maybe_unused]] const bool kResetRegistered = RegisterReset(ResetScope::Engine, "layer names", &Layers::ResetNames);
}  // namespace

}  // namespace platform
