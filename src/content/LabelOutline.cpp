#include "content/LabelOutline.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

LabelOutline* LabelOutline::Add(platform::GameObject* holder, platform::Text* label, float width) {
  auto* outline = holder->AddComponent<LabelOutline>();
  outline->label = label;
  platform::RectTransform* main = platform::RectTransform::Of(label->gameObject());
  const platform::Vector2 offsets[] = {{-width, 0}, {width, 0}, {0, width}, {0, -width}, {0, -width * 1.5f}};
  for (const platform::Vector2 o : offsets) {
    platform::GameObject* go = platform::GameObject::Create("Outline", holder->transform());
    platform::RectTransform* r = platform::RectTransform::Of(go);
    r->Set(main->anchorMin(), main->anchorMax(), main->pivot(), main->sizeDelta(), main->anchoredPosition() + o);
    auto* copy = go->AddComponent<platform::Text>();
    copy->text = label->text;
    copy->fontSize = label->fontSize;
    copy->alignment = label->alignment;
    copy->wrap = label->wrap;
    copy->lineSpacing = label->lineSpacing;
    copy->color = outline->outline;
    outline->copies.emplace_back(copy);
  }
  label->transform()->SetAsLastSibling();
  return outline;
}

void LabelOutline::LateUpdate() {
  platform::Text* main = label.get();
  if (!main) return;
  const float alpha = main->color.a;
  const bool shown = main->isActiveAndEnabled();
  for (auto& h : copies) {
    platform::Text* c = h.get();
    if (!c) continue;
    if (c->text != main->text) c->text = main->text;  // reuses the copy's buffer
    c->fontSize = main->fontSize;
    c->alignment = main->alignment;
    c->color = outline.WithAlpha(outline.a * alpha);
    if (c->enabled() != shown) c->SetEnabled(shown);
  }
}

}  // namespace game
