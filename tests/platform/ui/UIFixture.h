#pragma once
// A headless engine with the input and UI systems on a 1280 x 720 screen, and
// small builders for canvases and controls placed in screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestEngine.h"

namespace ui_test {

// Writes every pointer event it hears as "name:event".
class Recorder : public platform::Component,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler,
                 public platform::IPointerClickHandler,
                 public platform::IPointerEnterHandler,
                 public platform::IPointerExitHandler,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IEndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnPointerDown(platform::PointerEventData&) override { Add("down"); }
  void OnPointerUp(platform::PointerEventData&) override { Add("up"); }
  void OnPointerClick(platform::PointerEventData&) override { Add("click"); }
  void OnPointerEnter(platform::PointerEventData&) override { Add("enter"); }
  void OnPointerExit(platform::PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(platform::PointerEventData&) override { Add("begin"); }
  void OnDrag(platform::PointerEventData&) override { Add("drag"); }
  void OnEndDrag(platform::PointerEventData&) override { Add("end"); }

 private:
  void Add(const char* what) {
    if (log) log->push_back(name + ":" + what);
  }
};

class UITest : public testing_support::EngineTest {
 protected:
  void SetUp() override;

  // A root canvas scaled for 1280 x 720 (so canvas units are screen pixels there).
  platform::GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas");
  // An element centred at screen pixel `center` (y up) of the given size, under `parent`.
  platform::GameObject* MakeElement(platform::Transform* parent, const std::string& name, platform::Vector2 center,
                                    platform::Vector2 size);
  // An element with an image and a button counting its clicks into `clicks`.
  platform::Button* MakeButton(platform::Transform* parent, const std::string& name, platform::Vector2 center,
                               platform::Vector2 size, int* clicks);

  // Press and release at a screen point, a frame each.
  void Tap(platform::Vector2 at);
  // Press at `from`, move in `steps` frames to `to`, release there.
  void DragPointer(platform::Vector2 from, platform::Vector2 to, int steps = 5);

  platform::UISystem* ui = nullptr;
  std::vector<std::string> log;
};

}  // namespace ui_test
