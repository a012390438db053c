#pragma once
// The privacy-policy text, which only the host knows, in a scrolling view.
// show() asks the host for it (a newer request replaces one still waiting) and
// opens the view at the top when the answer comes; "-1" opens it with the text
// it already had. No answer, no view.
//
// A policy can be long: it is shown as a column of labels of at most
// kPieceBytes each (contetText first, copies of it below), since one label
// only draws a text up to the size of one picture.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace game {

class JPPDetails : public platform::Component {
 public:
  static constexpr const char* kNoText = "-1";  // the host's answer when it has no text
  static constexpr size_t kPieceBytes = 1500;

  platform::Handle<platform::Text> contetText;
  platform::Handle<platform::GameObject> View;
  platform::Handle<platform::ScrollRect> scrollView;

  void show();
  void hide();

  // The host's answer (what the request's callback does).
  void OnText(const std::string& text);

  // The text cut into pieces of at most `maxBytes`: at line ends (the line
  // break goes), else after the last blank, else at a character boundary.
  static std::vector<std::string> Pieces(std::string_view text, size_t maxBytes);
  // The labels showing the text, in order (contetText first).
  std::vector<platform::Text*> Labels() const;

 private:
  void Show(const std::string& text);
  std::vector<platform::Handle<platform::Text>> extra_;
};

}  // namespace game
