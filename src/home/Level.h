#pragma once
// One level button of the map. It shows its level locked, next to play (open)
// or passed with its stored stars, and decides when pressed: an open level
// starts its battle, a locked one asks its question (LevelUnlockPanel) and is
// never started. A watched unlock video opens the level that asked, when that
// is the one after the next to play (the one in between counts as passed).
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class MapControllerUI;

class Level : public platform::Component {
 public:
  int world = 1;  // the map page holding this button
  int level = 1;
  bool isUnlock = false;  // open whatever the progress
  int totalLevels = 0;    // levels the game has (0: not known); a button past them hides
  platform::Handle<platform::Text> numberTxt;
  platform::Handle<platform::GameObject> imgLock, imgOpen, imgPass, starGroup, star1, star2, star3;
  platform::Handle<MapControllerUI> map;
  std::string loadSceneName = "story1";

  bool IsOpen() const;
  bool IsPassed() const;
  // The press: Play() when open, else Video().
  void Press();
  void Play();
  // The earlier home screen's way: the level's battle loaded by that screen's
  // controller, with its loading bar, under `_levelSceneName`. Nothing without
  // that controller; a locked level is never started.
  void Play(std::string_view _levelSceneName);
  // Asks for the "unlock" video on behalf of this level, or of level `asked`.
  void Video();
  static void Video(int asked);
  // Shows the state the stored progress gives now.
  void UIshow();
  // The host's answer to an unlock video.
  static void Unlocked(bool watched, int askedBy);
  // The button's pop when its level has just opened.
  void Pop();

 protected:
  void Start() override;
};

}  // namespace game
