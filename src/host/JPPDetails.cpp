#include "host/JPPDetails.h"

#include <algorithm>

#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "platform/ui/RectTransform.h"

namespace game {

void JPPDetails::show() {
  platform::Handle<JPPDetails> self(this);
  ClientIdeSystem::Control(ClientIde::YsclVal, StringCallback([self](const std::string& text) {
                             if (JPPDetails* d = self.get()) d->OnText(text);
                           }));
}

void JPPDetails::OnText(const std::string& text) {
  if (text != kNoText && contetText) {
    contetText->text = text;
    // The scrolled content is as tall as the text, so all of it can be read.
    if (scrollView && scrollView->content) {
      platform::RectTransform* content = scrollView->content.get();
      platform::RectTransform* label = contetText->rectTransform();
      const float padding = std::max(0.0f, content->rect().height - label->rect().height);
      content->SetSizeWithCurrentAnchors(1, contetText->preferredSize().y + padding);
    }
  }
  if (View) {
    View->SetActive(true);
    View->transform()->SetAsLastSibling();  // over the panels opened since
  }
  if (scrollView) scrollView->SetVerticalNormalizedPosition(1);
}

void JPPDetails::hide() {
  if (View) View->SetActive(false);
}

}  // namespace game
