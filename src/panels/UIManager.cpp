/*
 * Opens, finds and hides panels by key under one root that outlives scene loads. Show returns a
 * registered panel or builds one, and Hide starts the exit, whose callback destroys the object and
 * calls Forget. Until then the entry stays in panelDic, so a repeated Show can revive the panel.
 * Show, Hide and Back look panels up through Get, which discards entries that are dead or about to
 * be destroyed.
 */
#include "panels/UIManager.h"

#include "audio/BKMusic.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace game {

using platform::GameObject;
using platform::Handle;

UIManager& UIManager::Instance() {
  static UIManager instance;
  return instance;
}

// shownCount_ runs on across a reset; only the order of its values matters.
void UIManager::Reset() {
  UIManager& m = Instance();
  if (platform::Transform* root = m.canvasTrans_.get()) platform::Destroy(root->gameObject());
  m.canvasTrans_.reset();
  m.panelDic.clear();
}

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "panels", &UIManager::Reset);
}  // namespace

// A root waiting for destruction can still be reached through its handle, so it is checked for and
// treated as gone.
platform::Transform* UIManager::canvasTrans() {
  if (platform::Transform* t = canvasTrans_.get(); t && !t->gameObject()->destroyPending()) return t;
  panelDic.clear();  // panels went with the old root
  GameObject* root = nullptr;
  if (const platform::Template* t = platform::Templates::Find(kCanvasPath)) {
    root = platform::Instantiate(t);
  } else {
    // Panels still work on a bare root; the template sets the look (sorting, scaling).
    platform::Log::Errorf("user interface: there is no template \"{}\"; a bare canvas stands in", kCanvasPath);
    root = platform::CreateBuilt("Canvas", [](GameObject& go) {
      go.AddComponent<platform::Canvas>()->sortingOrder = 50;
      go.AddComponent<platform::CanvasScaler>()->matchWidthOrHeight = 1;
    });
  }
  platform::DontDestroyOnLoad(root);
  canvasTrans_ = root->transform();
  return root->transform();
}

// May erase a stale entry, so an iterator to that entry must not be kept across a call.
BasePanel* UIManager::Get(std::string_view key) {
  auto it = panelDic.find(key);
  if (it == panelDic.end()) return nullptr;
  BasePanel* p = it->second.panel.get();
  if (!p || p->gameObject()->destroyPending()) {
    panelDic.erase(it);
    return nullptr;
  }
  return p;
}

int UIManager::panelCount() {
  int n = 0;
  for (auto& [key, entry] : panelDic)
    if (entry.panel && !entry.panel->gameObject()->destroyPending()) ++n;
  return n;
}

bool UIManager::Back() {
  // Newest first; the keys are copied, since a panel's answer may open or close panels.
  std::vector<std::pair<uint64_t, std::string>> order;
  for (auto& [key, entry] : panelDic) order.emplace_back(entry.shown, key);
  std::sort(order.begin(), order.end(), std::greater<>());
  for (auto& [shown, key] : order) {
    // Looked up again at each step, because the answer of an earlier panel may have removed this
    // one.
    BasePanel* p = Get(key);
    if (!p || p->isHiding()) continue;
    switch (p->OnBack()) {
      case BasePanel::BackAction::Close:
        if (BKMusic* music = BKMusic::Instance()) music->PlaySound(kBackSound);
        Hide(key);
        return true;
      case BasePanel::BackAction::Taken:
        return true;
      case BasePanel::BackAction::PassOn:
        break;
    }
  }
  return false;
}

BasePanel* UIManager::Show(std::string_view key, BasePanel* (*pick)(GameObject&)) {
  platform::Transform* root = canvasTrans();
  if (BasePanel* p = Get(key)) {
    // Asked for again during its exit: it comes back with what it holds.
    if (p->isHiding()) {
      p->Revive();
      // The entry exists, since Get has just found it; the new number makes the panel first in
      // line for the back key.
      panelDic.find(key)->second.shown = ++shownCount_;
    }
    return p;
  }
  const std::string path = std::string(kPanelPathPrefix) + std::string(key);
  const platform::Template* t = platform::Templates::Find(path);
  if (!t) {
    platform::Log::Errorf("panel {}: there is no template \"{}\"", key, path);
    return nullptr;
  }
  // Built under the root, so the template's own layout holds (not a world position).
  GameObject* go = platform::CreateBuilt(t->name, t->build, root);
  BasePanel* panel = pick(*go);
  if (!panel) {
    platform::Log::Errorf("panel {}: the template \"{}\" has no {} component", key, path, key);
    platform::Destroy(go);
    return nullptr;
  }
  // Rejected before it is registered, so the key stays free and the caller gets null.
  if (!panel->canvasGroup) {  // no content child: the creation step said so
    platform::Destroy(go);
    return nullptr;
  }
  // Registered before ShowPanel runs, so code called from there can already find the panel by its
  // key.
  panelDic[std::string(key)] = Entry{panel, ++shownCount_};
  panel->ShowPanel();
  return panel;
}

// A panel already gone is ignored. Otherwise input is refused at once, while the object lives on
// until its exit ends.
void UIManager::Hide(std::string_view key) {
  BasePanel* p = Get(key);
  if (!p) return;
  p->RefuseInput();
  // The callback runs when the exit ends, so it owns a copy of the key, whose view may have
  // expired, and a handle that turns null if the panel is destroyed first.
  Handle<BasePanel> panel(p);
  std::string k(key);
  p->HidePanel([k, panel] {
    platform::Log::Info(std::string(kDestroyedLog));
    if (BasePanel* q = panel.get()) platform::Destroy(q->gameObject());
    Instance().Forget(k, panel);
  });
}

// An entry whose panel no longer exists is removed as well, whichever panel it belonged to.
void UIManager::Forget(const std::string& key, const Handle<BasePanel>& panel) {
  auto it = panelDic.find(key);
  // A newer panel under the same key stays.
  if (it != panelDic.end() && (it->second.panel == panel.get() || !it->second.panel)) panelDic.erase(it);
}

}  // namespace game
