#pragma once
// The cosmetic shops' templates ("UI/SkinShopPanel", "UI/ShopPanel",
// "UI/UnlockSkinShopPanel") and what the home page shows of them: the hero in
// the chosen wear and the button that opens the shops.
#include "platform/core/Transform.h"

namespace game::SkinScenes {

// Registers the three shops' templates (the home scene's registration calls it).
void Register();
// Puts the hero and the shops' button on the home page's content.
void DressHome(platform::Transform* content);

}  // namespace game::SkinScenes
