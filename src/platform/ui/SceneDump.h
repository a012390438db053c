#pragma once
// A JSON snapshot of the loaded scenes, so a headless run can be checked from
// outside: every object with its name, active flag and world position, the
// design-pixel rectangle of user-interface elements (1280 x 720, y down, the
// input scripts' coordinates, so a script can aim at what a dump shows), the
// texts of labels, and a flat list of the labels the player can see.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

std::string DumpSceneJson();
// Writes the snapshot; false (and a log line) when the file cannot be written.
bool DumpScene(const std::string& path);
// The centre, in design pixels, of the first active interface element (in
// the dump's order) whose path is `tail` or ends with "/" + `tail`
// ("Form/Close"), as laid out in the last frame; none when there is none.
std::optional<Vector2> ElementCentre(std::string_view tail);

// The input scripts' "dump [FILE]": the snapshot of the finished frame, to the
// file or to standard output. Registered with each engine's script runner
// (AddStandardSystems does it), since the input layer knows no interface.
void RegisterDumpCommand();

}  // namespace platform
