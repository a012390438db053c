/*
 * Registers the "panel" command as two callbacks: one opens the named panel through UIManager, the
 * other checks the arguments and returns an error text, empty when there is exactly one name.
 */
#include "home/PanelScriptCommand.h"

#include <string>

#include "panels/BasePanel.h"
#include "panels/UIManager.h"
#include "platform/input/ScriptRunner.h"

namespace game::PanelScriptCommand {

void Register() {
  platform::ScriptRunner::RegisterCommand(
      "panel",
      [](const platform::ScriptCommand& c) {
        UIManager::Instance().Show(c.args.front(),
                                   [](platform::GameObject& go) { return go.GetComponent<BasePanel>(); });
      },
      [](const platform::ScriptCommand& c) -> std::string {
        if (c.args.size() != 1) return "panel needs one panel name, as in: panel SettingPanel";
        return {};
      });
}

}  // namespace game::PanelScriptCommand
