#pragma once
// The input scripts' "panel NAME" command: opens the panel NAME as its opener
// would (UIManager), for screens whose opener another screen owns (the skin
// unlock question, say). Headless runs register it with the "host" command.
namespace game::PanelScriptCommand {

void Register();

}  // namespace game::PanelScriptCommand
