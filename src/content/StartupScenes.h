#pragma once
// The road from launch to the home screen: the privacy gate (build index 0),
// which makes the objects that live for the whole run and goes on at once,
// and the start scene (build index 1), whose loading bar then loads "Menu".
//
// Registered with the content (RegisterContent). The game starts here once a
// scene "Menu" is registered, or with --startup; until then a plain start
// opens battle level 1 (app/Autoplay.cpp, OpenGame).
#include <string>

namespace game {

// The panel templates and the two scenes, with their layout documents; false
// with one message when a document is bad.
bool RegisterStartupScenes(std::string& error);

namespace StartupScenes {

// The objects the first scene makes, each once for the run: the host's
// receiver (its creation tells the host "onReady"), the settings object, the
// language manager, the menu sound player and the level data. A scene loaded
// again makes none twice.
void EnsurePersistentObjects();
// The settings object's developer overlay (--dev) for the objects made above.
void SetDeveloperOverlay(bool on);

}  // namespace StartupScenes
}  // namespace game
