/*
 * Turns layout documents into trees of game objects, in two steps that share one registry.
 * Registering parses the text into nodes, checks their pictures, text keys and the parts a screen
 * asks for, and stores the result under the file name. Building walks the stored nodes, adds the
 * components their kinds call for and returns a Parts, through which code fetches objects by path.
 * A document has to be registered before it is built, or the program aborts. A Parts points into
 * the stored nodes, so its document must stay registered, and not be replaced, while it is in use.
 */
#include "content/Layout.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "content/LabelOutline.h"
#include "localisation/Texts.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/data/DataReader.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFrame.h"

namespace game::ui {

namespace data = platform::data;
using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

// One element of a document, as read.
struct LayoutNode {
  // May be empty at the top only. Below it, names are joined with "/" into the paths by which
  // parts are found.
  std::string name;
  std::string kind;  // as written: "image", "label", ...
  // Kept because the later checks walk these nodes with just the document's top value at hand, and
  // still have to say where a fault is.
  std::string where;  // its JSON path, for messages

  // Place: anchors, pivot, size and position, when the document gives any.
  bool placed = false;
  // Without a place in the document these stay unused, except that an outlined label gives its
  // "Text" child this size in any case.
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100}, offset{};

  bool active = true;
  // Pictures.
  bool hasImage = false;
  // Shared by three uses: the picture of an interface element, of a battlefield sprite, and of the
  // backdrop behind a world text. Empty means none was given.
  std::string sprite;
  Color colour = Color::White();
  bool raycast = false;
  bool filled = false;
  platform::FillMethod fillMethod = platform::FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Labels.
  std::string textKey, literal;
  int font = 24;
  Color textColour = Color::White();
  platform::TextAnchor align = platform::TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  bool shrink = true;     // outlined: a longer translation shrinks to half the size
  float outline = 2;      // outlined: its width
  int bestFitMin = 0, bestFitMax = 0;  // label: fit between these sizes (0: off)
  // Sliders.
  bool interactable = true;
  bool tint = true;
  std::string fillPart;
  // Unset leaves the slider at the component's own starting value, which is not the same as giving
  // 0.
  std::optional<float> value;
  // Scroll views.
  bool vertical = true, horizontal = false;
  platform::ScrollRect::MovementType movement = platform::ScrollRect::MovementType::Elastic;
  std::string contentPart;
  // Canvases.
  int sorting = 0;
  Vector2 reference{1280, 720};
  // Unset leaves the scaler's own setting alone. It cannot be combined with expand.
  std::optional<float> match;
  bool expand = false;
  // Containers.
  platform::LayoutGroup::Padding padding;
  Vector2 spacing{0, 0};
  platform::LayoutGroup::Align alignment = platform::LayoutGroup::Align::Center;
  platform::LayoutGroup::Align crossAlignment = platform::LayoutGroup::Align::Center;
  int columns = 1;
  Vector2 cell{100, 100};
  bool fit = false;

  // World objects: local position, sprite size in world units, sorting.
  bool world = false;
  // Unset leaves the new object's local position as it was created.
  std::optional<platform::Vector3> position;
  Vector2 worldSize{1, 1};
  int layer = 0, order = 0;
  float characterSize = 0.1f;
  platform::TextAlignment lines = platform::TextAlignment::Center;
  bool backdrop = false;  // a world text's sprite behind it (sprite, worldSize, layer, order of "backdrop")
  bool backdropShown = true;
  int backdropLayer = 0, backdropOrder = 0;

  // Free numbers that the document hands to the screen's code. Building ignores them; they are
  // read back through Parts::Value.
  std::map<std::string, float, std::less<>> values;

  // Sized once while reading and not resized later, since the path index and every Parts keep
  // pointers to these nodes.
  std::vector<LayoutNode> children;
};

namespace {

// A document that passed its checks, with the parts its screen asked for. The part paths are
// copied into strings, so the caller's list need not outlive the registration.
struct Document {
  std::string file;
  LayoutNode root;
  std::vector<std::pair<std::string, Kind>> parts;
};

// The map is made on first use, so start-up code in any order can reach it. Its entries do not
// move when others are added, which keeps the node pointers of an existing Parts good. The
// transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, Document, std::less<>>& Registry() {
  static std::map<std::string, Document, std::less<>> documents;
  return documents;
}

// Names what the code asked for, with its article, to fit messages such as "the part X must be a
// slider (it is an image)". Article does the same for the kind written in the document.
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Element: return "an element";
    case Kind::Image: return "an image";
    case Kind::Label: return "a label";
    case Kind::Button: return "a button";
    case Kind::Slider: return "a slider";
    case Kind::Scroll: return "a scroll view";
    case Kind::Canvas: return "a canvas";
    case Kind::Row: return "a row";
    case Kind::Column: return "a column";
    case Kind::Grid: return "a grid";
    case Kind::SafeArea: return "a safe area";
    case Kind::Node: return "a node";
    case Kind::Sprite: return "a sprite";
    case Kind::WorldText: return "a world text";
  }
  return "an element";
}

// Decides whether an element of the written kind may be used as the wanted one. Three cases are
// wider than a plain match: Element accepts everything, Label takes both "label" and "outlined",
// and Sprite also takes "worldtext", whose backdrop is a sprite renderer on the same object. A new
// kind has to be added here, in KindName and in the list in ReadNode.
bool KindFits(Kind wanted, std::string_view kind) {
  switch (wanted) {
    case Kind::Element: return true;
    case Kind::Image: return kind == "image";
    case Kind::Label: return kind == "label" || kind == "outlined";
    case Kind::Button: return kind == "button";
    case Kind::Slider: return kind == "slider";
    case Kind::Scroll: return kind == "scroll";
    case Kind::Canvas: return kind == "canvas";
    case Kind::Row: return kind == "row";
    case Kind::Column: return kind == "column";
    case Kind::Grid: return kind == "grid";
    case Kind::SafeArea: return kind == "safearea";
    case Kind::Node: return kind == "node";
    case Kind::Sprite: return kind == "sprite" || kind == "worldtext";
    case Kind::WorldText: return kind == "worldtext";
  }
  return false;
}

// Goes by the first letter: "image" gives "an image", "slider" gives "a slider".
std::string Article(std::string_view kind) {
  const bool vowel = !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
  return std::string(vowel ? "an " : "a ") + std::string(kind);
}

constexpr data::FloatRange kCoordinate{-100000, 100000};
// Negative sizes are allowed because, on an element stretched over its parent, the size is what is
// added to the parent's.
constexpr data::FloatRange kExtent{-100000, 100000};

platform::TextAnchor ReadAlign(const data::Value& v) {
  static const std::pair<std::string_view, platform::TextAnchor> names[] = {
      {"upperleft", platform::TextAnchor::UpperLeft},   {"uppercenter", platform::TextAnchor::UpperCenter},
      {"upperright", platform::TextAnchor::UpperRight}, {"left", platform::TextAnchor::MiddleLeft},
      {"center", platform::TextAnchor::MiddleCenter},   {"right", platform::TextAnchor::MiddleRight},
      {"lowerleft", platform::TextAnchor::LowerLeft},   {"lowercenter", platform::TextAnchor::LowerCenter},
      {"lowerright", platform::TextAnchor::LowerRight}};
  const std::string s = v.Text();
  for (auto [name, anchor] : names)
    if (s == name) return anchor;
  // Fail has to leave the function, as no value is returned after it. The same holds at the end of
  // ReadLineAlign and ReadLayer.
  v.Fail("must be one of upperleft, uppercenter, upperright, left, center, right, lowerleft, lowercenter, "
         "lowerright (it is " + data::Quote(s) + ")");
}

platform::LayoutGroup::Align ReadLineAlign(const data::Value& v) {
  const std::string s = v.Text();
  if (s == "start") return platform::LayoutGroup::Align::Start;
  if (s == "center") return platform::LayoutGroup::Align::Center;
  if (s == "end") return platform::LayoutGroup::Align::End;
  v.Fail("must be \"start\", \"center\" or \"end\" (it is " + data::Quote(s) + ")");
}

// "stretch": 10 or [10, 8]: over the whole parent, so far in from each edge.
void ReadStretch(const data::Value& v, LayoutNode& n) {
  Vector2 inset{};
  // One number serves for both axes; a point gives the horizontal and the vertical inset apart.
  if (v.IsNumber()) {
    const float i = v.Float(kExtent);
    inset = {i, i};
  } else {
    inset = v.Point(kExtent);
  }
  n.placed = true;
  n.anchorMin = {0, 0};
  n.anchorMax = {1, 1};
  n.pivot = {0.5f, 0.5f};
  // With the anchors on opposite corners the size is relative to the parent's, so an inset of 10
  // gives -20 each way: in a 400 by 300 parent the element is 380 by 280. A negative inset makes
  // it reach beyond the parent.
  n.size = {-2 * inset.x, -2 * inset.y};
  n.offset = {0, 0};
}

int ReadLayer(const data::Value& v) {
  static const std::pair<std::string_view, int> names[] = {
      {"background", platform::SortingLayers::Background}, {"default", platform::SortingLayers::Default},
      {"units", platform::SortingLayers::Units},           {"effects", platform::SortingLayers::Effects},
      {"foreground", platform::SortingLayers::Foreground}};
  const std::string s = v.Text();
  for (auto [name, layer] : names)
    if (s == name) return layer;
  v.Fail("must be background, default, units, effects or foreground (it is " + data::Quote(s) + ")");
}

// Declared ahead because ReadWorld and ReadNode call each other for their children.
void ReadNode(const data::Value& v, LayoutNode& n, bool top);

// A battlefield object: placed by its local position in world units, drawn in
// its sorting layer and order.
void ReadWorld(const data::Value& v, LayoutNode& n) {
  for (std::string_view k : {"anchor", "offset", "stretch", "rect", "raycast", "fill", "preserveAspect", "literal",
                             "wrap", "shrink", "outline", "bestFit"})
    if (v.Has(k)) v.FailAt(k, "a battlefield object is placed by \"position\" and has no interface fields");
  if (auto p = v.Find("position")) {
    // Two or three numbers; a missing depth counts as 0, so [3, 4] is placed at (3, 4, 0).
    p->List(2, 3);
    n.position = platform::Vector3{p->Item(0).Float(kCoordinate), p->Item(1).Float(kCoordinate),
                                   p->Size() > 2 ? p->Item(2).Float(kCoordinate) : 0.0f};
  }
  n.active = v.Bool("active", true);
  if (n.kind == "sprite") {
    n.sprite = v.Get("sprite").Text();
    n.worldSize = v.Point("size", {1, 1}, {0, 10000});
    if (auto c = v.Find("colour")) n.colour = c->Colour();
    // The layer has no default here, while the order falls back to 0.
    n.layer = ReadLayer(v.Get("layer"));
    n.order = v.Int("order", {-32768, 32767}, 0);
  } else if (n.kind == "worldtext") {
    n.textKey = v.Text("text");
    n.font = v.Int("font", {1, 400}, 20);
    n.characterSize = v.Float("characterSize", {0.001, 100}, 0.1f);
    if (auto c = v.Find("textColour")) n.textColour = c->Colour();
    if (auto a = v.Find("align")) n.align = ReadAlign(*a);
    else n.align = platform::TextAnchor::MiddleCenter;
    // Separate from "align": that one sets the anchor of the whole text, this one how its lines
    // stand to each other.
    const std::string lines = v.Text("lines", "center");
    if (lines == "left") {
      n.lines = platform::TextAlignment::Left;
    } else if (lines == "right") {
      n.lines = platform::TextAlignment::Right;
    } else if (lines != "center") {
      v.FailAt("lines", "must be \"left\", \"center\" or \"right\" (it is " + data::Quote(lines) + ")");
    }
    n.lineSpacing = v.Float("lineSpacing", {0.1, 10}, 1);
    n.layer = ReadLayer(v.Get("layer"));
    n.order = v.Int("order", {-32768, 32767}, 0);
    if (auto b = v.Find("backdrop")) {
      b->Keys({"sprite", "size", "layer", "order", "shown"});
      n.backdrop = true;
      // The backdrop can borrow the picture and size fields because a world text has no picture of
      // its own. Layer and order do need fields of their own, since the text uses the common ones.
      n.sprite = b->Get("sprite").Text();
      n.worldSize = b->Point("size", {1, 1}, {0, 10000});
      n.backdropLayer = ReadLayer(b->Get("layer"));
      n.backdropOrder = b->Int("order", {-32768, 32767}, 0);
      n.backdropShown = b->Bool("shown", true);
    }
  } else {
    // A node draws nothing, so a field about drawing is refused with a message instead of being
    // dropped silently.
    for (std::string_view k : {"sprite", "size", "colour", "layer", "order", "text", "font"})
      if (v.Has(k)) v.FailAt(k, "a node is only a place: give it children");
  }
  if (auto kids = v.Find("children")) {
    kids->List(0, 500);
    // Sized before the loop, so the reference handed to ReadNode stays good while the child is
    // being filled.
    n.children.resize(kids->Size());
    for (size_t i = 0; i < kids->Size(); ++i) {
      ReadNode(kids->Item(i), n.children[i], false);
      // Can be asked only after the child is read, since ReadNode sets this flag from the child's
      // kind.
      if (!n.children[i].world) kids->Item(i).Fail("a battlefield object holds only nodes, sprites and world texts");
    }
  }
}

// Fills one node from its JSON object and then its children, depth first. Battlefield kinds branch
// off to ReadWorld early; the others go on through place, picture, text and the fields of their
// kind. It looks only at the document itself: whether pictures, texts and named parts exist is
// left to CheckNode, which needs the whole tree.
void ReadNode(const data::Value& v, LayoutNode& n, bool top) {
  // The full list of allowed fields. A new field has to be added here first, and also to the table
  // of kinds below when only some kinds read it.
  v.Keys({"name", "kind", "anchor", "offset", "size", "stretch", "rect", "active", "sprite", "colour", "raycast",
          "fill", "preserveAspect", "text", "literal", "font", "textColour", "align", "wrap", "lineSpacing",
          "shrink", "outline", "bestFit", "interactable", "tint", "fillPart", "value", "vertical", "horizontal",
          "movement", "content", "sorting", "reference", "match", "expand", "padding", "spacing", "alignment",
          "crossAlignment", "columns", "cell", "fit", "position", "layer", "order", "characterSize", "lines",
          "backdrop", "values", "children"});
  n.where = v.path();
  if (auto vals = v.Find("values"))
    for (const std::string& name : vals->Names()) n.values[name] = vals->Get(name).Float(kCoordinate);
  // The top's name is optional because it is in no path, and building uses an object the caller
  // supplies or names.
  if (top) {
    n.name = v.Text("name");
  } else {
    n.name = v.Get("name").Text();
    // A slash inside a name would make its path look like that of a nested element: "a/b" could be
    // one child or two levels.
    if (n.name.empty() || n.name.find('/') != std::string::npos) v.FailAt("name", "must be a name without \"/\"");
  }
  n.kind = v.Get("kind").Text();
  static const std::string_view kinds[] = {"element", "image",  "label",  "outlined", "button", "slider",
                                           "scroll",  "canvas", "row",    "column",   "grid",   "safearea",
                                           "node",    "sprite", "worldtext"};
  bool known = false;
  for (std::string_view k : kinds) known = known || n.kind == k;
  if (!known)
    v.FailAt("kind", "must be element, image, label, outlined, button, slider, scroll, canvas, row, column, grid, "
                     "safearea, node, sprite or worldtext (it is " + data::Quote(n.kind) + ")");
  n.world = n.kind == "node" || n.kind == "sprite" || n.kind == "worldtext";
  // ReadWorld reads "active" and "children" itself, so nothing further down runs for a battlefield
  // object. The values and the name are already read by now and work for both sorts.
  if (n.world) {
    ReadWorld(v, n);
    return;
  }
  for (std::string_view k : {"position", "layer", "order", "characterSize", "lines", "backdrop"})
    if (v.Has(k)) v.FailAt(k, "only a node, a sprite or a world text of the battlefield has this");
  // Fields only some kinds read: on any other kind nothing would read them, so
  // a misplaced one is refused rather than quietly doing nothing.
  struct KindField {
    std::string_view key;
    // Room for three kinds. Slots left out are empty and match nothing, since the kind has already
    // been checked against the known names.
    std::array<std::string_view, 3> kinds;
    const char* says;
  };
  static constexpr std::string_view kGroups[] = {"row", "column", "grid"};
  static constexpr KindField kKindFields[] = {
      {"tint", {"button", "slider"}, "only a button or a slider has this"},
      {"interactable", {"slider"}, "only a slider has this"},
      {"fillPart", {"slider"}, "only a slider has this"},
      {"value", {"slider"}, "only a slider has this"},
      {"vertical", {"scroll"}, "only a scroll view has this"},
      {"horizontal", {"scroll"}, "only a scroll view has this"},
      {"movement", {"scroll"}, "only a scroll view has this"},
      {"content", {"scroll"}, "only a scroll view has this"},
      {"sorting", {"canvas"}, "only a canvas has this"},
      {"reference", {"canvas"}, "only a canvas has this"},
      {"match", {"canvas"}, "only a canvas has this"},
      {"expand", {"canvas"}, "only a canvas has this"},
      {"padding", {kGroups[0], kGroups[1], kGroups[2]}, "only a row, a column or a grid has this"},
      {"spacing", {kGroups[0], kGroups[1], kGroups[2]}, "only a row, a column or a grid has this"},
      {"alignment", {kGroups[0], kGroups[1], kGroups[2]}, "only a row, a column or a grid has this"},
      {"crossAlignment", {kGroups[0], kGroups[1], kGroups[2]}, "only a row, a column or a grid has this"},
      {"fit", {kGroups[0], kGroups[1], kGroups[2]}, "only a row, a column or a grid has this"},
      {"columns", {"grid"}, "only a grid has this"},
      {"cell", {"grid"}, "only a grid has this"},
      {"shrink", {"outlined"}, "only an outlined label has this"},
      {"outline", {"outlined"}, "only an outlined label has this"},
      {"bestFit", {"label", "outlined"}, "only a label has this"},
  };
  for (const KindField& f : kKindFields)
    if (v.Has(f.key) && std::find(f.kinds.begin(), f.kinds.end(), n.kind) == f.kinds.end()) v.FailAt(f.key, f.says);

  // Place.
  const int ways = v.Has("stretch") + v.Has("rect") + (v.Has("anchor") || v.Has("offset") || v.Has("size"));
  if (ways > 1) v.Fail("give one of \"stretch\", \"rect\" or \"anchor\"/\"offset\"/\"size\"");
  if (auto s = v.Find("stretch")) ReadStretch(*s, n);
  if (auto r = v.Find("rect")) {
    r->Keys({"anchorMin", "anchorMax", "pivot", "size", "offset"});
    n.placed = true;
    n.anchorMin = r->Get("anchorMin").Point(data::kFraction);
    n.anchorMax = r->Get("anchorMax").Point(data::kFraction);
    n.pivot = r->Point("pivot", {0.5f, 0.5f}, data::kFraction);
    // The default is 0 here, not the 100 by 100 of the short form: between spread anchors, 0 means
    // exactly the area they span.
    n.size = r->Point("size", {0, 0}, kExtent);
    n.offset = r->Point("offset", {0, 0}, kCoordinate);
  }
  if (v.Has("anchor") || v.Has("offset") || v.Has("size")) {
    n.placed = true;
    // One point serves as both anchors and as the pivot, so the element's own corner or middle is
    // held to the same spot of the parent. With [0, 0] and no offset the two (0, 0) corners meet.
    n.anchorMin = n.anchorMax = n.pivot = v.Point("anchor", {0.5f, 0.5f}, data::kFraction);
    n.offset = v.Point("offset", {0, 0}, kCoordinate);
    n.size = v.Point("size", {100, 100}, kExtent);
  }
  n.active = v.Bool("active", true);

  const bool labelled = n.kind == "label" || n.kind == "outlined";
  // Has to come before the picture test below, which would take the colour as a request for a box
  // behind the text.
  if (labelled && v.Has("colour")) v.FailAt("colour", "a label's colour is \"textColour\"");
  // Pictures: an image, a button, a slider or a scroll view shows one; any
  // other element given a colour is a plain box of it.
  const bool pictured =
      n.kind == "image" || n.kind == "button" || n.kind == "slider" || n.kind == "scroll" || v.Has("colour");
  // Without a picture or a colour no Image component is made, so these fields would have nothing
  // to act on.
  if (!pictured)
    for (std::string_view k : {"sprite", "raycast", "fill", "preserveAspect"})
      if (v.Has(k)) v.FailAt(k, "only an element with a picture or a colour has this");
  if (pictured) {
    n.hasImage = true;
    n.sprite = v.Text("sprite");
    if (auto c = v.Find("colour")) n.colour = c->Colour();
    // Decorations let taps through; buttons, scroll views and plain boxes
    // (the dim behind a dialog) take them.
    const bool box = n.kind != "image" && n.kind != "slider";
    n.raycast = v.Bool("raycast", box);
    if (auto f = v.Find("fill")) {
      f->Keys({"method", "origin", "clockwise"});
      const std::string method = f->Get("method").Text();
      if (method == "horizontal") {
        n.fillMethod = platform::FillMethod::Horizontal;
      } else if (method == "vertical") {
        n.fillMethod = platform::FillMethod::Vertical;
      } else if (method == "radial") {
        n.fillMethod = platform::FillMethod::Radial360;
      } else {
        f->FailAt("method", "must be \"horizontal\", \"vertical\" or \"radial\" (it is " + data::Quote(method) + ")");
      }
      n.filled = true;
      n.fillOrigin = f->Int("origin", {0, 3}, 0);
      n.fillClockwise = f->Bool("clockwise", true);
    }
    n.preserveAspect = v.Bool("preserveAspect", false);
  }

  if (labelled) {
    // Comparing the two answers refuses both mistakes at once: neither field given (false and
    // false) and both given (true and true).
    if (v.Has("text") == v.Has("literal")) v.Fail("a label needs \"text\" (a key of data/texts.json) or \"literal\"");
    n.textKey = v.Text("text");
    n.literal = v.Text("literal");
    n.font = v.Int("font", {1, 400}, 24);
    if (auto c = v.Find("textColour")) n.textColour = c->Colour();
    if (auto a = v.Find("align")) n.align = ReadAlign(*a);
    n.wrap = v.Bool("wrap", n.kind == "label");
    n.lineSpacing = v.Float("lineSpacing", {0.1, 10}, 1);
    if (n.kind == "outlined") {
      n.shrink = v.Bool("shrink", true);
      n.outline = v.Float("outline", {0, 20}, 2);
    }
    if (auto b = v.Find("bestFit")) {
      // Two sizes, smallest first, with fractions cut off: [12.8, 24] becomes 12 and 24. As
      // neither may be under 1, a largest size of 0 can stand for "off".
      const Vector2 range = b->Point({1, 400});
      n.bestFitMin = static_cast<int>(range.x);
      n.bestFitMax = static_cast<int>(range.y);
    }
  } else {
    for (std::string_view k : {"text", "literal", "font", "textColour", "align", "wrap", "lineSpacing"})
      if (v.Has(k)) v.FailAt(k, "only a label has text");
  }
  // A button that keeps its colour when pressed (a clear tap area).
  if (n.kind == "button") n.tint = v.Bool("tint", true);
  if (n.kind == "slider") {
    n.interactable = v.Bool("interactable", true);
    n.tint = v.Bool("tint", true);
    // A path from the slider down, not from the top of the document; a scroll view's "content"
    // works the same way. CheckNode makes sure the element is there.
    n.fillPart = v.Text("fillPart");
    if (auto val = v.Find("value")) n.value = val->Float(data::kFraction);
  }
  if (n.kind == "scroll") {
    n.vertical = v.Bool("vertical", true);
    n.horizontal = v.Bool("horizontal", false);
    const std::string m = v.Text("movement", "elastic");
    if (m == "clamped") {
      n.movement = platform::ScrollRect::MovementType::Clamped;
    } else if (m == "unrestricted") {
      n.movement = platform::ScrollRect::MovementType::Unrestricted;
    } else if (m != "elastic") {
      v.FailAt("movement", "must be \"elastic\", \"clamped\" or \"unrestricted\" (it is " + data::Quote(m) + ")");
    }
    n.contentPart = v.Text("content");
  }
  if (n.kind == "canvas") {
    n.sorting = v.Int("sorting", {-1000, 1000}, 0);
    n.reference = v.Point("reference", {1280, 720}, {1, 10000});
    if (auto mt = v.Find("match")) n.match = mt->Float(data::kFraction);
    // "expand": at least the reference's units both ways on every screen shape.
    n.expand = v.Bool("expand", false);
    // Refused together because the two are rival ways of choosing the scale, and BuildNode would
    // otherwise set both on the scaler.
    if (n.expand && n.match) v.FailAt("match", "an expanding canvas matches no side");
  }
  if (n.kind == "row" || n.kind == "column" || n.kind == "grid") {
    if (auto p = v.Find("padding")) {
      if (p->IsNumber()) {
        const float all = p->Float({0, 10000});
        n.padding = {all, all, all, all};
      } else {
        p->Keys({"left", "right", "top", "bottom"});
        // Filled in by position: left, right, top, bottom. Sides not named get 0.
        n.padding = {p->Float("left", {0, 10000}, 0), p->Float("right", {0, 10000}, 0),
                     p->Float("top", {0, 10000}, 0), p->Float("bottom", {0, 10000}, 0)};
      }
    }
    if (auto s = v.Find("spacing")) {
      const float one = s->IsNumber() ? s->Float({-10000, 10000}) : 0;
      // One number counts both ways, so 8 becomes (8, 8). Negative spacing is allowed and draws
      // the children closer than edge to edge.
      n.spacing = s->IsNumber() ? Vector2{one, one} : s->Point({-10000, 10000});
    }
    if (auto a = v.Find("alignment")) n.alignment = ReadLineAlign(*a);
    if (auto a = v.Find("crossAlignment")) n.crossAlignment = ReadLineAlign(*a);
    n.fit = v.Bool("fit", false);
    if (n.kind == "grid") {
      n.columns = v.Int("columns", {1, 100}, 1);
      n.cell = v.Point("cell", {100, 100}, {0, 10000});
    }
  }
  if (auto kids = v.Find("children")) {
    kids->List(0, 500);
    n.children.resize(kids->Size());
    for (size_t i = 0; i < kids->Size(); ++i) ReadNode(kids->Item(i), n.children[i], false);
  }
}

// Every element by its path below the top, in document order.
void Index(const LayoutNode& n, const std::string& path, std::vector<std::pair<std::string, const LayoutNode*>>& out) {
  // A parent comes before its children, and the top itself is left out, so it cannot be asked for
  // as a part. Elements with the same path are all listed, which is how ReadDocument notices a
  // part that is not unique. The pointers hold only while the tree stays where it is.
  for (const LayoutNode& child : n.children) {
    const std::string p = path.empty() ? child.name : path + "/" + child.name;
    out.emplace_back(p, &child);
    Index(child, p, out);
  }
}

// Pictures, text keys and the parts a slider or scroll view points at.
void CheckNode(const data::Value& root, const LayoutNode& n,
               const std::vector<std::pair<std::string, const LayoutNode*>>& all, const std::string& path) {
  // The message is raised on the top value but carries the node's own path: a node at X gives
  // "X.sprite: ...", the top just "sprite: ...".
  auto fail = [&](std::string_view key, const std::string& rule) {
    // The node's own place, found again from the top so the message names it.
    root.Fail(fmt::format("{}{}{}: {}", n.where, n.where.empty() ? "" : ".", key, rule));
  };
  // An empty name passes, as a plain coloured box has no picture. Checking here means a wrong name
  // stops the registration instead of turning up when the screen is opened.
  if (!n.sprite.empty() && !platform::SpriteLibrary::Get().Exists(n.sprite))
    fail("sprite", "no picture " + data::Quote(n.sprite) + " under the assets");
  if (!n.textKey.empty() && !Texts::Has(n.textKey))
    fail("text", "no text " + data::Quote(n.textKey) + " in " + std::string(Texts::kFile));
  // Looks a part up from this node downwards. For a slider at "Panel/Volume", the fill part
  // "Area/Fill" is searched as "Panel/Volume/Area/Fill".
  auto below = [&](const std::string& part) -> const LayoutNode* {
    const std::string full = path.empty() ? part : path + "/" + part;
    for (const auto& [p, node] : all)
      if (p == full) return node;
    return nullptr;
  };
  if (!n.fillPart.empty() && !below(n.fillPart)) fail("fillPart", "no element " + data::Quote(n.fillPart) + " inside");
  if (!n.contentPart.empty() && !below(n.contentPart))
    fail("content", "no element " + data::Quote(n.contentPart) + " inside");
  for (const LayoutNode& child : n.children)
    CheckNode(root, child, all, path.empty() ? child.name : path + "/" + child.name);
}

// Reads and checks a whole document before anything is handed over: first the tree, then its
// index, then pictures, keys and inner parts, last the parts the screen's code asks for. On
// failure the error is set and the caller's document is left as it was.
bool ReadDocument(std::string_view text, std::string_view file, std::span<const Part> parts, Document& out,
                  std::string& error) {
  Document doc;
  doc.file = std::string(file);
  const bool ok = data::Read(text, file, [&](const data::Value& root) {
    ReadNode(root, doc.root, true);
    std::vector<std::pair<std::string, const LayoutNode*>> all;
    Index(doc.root, "", all);
    CheckNode(root, doc.root, all, "");
    for (const Part& part : parts) {
      const LayoutNode* found = nullptr;
      // Two elements may share a path as long as no part names it, so the matches are counted for
      // asked parts only.
      int count = 0;
      for (const auto& [p, node] : all)
        if (p == part.path) {
          found = found ? found : node;
          ++count;
        }
      if (!found) root.Fail("no element " + data::Quote(part.path) + " (a part the screen's builder uses)");
      if (count > 1) root.Fail(fmt::format("{} elements are called {}; a part needs one", count, data::Quote(part.path)));
      if (!KindFits(part.kind, found->kind))
        root.Fail(fmt::format("{}.kind: the part {} must be {} (it is {})", found->where, data::Quote(part.path),
                              KindName(part.kind), Article(found->kind)));
      // Numbers the code will read are demanded now, so that a missing one is reported with the
      // document and does not abort the program later in Parts::Value.
      for (std::string_view name : part.values)
        if (!found->values.contains(name))
          root.Fail(fmt::format("{}{}values: the part {} needs the number {}", found->where,
                                found->where.empty() ? "" : ".", data::Quote(part.path), data::Quote(name)));
      doc.parts.emplace_back(std::string(part.path), part.kind);
    }
  }, error);
  // Moved only after success. By now the index of node pointers is gone, which matters because the
  // top node changes its address here.
  if (ok) out = std::move(doc);
  return ok;
}

// ---- building ----------------------------------------------------------------

platform::Text* AddText(GameObject* go, const LayoutNode& n) {
  auto* label = go->AddComponent<platform::Text>();
  // The key is turned into text when the object is built, and the label keeps the finished string.
  label->text = n.textKey.empty() ? n.literal : Texts::Get(n.textKey);
  label->fontSize = n.font;
  label->color = n.textColour;
  label->alignment = n.align;
  if (n.lineSpacing != 1) label->lineSpacing = n.lineSpacing;
  return label;
}

void BuildWorld(GameObject* go, const LayoutNode& n) {
  if (n.position) go->transform()->SetLocalPosition(*n.position);
  // Serves both a sprite and the backdrop of a world text; either way the renderer sits on the
  // object itself, not on a child.
  auto sprite = [go](const std::string& path, Vector2 size, int layer, int order, Color colour) {
    auto* s = go->AddComponent<platform::SpriteRenderer>();
    s->sprite = path;
    s->size = size;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    s->color = colour;
    return s;
  };
  if (n.kind == "sprite") sprite(n.sprite, n.worldSize, n.layer, n.order, n.colour);
  if (n.kind == "worldtext") {
    auto* t = go->AddComponent<platform::TextMesh>();
    // Without a key the text is left as the component starts out, for code to fill in.
    if (!n.textKey.empty()) t->text = Texts::Get(n.textKey);
    t->fontSize = n.font;
    t->characterSize = n.characterSize;
    t->color = n.textColour;
    t->anchor = n.align;
    t->alignment = n.lines;
    t->lineSpacing = n.lineSpacing;
    t->sortingLayer = n.layer;
    t->sortingOrder = n.order;
    if (n.backdrop) {
      // Drawn in plain white because a backdrop has no colour field.
      platform::SpriteRenderer* b = sprite(n.sprite, n.worldSize, n.backdropLayer, n.backdropOrder, Color::White());
      // Turns off just this renderer, so the text on the same object still shows.
      if (!n.backdropShown) b->SetEnabled(false);
    }
  }
}

// Adds to an existing object what its node calls for, enters it under its path, and then creates
// and builds the children. Whatever depends on the children waits until they exist: the slider's
// fill, the scroll view's content, the arranging of a group. Switching the object off comes last.
void BuildNode(GameObject* go, const LayoutNode& n, const std::string& path, Parts& parts,
               std::map<std::string, Parts::Entry, std::less<>>& all) {
  if (n.world) {
    BuildWorld(go, n);
    all[path] = {go, &n};
    for (const LayoutNode& child : n.children) {
      GameObject* c = GameObject::Create(child.name, go->transform());
      BuildNode(c, child, path.empty() ? child.name : path + "/" + child.name, parts, all);
    }
    if (!n.active) go->SetActive(false);
    return;
  }
  // An unplaced element below the top still goes through RectTransform::Of, with no values set. An
  // unplaced top is left alone, so the caller's object keeps the place it has.
  if (n.placed) RectTransform::Of(go)->Set(n.anchorMin, n.anchorMax, n.pivot, n.size, n.offset);
  else if (!path.empty()) RectTransform::Of(go);
  if (n.kind == "canvas") {
    go->AddComponent<platform::Canvas>()->sortingOrder = n.sorting;
    auto* scaler = go->AddComponent<platform::CanvasScaler>();
    scaler->referenceResolution = n.reference;
    if (n.match) scaler->matchWidthOrHeight = *n.match;
    if (n.expand) scaler->screenMatchMode = platform::CanvasScaler::ScreenMatchMode::Expand;
  }
  if (n.kind == "safearea") go->AddComponent<platform::SafeAreaFrame>();
  platform::Image* image = nullptr;
  if (n.hasImage) {
    image = go->AddComponent<platform::Image>();
    image->sprite = n.sprite;
    image->color = n.colour;
    image->raycastTarget = n.raycast;
    if (n.filled) {
      image->type = platform::Image::Type::Filled;
      image->fillMethod = n.fillMethod;
      image->fillOrigin = n.fillOrigin;
      if (!n.fillClockwise) image->fillClockwise = false;
    }
    if (n.preserveAspect) image->preserveAspect = true;
  }
  if (n.kind == "button") {
    auto* button = go->AddComponent<platform::Button>();
    if (!n.tint) button->transition = platform::Selectable::Transition::None;
  }
  // Remembered until the children are built, because the fill part is one of the elements inside.
  platform::Slider* slider = nullptr;
  if (n.kind == "slider") {
    slider = go->AddComponent<platform::Slider>();
    if (!n.interactable) slider->SetInteractable(false);
    if (!n.tint) slider->transition = platform::Selectable::Transition::None;
  }
  platform::ScrollRect* scroll = nullptr;
  if (n.kind == "scroll") {
    scroll = go->AddComponent<platform::ScrollRect>();
    scroll->vertical = n.vertical;
    scroll->horizontal = n.horizontal;
    scroll->movementType = n.movement;
  }
  if (n.kind == "label") {
    platform::Text* label = AddText(go, n);
    label->wrap = n.wrap;
    // The reader allows no size under 1, so a largest size of 0 can only mean that no range was
    // given.
    if (n.bestFitMax > 0) {
      label->resizeTextForBestFit = true;
      label->resizeTextMinSize = n.bestFitMin;
      label->resizeTextMaxSize = n.bestFitMax;
    }
  }
  if (n.kind == "outlined") {
    // The label's own element holds a "Text" child of the same size, as every
    // outlined label of the game does (walk tests read ".../Name/Text").
    GameObject* textGo = GameObject::Create("Text", go->transform());
    // Centred and given the label's own size, so text and element cover the same area.
    RectTransform::Of(textGo)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, n.size, {0, 0});
    platform::Text* label = AddText(textGo, n);
    label->wrap = false;
    if (n.shrink) {
      label->resizeTextForBestFit = true;
      // Whole-number division: font 30 may shrink to 15, font 25 to 12.
      label->resizeTextMinSize = n.font / 2;
      label->resizeTextMaxSize = n.font;
    }
    LabelOutline::Add(go, label, n.outline);
  }
  if (n.kind == "row" || n.kind == "column" || n.kind == "grid") {
    auto* group = go->AddComponent<platform::LayoutGroup>();
    group->axis = n.kind == "row"      ? platform::LayoutGroup::Axis::Row
                  : n.kind == "column" ? platform::LayoutGroup::Axis::Column
                                       : platform::LayoutGroup::Axis::Grid;
    group->padding = n.padding;
    group->spacing = n.spacing;
    group->alignment = n.alignment;
    group->crossAlignment = n.crossAlignment;
    group->columns = n.columns;
    group->cellSize = n.cell;
    group->fitToContent = n.fit;
  }
  // With a repeated path the later element replaces the earlier one. That cannot mix up a
  // registered part, since ReadDocument refuses a part whose path occurs twice.
  all[path] = {go, &n};
  for (const LayoutNode& child : n.children) {
    GameObject* c = GameObject::Create(child.name, go->transform());
    BuildNode(c, child, path.empty() ? child.name : path + "/" + child.name, parts, all);
  }
  // The lookup finds its entry because CheckNode has already matched these names against the same
  // tree, and the children were entered just above.
  auto inside = [&](const std::string& part) {
    return all.at(path.empty() ? part : path + "/" + part).object;
  };
  if (slider && !n.fillPart.empty()) slider->fillRect = RectTransform::Of(inside(n.fillPart));
  // Set after the fill part is in place, and without notifying, so building a screen does not
  // count as a change of the value.
  if (slider && n.value) slider->SetValueWithoutNotify(*n.value);
  if (scroll && !n.contentPart.empty()) scroll->content = RectTransform::Of(inside(n.contentPart));
  // Groups further in were arranged by their own call, so sizes are settled from the inside out.
  // Children that start inactive are already switched off at this point.
  if (auto* group = go->GetComponent<platform::LayoutGroup>()) group->Arrange();
  if (!n.active) go->SetActive(false);
}

// For mistakes in the calling code, such as a wrong path or kind, as opposed to a bad document,
// which is reported through an error string. It does not return, so callers may go on to use the
// result they looked up.
[[noreturn]] void Misuse(const std::string& what) {
  platform::Log::Error(what);
  std::abort();
}

}  // namespace

// ---- Parts ------------------------------------------------------------------

const Parts::Entry& Parts::Find(std::string_view path, Kind wanted) const {
  // Holds only the parts named at registration. An element that is in the document but was not
  // listed there is not found, and the program stops.
  auto it = parts_.find(path);
  if (it == parts_.end())
    Misuse(fmt::format("{}: \"{}\" is not one of the parts its builder registered", file_, path));
  // Checked again although registration did so, because a part may be asked for here as another
  // kind than the one it was listed with.
  if (!KindFits(wanted, it->second.node->kind))
    Misuse(fmt::format("{}: the part \"{}\" is {}, not {}", file_, path, Article(it->second.node->kind),
                       KindName(wanted)));
  return it->second;
}

GameObject* Parts::Object(std::string_view path) const { return Find(path, Kind::Element).object; }

// Only for elements of kind "image". Buttons, sliders, scroll views and coloured boxes carry an
// Image too, but asking for it here aborts; reach it through Object.
platform::Image* Parts::Image(std::string_view path) const {
  return Find(path, Kind::Image).object->GetComponent<platform::Image>();
}

platform::Text* Parts::Label(std::string_view path) const {
  const Entry& e = Find(path, Kind::Label);
  // The text of an outlined label sits on its "Text" child. BuildNode creates that before the
  // children from the document, so it is child 0 even when there are others.
  return e.node->kind == "outlined" ? e.object->transform()->GetChild(0)->gameObject()->GetComponent<platform::Text>()
                                    : e.object->GetComponent<platform::Text>();
}

platform::Button* Parts::Button(std::string_view path) const {
  return Find(path, Kind::Button).object->GetComponent<platform::Button>();
}

platform::Slider* Parts::Slider(std::string_view path) const {
  return Find(path, Kind::Slider).object->GetComponent<platform::Slider>();
}

platform::ScrollRect* Parts::Scroll(std::string_view path) const {
  return Find(path, Kind::Scroll).object->GetComponent<platform::ScrollRect>();
}

float Parts::Value(std::string_view path, std::string_view name) const {
  const Entry& e = Find(path, Kind::Element);
  // Read from the registered node, not from a copy, so the document must still be registered when
  // this is called.
  auto it = e.node->values.find(name);
  if (it == e.node->values.end())
    Misuse(fmt::format("{}: the part \"{}\" has no number \"{}\"", file_, path, name));
  return it->second;
}

// For a world text this is the renderer of its backdrop, which is there only if the document gives
// one.
platform::SpriteRenderer* Parts::Sprite(std::string_view path) const {
  return Find(path, Kind::Sprite).object->GetComponent<platform::SpriteRenderer>();
}

platform::TextMesh* Parts::WorldText(std::string_view path) const {
  return Find(path, Kind::WorldText).object->GetComponent<platform::TextMesh>();
}

// ---- Layout -----------------------------------------------------------------

bool Layout::RegisterText(std::string_view text, std::string_view file, std::initializer_list<Part> parts,
                          std::string& error) {
  // Like Register, but with the text already in hand: the file name is then just the key to build
  // by and the name used in messages.
  Document doc;
  if (!ReadDocument(text, file, parts, doc, error)) return false;
  // A second document under the same name takes the place of the first, so a Parts built from the
  // first must not be used afterwards. A document that fails its checks never gets here, and the
  // earlier one stays.
  Registry().insert_or_assign(std::string(file), std::move(doc));
  return true;
}

bool Layout::Register(std::string_view file, std::initializer_list<Part> parts, std::string& error) {
  // The span looks into the caller's list, which lasts for the duration of the call; that is
  // enough, as the parts are copied into the document.
  return Register(file, std::span<const Part>(parts.begin(), parts.size()), error);
}

bool Layout::Register(std::string_view file, std::span<const Part> parts, std::string& error) {
  std::optional<std::string> text = platform::Assets::ReadText(file);
  if (!text) {
    // Names the folder searched as well, since the file is given relative to the asset root.
    error = fmt::format("{}: the file cannot be read (under {})", file, platform::Assets::Root().string());
    return false;
  }
  Document doc;
  if (!ReadDocument(*text, file, parts, doc, error)) return false;
  Registry().insert_or_assign(std::string(file), std::move(doc));
  return true;
}

bool Layout::Has(std::string_view file) { return Registry().contains(file); }

Parts Layout::Build(std::string_view file, GameObject& root) {
  auto it = Registry().find(file);
  // Aborts, as a missing document here means the order of calls is wrong: registration reports bad
  // files itself.
  if (it == Registry().end()) Misuse(fmt::format("{}: built before its document was registered", file));
  const Document& doc = it->second;
  Parts parts;
  parts.file_ = doc.file;
  parts.root_ = &root;
  // Holds every element of this build, needed for linking sliders and scroll views. Only the
  // registered parts are passed on to the caller.
  std::map<std::string, Parts::Entry, std::less<>> all;
  BuildNode(&root, doc.root, "", parts, all);
  // Each of these paths was found in the same tree at registration, and BuildNode joins names the
  // same way, so the entry exists.
  for (const auto& [path, kind] : doc.parts) parts.parts_[path] = all.at(path);
  return parts;
}

Parts Layout::Create(std::string_view file, std::string name, platform::Transform* parent) {
  // The object is called what the caller says; a name on the document's top element is not used
  // for it.
  GameObject* go = GameObject::Create(std::move(name), parent);
  return Build(file, *go);
}

std::vector<std::string> Layout::Files() {
  std::vector<std::string> files;
  // The map is sorted, so the names come out in alphabetical order, not in the order of
  // registration.
  for (const auto& [file, doc] : Registry()) files.push_back(file);
  return files;
}

std::vector<std::string> Layout::TextKeys() {
  std::vector<std::string> keys;
  // Walks the trees with a list of its own instead of recursion. The pointers are into the
  // registry, which does not change during the walk.
  std::vector<const LayoutNode*> stack;
  for (const auto& [file, doc] : Registry()) stack.push_back(&doc.root);
  while (!stack.empty()) {
    const LayoutNode* n = stack.back();
    stack.pop_back();
    // Literal texts are passed over. A key used by several labels is listed once for each, and the
    // order is not that of the document, so a caller wanting a set has to sort and thin out the
    // result.
    if (!n->textKey.empty()) keys.push_back(n->textKey);
    for (const LayoutNode& c : n->children) stack.push_back(&c);
  }
  return keys;
}

namespace {
// Documents go with the templates and scenes built from them: both are
// registered with each engine's content.
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Engine, "layout documents", [] { Registry().clear(); });
}  // namespace

}  // namespace game::ui
