#include "platform/ui/SceneDump.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using nlohmann::json;

// Widened to double before scaling, so the JSON shows 0.1 for 0.1f and not 0.10000000149: times
// 1000 gives 100.0000015, rounded to 100, divided back to 0.1.
double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Climbs from the object to its root, putting each parent's name in front, as in
// "Menu/Panel/Title". Siblings that share a name share a path.
std::string PathOf(const GameObject* go) {
  std::string path = go->name;
  for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

bool PathEndsWith(const std::string& path, std::string_view tail) {
  if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

const GameObject* FindByTail(const GameObject* go, std::string_view tail) {
  if (!go->activeSelf() || go->destroyPending()) return nullptr;
  if (go->GetComponent<RectTransform>() && Canvas::RootOf(go) && PathEndsWith(PathOf(go), tail)) return go;
  for (const Transform* child : go->transform()->children())
    if (const GameObject* found = FindByTail(child->gameObject(), tail)) return found;
  return nullptr;
}

bool LabelVisible(const Text* text) {
  if (!text->isActiveAndEnabled() || text->text.empty() || !Canvas::RootOf(text->gameObject())) return false;
  // A label in its own opaque colour still counts as hidden when the groups above it have faded to
  // 0.
  float alpha = text->tintedColor().a * CanvasGroup::Combined(text->gameObject()).alpha;
  return alpha > 0;
}

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};

// The element's box in design pixels (y down), as input scripts aim.
Box DesignBox(const RectTransform* rt) {
  Vector2 corners[4];
  rt->GetWorldCorners(corners);
  Vector2 lo = Screen::ScreenToDesign(corners[0]), hi = lo;
  for (const Vector2& c : corners) {
    Vector2 d = Screen::ScreenToDesign(c);
    lo = {std::min(lo.x, d.x), std::min(lo.y, d.y)};
    hi = {std::max(hi.x, d.x), std::max(hi.y, d.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

json BoxJson(const Box& b) { return json::array({Round(b.x), Round(b.y), Round(b.w), Round(b.h)}); }

json DesignRect(const RectTransform* rt) { return BoxJson(DesignBox(rt)); }

// What a touch can work on this element: a control the player may use now, a
// scroll view, or anything else that hears presses or drags. Empty for none.
std::string TouchKind(const GameObject* go) {
  if (!go->activeInHierarchy()) return {};
  if (auto* sel = go->GetComponent<Selectable>()) {
    if (!sel->isActiveAndEnabled() || !sel->IsInteractable()) return {};
    return go->GetComponent<Slider>() ? "slider" : "button";
  }
  if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) return "scroll";
  const CanvasGroup::State groups = CanvasGroup::Combined(go);
  if (!groups.blocksRaycasts || !groups.interactable) return {};
  using namespace ExecuteEvents;
  if (CanHandle<IBeginDragHandler>(go) || CanHandle<IInitializePotentialDragHandler>(go)) return "drag";
  if (CanHandle<IPointerClickHandler>(go) || CanHandle<IPointerDownHandler>(go)) return "press";
  return {};
}

// Whether the element draws something the player sees now: an enabled picture
// or text with some opacity left through its groups, on a box of some size.
bool Seen(const GameObject* go, const RectTransform* rt) {
  if (!go->activeInHierarchy()) return false;
  auto* graphic = go->GetComponent<Graphic>();
  if (!graphic || !graphic->isActiveAndEnabled()) return false;
  if (auto* text = go->GetComponent<Text>(); text && text->text.empty()) return false;
  if (graphic->tintedColor().a * CanvasGroup::Combined(go).alpha <= 0) return false;
  const auto r = rt->rect();
  return std::fabs(r.width * go->transform()->lossyScale().x) > 0.01f &&
         std::fabs(r.height * go->transform()->lossyScale().y) > 0.01f;
}

// The drawn text's box in design pixels: its measured size placed in the
// label's box by the label's alignment (it may reach out of the box).
Box TextBox(const Text* text, const RectTransform* rt, const Box& box) {
  const Vector2 size = text->preferredSize();
  const auto r = rt->rect();
  const float sx = r.width != 0 ? box.w / std::fabs(r.width) : 1;
  const float sy = r.height != 0 ? box.h / std::fabs(r.height) : 1;
  const float w = size.x * sx, h = size.y * sy;
  const int a = static_cast<int>(text->alignment);
  const int col = a % 3, row = a / 3;
  Box out{box.x, box.y, w, h};
  out.x = col == 0 ? box.x : col == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
  out.y = row == 0 ? box.y : row == 1 ? box.y + (box.h - h) / 2 : box.y + box.h - h;
  return out;
}

// The part of the screen the masks above an element leave (design pixels), or
// nothing when none clips it.
std::optional<Box> ClipOf(const GameObject* go) {
  std::optional<Box> clip;
  for (const Transform* t = go->transform()->parent(); t; t = t->parent()) {
    const GameObject* above = t->gameObject();
    auto* mask = above->GetComponent<RectMask>();
    auto* rt = above->GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rt) continue;
    Box b = DesignBox(rt);
    if (clip) {
      const float x0 = std::max(clip->x, b.x), y0 = std::max(clip->y, b.y);
      const float x1 = std::min(clip->x + clip->w, b.x + b.w), y1 = std::min(clip->y + clip->h, b.y + b.h);
      b = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clip = b;
  }
  return clip;
}

// How many of nine points spread over the element (a 3 x 3 grid) a touch
// would land on it or on something inside it: 0 for a control hidden under
// a dialog, covered whole by another or off the screen.
int TouchesReaching(const GameObject* go, const RectTransform* rt) {
  EventSystem* events = EventSystem::current();
  if (!events) return 0;
  Vector2 corners[4];
  rt->GetWorldCorners(corners);
  int reached = 0;
  for (float fy : {1.f / 6, 0.5f, 5.f / 6})
    for (float fx : {1.f / 6, 0.5f, 5.f / 6}) {
      // Corners go bottom-left, top-left, top-right, bottom-right.
      const Vector2 bottom = corners[0] + (corners[3] - corners[0]) * fx;
      const Vector2 top = corners[1] + (corners[2] - corners[1]) * fx;
      const Vector2 at = bottom + (top - bottom) * fy;
      // Off the glass no finger lands (a panel slid out of sight).
      if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(Screen::width()) || at.y > static_cast<float>(Screen::height()))
        continue;
      for (const GameObject* hit = events->RaycastTop(at); hit;
           hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
        if (hit == go) {
          ++reached;
          break;
        }
    }
  return reached;
}

// The interface facts a reviewing script reads: what the player sees, can
// touch, and whether the words fit their boxes.
void AddInterfaceFacts(const GameObject* go, const RectTransform* rt, json& node) {
  node["id"] = reinterpret_cast<std::uintptr_t>(go);
  // Where a canvas draws among all canvases (0 first), so overlaps can be told
  // from one picture covering another.
  if (auto* canvas = go->GetComponent<Canvas>()) {
    const auto& order = Canvas::Ordered();
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == canvas) node["drawOrder"] = i;
  }
  const Box box = DesignBox(rt);
  node["seen"] = Seen(go, rt);
  if (auto* image = go->GetComponent<Image>()) {
    if (!image->sprite.empty()) node["sprite"] = image->sprite;
    // How solid the picture is drawn: a dim lets what is under it show, a card does not.
    node["opacity"] = Round(image->tintedColor().a * CanvasGroup::Combined(go).alpha);
  }
  if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) node["mask"] = true;
  if (auto clip = ClipOf(go)) node["clip"] = BoxJson(*clip);
  if (auto* text = go->GetComponent<Text>(); text && !text->text.empty() && go->activeInHierarchy()) {
    node["fontSize"] = text->drawnFontSize();
    node["textRect"] = BoxJson(TextBox(text, rt, box));
  }
  if (std::string touch = TouchKind(go); !touch.empty()) {
    node["touch"] = touch;
    node["reach"] = TouchesReaching(go, rt);
  }
}

json Node(const GameObject* go, json& labels) {
  json node;
  node["name"] = go->name;
  node["active"] = go->activeSelf();
  if (go->tag != "Untagged") node["tag"] = go->tag;
  Vector3 p = go->transform()->position();
  node["position"] = json::array({Round(p.x), Round(p.y), Round(p.z)});
  if (auto* rt = go->GetComponent<RectTransform>(); rt && Canvas::RootOf(go)) {
    node["rect"] = DesignRect(rt);
    AddInterfaceFacts(go, rt, node);
  }
  if (auto* text = go->GetComponent<Text>()) {
    node["text"] = text->text;
    if (go->activeInHierarchy() && LabelVisible(text))
      labels.push_back({{"path", PathOf(go)}, {"text", text->text}});
  }
  if (auto* mesh = go->GetComponent<TextMesh>()) {
    node["text"] = mesh->text;
    if (mesh->isActiveAndEnabled() && !mesh->text.empty() && mesh->color.a > 0)
      labels.push_back({{"path", PathOf(go)}, {"text", mesh->text}, {"world", true}});
  }
  const auto& kids = go->transform()->children();
  if (!kids.empty()) {
    json children = json::array();
    for (const Transform* child : kids)
      if (!child->gameObject()->destroyPending()) children.push_back(Node(child->gameObject(), labels));
    node["children"] = std::move(children);
  }
  return node;
}

}  // namespace

std::string DumpSceneJson() {
  json labels = json::array();
  json objects = json::array();
  Engine::Impl& e = Engine::Get().impl();
  for (Scene* scene : {e.active.get(), e.persistent.get()})
    for (GameObject* root : scene->GetRootGameObjects())
      if (!root->destroyPending()) objects.push_back(Node(root, labels));
  json doc;
  doc["frame"] = Time::frameCount();
  doc["time"] = Round(Time::time());
  doc["realtime"] = Round(Time::realtimeSinceStartup());
  doc["timeScale"] = Round(Time::timeScale());
  doc["pausedBy"] = TimeScale::Holders();  // who holds the game still, oldest first
  doc["scene"] = SceneManager::ActiveSceneName();
  doc["screen"] = json::array({Screen::width(), Screen::height()});
  // The main camera, so that a script can find where a world point shows.
  if (Camera* cam = Camera::main()) {
    const Vector3 at = cam->transform()->position();
    doc["camera"] = {{"position", json::array({Round(at.x), Round(at.y)})},
                     {"orthographicSize", Round(cam->orthographicSize)},
                     {"aspect", Round(cam->aspect())}};
  }
  doc["objects"] = std::move(objects);
  doc["labels"] = std::move(labels);
  // Texts from game code may hold broken UTF-8; they come out replaced, never as an exception.
  return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

bool DumpScene(const std::string& path) {
  // Binary keeps the line ends the same on every platform; trunc drops an earlier dump of the same
  // name.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Errorf("scene dump: cannot write {}", path);
    return false;
  }
  out << DumpSceneJson() << '\n';
  if (!out) {
    Log::Errorf("scene dump: cannot write {}", path);
    return false;
  }
  return true;
}

std::optional<Vector2> ElementCentre(std::string_view tail) {
  Engine::Impl& e = Engine::Get().impl();
  for (Scene* scene : {e.active.get(), e.persistent.get()})
    for (GameObject* root : scene->GetRootGameObjects())
      if (const GameObject* go = FindByTail(root, tail)) {
        json rect = DesignRect(go->GetComponent<RectTransform>());
        return Vector2{static_cast<float>(rect[0].get<double>() + rect[2].get<double>() / 2),
                       static_cast<float>(rect[1].get<double>() + rect[3].get<double>() / 2)};
      }
  return std::nullopt;
}

void RegisterDumpCommand() {
  ScriptRunner::RegisterFrameEndCommand(
      "dump",
      [](const ScriptCommand& c) {
        if (c.args.empty()) {
          std::cout << DumpSceneJson() << std::endl;
          return;
        }
        if (DumpScene(c.args[0])) Log::Infof("input script: scene dumped to {}", c.args[0]);
      },
      [](const ScriptCommand& c) {
        return c.args.size() <= 1 ? std::string() : "dump takes 0 to 1 argument, not " + std::to_string(c.args.size());
      });
}

}  // namespace platform
