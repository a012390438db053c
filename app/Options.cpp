#include "Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {
bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}
template <class T>
bool ToInt(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::string VersionText() { return "fortress 0.1.0"; }

std::string HelpText() {
  return R"(Usage: fortress [options]

Defend the fortress: enemies come down the field in waves; the crossbow shoots
by itself or where you touch, grenades and flame bottles are dragged onto the
field, soldiers are hired onto the wall.

Options:
  --help                 show this text and exit
  --version              show the version and exit
  --headless             no window and no sound device; the engine steps 1/60 s frames
  --seconds N            headless: stop after N seconds of game time
  --seed S               fix the random generator so that a run replays exactly
  --data-dir DIR         keep the saved progress in DIR instead of the user's data folder
  --lang en|zh           play in English or Chinese instead of the device language
  --level N              go straight into battle level N
  --startup              start through the privacy gate and the start screen (the default
                         once the game has its home screen)
  --autoplay             headless: a simple player plays the battle; prints a JSON report
  --script FILE          headless: play the timed input script FILE (see docs/scripts.md)
  --screenshot FILE      write a PNG of the screen at the time given by --at
  --at SECONDS           when to take the screenshot
  --screen WxH           headless: the screen's size in pixels (1280x720 when not given)
  --host-operate NAME    the desktop host asks the game to start operation NAME
  --stress               headless stress battle; prints the mean update time per frame
  --frames N             frames for --stress
  --balance              headless: every level over several seeds, by a new player and along a
                         campaign with purchases; prints the table of wins and stars
  --seeds N              seeds per level for --balance (default 5)
  --dev                  enable the developer keyboard shortcuts (they rewrite progress)

Environment:
  FORTRESS_DATA_DIR      same as --data-dir
  FD_ASSETS              folder of the game's assets
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--dev") o.dev = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--stress") o.stress = true;
    else if (a == "--balance") o.balance = true;
    else if (a == "--startup") o.startup = true;
    else if (a == "--seconds") {
      if (!value(v) || !ToDouble(v, o.seconds) || o.seconds < 0) return fail("--seconds needs a number of seconds");
    } else if (a == "--seed") {
      if (!value(v) || !ToInt(v, o.seed)) return fail("--seed needs a whole number");
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--lang") {
      if (!value(o.lang) || (o.lang != "en" && o.lang != "zh")) return fail("--lang takes en or zh");
    } else if (a == "--level") {
      if (!value(v) || !ToInt(v, o.level) || o.level < 1) return fail("--level needs a level number from 1");
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--at") {
      if (!value(v) || !ToDouble(v, o.at) || o.at < 0) return fail("--at needs a number of seconds");
    } else if (a == "--screen") {
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ToInt(v.substr(0, x), o.screenWidth) || !ToInt(v.substr(x + 1), o.screenHeight) ||
          o.screenWidth < 64 || o.screenHeight < 64 || o.screenWidth > 8192 || o.screenHeight > 8192)
        return fail("--screen needs a size such as 1440x720 (64 to 8192 pixels each way)");
    } else if (a == "--host-operate") {
      if (!value(o.hostOperate)) return fail("--host-operate needs an operation name");
    } else if (a == "--seeds") {
      if (!value(v) || !ToInt(v, o.seeds) || o.seeds < 1 || o.seeds > 1000) return fail("--seeds needs a number from 1 to 1000");
    } else if (a == "--frames") {
      if (!value(v) || !ToInt(v, o.frames) || o.frames < 1) return fail("--frames needs a positive number");
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
  }
  if (!o.screenshot.empty() && o.at < 0) o.at = 0;
  return r;
}

}  // namespace app
