#include "platform/ui/SceneDump.h"

#include <cmath>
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
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using nlohmann::json;

double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

std::string PathOf(const GameObject* go) {
  std::string path = go->name;
  for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

// The element's box in design pixels (y down), as input scripts aim.
json DesignRect(const RectTransform* rt) {
  Vector2 corners[4];
  rt->GetWorldCorners(corners);
  Vector2 lo = Screen::ScreenToDesign(corners[0]), hi = lo;
  for (const Vector2& c : corners) {
    Vector2 d = Screen::ScreenToDesign(c);
    lo = {std::min(lo.x, d.x), std::min(lo.y, d.y)};
    hi = {std::max(hi.x, d.x), std::max(hi.y, d.y)};
  }
  return json::array({Round(lo.x), Round(lo.y), Round(hi.x - lo.x), Round(hi.y - lo.y)});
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
  float alpha = text->tintedColor().a * CanvasGroup::Combined(text->gameObject()).alpha;
  return alpha > 0;
}

json Node(const GameObject* go, json& labels) {
  json node;
  node["name"] = go->name;
  node["active"] = go->activeSelf();
  if (go->tag != "Untagged") node["tag"] = go->tag;
  Vector3 p = go->transform()->position();
  node["position"] = json::array({Round(p.x), Round(p.y), Round(p.z)});
  if (auto* rt = go->GetComponent<RectTransform>(); rt && Canvas::RootOf(go)) node["rect"] = DesignRect(rt);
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
