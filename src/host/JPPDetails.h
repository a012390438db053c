#pragma once
// The privacy-policy text, which only the host knows, in a scrolling view.
// show() asks the host for it (a newer request replaces one still waiting) and
// opens the view at the top when the answer comes; "-1" opens it with the text
// it already had. No answer, no view.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace game {

class JPPDetails : public platform::Component {
 public:
  static constexpr const char* kNoText = "-1";  // the host's answer when it has no text

  platform::Handle<platform::Text> contetText;
  platform::Handle<platform::GameObject> View;
  platform::Handle<platform::ScrollRect> scrollView;

  void show();
  void hide();

  // The host's answer (what the request's callback does).
  void OnText(const std::string& text);
};

}  // namespace game
