// Draws the game's pictures offscreen into PNG files for looking at them:
//   art_preview sheet OUT.png FOLDER [CELL_PX]   every sprite under assets/sprites/FOLDER
//   art_preview scene NAME OUT.png               a staged battle moment (see Scenes.h)
// Runs headless through the game's own renderer, so what it shows is what the
// game's rasteriser makes of each SVG.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// Lays the sprites out in name order on one 1280-pixel-wide picture. Returns 0 once the PNG is
// written, or 1 when the folder holds no SVG or the screenshot fails.
int Sheet(const std::string& out, const std::string& folder, float cell) {
  namespace fs = std::filesystem;
  const fs::path dir = Assets::Root() / "sprites" / folder;
  std::vector<std::string> paths;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().extension() != ".svg") continue;
    fs::path rel = fs::relative(e.path(), Assets::Root());
    // Drawing calls take a path relative to the assets root, with forward slashes and no suffix,
    // such as sprites/hud/pill.
    rel.replace_extension();
    paths.push_back(rel.generic_string());
  }
  std::sort(paths.begin(), paths.end());
  if (paths.empty()) {
    std::fprintf(stderr, "no sprites under %s\n", dir.c_str());
    return 1;
  }
  // At the default cell of 100 this gives 12 columns, and 30 sprites then need (30 + 11) / 12 = 3
  // rows. A cell wider than 1280 would truncate to 0 columns and divide by zero below, hence the
  // floor of 1.
  const int cols = std::max(1, static_cast<int>(1280 / cell));
  const int rows = static_cast<int>((paths.size() + cols - 1) / cols);
  Screen::SetSize(1280, std::max(120, static_cast<int>(rows * cell)));

  Engine engine;
  AnimationSystem::Install(engine);
  auto* render = engine.AddSystem<RenderSystem>();
  engine.renderEnabled = true;
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->backgroundColor = Color::Hex(0x7d9c5a);
  // The overlay holds paths by reference and runs during Step, so the vector must outlive the
  // engine; being declared earlier, it is destroyed later.
  render->AddOverlay(0, [&paths, cols, cell] {
    for (size_t i = 0; i < paths.size(); ++i) {
      const float x = static_cast<float>(i % cols) * cell;
      const float y = static_cast<float>(i / cols) * cell;
      const Vector2 native = Draw2D::SpriteNativeSize(paths[i]);
      float w = cell - 8, h = cell - 8;
      if (native.x > 0 && native.y > 0) {
        // Fits the sprite inside the cell with its proportions kept. In a 100 cell, a 200x100
        // picture gets k = min(0.46, 0.92) and is drawn 92x46, centred.
        const float k = std::min(w / native.x, h / native.y);
        w = native.x * k;
        h = native.y * k;
      }
      if ((i / cols + i % cols) % 2 == 0) Draw2D::FillRect({x, y, cell, cell}, Color(0, 0, 0, 0.08f));
      Draw2D::DrawSprite(paths[i], {x + (cell - w) / 2, y + (cell - h) / 2, w, h});
    }
  });
  engine.Step(1.0f / 60);
  if (!render->Screenshot(out)) return 1;
  // A sprite without a native size is reported by name but leaves the exit code at 0, so the rest
  // of the sheet stays usable.
  for (const auto& p : paths)
    if (Draw2D::SpriteNativeSize(p).x <= 0) std::fprintf(stderr, "unreadable: %s\n", p.c_str());
  return 0;
}

}  // namespace

int RunScene(const std::string& name, const std::string& out);

int main(int argc, char** argv) {
  Log::SetConsole(true);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "sheet")
    return Sheet(args[1], args[2], args.size() > 3 ? std::stof(args[3]) : 100.0f);
  if (args.size() >= 3 && args[0] == "scene") return RunScene(args[1], args[2]);
  std::fprintf(stderr,
               "usage: art_preview sheet OUT.png FOLDER [CELL_PX]\n"
               "       art_preview scene NAME OUT.png\n");
  return 2;
}
