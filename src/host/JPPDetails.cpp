/*
 * Fetches a long text from the host and lays it out as a scrolling column. The answer runs through
 * OnText to Show, which cuts it with Pieces and gives each piece its own label. Labels made for a
 * long text are kept in extra_, switched off when a shorter one needs fewer, and used again later.
 */
#include "host/JPPDetails.h"

#include <algorithm>
#include <cmath>

#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::RectTransform;

void JPPDetails::show() {
  platform::Handle<JPPDetails> self(this);
  ClientIdeSystem::Control(ClientIde::YsclVal, StringCallback([self](const std::string& text) {
                             if (JPPDetails* d = self.get()) d->OnText(text);
                           }));
}

void JPPDetails::OnText(const std::string& text) {
  if (text != kNoText && contetText) Show(text);
  if (View) {
    View->SetActive(true);
    View->transform()->SetAsLastSibling();  // over the panels opened since
  }
  // 1 is the top; set after Show, which may have changed the content's height.
  if (scrollView) scrollView->SetVerticalNormalizedPosition(1);
}

void JPPDetails::hide() {
  if (View) View->SetActive(false);
}

std::vector<std::string> JPPDetails::Pieces(std::string_view text, size_t maxBytes) {
  std::vector<std::string> out;
  // At least 8 bytes, so a whole UTF-8 character, at most 4 bytes long, fits in a piece.
  maxBytes = std::max<size_t>(maxBytes, 8);
  while (!text.empty()) {
    if (text.size() <= maxBytes) {
      out.emplace_back(text);
      break;
    }
    // One byte more than a piece, so a line break just behind a full piece counts: with 8 bytes,
    // "12345678" and a break give exactly that piece, and the break is dropped.
    std::string_view window = text.substr(0, maxBytes + 1);
    size_t cut = window.rfind('\n');
    size_t skip = 1;  // the line break itself goes
    // A break at position 0 would give an empty piece, so it stays in the text and the cut is
    // sought further on.
    if (cut == std::string_view::npos || cut == 0) {
      skip = 0;
      cut = window.substr(0, maxBytes).rfind(' ');
      if (cut != std::string_view::npos && cut > 0) {
        ++cut;  // the blank stays at the end of its line
      } else {
        cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        // Only continuation bytes, so not valid UTF-8: cut by size, or the loop would never
        // advance.
        if (cut == 0) cut = maxBytes;
      }
    }
    out.emplace_back(text.substr(0, cut));
    text.remove_prefix(std::min(text.size(), cut + skip));
  }
  return out;
}

std::vector<platform::Text*> JPPDetails::Labels() const {
  std::vector<platform::Text*> out;
  if (contetText) out.push_back(contetText.get());
  for (auto& h : extra_)
    if (h && h->gameObject()->activeSelf()) out.push_back(h.get());
  return out;
}

void JPPDetails::Show(const std::string& text) {
  platform::Text* first = contetText.get();
  RectTransform* content = scrollView && scrollView->content ? scrollView->content.get() : nullptr;
  if (!content || first->transform()->parent() != content->transform()) {
    first->text = text;  // no column to lay out: one label
    return;
  }
  // The column keeps the margin the first label was given.
  RectTransform* firstRect = first->rectTransform();
  // Half the width the label leaves free: content 600 and label 560 give 20.
  const float margin = std::max(0.0f, (content->rect().width - firstRect->rect().width) / 2);
  const std::vector<std::string> pieces = Pieces(text, kPieceBytes);
  while (extra_.size() + 1 < pieces.size()) {
    platform::GameObject* go =
        platform::GameObject::Create("Text " + std::to_string(extra_.size() + 2), content->transform());
    auto* copy = go->AddComponent<platform::Text>();
    copy->fontSize = first->fontSize;
    copy->color = first->color;
    copy->alignment = first->alignment;
    copy->lineSpacing = first->lineSpacing;
    extra_.emplace_back(copy);
  }
  float y = margin;
  for (size_t i = 0; i < extra_.size() + 1; ++i) {
    platform::Text* label = i == 0 ? first : extra_[i - 1].get();
    if (!label) continue;
    const bool used = i < pieces.size();
    if (i > 0) label->gameObject()->SetActive(used);
    label->text = used ? pieces[i] : std::string();
    if (!used) continue;
    RectTransform* r = label->rectTransform();
    // The width must stand before the height is measured, since wrapping depends on it. With
    // margin 20 and heights 300 and 200, the labels start at 20 and 320 and the content becomes
    // 540 high.
    r->Set({0, 1}, {1, 1}, {0.5f, 1}, {-2 * margin, 10}, {0, -y});
    const float h = std::ceil(label->preferredSize().y);
    r->SetSizeWithCurrentAnchors(1, h);
    y += h;
  }
  // The content is as tall as the column, so all of it can be scrolled to.
  content->SetSizeWithCurrentAnchors(1, y + margin);
}

}  // namespace game
