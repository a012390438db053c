#pragma once
// The first level's hint about the two throws. It is "working" from the start
// of level 1; dragging either weapon while it works closes it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class Tutorial : public platform::Component {
 public:
  static Tutorial* Instance() { return instance_.get(); }

  platform::Handle<platform::GameObject> tutContainer;
  platform::Handle<platform::GameObject> closeBtn;
  bool isWorking = false;
  float delayShow = 3;  // kept with the scene data; nothing waits for it
  // Seconds the hint stays once a throw has become possible and none was
  // dragged; then it closes by itself. 0 keeps it until a drag or its button.
  float closeAfterReady = 0;

  // Back to full speed, the hint hidden.
  void Close();

 protected:
  void Start() override;

 private:
  platform::Routine StartCo();

  static inline platform::Handle<Tutorial> instance_;
};

}  // namespace game
