// Staged battle moments for looking at the art together, laid out the way
// docs/art.md tells the scene builders to: the ground and road behind, the
// wall and its tower at the bottom, enemies on the Units layer sorted by
// height, effects above them and the HUD in reference pixels on top.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"

using namespace platform;

namespace {

// Ground, road, wall and camera share kCamX, so moving the view sideways means changing this one
// value. The tower, crossbow and slots are placed around x = 0 instead.
constexpr float kCamX = 0.75f, kCamY = -3.2f;

// With a parent, the position is local to it; without one, it is in world space. The object takes
// the picture path as its name, and callers use the returned renderer to adjust order, pivot or
// rotation.
SpriteRenderer* Sprite(const std::string& path, Vector2 at, Vector2 size, int layer, int order,
                       Transform* parent = nullptr) {
  auto* go = GameObject::Create(path, parent);
  if (parent)
    go->transform()->SetLocalPosition({at.x, at.y, 0});
  else
    go->transform()->SetPosition({at.x, at.y, 0});
  auto* s = go->AddComponent<SpriteRenderer>();
  s->sprite = path;
  s->size = size;
  s->sortingLayer = layer;
  s->sortingOrder = order;
  return s;
}

// Turns height into sorting order, 20 steps per world unit, so what stands lower is drawn in
// front: y = -0.5 gives 10 and y = -3.7 gives 74. Units closer than 0.05 in height can end up with
// the same order.
int OrderOf(float y) { return static_cast<int>(std::lround(-y * 20)); }

// Plain pointers to objects made through GameObject::Create; nothing in this struct frees them.
// anim is null when the unit was made without a controller.
struct Unit {
  GameObject* root;
  SpriteRenderer* body;
  Animator* anim;
};

// A unit as the scene builders make it: the root moves, the picture is the child "body".
Unit MakeUnit(const std::string& picture, const std::string& controller, Vector2 at, float size, int layer) {
  auto* root = GameObject::Create(picture);
  root->transform()->SetPosition({at.x, at.y, 0});
  auto* body = Sprite(picture, {0, 0}, {size, size}, layer, OrderOf(at.y), root->transform());
  // Sprite() named the child after its picture, so it has to be renamed to get the fixed name. The
  // animator goes on the root, not on this child.
  body->gameObject()->name = "body";
  Animator* anim = controller.empty() ? nullptr : root->AddComponent<Animator>(controller);
  return {root, body, anim};
}

// Effects carry their picture and animator on one object.
SpriteRenderer* Effect(const std::string& picture, const std::string& controller, Vector2 at, Vector2 size) {
  // Order 5 keeps animated effects beneath the arrows at 25 and the health bars at 40 and 41 on
  // the same layer.
  auto* s = Sprite(picture, at, size, SortingLayers::Effects, 5);
  s->gameObject()->AddComponent<Animator>(controller);
  return s;
}

void HealthBar(Vector2 enemy, float size, float fraction, bool boss = false) {
  const Vector2 at{enemy.x, enemy.y + size * 0.5f + 0.12f};
  Sprite("sprites/healthbar/back", at, {1.0f, 0.18f}, SortingLayers::Effects, 40);
  auto* fill = Sprite(boss ? "sprites/healthbar/fill_boss" : "sprites/healthbar/fill", {at.x - 0.47f, at.y},
                      {0.94f, 0.12f}, SortingLayers::Effects, 41);
  // With the pivot on the left edge, scaling x shortens the fill from the right. The fill was
  // placed 0.47 left of centre for this, half its full width of 0.94; a fraction of 0.7 leaves it
  // 0.658 wide.
  fill->pivot = {0, 0.5f};
  fill->gameObject()->transform()->SetLocalScale({fraction, 1, 1});
}

// The settings path serves both as the object's name and as the emitter's configuration. Particles
// need simulated frames, so a scene with emitters must allow some seconds before its picture.
GameObject* Emitter(const std::string& settings, Vector2 at) {
  auto* go = GameObject::Create(settings);
  go->transform()->SetPosition({at.x, at.y, 0});
  go->AddComponent<ParticleEmitter>(settings);
  return go;
}

// wallDamage indexes the three wall pictures directly and must be 0, 1 or 2; there is no range
// check. Passing false for scenery drops the props but keeps ground, road, wall and tower.
void Battlefield(int wallDamage, bool scenery = true) {
  Sprite("sprites/battlefield/ground", {kCamX, -2.5f}, {16, 10}, SortingLayers::Background, 0);
  Sprite("sprites/battlefield/path", {kCamX, -2.5f}, {5, 10}, SortingLayers::Background, 1);
  struct Prop {
    const char* path;
    Vector2 at, size;
  };
  const Prop props[] = {
      {"sprites/battlefield/tree_oak", {-5.0f, -0.6f}, {2.2f, 2.4f}},
      {"sprites/battlefield/tree_pine", {-4.1f, -2.6f}, {1.66f, 2.4f}},
      {"sprites/battlefield/rock_big", {-5.3f, -3.9f}, {1.0f, 0.75f}},
      {"sprites/battlefield/bush", {-4.6f, -4.6f}, {1.1f, 0.79f}},
      {"sprites/battlefield/flowers", {-3.6f, -1.2f}, {0.55f, 0.41f}},
      {"sprites/battlefield/grass_tuft", {-3.4f, -3.7f}, {0.45f, 0.38f}},
      {"sprites/battlefield/banner", {-2.9f, -4.4f}, {0.62f, 1.6f}},
      {"sprites/battlefield/tree_pine", {6.6f, -0.9f}, {1.66f, 2.4f}},
      {"sprites/battlefield/tree_oak", {7.2f, -3.0f}, {2.2f, 2.4f}},
      {"sprites/battlefield/stump", {5.4f, -2.2f}, {0.75f, 0.6f}},
      {"sprites/battlefield/rock_small", {5.0f, -4.1f}, {0.6f, 0.45f}},
      {"sprites/battlefield/fence", {6.2f, -4.6f}, {2.0f, 0.75f}},
      {"sprites/battlefield/grass_tuft", {4.6f, -0.4f}, {0.45f, 0.38f}},
      {"sprites/battlefield/flowers", {5.7f, -3.6f}, {0.55f, 0.41f}},
      {"sprites/battlefield/banner", {4.4f, -4.4f}, {0.62f, 1.6f}},
  };
  // Props sort by their foot, not their centre as units do: an oak centred at y = -0.6 and 2.4
  // high has its foot at -1.8 and gets order 36, the same as a unit placed at y = -1.8.
  for (const auto& p : props)
    if (scenery) Sprite(p.path, p.at, p.size, SortingLayers::Units, OrderOf(p.at.y - p.size.y / 2));
  const char* walls[] = {"sprites/fortress/wall_intact", "sprites/fortress/wall_cracked",
                         "sprites/fortress/wall_ruined"};
  // The Foreground layer is stacked by hand: wall 0, tower 1, slots 2, soldiers 3, crossbow 4,
  // slot icons 5. A new piece needs a number that fits this ladder.
  Sprite(walls[wallDamage], {kCamX, -6.1f}, {16, 2.4f}, SortingLayers::Foreground, 0);
  Sprite("sprites/fortress/tower", {0, -6.0f}, {2.0f, 2.0f}, SortingLayers::Foreground, 1);
}

struct Slot {
  float x;
  const char* soldier;  // controller, empty when no one is hired
  const char* icon;     // add / upgrade / lock, or null
};

void Fortress(const std::vector<Slot>& slots, float aimDeg, bool shot) {
  for (const auto& s : slots) {
    Sprite("sprites/fortress/slot", {s.x, -5.75f}, {1.1f, 0.73f}, SortingLayers::Foreground, 2);
    // The first character is read without a null check, so soldier must point to a string even for
    // a vacant slot. Only icon may be null.
    if (s.soldier[0]) {
      auto u = MakeUnit("", s.soldier, {s.x, -5.45f}, 1.2f, SortingLayers::Foreground);
      // MakeUnit derives the order from height, which at y = -5.45 is 109 and would put the
      // soldier over the crossbow and the icons. Its value is replaced to fit the fortress ladder.
      u.body->sortingOrder = 3;
    }
    if (s.icon) Sprite(s.icon, {s.x, -4.95f}, {0.5f, 0.5f}, SortingLayers::Foreground, 5);
  }
  auto bow = MakeUnit("sprites/arsenal/crossbow", "animators/arsenal/crossbow", {0, -6.0f}, 1.5f,
                      SortingLayers::Foreground);
  bow.body->sortingOrder = 4;
  // Turning the root carries the body child with it, while the animator on the same root keeps its
  // own job. The angle is in degrees.
  bow.root->transform()->SetEulerZ(aimDeg);
  if (shot) bow.anim->SetTrigger("shoot");
}

// Floating() and the Lineup captions fetch this camera through Camera::main() without a null
// check, so it must exist before an overlay is drawn.
void Camera2D() {
  auto* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({kCamX, kCamY, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 3.8f;
  cam->backgroundColor = Color::Hex(0x6fa341);
}

// --- HUD drawing ---------------------------------------------------------------------

void Label(const std::string& text, PixelRect r, int size, Color color, HAlign h = HAlign::Center,
           bool outline = true) {
  // The outline is the same text drawn five times in dark brown before the coloured pass: 2 pixels
  // to each side, up and down, and once more 3 pixels down, which makes the lower edge heavier.
  // The coloured text must come last or the copies would cover it.
  TextStyle shadow{size, Color(0.17f, 0.1f, 0.07f, 1), h, VAlign::Middle, false};
  if (outline)
    for (const Vector2 o : {Vector2{-2, 0}, Vector2{2, 0}, Vector2{0, -2}, Vector2{0, 2}, Vector2{0, 3}})
    Draw2D::DrawText(text, {r.x + o.x, r.y + o.y, r.width, r.height}, shadow);
  Draw2D::DrawText(text, r, TextStyle{size, color, h, VAlign::Middle, false});
}

// Scales both sides of the picture's own size by one factor, so proportions hold and callers give
// just a corner.
void Native(const std::string& path, float x, float y, float scale = 1) {
  const Vector2 n = Draw2D::SpriteNativeSize(path);
  Draw2D::DrawSprite(path, {x, y, n.x * scale, n.y * scale});
}

// The icon takes 56% of the button. Margins of 22% left and right centre it, while 18% above
// against 26% below lifts it slightly. For d = 96 it is about 54 pixels wide.
void IconButton(const std::string& button, const std::string& icon, float x, float y, float d = 96) {
  Draw2D::DrawSprite(button, {x, y, d, d});
  Draw2D::DrawSprite(icon, {x + d * 0.22f, y + d * 0.18f, d * 0.56f, d * 0.56f});
}

// health, wave, fuel and the two locks are fractions from 0 to 1 that drive the fills. healthNow
// and healthMax feed just the text and are not tied to health, so a scene must set matching values
// itself.
struct HudState {
  float health = 1, wave = 0.3f, fuel = 0.8f;
  int healthNow = 450, healthMax = 450, coins = 1250, level = 3;
  float grenadeLock = 0, flameLock = 0;
  bool boostOpen = false, manual = false;
  Vector2 crosshair{0, 0};
};

void Hud(const HudState& h) {
  // fortress health, top left
  Native("sprites/hud/bar_back", 70, 18);
  // The fill sits 8 pixels right of and 7 below the corner of its frame, and is drawn after it.
  // The other two bars repeat this inset at their own scale.
  Draw2D::DrawSpriteFilled("sprites/hud/bar_fill_health", {78, 25, 404, 26}, Color::White(), FillMethod::Horizontal,
                           FillOrigin::Left, h.health);
  Draw2D::DrawSprite("sprites/hud/icon_heart", {14, 8, 60, 60});
  Label(std::to_string(h.healthNow) + "/" + std::to_string(h.healthMax), {78, 18, 404, 40}, 22, Color::White());
  // wave progress, top centre
  Native("sprites/hud/bar_back", 560, 18, 0.6f);
  // The health bar's geometry times 0.6: inset 8 and 7 become about 5 and 4, and 404x26 becomes
  // 242x16. Changing the frame's scale means recomputing these numbers; the fuel bar does the same
  // with 0.64.
  Draw2D::DrawSpriteFilled("sprites/hud/bar_fill_wave", {565, 22, 242, 16}, Color::White(), FillMethod::Horizontal,
                           FillOrigin::Left, h.wave);
  Draw2D::DrawSprite("sprites/hud/icon_skull", {522, 8, 44, 44});
  Label("Level " + std::to_string(h.level), {560, 44, 252, 30}, 20, Color::Hex(0xFFF3B0));
  // coins and pause, top right
  Native("sprites/hud/pill", 928, 14);
  Draw2D::DrawSprite("sprites/hud/icon_coin", {924, 10, 72, 72});
  Label(std::to_string(h.coins), {990, 14, 160, 64}, 28, Color::Hex(0xFFE14A));
  IconButton("sprites/hud/btn_round_blue", "sprites/hud/icon_pause", 1172, 8, 96);
  // boosts, bottom left
  IconButton("sprites/hud/btn_round_blue", "sprites/hud/icon_boost", 16, 600, 104);
  if (h.boostOpen) {
    Native("sprites/hud/boost_panel", 8, 196);
    const char* icons[] = {"sprites/hud/icon_boost_lightning", "sprites/hud/icon_boost_poison",
                           "sprites/hud/icon_boost_freeze"};
    // Rows are 124 pixels apart, at y = 212, 336 and 460. The middle one is fixed as the used-up
    // boost, with the disabled button and a count of x0, so both looks show in one picture.
    for (int i = 0; i < 3; ++i) {
      const float y = 212 + i * 124.0f;
      Draw2D::DrawSprite(i == 1 ? "sprites/hud/btn_round_orange_disabled" : "sprites/hud/btn_round_orange",
                         {20, y, 96, 96});
      Draw2D::DrawSprite(icons[i], {38, y + 14, 60, 60});
      Label(i == 1 ? "x0" : "x3", {70, y + 62, 48, 30}, 20, Color::White());
    }
  }
  if (h.manual) {
    IconButton("sprites/hud/btn_round_green", "sprites/hud/icon_auto", 1172, 110, 96);
    // Half of 96 is taken off so the crosshair is centred on its point: {900, 260} puts the corner
    // at 852, 212.
    Draw2D::DrawSprite("sprites/hud/crosshair", {h.crosshair.x - 48, h.crosshair.y - 48, 96, 96});
  }
  // throws and fuel, bottom right
  struct Throw {
    const char* icon;
    float x, lock;
  };
  for (const Throw t : {Throw{"sprites/hud/icon_grenade", 1030, h.grenadeLock},
                        Throw{"sprites/hud/icon_flame", 1152, h.flameLock}}) {
    // A lock above 0 switches to the disabled button and later lays the radial cooldown over the
    // icon. The label comes after the cooldown so it stays readable.
    Draw2D::DrawSprite(t.lock > 0 ? "sprites/hud/btn_round_orange_disabled" : "sprites/hud/btn_round_orange",
                       {t.x, 540, 112, 112});
    Draw2D::DrawSprite(t.icon, {t.x + 24, 556, 64, 64});
    if (t.lock > 0)
      Draw2D::DrawSpriteFilled("sprites/hud/cooldown", {t.x, 540, 112, 112}, Color::White(), FillMethod::Radial360,
                               FillOrigin::RadialTop, t.lock, false);
    Label("25", {t.x + 60, 614, 50, 30}, 18, Color::White());
  }
  Native("sprites/hud/bar_back", 1000, 664, 0.64f);
  Draw2D::DrawSpriteFilled("sprites/hud/bar_fill_fuel", {1005, 668, 259, 17}, Color::White(), FillMethod::Horizontal,
                           FillOrigin::Left, h.fuel);
  Draw2D::DrawSprite("sprites/hud/icon_fuel", {960, 654, 44, 44});
  // The cast drops the fraction of a percent, so a fuel of 0.387 would read 38.
  Label(std::to_string(static_cast<int>(h.fuel * 100)) + " ", {1005, 662, 259, 30}, 18, Color::White());
}

// The camera's screen y grows upwards while drawing coordinates grow downwards, hence the
// subtraction from the screen height. The text is centred in a 120x40 box: a point at s.y = 500 on
// a 720 screen lands at 220, with the box starting at 200.
void Floating(const std::string& text, Vector2 world, Color color, int size = 18) {
  const Camera* cam = Camera::main();
  const Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  Label(text, {s.x - 60, Screen::height() - s.y - 20, 120, 40}, size, color);
}

// Covers the whole 1280x720 picture, the size RunScene sets. Call it after what should look faded
// and before the panel, since later drawing goes on top.
void Dim(float a) { Draw2D::FillRect({0, 0, 1280, 720}, Color(0.05f, 0.03f, 0.02f, a)); }

// The ribbon goes over the panel's top edge and the title over the ribbon, so the calls must keep
// this order. The title box runs from 320 to 960, centred on the 1280 width.
void Screen2(const std::string& ribbon, const std::string& title, Color titleColor) {
  Dim(0.6f);
  Native("sprites/hud/panel_large", 260, 150);
  Native(ribbon, 320, 86);
  Label(title, {320, 96, 640, 90}, 54, titleColor);
}

// --- scenes ----------------------------------------------------------------------------------

struct Staged {
  // Called once, with the engine and camera already in place, because the objects it makes belong
  // to the running engine. Drawing in pixels belongs in overlay.
  std::function<void(Engine&)> build;  // objects, before the frames run
  float seconds;                       // frames of 1/60 s before the picture
  std::function<void()> overlay;       // HUD and screens
};

// The four x positions mirror each other around the tower at 0 and match those in kSlotsMid, so
// hiring does not shift a slot.
const std::vector<Slot> kSlotsEarly = {{-3.4f, "", "sprites/fortress/slot_add"},
                                       {-1.8f, "", "sprites/fortress/slot_add"},
                                       {1.8f, "", "sprites/fortress/slot_lock"},
                                       {3.4f, "", "sprites/fortress/slot_lock"}};
const std::vector<Slot> kSlotsMid = {{-3.4f, "animators/soldiers/archer2", "sprites/fortress/slot_upgrade"},
                                     {-1.8f, "animators/soldiers/musketeer1", "sprites/fortress/slot_upgrade"},
                                     {1.8f, "animators/soldiers/archer3", nullptr},
                                     {3.4f, "animators/soldiers/musketeer3", nullptr}};

// Opening seconds of a level: intact wall, no soldiers and three enemies walking in. The 0.4 s,
// about 24 frames, lets the walk animations get going.
Staged BattleStart() {
  return {[](Engine&) {
            Battlefield(0);
            Fortress(kSlotsEarly, 0, false);
            const struct {
              const char* kind;
              Vector2 at;
            } first[] = {{"walker", {-0.6f, -0.2f}}, {"walker", {1.4f, 0.1f}}, {"runner", {2.2f, -0.9f}}};
            // One name selects both the picture and the controller, so kind must exist under
            // sprites/enemies and animators/enemies. Since a controller is passed, u.anim is not
            // null.
            for (const auto& e : first) {
              auto u = MakeUnit(std::string("sprites/enemies/") + e.kind, std::string("animators/enemies/") + e.kind,
                                e.at, 1.2f, SortingLayers::Units);
              u.anim->SetFloat("speed", 1.0f);
            }
          },
          0.4f, [] {
            HudState h;
            h.wave = 0.05f;
            h.grenadeLock = 0.9f;  // both throws recharge for the first ten seconds
            h.flameLock = 0.9f;
            Hud(h);
            Draw2D::DrawSprite("sprites/hud/icon_tap", {240, 300, 80, 80});
            Label("Tap the field to aim the crossbow", {60, 380, 440, 40}, 24, Color::White());
          }};
}

// Puts as many poses, statuses, missiles and effects as possible into one picture. The 0.25 s,
// about 15 frames, is long enough for triggers and particles to show, and short enough to catch
// one-shot poses; a new pose may need this time checked.
Staged MidWave() {
  return {[](Engine&) {
            Battlefield(1);
            Fortress(kSlotsMid, 28, true);
            struct E {
              const char* kind;
              Vector2 at;
              float size;
              const char* state;  // a pose to hold, or null to walk
              float health;
            };
            const E enemies[] = {
                {"walker", {-2.4f, -3.7f}, 1.2f, "melee", 0.7f},    {"brute", {-0.9f, -2.6f}, 1.7f, "poison", 0.45f},
                {"runner", {1.2f, -3.1f}, 1.15f, "hit", 0.5f},      {"archer", {2.9f, -1.2f}, 1.2f, "shoot", 0.9f},
                {"frostwraith", {-3.2f, -1.1f}, 1.35f, nullptr, 1}, {"plaguebearer", {0.9f, -0.5f}, 1.3f, nullptr, 0.6f},
                {"bomber", {3.4f, -3.6f}, 1.25f, "freeze", 0.3f},   {"walker", {-0.1f, -4.0f}, 1.2f, "shock", 0.4f},
                {"walker", {4.6f, -2.7f}, 1.2f, "dead", 0},
            };
            for (const auto& e : enemies) {
              auto u = MakeUnit(std::string("sprites/enemies/") + e.kind, std::string("animators/enemies/") + e.kind,
                                e.at, e.size, SortingLayers::Units);
              // A unit with a state stands still, while one with a null state walks.
              u.anim->SetFloat("speed", e.state ? 0.0f : 1.0f);
              // Building a string from a null pointer is undefined, so null becomes an empty
              // string first. Having a std::string also makes the comparisons below compare text
              // instead of addresses.
              const std::string st = e.state ? e.state : "";
              if (st == "melee") u.anim->SetTrigger("melee");
              if (st == "shoot") u.anim->SetTrigger("shoot");
              if (st == "hit") u.anim->SetTrigger("hit");
              if (st == "dead") u.anim->SetBool("isDead", true);
              // Lasting states are bools and momentary ones triggers. The overlay effect is a
              // separate object scaled from the unit's size: the bomber's 1.25 gives frost 1.3125
              // across.
              if (st == "freeze") {
                u.anim->SetBool("isFreezing", true);
                Effect("sprites/fx/frost_1", "animators/fx/frost", e.at, {e.size * 1.05f, e.size * 1.05f});
                Emitter("particles/frost", e.at);
              }
              if (st == "shock") {
                u.anim->SetBool("isLighting", true);
                Effect("sprites/fx/lightning_1", "animators/fx/lightning", e.at, {e.size * 1.1f, e.size * 1.1f});
              }
              // Poison sets nothing on the animator; it shows through the effect and its
              // particles, so the unit just stands with speed 0.
              if (st == "poison") {
                Effect("sprites/fx/poison_1", "animators/fx/poison", e.at, {e.size, e.size});
                Emitter("particles/poison", e.at);
              }
              // Bars appear on damaged, living enemies: the brute at 0.45 gets one and the
              // frostwraith at 1 does not. The dead walker has health 0 and would otherwise get an
              // empty bar.
              if (st != "dead" && e.health < 1) HealthBar(e.at, e.size, e.health);
            }
            Sprite("sprites/fx/blood_1", {-2.2f, -4.2f}, {0.9f, 0.6f}, SortingLayers::Default, 0);
            Sprite("sprites/fx/blood_3", {4.4f, -2.9f}, {0.9f, 0.6f}, SortingLayers::Default, 0);
            Sprite("sprites/fx/blood_2", {1.4f, -3.5f}, {0.9f, 0.6f}, SortingLayers::Default, 0);
            // the fire strip of a flame bottle
            for (float x : {-2.5f, 2.5f}) {
              // Each strip is 5 wide, so centres at -2.5 and 2.5 join into one band from -5 to 5.
              // The emitters below are spread along the same band, 2 units apart.
              Effect("sprites/fx/fire_1", "animators/fx/fire", {x, -1.9f}, {5, 0.75f});
            }
            for (float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) Emitter("particles/fire", {x, -1.9f});
            // an explosion caught in its fireball frame, with its debris
            auto* boom = Sprite("sprites/fx/explosion_3", {-1.9f, -1.0f}, {2.4f, 2.4f}, SortingLayers::Effects, 20);
            (void)boom;
            // The fireball is a plain sprite without an animator, so it keeps its third frame
            // however long the scene runs; just the debris and smoke move.
            Emitter("particles/explosion", {-1.9f, -1.0f});
            Emitter("particles/smoke", {-1.9f, -1.0f});
            // hits
            Sprite("sprites/fx/hit_2", {1.2f, -2.8f}, {0.8f, 0.8f}, SortingLayers::Effects, 30);
            Emitter("particles/sparks", {1.2f, -2.8f});
            Emitter("particles/blood", {-0.9f, -2.1f});
            // arrows of four kinds in flight, enemy and soldier missiles
            const struct {
              const char* path;
              Vector2 at;
              float deg;
            } arrows[] = {{"sprites/arsenal/arrow_normal", {0.6f, -4.4f}, 28},
                          {"sprites/arsenal/arrow_freeze", {2.2f, -4.1f}, -30},
                          {"sprites/arsenal/arrow_lightning", {-0.4f, -3.2f}, 15},
                          {"sprites/arsenal/arrow_poison", {1.1f, -1.6f}, 5}};
            // These pictures are upright, 0.25 wide and 1 high, so a turn of 0 leaves them
            // vertical. The normal arrow's 28 degrees equals the crossbow's aim passed to Fortress
            // above; change them together.
            for (const auto& a : arrows) {
              auto* s = Sprite(a.path, a.at, {0.25f, 1.0f}, SortingLayers::Effects, 25);
              s->gameObject()->transform()->SetEulerZ(a.deg);
            }
            // The missiles from here on are drawn lying along x, unlike the upright crossbow
            // arrows, so a quarter turn sets them vertical. That is why their angles are near 90
            // in size.
            auto* eb = Sprite("sprites/bullets/enemy_arrow", {2.9f, -2.6f}, {0.6f, 0.15f}, SortingLayers::Effects, 25);
            eb->gameObject()->transform()->SetEulerZ(-90);
            auto* fb = Sprite("sprites/bullets/fireball", {4.0f, -1.0f}, {0.6f, 0.33f}, SortingLayers::Effects, 25);
            fb->gameObject()->transform()->SetEulerZ(-90);
            auto* sa = Sprite("sprites/bullets/soldier_arrow", {-3.0f, -4.5f}, {0.55f, 0.12f}, SortingLayers::Effects,
                              25);
            sa->gameObject()->transform()->SetEulerZ(80);
            auto* mb = Sprite("sprites/bullets/musket_ball", {2.6f, -4.6f}, {0.4f, 0.12f}, SortingLayers::Effects, 25);
            mb->gameObject()->transform()->SetEulerZ(70);
            // a grenade on its way, a coin popping out of the fallen walker
            Sprite("sprites/arsenal/grenade", {-1.6f, -2.0f}, {0.55f, 0.55f}, SortingLayers::Effects, 26);
            // Made without a controller, so coin.anim stays null. At y = -2.4 the body gets order
            // 48 on the Effects layer, and the glint takes 50 to lie over it.
            auto coin = MakeUnit("sprites/pickups/coin", "", {4.6f, -2.4f}, 0.55f, SortingLayers::Effects);
            auto* glint = Sprite("sprites/pickups/coin_glint", {0.1f, 0.15f}, {0.5f, 0.5f}, SortingLayers::Effects, 50,
                                 coin.root->transform());
            glint->gameObject()->name = "glint";
            // Added after both children exist and carry their names. Passing the controller to
            // MakeUnit would create the animator before the glint.
            coin.root->AddComponent<Animator>("animators/pickups/coin");
            Emitter("particles/coin_sparkle", {4.6f, -2.2f});
            (void)coin;
            // an upgrade burst at a slot, dust under the runner
            Sprite("sprites/fx/upgrade_2", {-1.8f, -5.4f}, {1.6f, 1.6f}, SortingLayers::Foreground, 10);
            Emitter("particles/dust", {1.2f, -3.6f});
          },
          0.25f, [] {
            HudState h;
            h.health = 0.62f;
            // Matches the fraction above by hand: 0.62 of 450 is 279.
            h.healthNow = 279;
            h.wave = 0.55f;
            h.fuel = 0.38f;
            h.grenadeLock = 0.4f;
            h.boostOpen = true;
            h.manual = true;
            h.crosshair = {900, 260};
            Hud(h);
            // Floating texts take world positions and go through the camera, unlike the crosshair,
            // which is in pixels.
            Floating("18", {-0.9f, -1.5f}, Color::Hex(0xFF4A3A));
            Floating("CRIT!", {1.2f, -2.2f}, Color::Hex(0xFFE14A), 30);
            Floating("7", {4.6f, -1.6f}, Color::Hex(0xFFE14A));
            Floating("12", {0.0f, -5.0f}, Color::Hex(0xFFE14A));
          }};
}

Staged Lineup() {
  return {[](Engine&) {
            Battlefield(0, false);
            // kinds and sizes are read by the same index, and the overlay has its own copy of the
            // names. Adding an enemy means extending the three arrays and both loop limits.
            const char* kinds[] = {"walker", "runner", "brute", "archer", "bomber", "frostwraith", "plaguebearer"};
            const float sizes[] = {1.2f, 1.15f, 1.7f, 1.2f, 1.25f, 1.35f, 1.3f};
            for (int i = 0; i < 7; ++i) {
              // Steps of 1.45 spread the seven from x = -3.8 to 4.9. The pictures are fixed walk
              // frames without animators, so the poses stay comparable.
              const Vector2 at{-3.8f + i * 1.45f, -0.5f};
              MakeUnit(std::string("sprites/enemies/") + kinds[i] + "_walk1", "", at, sizes[i], SortingLayers::Units);
            }
            const char* bosses[] = {"boss_warlord", "boss_troll", "boss_demon"};
            const float bsizes[] = {2.6f, 2.8f, 3.0f};
            for (int i = 0; i < 3; ++i)
              MakeUnit(std::string("sprites/enemies/") + bosses[i] + "_walk1", "", {-2.9f + i * 3.6f, -3.1f},
                       bsizes[i], SortingLayers::Units);
          },
          0.05f, [] {
            const char* names[] = {"walker", "runner", "brute", "archer", "bomber", "frostwraith", "plaguebearer"};
            for (int i = 0; i < 7; ++i) {
              // Repeats the x formula from the build step, so a change to the spacing there must
              // be made here too or captions drift off their enemies. The 720 is the height
              // RunScene sets, and 70 and 14 are half the label box.
              const Vector3 s = Camera::main()->WorldToScreenPoint({-3.8f + i * 1.45f, -1.3f, 0});
              Label(names[i], {s.x - 70, 720 - s.y - 14, 140, 28}, 18, Color::White());
            }
            const char* bosses[] = {"boss_warlord", "boss_troll", "boss_demon"};
            for (int i = 0; i < 3; ++i) {
              // Same pairing for the bosses, at x = -2.9, 0.7 and 4.3. The largest, 3.0 high and
              // centred at -3.1, ends at -4.6, so -4.75 puts the caption at its feet.
              const Vector3 s = Camera::main()->WorldToScreenPoint({-2.9f + i * 3.6f, -4.75f, 0});
              Label(bosses[i], {s.x - 90, 720 - s.y - 14, 180, 28}, 18, Color::White());
            }
          }};
}

Staged Victory() {
  return {[](Engine&) {
            Battlefield(0);
            Fortress(kSlotsMid, 0, false);
          },
          0.05f, [] {
            // Screen2's steps are written out because the rays have to go between the panel and
            // the ribbon, and that helper draws the two back to back.
            Dim(0.6f);
            Native("sprites/hud/panel_large", 260, 150);
            Native("sprites/hud/rays", 448, 98, 0.6f);
            Native("sprites/hud/ribbon_victory", 320, 86);
            Label("VICTORY", {320, 96, 640, 90}, 54, Color::Hex(0xFFF6C0));
            Native("sprites/hud/star_big", 385, 240, 0.85f);
            Native("sprites/hud/star_big", 560, 210, 1.0f);
            Native("sprites/hud/star_big", 760, 240, 0.85f);
            Label("Level 3", {440, 390, 400, 40}, 30, Color::Hex(0x5A3A22), HAlign::Center, false);
            Draw2D::DrawSprite("sprites/hud/icon_coin", {540, 436, 48, 48});
            Label("+86", {590, 436, 160, 48}, 30, Color::Hex(0x8A5A2C), HAlign::Left, false);
            // The buttons span 360 to 600 and 680 to 920, 40 pixels either side of the centre at
            // 640. Defeat uses the same places, so keep the two screens in step.
            Draw2D::DrawSprite("sprites/hud/btn_blue", {360, 530, 240, 82});
            Draw2D::DrawSprite("sprites/hud/icon_home", {392, 546, 44, 44});
            Label("Home", {440, 530, 150, 70}, 30, Color::White());
            Draw2D::DrawSprite("sprites/hud/btn_green", {680, 530, 240, 82});
            Draw2D::DrawSprite("sprites/hud/icon_next", {712, 546, 44, 44});
            Label("Next", {760, 530, 150, 70}, 30, Color::White());
          }};
}

Staged Defeat() {
  return {[](Engine&) {
            // Index 2 selects the ruined wall, the highest value Battlefield accepts.
            Battlefield(2);
            Fortress(kSlotsEarly, 0, false);
            const struct {
              const char* kind;
              Vector2 at;
              float size;
            } winners[] = {{"brute", {-1.2f, -4.3f}, 1.7f}, {"walker", {0.9f, -4.4f}, 1.2f},
                           {"boss_warlord", {2.6f, -3.6f}, 2.6f}, {"runner", {-3.0f, -4.2f}, 1.15f}};
            // Fixed attack pictures without animators, so the enemies hold their pose through the
            // 0.8 s that the smoke needs to build up.
            for (const auto& w : winners)
              MakeUnit(std::string("sprites/enemies/") + w.kind + "_attack", "", w.at, w.size, SortingLayers::Units);
            Emitter("particles/smoke", {-2.0f, -5.4f});
            Emitter("particles/smoke", {3.0f, -5.6f});
          },
          0.8f, [] {
            // Must come first because it dims the field and lays the panel on which the emblem,
            // text and buttons are then drawn.
            Screen2("sprites/hud/ribbon_defeat", "DEFEAT", Color::Hex(0xE8E2D8));
            Native("sprites/hud/emblem_defeat", 530, 220);
            Label("The wall has fallen", {440, 440, 400, 40}, 28, Color::Hex(0x5A3A22), HAlign::Center, false);
            Draw2D::DrawSprite("sprites/hud/btn_blue", {360, 530, 240, 82});
            Draw2D::DrawSprite("sprites/hud/icon_home", {392, 546, 44, 44});
            Label("Home", {440, 530, 150, 70}, 30, Color::White());
            Draw2D::DrawSprite("sprites/hud/btn_orange", {680, 530, 240, 82});
            Draw2D::DrawSprite("sprites/hud/icon_restart", {712, 546, 44, 44});
            Label("Retry", {760, 530, 150, 70}, 30, Color::White());
          }};
}

Staged Pause() {
  return {[](Engine&) {
            Battlefield(0);
            Fortress(kSlotsMid, 0, false);
            // Both pairs deduce to the same type, a const char* and a Vector2, which the braced
            // list needs in order to be looped over.
            for (const auto& e : {std::pair{"walker", Vector2{-1.0f, -2.0f}}, std::pair{"archer", Vector2{1.5f, -0.8f}}})
              MakeUnit(std::string("sprites/enemies/") + e.first + "_walk2", "", e.second, 1.2f, SortingLayers::Units);
          },
          0.05f, [] {
            Dim(0.55f);
            Native("sprites/hud/panel_small", 380, 190);
            Native("sprites/hud/ribbon_pause", 320, 110);
            Label("PAUSED", {320, 120, 640, 90}, 54, Color::White());
            // Three buttons of 104 placed 128 apart cover 460 to 820, centred on 640 like the
            // panel title.
            IconButton("sprites/hud/btn_round_blue", "sprites/hud/icon_sound_on", 460, 290, 104);
            IconButton("sprites/hud/btn_round_blue", "sprites/hud/icon_music_off", 588, 290, 104);
            IconButton("sprites/hud/btn_round_blue", "sprites/hud/icon_home", 716, 290, 104);
            Draw2D::DrawSprite("sprites/hud/btn_green", {520, 430, 240, 82});
            Draw2D::DrawSprite("sprites/hud/icon_play", {552, 446, 44, 44});
            Label("Resume", {600, 430, 150, 70}, 30, Color::White());
          }};
}

}  // namespace

// Returns 0 when the picture is written, 1 when saving it fails and 2 for an unknown name. A new
// scene needs a branch in the chain and its name in the error text.
int RunScene(const std::string& name, const std::string& out) {
  Staged staged;
  if (name == "battle-start") staged = BattleStart();
  else if (name == "mid-wave") staged = MidWave();
  else if (name == "enemies") staged = Lineup();
  else if (name == "victory") staged = Victory();
  else if (name == "defeat") staged = Defeat();
  else if (name == "pause") staged = Pause();
  else {
    std::fprintf(stderr, "unknown scene %s (battle-start, mid-wave, enemies, victory, defeat, pause)\n",
                 name.c_str());
    return 2;
  }
  // The overlays use literal pixel positions for 1280x720, so another size would leave the HUD and
  // the dimming misplaced.
  Screen::SetSize(1280, 720);
  EngineOptions options;
  // A fixed seed gives the generator the same start on each run, so pictures of one scene can be
  // compared.
  options.seed = 7;
  Engine engine(options);
  AnimationSystem::Install(engine);
  auto* render = engine.AddSystem<RenderSystem>();
  Camera2D();
  // The systems and the camera are set up before the scene's objects, and the overlay is
  // registered before the frame that gets saved.
  staged.build(engine);
  render->AddOverlay(0, staged.overlay);
  engine.RunFor(staged.seconds, 60);
  // The scene first plays for its seconds, then one further frame is stepped with drawing on, and
  // that frame is what Screenshot saves. The picture therefore shows the scene 1/60 s after the
  // time it asked for.
  engine.renderEnabled = true;
  engine.Step(1.0f / 60);
  return render->Screenshot(out) ? 0 : 1;
}
