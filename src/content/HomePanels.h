#pragma once
// The panel framework's templates: the user-interface root "UI/Canvas" (with
// the privacy-policy view and the host's ad mask on it) and the panels
// "UI/TipsPanel", "UI/MsgPanel", "UI/StartPanel" and "UI/LoadPanel", laid out
// after the art guide in canvas units of the 1280 x 720 design screen, kept by
// height (so a 4:3 screen is 960 wide and a 2:1 screen 1440).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game::HomePanels {

// Registers the templates and their layout documents, and the documents of
// the home scene's panels, shops and dialogs (again: a second call replaces
// them); false with one message when a document is bad.
bool Register(std::string& error);

// The parts every panel template has (BasePanel.h): the root stretched over the
// user-interface root, dimmed by `dim` (0: nothing drawn, taps go through),
// the content child, and the form of `formSize` with `formSprite` (none: an
// empty form). Panels of the home screen build on it.
struct Frame {
  platform::GameObject* root = nullptr;
  platform::GameObject* content = nullptr;
  platform::GameObject* form = nullptr;
};
Frame BuildFrame(platform::GameObject& root, float dim, platform::Vector2 formSize, const char* formSprite);

}  // namespace game::HomePanels
