#pragma once
// The two native-ad canvases of a scene: the full ad (ADCanvasInfo) and the
// small or mini ad at a screen edge (ADCanvasIconInfo), both hidden until the
// host hands an ad over.
namespace game {

class ADCanvasInfo;
class ADCanvasIconInfo;

// Sorting orders: over the panels (50), under the stand-in host's overlays.
inline constexpr int kNativeAdCanvasOrder = 60;
inline constexpr int kIconAdCanvasOrder = 61;

ADCanvasInfo* BuildNativeAdCanvas();
ADCanvasIconInfo* BuildIconAdCanvas();
// Both, in the scene being built.
void BuildNativeAdCanvases();

}  // namespace game
