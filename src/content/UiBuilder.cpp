/*
 * Builds interface objects in layers: Element and Stretched create an object and set its
 * rectangle, AddImage puts a picture on it, and the remaining helpers combine these into labels,
 * buttons, bars and fills. Each helper hangs its object under the given parent and returns the
 * object or the component the caller is likely to adjust next. Nothing is kept here between calls,
 * so the caller stores whatever it wants to change later.
 */
#include "content/UiBuilder.h"

#include <utility>

#include "content/LabelOutline.h"

namespace game::ui {

using platform::RectTransform;

GameObject* Element(std::string name, platform::Transform* parent, const Place& place) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  // One point serves as both anchors and as the pivot, so size is the true size whatever the
  // parent measures. With anchor {1, 1} and offset {-10, -10} the element's top right corner sits
  // 10 units in from the parent's.
  RectTransform::Of(go)->Set(place.anchor, place.anchor, place.anchor, place.size, place.offset);
  return go;
}

GameObject* Stretched(std::string name, platform::Transform* parent, float inset) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  // With the anchors at opposite corners the size is a difference from the parent's: inset 4 gives
  // -8, so a 200 by 50 parent holds a 192 by 42 child.
  RectTransform::Of(go)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * inset, -2 * inset}, {0, 0});
  return go;
}

platform::Image* AddImage(GameObject* go, std::string_view sprite, platform::Color color) {
  auto* image = go->AddComponent<platform::Image>();
  image->sprite = std::string(sprite);
  image->color = color;
  return image;
}

GameObject* ImageBox(std::string name, platform::Transform* parent, const Place& place, std::string_view sprite,
                     platform::Color color) {
  GameObject* go = Element(std::move(name), parent, place);
  // A plain picture must not catch touches, or it would block a button beneath it.
  AddImage(go, sprite, color)->raycastTarget = false;
  return go;
}

platform::Text* Label(std::string name, platform::Transform* parent, const Place& place, std::string_view text,
                      const TextStyle& style) {
  GameObject* go = Element(std::move(name), parent, place);
  auto* label = go->AddComponent<platform::Text>();
  label->text = std::string(text);
  label->fontSize = style.size;
  label->color = style.color;
  label->alignment = style.alignment;
  return label;
}

platform::Text* OutlinedLabel(std::string name, platform::Transform* parent, const Place& place,
                              std::string_view text, const TextStyle& style, bool shrinkToFit) {
  GameObject* holder = Element(std::move(name), parent, place);
  // The text is a child as big as the holder and centred in it. The caller gets this inner text
  // back, so moving the whole label means moving its parent.
  platform::Text* label = Label("Text", holder->transform(), Mid(0, 0, place.size.x, place.size.y), text, style);
  label->wrap = false;
  if (shrinkToFit) {
    label->resizeTextForBestFit = true;
    // Whole-number division: size 25 may shrink to 12.
    label->resizeTextMinSize = style.size / 2;
    label->resizeTextMaxSize = style.size;
  }
  LabelOutline::Add(holder, label);
  return label;
}

platform::Text* Outlined(std::string name, platform::Transform* parent, const Place& place, std::string_view text,
                         int size, platform::Color color) {
  // The style's alignment is left out and so stays at its default, MiddleCenter.
  return OutlinedLabel(std::move(name), parent, place, text, {size, color}, true);
}

platform::Button* ButtonBox(std::string name, platform::Transform* parent, const Place& place, std::string_view sprite,
                            std::function<void()> onClick, platform::Color color) {
  GameObject* go = Element(std::move(name), parent, place);
  // Unlike ImageBox, the picture keeps its raycastTarget setting, since the button needs it to
  // receive touches.
  AddImage(go, sprite, color);
  auto* button = go->AddComponent<platform::Button>();
  // An empty function is not added, so a button can be built first and given its listener later.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

platform::Text* Caption(platform::Button* button, std::string_view text, const TextStyle& style) {
  GameObject* go = Stretched("Caption", button->transform(), 4);
  auto* label = go->AddComponent<platform::Text>();
  label->text = std::string(text);
  label->fontSize = style.size;
  label->color = style.color;
  label->alignment = style.alignment;
  return label;
}

platform::Slider* Bar(std::string name, platform::Transform* parent, const Place& place, std::string_view background,
                      std::string_view fill, platform::Color fillColor, float inset) {
  GameObject* go = Element(std::move(name), parent, place);
  AddImage(go, background)->raycastTarget = false;
  auto* slider = go->AddComponent<platform::Slider>();
  slider->SetInteractable(false);
  // Without a transition, being not interactable does not change the bar's look.
  slider->transition = platform::Selectable::Transition::None;
  GameObject* area = Stretched("Fill Area", go->transform(), inset);
  GameObject* fillGo = GameObject::Create("Fill", area->transform());
  RectTransform* fillRect = RectTransform::Of(fillGo);
  // The fill starts out covering the whole area; the slider then drives this rectangle through
  // fillRect, so the inset belongs on the area around it.
  fillRect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(fillGo, fill, fillColor)->raycastTarget = false;
  slider->fillRect = fillRect;
  return slider;
}

platform::Image* FillOver(std::string name, platform::Transform* parent, std::string_view sprite,
                          platform::Color color, platform::FillMethod method, int origin) {
  GameObject* go = Stretched(std::move(name), parent);
  platform::Image* image = AddImage(go, sprite, color);
  // The fill amount is not set here; the caller changes it on the returned image.
  image->type = platform::Image::Type::Filled;
  image->fillMethod = method;
  image->fillOrigin = origin;
  image->raycastTarget = false;
  return image;
}

}  // namespace game::ui
