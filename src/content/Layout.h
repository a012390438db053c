#pragma once
// Screens as documents: a layout file under assets/ui/ holds a screen's
// element tree (names, kinds, places, pictures, colours, text styles, text
// keys), and the screen's builder attaches behaviour to the parts it names.
// The format is described for designers in docs/content.md; in short:
//
//   {"kind": "canvas", "sorting": 0, "reference": [1024, 576], "match": 1,
//    "children": [
//      {"name": "Backdrop", "kind": "image", "size": [1152, 576], "sprite": "sprites/home/start_backdrop"},
//      {"name": "Agree", "kind": "button", "offset": [0, -130], "size": [230, 80],
//       "sprite": "sprites/hud/btn_green",
//       "children": [{"name": "Caption", "kind": "outlined", "offset": [0, 4], "size": [190, 48],
//                     "text": "privacy.agree", "font": 28}]}]}
//
// A builder registers its document with the parts it uses once, when the
// content is registered; the document is read then and checked against the
// part list, so a missing or mistyped part, a bad anchor, an unknown picture
// or text key stops the start with one line naming the file and the place:
//
//   ui/privacy_gate.json: children[2].kind: the part "Board/Agree" must be a button (it is an image)
//
// and building a screen later cannot fail. Parts are addressed by the names
// on their path below the document's top ("Board/Agree").
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::ui {

// What a builder expects a part to be. Label covers the plain and the
// outlined label (whose text sits on a child "Text"); Element takes any kind.
// Node, Sprite and WorldText are objects of the battlefield's world (world
// units, sorting layers), for the signs that stand on it.
enum class Kind { Element, Image, Label, Button, Slider, Scroll, Canvas, Row, Column, Grid, SafeArea, Node, Sprite,
                  WorldText };

// A part the builder uses: its path, its kind, and the names of numbers it
// reads from the element's "values" (a designer's number the code needs,
// such as the pause buttons' spacing in a build without a home).
struct Part {
  std::string_view path;
  Kind kind;
  std::vector<std::string_view> values = {};
};

struct LayoutNode;

// The parts of one built copy of a document, by path.
class Parts {
 public:
  // The object the document was built on (its top element).
  platform::GameObject* Root() const { return root_; }
  platform::GameObject* Object(std::string_view path) const;
  platform::Transform* Transform(std::string_view path) const { return Object(path)->transform(); }
  platform::Image* Image(std::string_view path) const;
  platform::Text* Label(std::string_view path) const;  // the text itself, for an outlined label too
  platform::Button* Button(std::string_view path) const;
  platform::Slider* Slider(std::string_view path) const;
  platform::ScrollRect* Scroll(std::string_view path) const;
  platform::SpriteRenderer* Sprite(std::string_view path) const;  // a sprite's, or a world text's backdrop
  platform::TextMesh* WorldText(std::string_view path) const;
  // A number of the part's "values", one the builder registered.
  float Value(std::string_view path, std::string_view name) const;

  struct Entry {
    platform::GameObject* object = nullptr;
    const LayoutNode* node = nullptr;
  };

 private:
  friend class Layout;
  const Entry& Find(std::string_view path, Kind wanted) const;
  std::string file_;
  platform::GameObject* root_ = nullptr;
  std::map<std::string, Entry, std::less<>> parts_;
};

class Layout {
 public:
  // Reads `file` (under the assets folder) and checks it and `parts`; keeps
  // the document for Build, as long as the engine's templates (the engine's
  // reset forgets it). False with one message in `error`; a document
  // registered before stays as it was.
  static bool Register(std::string_view file, std::initializer_list<Part> parts, std::string& error);
  // The same for a part list the builder makes (a screen with a part for each
  // of many like elements: the map's level buttons); the paths are copied.
  static bool Register(std::string_view file, std::span<const Part> parts, std::string& error);
  // The same for a document already read (tests), named `file` in messages.
  static bool RegisterText(std::string_view text, std::string_view file, std::initializer_list<Part> parts,
                           std::string& error);
  static bool Has(std::string_view file);

  // Builds a registered document on `root`: the document's top element
  // describes `root` itself (its place and components), its children become
  // root's children, in order. Texts are taken for the language of the moment.
  static Parts Build(std::string_view file, platform::GameObject& root);
  // Makes the top element as a new object called `name` under `parent` (none:
  // at the scene's top) and builds on it.
  static Parts Create(std::string_view file, std::string name, platform::Transform* parent = nullptr);

  // Every registered document, in file order (for tests and tools).
  static std::vector<std::string> Files();
  // The text keys every registered document uses.
  static std::vector<std::string> TextKeys();
};

}  // namespace game::ui
