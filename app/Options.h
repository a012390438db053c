#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool dev = false;            // developer shortcuts that rewrite progress
  unsigned long long seed = 0;  // 0: a fresh seed from the clock
  bool seedGiven = false;
  std::string dataDir;          // empty: the user's data folder
  std::string cacheDir;         // empty: the user's cache folder
  std::string lang;             // "en", "zh" or empty for the device language
  double seconds = -1;          // headless: how long to run; < 0 runs until the battle ends
  int level = 0;                // 0: start normally
  bool startup = false;         // start through the start-up scenes even without a home scene
  bool autoplay = false;
  std::string script;           // input script file for the headless runner
  std::string screenshot;       // PNG written at `at` seconds
  int screenWidth = 0;          // headless screen size; 0: the design resolution
  int screenHeight = 0;
  std::optional<std::vector<int>> safeArea;  // --safe-area: left, top, right, bottom insets in screen pixels
  double at = -1;
  std::string hostOperate;      // the stand-in host asks for this operation at start
  bool stress = false;
  int frames = 0;
  int enemies = 0;              // --stress: the crowd's size; 0: the stress battle's own
  int searches = 0;             // --stress: radius-6 nearest-enemy searches a frame
  int turnover = 0;             // --stress: enemies killed and replaced a second
  bool balance = false;         // every level over several seeds: the table of wins and stars
  int seeds = 5;                // seeds per level for --balance
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();
std::string VersionText();

}  // namespace app
