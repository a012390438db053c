#include "Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <spdlog/fmt/fmt.h>

namespace app {
namespace {
// Longest run a command line may ask for, in seconds of game time: a week.
constexpr double kMaxSeconds = 7 * 24 * 3600;
constexpr int kMaxFrames = 10'000'000;

// A number written plainly: no spaces, no sign other than a leading minus, no
// hex; a real number must be finite ("nan" and "inf" are not numbers of seconds).
bool ToDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The pointer test refuses text after the number: "12s" reads 12 and stops at the s. `out` has
  // been written by then, so a false result does not mean it is unchanged.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
// T sets the accepted range: for the unsigned seed from_chars takes no minus, so "-1" fails, and
// for int a value such as 3000000000 comes back as an error instead of wrapping. An empty string
// fails too, which the --safe-area fields count on.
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
  --cache-dir DIR        keep the pictures prepared once in DIR instead of the user's cache folder
  --lang en|zh           play in English or Chinese instead of the device language
  --level N              go straight into battle level N
  --startup              start through the privacy gate and the start screen (the default
                         once the game has its home screen)
  --autoplay             a simple player plays the battle; prints a JSON report (in a window
                         at real pace unless --headless)
  --script FILE          headless: play the timed input script FILE (see docs/scripts.md)
  --screenshot FILE      write a PNG of the screen at the time given by --at
  --at SECONDS           when to take the screenshot
  --screen WxH           headless: the screen's size in pixels (1280x720 when not given)
  --safe-area L,T,R,B    insets in screen pixels that the phone keeps for itself (a notch,
                         rounded corners), as the phone would report them; 0,0,0,0 when
                         not given
  --host-operate NAME    the desktop host asks the game to start operation NAME
                         ("native ads": it shows its sample native and icon ads)
  --stress               headless stress battle; prints the mean update time per frame
  --frames N             frames for --stress
  --enemies N            enemies on the field for --stress (300 when not given)
  --turnover N           --stress: N enemies a second are killed outright and each is
                         replaced by a new one of its kind, so bars and coins come and go
  --searches N           --stress: N radius-6 nearest-enemy searches a frame (4 for the
                         side-by-side scene)
  --balance              headless: every level over several seeds, by a new player, along a
                         campaign with purchases and by daily players (sign-in, coin videos,
                         brawns); prints the tables of wins and stars
  --seeds N              seeds per level for --balance (default 5)
  --dev                  enable the developer keyboard shortcuts (they rewrite progress)

Environment:
  FORTRESS_DATA_DIR      same as --data-dir
  FORTRESS_CACHE_DIR     same as --cache-dir
  FD_ASSETS              folder of the game's assets
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Copies `r` as it stands, so a failed result still carries the options read before the bad
  // argument; look at `error` first.
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  std::string v;
  // Set by value() and read by Bad(), so Bad() fits only after value() has run for the same
  // option. It tells a missing value from an empty one: "--level" at the end of the line gets no
  // "not" part, while an empty argument after it ends the message in "not ''".
  bool given = false;
  // "--seconds needs a number of seconds from 0 to 604800, not 'nan'".
  auto Bad = [&](const std::string& option, const std::string& text, const std::string& what) {
    std::string msg = option + " needs " + what;
    if (given) msg += ", not '" + text + "'";
    return msg;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the value, which keeps the loop from reading it as an option: for {"--level",
    // "3"} `i` goes from 0 to 1 here and the loop ends at 2. The next argument is taken whatever
    // it looks like, a leading dash included, which is how negative numbers reach the range
    // checks.
    auto value = [&](std::string& out) {
      given = i + 1 < args.size();
      if (!given) return false;
      out = args[++i];
      return true;
    };
    v.clear();
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--dev") o.dev = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--stress") o.stress = true;
    else if (a == "--balance") o.balance = true;
    else if (a == "--startup") o.startup = true;
    else if (a == "--seconds") {
      // Negative numbers are refused, so o.seconds < 0 goes on meaning that no length was given,
      // as OpenSession and RunHeadless read it.
      if (!value(v) || !ToDouble(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds)
        return fail(Bad(a, v, fmt::format("a number of seconds from 0 to {}", kMaxSeconds)));
    } else if (a == "--seed") {
      if (!value(v) || !ToInt(v, o.seed)) return fail(Bad(a, v, "a whole number from 0 to 18446744073709551615"));
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--cache-dir") {
      if (!value(o.cacheDir) || o.cacheDir.empty()) return fail("--cache-dir needs a folder");
    } else if (a == "--lang") {
      if (!value(o.lang) || (o.lang != "en" && o.lang != "zh")) return fail("--lang takes en or zh");
    } else if (a == "--level") {
      // Zero stands for a normal start and is refused here; the upper end depends on the loaded
      // content, so ChooseBattle checks it.
      if (!value(v) || !ToInt(v, o.level) || o.level < 1) return fail(Bad(a, v, "a level number from 1"));
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--at") {
      if (!value(v) || !ToDouble(v, o.at) || o.at < 0 || o.at > kMaxSeconds)
        return fail(Bad(a, v, fmt::format("a number of seconds from 0 to {}", kMaxSeconds)));
    } else if (a == "--screen") {
      const bool read = value(v);
      const size_t x = read ? v.find('x') : std::string::npos;
      // For "1440x720" x is 4, giving "1440" and "720"; a second x, as in "1440x720x2", fails
      // because ToInt refuses the trailing text. A missing value arrives here as npos too.
      if (x == std::string::npos || !ToInt(v.substr(0, x), o.screenWidth) || !ToInt(v.substr(x + 1), o.screenHeight) ||
          o.screenWidth < 64 || o.screenHeight < 64 || o.screenWidth > 8192 || o.screenHeight > 8192)
        return fail(Bad(a, v, "a size such as 1440x720, 64 to 8192 pixels each way"));
    } else if (a == "--safe-area") {
      std::vector<int> insets;
      bool ok = value(v);
      size_t from = 0;
      // Stops at five fields, enough to tell that there are too many. "0,0,96,0" gives four
      // numbers from offsets 0, 2, 4 and 7; "0,,96,0" and a trailing comma fail on the empty
      // field.
      while (ok && insets.size() < 5) {
        const size_t comma = v.find(',', from);
        int n = 0;
        ok = ToInt(v.substr(from, comma == std::string::npos ? std::string::npos : comma - from), n) && n >= 0 &&
             n <= 4096;
        if (ok) insets.push_back(n);
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
      // OpenSession indexes four entries without checking the size, so safeArea is set only with
      // exactly four.
      if (!ok || insets.size() != 4) return fail(Bad(a, v, "four insets in pixels such as 0,0,96,0, 0 to 4096 each"));
      o.safeArea = insets;
    } else if (a == "--host-operate") {
      if (!value(o.hostOperate)) return fail("--host-operate needs an operation name");
    } else if (a == "--seeds") {
      if (!value(v) || !ToInt(v, o.seeds) || o.seeds < 1 || o.seeds > 1000)
        return fail(Bad(a, v, "a number from 1 to 1000"));
    } else if (a == "--frames") {
      if (!value(v) || !ToInt(v, o.frames) || o.frames < 1 || o.frames > kMaxFrames)
        return fail(Bad(a, v, fmt::format("a number of frames from 1 to {}", kMaxFrames)));
    } else if (a == "--enemies") {
      // Enemies and frames start at 1 because RunStress reads 0 as not given; turnover and
      // searches may be 0, which it passes on as it is.
      if (!value(v) || !ToInt(v, o.enemies) || o.enemies < 1 || o.enemies > 5000)
        return fail(Bad(a, v, "a number of enemies from 1 to 5000"));
    } else if (a == "--turnover") {
      if (!value(v) || !ToInt(v, o.turnover) || o.turnover < 0 || o.turnover > 600)
        return fail(Bad(a, v, "a number of enemies a second from 0 to 600"));
    } else if (a == "--searches") {
      if (!value(v) || !ToInt(v, o.searches) || o.searches < 0 || o.searches > 1000)
        return fail(Bad(a, v, "a number of searches from 0 to 1000"));
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
  }
  // Done after the loop so that --screenshot and --at may come in either order; without --at the
  // picture is due at once.
  if (!o.screenshot.empty() && o.at < 0) o.at = 0;
  return r;
}

}  // namespace app
