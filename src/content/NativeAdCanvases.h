#pragma once
// The two native-ad canvases of a scene: the full ad (ADCanvasInfo) and the
// small or mini ad at a screen edge (ADCanvasIconInfo), both hidden until the
// host hands an ad over.
#include <string>

namespace game {

class ADCanvasInfo;
class ADCanvasIconInfo;

// Their documents (ui/scenes/ADCanvasInfo.json, ADCanvasIconInfo.json) sort
// them over the panels (50) and under the stand-in host's overlays.

// Reads and checks the two canvases' documents under assets/ui/scenes (with
// the content, so a broken one stops the start); false with one message in
// `error`.
bool RegisterNativeAdLayouts(std::string& error);
ADCanvasInfo* BuildNativeAdCanvas();
ADCanvasIconInfo* BuildIconAdCanvas();
// Both, in the scene being built.
void BuildNativeAdCanvases();

}  // namespace game
