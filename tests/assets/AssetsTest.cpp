// The battle's pictures, animations, particle settings and sounds as the game
// reads them: every file loads with the engine's own readers, every picture
// draws something, every path a controller or the art guide names exists, and
// every clip is a playable, audible, unclipped mono WAV.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSettings.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Resource paths ("sprites/fx/hit_1") of every file with `ext` under `folder`.
std::vector<std::string> ResourcesUnder(const std::string& folder, const std::string& ext) {
  // Names come back without an extension, which is the form Assets::Resolve and Draw2D take below.
  std::vector<std::string> out;
  const fs::path root = Assets::Root();
  // A folder that does not exist makes the iterator throw, so the calling test fails instead of
  // checking an empty list.
  for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
    // The comparison includes the dot and is case-sensitive: ".svg" matches, "svg" or ".SVG" would
    // not.
    if (e.path().extension() != ext) continue;
    // The path is made relative to the asset root, not to `folder`, so the folder stays in the
    // name: <root>/sprites/fx/hit_1.svg becomes "sprites/fx/hit_1".
    fs::path rel = fs::relative(e.path(), root);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  // Directory order is unspecified. Sorting gives each run the same order of failures and, for the
  // sprites, the same cell for each picture.
  std::sort(out.begin(), out.end());
  return out;
}

// Opens in binary so WAV bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error, so callers have to check: ReadWav tests the size, the art guide test
// asserts that the text is not empty.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Takes a path without an extension; an SVG or a PNG will do.
bool SpriteExists(const std::string& path) { return Assets::Resolve(path, {".svg", ".png"}).has_value(); }

class AssetsTest : public testing_support::EngineTest {};

// Works in two passes: first each file's text is searched for elements the reader skips, then the
// sprites are drawn into one grid whose screenshot is examined cell by cell.
TEST_F(AssetsTest, SpritesUseOnlyWhatTheRasteriserDrawsAndDrawSomething) {
  const auto sprites = ResourcesUnder("sprites", ".svg");
  // The floor keeps the loops below from passing because the list was empty. The later tests open
  // with the same kind of count.
  ASSERT_GT(sprites.size(), 200u);
  // The SVG reader ignores these silently, so a sprite using one would lose parts without a word.
  const std::regex unsupported(R"(<(text|filter|mask|clipPath|style|image|use|pattern|symbol)\b|class=)");
  for (const auto& s : sprites) {
    const std::string text = ReadAll(*Assets::Resolve(s, {".svg"}));
    // The word boundary ends the element name, so "<text x=" is caught but "<textPath" is not.
    // "class=" is caught anywhere in the file.
    EXPECT_FALSE(std::regex_search(text, unsupported)) << s;
    EXPECT_GT(Draw2D::SpriteNativeSize(s).x, 0) << s << " has no readable size";
  }

  // Draw them all in cells on a bare background: a picture the rasteriser cannot
  // make leaves its cell empty.
  constexpr int kCell = 48, kCols = 1280 / kCell;
  // Rounds up so the last partial row has room. With 26 columns, 201 sprites give (201 + 25) / 26
  // = 8 rows, while plain division would give 7 and lose the last 19.
  const int rows = static_cast<int>((sprites.size() + kCols - 1) / kCols);
  Screen::SetSize(1280, rows * kCell);
  auto* render = engine->AddSystem<RenderSystem>();
  engine->renderEnabled = true;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  // The pixel test at the end of this test repeats these three channel values, so the two have to
  // change together.
  cam->backgroundColor = Color::Hex(0x8020A0);  // a colour no sprite is painted in
  // The lambda holds `sprites` by reference; the list lives until the end of the test, past the
  // frame and the screenshot that need it.
  render->AddOverlay(0, [&] {
    for (size_t i = 0; i < sprites.size(); ++i) {
      // Cell i sits at column i % 26 and row i / 26: sprite 27 goes to column 1, row 1, at (48,
      // 48). The scan below uses the same formula.
      const float x = static_cast<float>(i % kCols * kCell), y = static_cast<float>(i / kCols * kCell);
      // A margin of 2 pixels on each side leaves 44 by 44 for the picture, so soft edges do not
      // spill into a neighbour's cell and count as its pixels.
      Draw2D::DrawSprite(sprites[i], {x + 2, y + 2, kCell - 4.0f, kCell - 4.0f});
    }
  });
  // The overlay has to be drawn by a frame before there is anything to save.
  Frame();
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's picture.
  const fs::path shot = fs::temp_directory_path() / ("fd-assets-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(render->Screenshot(shot.string()));
  SDL_Surface* raw = IMG_Load(shot.c_str());
  ASSERT_NE(raw, nullptr);
  // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which the p[0] to
  // p[2] reads below depend on. The result is a new surface, so the loaded one can be freed at
  // once.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const int x0 = static_cast<int>(i % kCols * kCell), y0 = static_cast<int>(i / kCols * kCell);
    int lit = 0;
    for (int y = y0; y < y0 + kCell; ++y)
      for (int x = x0; x < x0 + kCell; ++x) {
        // Rows are stepped by pitch, in bytes, because a surface row may be longer than its width
        // times 4.
        const auto* p = static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
        // Adds up the three channel differences and allows a total of 24 for rounding: (0x84,
        // 0x26, 0xA8) differs by 4 + 6 + 8 = 18 and still counts as background.
        if (std::abs(p[0] - 0x80) + std::abs(p[1] - 0x20) + std::abs(p[2] - 0xA0) > 24) ++lit;
      }
    // At least five pixels have to differ, so a stray dot does not pass for a picture.
    EXPECT_GT(lit, 4) << sprites[i] << " drew nothing";
  }
  SDL_FreeSurface(img);
  fs::remove(shot);
}

TEST_F(AssetsTest, ControllersLoadAndEverySpriteTheyShowExists) {
  const auto controllers = ResourcesUnder("animators", ".json");
  ASSERT_GE(controllers.size(), 25u);
  for (const auto& path : controllers) {
    auto c = AnimatorController::Load(path);
    // Has to be an ASSERT, since the next line goes through the pointer.
    ASSERT_NE(c, nullptr) << path;
    for (const auto& clip : c->clips()) {
      EXPECT_GT(clip.length, 0) << path << " " << clip.name;
      for (const auto& track : clip.tracks)
        for (const auto& s : track.sprites) EXPECT_TRUE(SpriteExists(s)) << path << " shows missing " << s;
    }
  }
}

TEST_F(AssetsTest, EnemyControllersTakeEveryParameterTheEnemiesSetAndTimeTheirDeath) {
  const auto enemies = ResourcesUnder("animators/enemies", ".json");
  ASSERT_GE(enemies.size(), 10u);
  for (const auto& path : enemies) {
    auto c = AnimatorController::Load(path);
    ASSERT_NE(c, nullptr) << path;
    // Parameters are found by name, so a misspelt one in a controller shows up here as a negative
    // index.
    for (const char* p : {"speed", "isDead", "isStunning", "isFreezing", "isLighting", "isPoisoning", "hit", "stun",
                          "melee", "shoot"})
      EXPECT_GE(c->FindParameter(p), 0) << path << " lacks " << p;
    const int die = c->FindClip("Die");
    // Stops before the index is used: -1 cast to size_t would point far outside the clip list.
    ASSERT_GE(die, 0) << path;
    EXPECT_GT(c->clips()[static_cast<size_t>(die)].length, 0.2f) << path;
    // One attack clip is enough, because an enemy may fight hand to hand or at range.
    EXPECT_TRUE(c->FindClip("Melee") >= 0 || c->FindClip("Shoot") >= 0) << path << " has no attack";
  }
}

// An enemy built the way the art guide says: the animator on the root, the picture on "body".
Animator* MakeAnimated(const std::string& controller, const std::string& sprite, SpriteRenderer** body) {
  auto* root = GameObject::Create("unit");
  // The child's name matters: "body" is the object whose picture the tests then watch through the
  // `body` out parameter.
  auto* child = GameObject::Create("body", root->transform());
  *body = child->AddComponent<SpriteRenderer>();
  (*body)->sprite = sprite;
  // The animator goes on last, when the child and its first picture are already in place.
  return root->AddComponent<Animator>(controller);
}

TEST_F(AssetsTest, AnEnemyThatDiesFrozenStaysDeadAndShowsItsCorpse) {
  SpriteRenderer* body = nullptr;
  auto* anim = MakeAnimated("animators/enemies/walker", "sprites/enemies/walker", &body);
  anim->SetFloat("speed", 1.2f);
  Run(0.5f);
  EXPECT_EQ(anim->CurrentStateName(), "Walk");
  anim->SetBool("isFreezing", true);
  Frame();
  EXPECT_EQ(anim->CurrentStateName(), "Frozen");
  // The enemy leaves its effect bools set when it dies.
  anim->SetBool("isDead", true);
  // Three conditions now hold at once: still freezing, newly dead and freshly hit. Death has to
  // win over the other two.
  anim->SetTrigger("hit");
  // A full second leaves time for a wrong transition from Die back to Frozen or into a hit
  // reaction to show itself.
  Run(1.0f);
  EXPECT_EQ(anim->CurrentStateName(), "Die");
  EXPECT_EQ(body->sprite, "sprites/enemies/walker_die");
  EXPECT_EQ(body->color.r, 1.0f) << "the death must not leave the corpse tinted";
}

TEST_F(AssetsTest, AMeleeSwingShowsItsBlowBeforeTheDamageLandsThenStands) {
  SpriteRenderer* body = nullptr;
  auto* anim = MakeAnimated("animators/enemies/brute", "sprites/enemies/brute", &body);
  anim->SetTrigger("melee");
  Frame();
  EXPECT_EQ(body->sprite, "sprites/enemies/brute_windup");
  Run(0.45f);  // damage lands 0.5 s after the trigger
  EXPECT_EQ(body->sprite, "sprites/enemies/brute_attack");
  // About 0.95 s after the trigger the swing must be over. Speed is not set in this test, so the
  // state to fall back to is Idle and not Walk.
  Run(0.5f);
  EXPECT_EQ(anim->CurrentStateName(), "Idle") << "an attacking enemy stands still between swings";
}

TEST_F(AssetsTest, SoldiersShootInThePoseOfTheirAngle) {
  struct Case {
    int angle;
    const char* shot;
    const char* rest;
  };
  // Angle 0 expects the pictures of 160, although 30 is the nearer number, so a controller that
  // just took the closest angle would fail the last case.
  const Case cases[] = {
      {30, "sprites/soldiers/musketeer2_30_shot", "sprites/soldiers/musketeer2_30"},
      {90, "sprites/soldiers/musketeer2_90_shot", "sprites/soldiers/musketeer2_90"},
      {160, "sprites/soldiers/musketeer2_160_shot", "sprites/soldiers/musketeer2_160"},
      {0, "sprites/soldiers/musketeer2_160_shot", "sprites/soldiers/musketeer2_160"},  // straight left
  };
  for (const auto& c : cases) {
    SpriteRenderer* body = nullptr;
    // The body starts with no picture, so whatever it shows later was put there by the animator.
    auto* anim = MakeAnimated("animators/soldiers/musketeer2", "", &body);
    Frame();
    // The soldier fires the trigger and sets the angle in the same frame.
    anim->SetTrigger("shoot");
    // The angle is set after the trigger but before the frame, so the transition has to read it
    // when the frame evaluates it, not when the trigger was set.
    anim->SetInteger("angle", c.angle);
    Frame();
    EXPECT_EQ(body->sprite, c.shot) << c.angle;
    // After the shot the soldier has to return to the resting pose of the same angle, not to a
    // common one.
    Run(0.5f);
    EXPECT_EQ(body->sprite, c.rest) << c.angle;
    // Each case gets a fresh unit; the frame after this call separates the old one from the next.
    Destroy(anim->gameObject());
    Frame();
  }
}

TEST_F(AssetsTest, FloatingTextsAndEffectsSwitchThemselvesOff) {
  auto* root = GameObject::Create("text");
  GameObject::Create("label", root->transform());
  root->AddComponent<Animator>("animators/ui/floating_text");
  Run(0.5f);
  EXPECT_TRUE(root->activeSelf());
  // Brings the total to 1.1 s, so the label has to switch off somewhere between 0.5 s and then.
  Run(0.6f);
  EXPECT_FALSE(root->activeSelf()) << "the pool reuses a label only once it is off";

  // The self-disabling effects time themselves by a clip named "clipTrigger".
  for (const char* fx : {"animators/fx/hit_spark", "animators/fx/blood", "animators/fx/explosion",
                         "animators/fx/poof", "animators/fx/upgrade"}) {
    auto c = AnimatorController::Load(fx);
    ASSERT_NE(c, nullptr) << fx;
    // These effects are not played here; the test just makes sure the clip can be found under that
    // exact name.
    EXPECT_GE(c->FindClip("clipTrigger"), 0) << fx;
  }
}

TEST_F(AssetsTest, TheCoinPopsSpinsAndRisesAwayWhenCollected) {
  SpriteRenderer* body = nullptr;
  auto* anim = MakeAnimated("animators/pickups/coin", "sprites/pickups/coin", &body);
  GameObject::Create("glint", anim->transform());
  Run(0.6f);
  EXPECT_EQ(anim->CurrentStateName(), "Spin");
  anim->SetBool("collected", true);
  Run(0.7f);
  EXPECT_EQ(anim->CurrentStateName(), "Collected");
  // Nearly invisible: an alpha of 0.05 is under 13 of 255 steps.
  EXPECT_LT(body->color.a, 0.05f);
}

TEST_F(AssetsTest, ParticleSettingsLoadAndTheirPicturesExist) {
  const auto particles = ResourcesUnder("particles", ".json");
  ASSERT_GE(particles.size(), 7u);
  for (const auto& path : particles) {
    auto p = ParticleSettings::Load(path);
    ASSERT_NE(p, nullptr) << path;
    // An empty sprite name is allowed, so just the settings that name a picture are checked.
    if (!p->sprite.empty()) {
      EXPECT_TRUE(SpriteExists(p->sprite)) << path << " uses missing " << p->sprite;
    }
  }
}

// Peak and rms are fractions of full scale, from 0 to 1. The zero defaults carry meaning: ReadWav
// takes bits and channels at 0 as "no format read yet".
struct WavStats {
  int rate = 0, channels = 0, bits = 0;
  double seconds = 0, peak = 0, rms = 0;
};

// Reads a PCM WAV's samples (the engine reads only headers; loudness needs the data).
bool ReadWav(const fs::path& file, WavStats& out) {
  const std::string d = ReadAll(file);
  // 44 bytes is the smallest plain PCM file: 12 for the RIFF header, 24 for the format chunk and 8
  // for the data chunk's header.
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return false;
  size_t at = 12;
  // Builds a little-endian number byte by byte. Each char goes through uint8_t first, as a signed
  // char of 0xFF would otherwise spread ones over the higher bits; the top byte is widened before
  // its shift so it cannot overflow an int.
  auto u32 = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(d[i]) | static_cast<uint8_t>(d[i + 1]) << 8 |
                                                         static_cast<uint8_t>(d[i + 2]) << 16 |
                                                         static_cast<uint32_t>(static_cast<uint8_t>(d[i + 3])) << 24); };
  auto u16 = [&](size_t i) { return static_cast<uint16_t>(static_cast<uint8_t>(d[i]) | static_cast<uint8_t>(d[i + 1]) << 8); };
  while (at + 8 <= d.size()) {
    const std::string id = d.substr(at, 4);
    const uint32_t size = u32(at + 4);
    if (id == "fmt ") {
      // Offsets count from the chunk's 8-byte header: the format tag is at 8, channels at 10, the
      // rate at 12 and the bits per sample at 22.
      out.channels = u16(at + 10);
      out.rate = static_cast<int>(u32(at + 12));
      out.bits = u16(at + 22);
    } else if (id == "data" && out.bits == 16 && out.channels > 0) {
      // The size is capped by what the file really holds, so a wrong size field cannot lead past
      // the end: 1000 claimed with 600 bytes left gives 300 samples. n counts the samples of all
      // channels together.
      const size_t n = std::min<size_t>(size, d.size() - at - 8) / 2;
      double sum = 0;
      for (size_t i = 0; i < n; ++i) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        const double v = static_cast<int16_t>(u16(at + 8 + 2 * i)) / 32768.0;
        out.peak = std::max(out.peak, std::abs(v));
        sum += v * v;
      }
      // An empty data chunk gives 0 here rather than 0 / 0, which would be NaN and confuse the
      // loudness check.
      out.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0;
      // Samples are interleaved, so the count is divided by channels as well as rate: 44100 mono
      // samples at 22050 Hz last 2 s.
      out.seconds = static_cast<double>(n) / out.channels / out.rate;
      return true;
    }
    // Chunks are padded to an even length and the size field leaves the pad byte out: a chunk of 5
    // bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // Reached when no 16-bit data chunk follows a format chunk, so an 8-bit file is refused here.
  return false;
}

TEST_F(AssetsTest, EveryClipIsAnAudibleUnclippedMonoWav) {
  // Lists .wav files alone, so .ogg music is outside both the mono rule and the size total.
  const auto clips = ResourcesUnder("sounds", ".wav");
  ASSERT_GE(clips.size(), 60u);
  uintmax_t bytes = 0;
  for (const auto& c : clips) {
    const fs::path file = *Assets::Resolve(c, {".wav"});
    bytes += fs::file_size(file);
    std::string error;
    // Both readers have to accept the file: the engine's for its header, then ReadWav for the
    // samples.
    ASSERT_TRUE(ReadAudioFileInfo(file, &error).has_value()) << c << ": " << error;
    WavStats w;
    ASSERT_TRUE(ReadWav(file, w)) << c;
    EXPECT_EQ(w.channels, 1) << c;
    EXPECT_EQ(w.bits, 16) << c;
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << c;
    EXPECT_GT(w.seconds, 0.03) << c;
    // 0.995 of full scale is a sample value of about 32604, a little short of the 32767 where
    // clipping flattens the wave.
    EXPECT_LT(w.peak, 0.995) << c << " clips";
    // -40 dB corresponds to an rms of 0.01. The tiny addend keeps the logarithm finite for pure
    // silence, which comes out at -240 dB and fails plainly.
    EXPECT_GT(20 * std::log10(w.rms + 1e-12), -40) << c << " is all but silent";
  }
  // 6u << 20 is 6 MiB, or 6291456 bytes.
  EXPECT_LT(bytes, 6u << 20) << "the sounds folder should stay a few megabytes";
}

TEST_F(AssetsTest, ThePanelsClipsFitTheMenuPlayersOneSecond) {
  // The menu sound player cuts its clips one second after starting them.
  for (const char* path : {"Sounds/Button", "Sounds/Win", "Sounds/Lost", "Sounds/Play", "Sounds/Back"}) {
    auto file = Assets::Resolve(path, {".ogg", ".wav"});
    ASSERT_TRUE(file.has_value()) << path;
    auto info = ReadAudioFileInfo(*file);
    ASSERT_TRUE(info.has_value()) << path;
    // A clip of exactly one second still fits; anything longer would lose its tail.
    EXPECT_LE(info->Length(), 1.0) << path;
  }
}

TEST_F(AssetsTest, MusicIsStereoAtFullRateAndTheBattlesTwoStemsMatch) {
  for (const char* path : {"Sounds/BattleMusic", "Sounds/BattleMusicRise", "Sounds/HomeMusic", "Sounds/MapMusic",
                           "Sounds/VictoryBed", "Sounds/DefeatBed"}) {
    auto file = Assets::Resolve(path, {".ogg", ".wav"});
    ASSERT_TRUE(file.has_value()) << path;
    auto info = ReadAudioFileInfo(*file);
    ASSERT_TRUE(info.has_value()) << path;
    EXPECT_EQ(info->channels, 2) << path;
    EXPECT_EQ(info->frequency, 44100) << path;
  }
  // The two stems play side by side round every loop: one length to the sample.
  auto base = ReadAudioFileInfo(*Assets::Resolve("Sounds/BattleMusic", {".ogg"}));
  auto rise = ReadAudioFileInfo(*Assets::Resolve("Sounds/BattleMusicRise", {".ogg"}));
  ASSERT_TRUE(base && rise);
  // Compares sample frames, not seconds: one frame at 44100 Hz is about 0.00002 s, too little to
  // notice once, but it would add up with each loop.
  EXPECT_EQ(base->frames, rise->frames);
  EXPECT_GE(base->Length(), 90.0);  // a two-minute level hears it little more than once
}

TEST_F(AssetsTest, EveryResourcePathTheArtGuideNamesExists) {
  // The guide is what the scene builders wire from: a path written there must be a file.
  const std::string guide = ReadAll(Assets::Root() / ".." / "docs" / "art.md");
  // ReadAll returns an empty string for a missing file, so a guide that has moved fails here
  // instead of naming no paths.
  ASSERT_FALSE(guide.empty());
  // Group 1 is the whole path and group 2 its top folder. Dots and hyphens are not in the
  // character set and the closing quote has to follow directly, so `sprites/fx/hit_1.svg` is
  // passed over while `sprites/fx/hit_1` is taken.
  const std::regex path(R"RE(["`]((sprites|animators|particles|Sounds)/[A-Za-z0-9_/]+)["`])RE");
  std::set<std::string> seen;
  for (std::sregex_iterator it(guide.begin(), guide.end(), path), end; it != end; ++it) {
    const std::string p = (*it)[1];
    // insert reports false for a path already met, so each one is looked up and reported once.
    if (!seen.insert(p).second) continue;
    const std::string kind = (*it)[2];
    const bool found = kind == "sprites"     ? SpriteExists(p)
                       : kind == "Sounds"    ? Assets::Resolve(p, {".ogg", ".wav"}).has_value()
                                             : Assets::Resolve(p, {".json"}).has_value();
    EXPECT_TRUE(found) << "docs/art.md names " << p;
  }
  // Guards the pattern itself: if the guide changed its quoting, nothing would match and the loop
  // would pass without checking a path.
  EXPECT_GT(seen.size(), 50u);
}

}  // namespace
