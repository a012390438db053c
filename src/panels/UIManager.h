#pragma once
// Panels are opened, looked up and closed by their type:
//
//   TipsPanel* tips = UIManager::Instance().ShowPanel<TipsPanel>();
//   if (tips) tips->UpdateContext(1, 300, [] { ... });    // fill it right away
//   if (auto* main = UIManager::Instance().GetPanel<MainPanel>()) main->Refresh();
//   UIManager::Instance().HidePanel<TipsPanel>();          // exit; destroyed when it ends
//
// At most one live panel per type, keyed by the type's name (T::kPanelName,
// e.g. "TipsPanel"). ShowPanel creates the panel from the template
// "UI/" + name, under the user-interface root, and calls its ShowPanel() in
// the same frame; a panel already shown is returned as it is (no second
// entrance); a panel still in its exit is brought back (Revive) with its
// content and callbacks. HidePanel starts the exit; the panel stays registered
// until the exit ends, then it is destroyed and forgotten. GetPanel returns
// none for a type that is not open: check before using it.
//
// The pointers returned are good for the current call: keep a
// platform::Handle, or ask again.
//
// The user-interface root is an instance of the template "UI/Canvas", made on
// first use and kept across scene loads; panels that are not hidden survive
// scene loads with it. Reset() forgets the root and every panel (the game's
// reset, fresh engines in tests).
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace game {

// A panel type: derived from BasePanel, with its key.
template <class T>
concept PanelType = std::derived_from<T, BasePanel> && requires {
  { T::kPanelName } -> std::convertible_to<std::string_view>;
};

class UIManager {
 public:
  static constexpr std::string_view kCanvasPath = "UI/Canvas";
  static constexpr std::string_view kPanelPathPrefix = "UI/";
  static constexpr std::string_view kDestroyedLog = "删除面板";  // logged when a hidden panel goes
  static constexpr std::string_view kBackSound = "Sounds/Back";  // the back key closing a dialog

  static UIManager& Instance();
  // Forgets every panel and destroys the user-interface root if it still exists.
  static void Reset();

  // The user-interface root (made when missing); every panel sits under it.
  platform::Transform* canvasTrans();

  template <PanelType T>
  T* ShowPanel() {
    return dynamic_cast<T*>(Show(T::kPanelName, [](platform::GameObject& go) -> BasePanel* {
      return go.GetComponent<T>();
    }));
  }
  template <PanelType T>
  void HidePanel() {
    Hide(T::kPanelName);
  }
  template <PanelType T>
  T* GetPanel() {
    return dynamic_cast<T*>(Get(T::kPanelName));
  }

  // The same by key, for code that knows a panel by name only. `pick` finds the
  // panel's component on a new instance.
  BasePanel* Show(std::string_view key, BasePanel* (*pick)(platform::GameObject&));
  void Hide(std::string_view key);
  BasePanel* Get(std::string_view key);
  // Live panels, shown or hiding.
  int panelCount();
  // The back key's turn (BackKey.h): asks the open panels, newest shown first
  // (a panel brought back counts as newest), skipping those in their exit;
  // true when one of them closed or took the key, false when every one passed
  // it on (the scene answers then).
  bool Back();

 private:
  UIManager() = default;
  void Forget(const std::string& key, const platform::Handle<BasePanel>& panel);

  platform::Handle<platform::Transform> canvasTrans_;
  struct Entry {
    platform::Handle<BasePanel> panel;
    uint64_t shown = 0;  // when it was last shown or brought back
  };
  std::map<std::string, Entry, std::less<>> panelDic;
  uint64_t shownCount_ = 0;
};

}  // namespace game
