#pragma once
// The cosmetic shops' templates ("UI/SkinShopPanel", "UI/ShopPanel",
// "UI/UnlockSkinShopPanel") and what the home page shows of them: the hero in
// the chosen wear and the button that opens the shops.
#include <string>

#include "platform/core/Transform.h"

namespace game::SkinScenes {

// Reads and checks the shops' and the home page's skin documents under
// assets/ui (with the content, so a broken one stops the start); false with
// one message in `error`.
bool RegisterLayouts(std::string& error);
// Registers the three shops' templates (the home scene's registration calls it).
void Register();
// Puts the hero and the shops' button on the home page's content.
void DressHome(platform::Transform* content);

}  // namespace game::SkinScenes
