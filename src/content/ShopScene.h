#pragma once
// The templates of the home screen's shops and small dialogs ("UI/ShopUIPanel",
// "UI/BoosterPanel", "UI/SettingPanel", "UI/ExitPanel", "UI/LogoutPanel",
// "UI/UnlockPanel") and the home scene's not-enough-coins popup, each built
// from its layout document under assets/ui/ (docs/art.md, "Shops and small
// dialogs"); everything fits the 960-wide middle a 4:3 screen shows.
#include <string>

namespace game::ShopScene {

// Reads and checks the layout documents of these panels and the popup (with
// the content); false with one message when one is bad.
bool RegisterLayouts(std::string& error);
// Registers the panel templates; the home page shows their buttons from then on.
void Register();
// The popup of the home scene: a scene element over every panel, hidden until
// a purchase comes up short.
void BuildCoinsPopup();

}  // namespace game::ShopScene
