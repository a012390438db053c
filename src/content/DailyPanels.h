#pragma once
// The daily rewards' templates: the seven-day sign-in calendar "UI/SignPanel",
// the lucky-bag rain "UI/FDYPanel" with its bag "UI/Btn/FDBtn", and the
// operation object "Operate/LBR" the host's "Lucky bag rain" makes.
#include <string>

#include "platform/core/GameObject.h"

namespace game::DailyPanels {

inline constexpr const char* kOperationPath = "Operate/LBR";

// Reads and checks the panels' documents under assets/ui (with the content, so
// a broken one stops the start); false with one message in `error`.
bool RegisterLayouts(std::string& error);
// Registers the templates (again: a second call replaces the builders).
void Register();
// The operation starter the host's "callAcceptOperate" reaches: one object
// that survives scene loads, made on the first call and returned after.
platform::GameObject* AddOperations();

}  // namespace game::DailyPanels
