/*
 * Turns JSON text into a checked document and lets a caller's function read it through Value, with
 * one message for whatever goes wrong first. Read drives it in two phases: Builder takes the
 * parser's events and builds the tree, holding its first refusal as data and stopping the parser
 * by returning false; then the read function runs on the finished tree, where a refusal is thrown
 * and caught again in Read. Values point into that tree and into a chain of Place records leading
 * back to the top, so both must outlive the read function. Paths are put together from that chain
 * only when a message or path() asks for one.
 */
#include "platform/data/DataReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"

namespace platform::data {

using Json = nlohmann::json;

namespace {

// What ends a read: the place and the rule. Thrown only between Read and the
// Value calls it runs.
struct Refusal {
  std::string path;
  std::string rule;
};

// Being noreturn lets the checks in Value end a branch with a refusal and need no return value
// after it.
[[noreturn]] void Refuse(std::string path, std::string rule) { throw Refusal{std::move(path), std::move(rule)}; }

// The first `limit` characters of `text` (whole UTF-8 sequences), "…" after a cut.
std::string Clip(std::string_view text, size_t limit = kClipChars) {
  size_t chars = 0;
  // Only bytes that start a character are counted, so the cut falls between characters. With a
  // limit of 40, a text of exactly 40 characters comes back whole; in a longer one the start of
  // the 41st finds chars == 40 and the text is cut just before it.
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (chars++ == limit) return std::string(text.substr(0, i)) + "…";
  }
  return std::string(text);
}

// An empty key is not plain, so it shows as [""] in a path instead of vanishing behind a dot.
bool IsPlainKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A path one step longer: `.key` (no dot at the top), `["odd key"]`, `[3]`.
void AppendMember(std::string& path, std::string_view key) {
  if (!IsPlainKey(key)) {
    path += '[';
    path += Quote(key);
    path += ']';
    return;
  }
  if (!path.empty()) path += '.';
  path += key;
}

void AppendIndex(std::string& path, size_t index) {
  // A 64-bit index has at most 20 digits, so 24 bytes are enough. to_chars writes no terminating
  // zero, which is why the append goes by the end pointer.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  path += '[';
  path.append(digits, end);
  path += ']';
}

// Takes the path by value, so the extended copy leaves the caller's own string as it was.
std::string Member(std::string path, std::string_view key) {
  AppendMember(path, key);
  return path;
}

template <class T>
std::string Number(T v) {
  // Formats in the type it is given: a float 0.1 prints as 0.1, where the same value widened to
  // double would print its rounding error too.
  return fmt::format("{}", v);
}

// The value as a message shows it after "it is".
std::string Describe(const Json& v) {
  // The parser stores whole numbers without a minus sign as unsigned and those with one as signed,
  // so each is fetched as its own type to print exactly.
  switch (v.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return fmt::format("a list of {} item{}", v.size(), v.size() == 1 ? "" : "s");
    case Json::value_t::string: return Quote(v.get_ref<const std::string&>());
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer: return std::to_string(v.get<int64_t>());
    case Json::value_t::number_unsigned: return std::to_string(v.get<uint64_t>());
    case Json::value_t::number_float: return Number(v.get<double>());
    default: return "null";
  }
}

// The rule a range states, e.g. "must be from 0 to 1" or "must not be negative".
template <class T>
std::string RangeRule(T min, T max, bool aboveMin, bool minOpen, bool maxOpen) {
  // An open end is one with no limit to mention. For example, a least value of 0 with an open top
  // gives "must not be negative", and with aboveMin "must be greater than 0".
  if (!minOpen && !maxOpen)
    return aboveMin ? fmt::format("must be greater than {} and at most {}", Number(min), Number(max))
                    : fmt::format("must be from {} to {}", Number(min), Number(max));
  if (!minOpen) {
    if (min == 0) return aboveMin ? "must be greater than 0" : "must not be negative";
    return (aboveMin ? "must be greater than " : "must be at least ") + Number(min);
  }
  if (!maxOpen) return "must be at most " + Number(max);
  return "is out of range";
}

// Builds the document while parsing, refusing what no file may hold. The
// place of the value being parsed is kept as a stack of open lists and objects.
class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  Json root;
  // Set by the first Stop and then left alone, so the message names the earliest problem in the
  // text.
  std::optional<Refusal> refusal;

  // Each event handler returns false to make the parser stop, which happens as soon as a refusal
  // is recorded.
  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool v) { return Add(Json(v)); }
  bool number_integer(number_integer_t v) { return Add(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Add(Json(v)); }
  bool number_float(number_float_t v, const string_t& text) {
    if (!std::isfinite(v)) return Stop(Here(), fmt::format("must be a finite number (it is {})", Clip(text)));
    return Add(Json(v));
  }
  bool string(string_t& v) {
    if (v.size() > kMaxTextBytes)
      return Stop(Here(), fmt::format("is a text of {} bytes, more than the {} allowed ({})", v.size(), kMaxTextBytes,
                                      Quote(v)));
    return Add(Json(std::move(v)));
  }
  // The parser's event interface asks for this handler, though JSON text has no binary values.
  bool binary(binary_t&) { return Stop(Here(), "binary data is not JSON text"); }

  // The size argument is ignored because JSON text does not announce how many entries follow; the
  // limits are checked as the entries arrive.
  bool start_object(size_t) { return Open(Json::object()); }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& k) {
    Frame& f = frames_.back();
    if (k.size() > kMaxTextBytes)
      return Stop(Container(), fmt::format("has a key of {} bytes, more than the {} allowed ({})", k.size(),
                                           kMaxTextBytes, Quote(k)));
    // One look in the object: the key goes in unless it is there (then it is
    // left as it was, for the message).
    Json::object_t& object = f.json->get_ref<Json::object_t&>();
    // The key goes in with a null value, which Place later overwrites through the slot. The object
    // is a std::map, so the addresses of key and value taken below stay good while more keys are
    // added.
    auto [at, fresh] = object.try_emplace(std::move(k));
    if (!fresh) return Stop(Container(), fmt::format("the key {} is given twice", Quote(k)));
    // Counted after the insertion, so a repeated key in a full object is still reported as a
    // repeat. The entry that makes it 10001 is taken out again before the refusal.
    if (object.size() > kMaxItems) {
      object.erase(at);
      return Stop(Container(), fmt::format("holds more than {} keys", kMaxItems));
    }
    f.key = &at->first;
    f.slot = &at->second;
    return true;
  }

  bool parse_error(size_t, const std::string& lastToken, const nlohmann::detail::exception& e) {
    // Numbers beyond a double ("1e400") come here, not to number_float.
    if (e.id == 406) return Stop(Here(), fmt::format("must be a finite number (it is {})", Clip(lastToken)));
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..."
    if (size_t at = what.find("parse error at "); at != std::string::npos) what = what.substr(at + 12);
    else if (size_t end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    if (size_t at = what.find(lastToken); lastToken.size() > kClipChars && at != std::string::npos)
      what.replace(at, lastToken.size(), Clip(lastToken));
    // Container() takes one from the number of open frames, so with none open it would wrap
    // around; an error at the top level gets an empty path instead.
    return Stop(frames_.empty() ? std::string() : Container(), "not valid JSON " + what);
  }

 private:
  // These pointers lead into the tree being built. They stay good because a list grows only while
  // it is the innermost open container, so no element with an open frame is moved by its growth.
  struct Frame {
    Json* json;                        // the open list or object
    const std::string* key = nullptr;  // of an object: the key being read, as the object holds it
    Json* slot = nullptr;              // of an object: where its value goes
  };

  // Returns false so that a handler can record the refusal and stop the parser in one statement.
  bool Stop(std::string path, std::string rule) {
    if (!refusal) refusal = Refusal{std::move(path), std::move(rule)};
    return false;
  }

  // The place of the entries being read in the first `depth` open containers.
  // An outer list already holds the open entry; the innermost gets its next.
  std::string PathOf(size_t depth) const {
    std::string path;
    for (size_t i = 0; i < depth; ++i) {
      const Frame& f = frames_[i];
      // For levels[2].Waves, the list "levels" already holds three entries while its third is
      // open, so the index is 3 - 1 = 2. In the innermost list the value being read is not stored
      // yet, so its index is the size itself.
      const bool outer = i + 1 < frames_.size();
      if (f.json->is_array()) AppendIndex(path, f.json->size() - (outer ? 1 : 0));
      else AppendMember(path, f.key ? std::string_view(*f.key) : std::string_view());
    }
    return path;
  }
  std::string Here() const { return PathOf(frames_.size()); }         // the value being read
  std::string Container() const { return PathOf(frames_.size() - 1); }  // the innermost open container

  // Stores a finished value or a newly opened container and returns its address in the tree, or
  // null once the list is full and the refusal is recorded.
  Json* Place(Json&& v) {
    if (frames_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& f = frames_.back();
    if (f.json->is_array()) {
      // Checked before the push, so item 10000 is accepted and the next one is refused.
      if (f.json->size() >= kMaxItems) {
        Stop(Container(), fmt::format("holds more than {} items", kMaxItems));
        return nullptr;
      }
      f.json->push_back(std::move(v));
      return &f.json->back();
    }
    *f.slot = std::move(v);
    // key() has set the slot by now, since the parser reports a member's key before its value.
    return f.slot;
  }

  bool Add(Json&& v) { return Place(std::move(v)) != nullptr; }

  bool Open(Json&& container) {
    // Checked before the container is stored: with 20 levels open, the next object or list is
    // refused at the place where it would have gone.
    if (frames_.size() >= kMaxDepth) return Stop(Here(), fmt::format("nests deeper than {} levels", kMaxDepth));
    // The empty container goes into its parent first and is filled there, so closing it needs only
    // the frame removed.
    Json* at = Place(std::move(container));
    if (!at) return false;
    frames_.push_back({at});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  std::vector<Frame> frames_;
};

}  // namespace

namespace detail {

// One step from the top of the document to a value: a member's key (the
// document's own text, which outlives the read) or an item's index.
struct Place {
  const Place* parent = nullptr;  // none at the top
  // Carried by each place so that a Value, with only its two pointers, can still register the
  // places of its members and items.
  Places* places = nullptr;       // where the places of the values reached from here are kept
  std::string_view key;           // of a member
  size_t index = 0;               // of an item
  bool item = false;
};

// Every place a read reaches, kept until the read ends: a value outlives the
// one it was reached from (`root.Get("a").Get("b")` keeps only the last), so
// places cannot live on the caller's stack. Blocks of them, never moved.
class Places {
 public:
  const Place* Add(const Place& p) {
    // The 129th place starts a second block. Growing chunks_ moves only the owning pointers and
    // not the blocks, so addresses handed out earlier stay good.
    if (chunks_.empty() || used_ == kChunk) {
      chunks_.push_back(std::make_unique<Place[]>(kChunk));
      used_ = 0;
    }
    Place* at = &chunks_.back()[used_++];
    *at = p;
    return at;
  }

 private:
  static constexpr size_t kChunk = 128;
  std::vector<std::unique_ptr<Place[]>> chunks_;
  size_t used_ = 0;
};

}  // namespace detail

using detail::Place;

namespace {

// The path of `p`, written out: only a message or path() needs it.
std::string PathOf(const Place* p) {
  std::vector<const Place*> steps;
  // Collects the steps from the value upwards and stops at the top, which has no parent and adds
  // nothing to the path; the loop after it writes them in reverse.
  for (; p && p->parent; p = p->parent) steps.push_back(p);
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if ((*it)->item) AppendIndex(path, (*it)->index);
    else AppendMember(path, (*it)->key);
  }
  return path;
}

// The place keeps only a view of the key, so callers must pass the document's own string
// (it.key()) and not the text they searched with, which may be a temporary.
Place MemberPlace(const Place* parent, const std::string& key) { return {parent, parent->places, key, 0, false}; }
Place ItemPlace(const Place* parent, size_t index) { return {parent, parent->places, {}, index, true}; }

}  // namespace

// The friend through which Read reaches Value's private constructor.
struct Access {
  static Value Make(const Json* json, const Place* place) { return Value(json, place); }
};

std::string Quote(std::string_view text) {
  std::string out = "\"";
  // Clipped before escaping, so an escape sequence is never cut in half; the quoted result can
  // therefore be longer than the clip limit.
  const std::string clipped = Clip(text);
  for (char c : clipped) {
    // Unsigned, because where char is signed the bytes of a non-ASCII character would be negative,
    // pass the test for control characters and be escaped.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      out += fmt::format("\\u{:04x}", u);
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// ---- Value ----------------------------------------------------------------

std::string Value::path() const { return PathOf(place_); }

void Value::Fail(std::string_view rule) const { Refuse(path(), std::string(rule)); }

// The member need not exist: its key is only appended to the path, so this also serves for rules
// about an absent member.
void Value::FailAt(std::string_view key, std::string_view rule) const {
  Refuse(Member(path(), key), std::string(rule));
}

void Value::Expected(std::string_view what) const {
  Fail(fmt::format("must be {} (it is {})", what, Describe(*json_)));
}

bool Value::IsObject() const { return json_->is_object(); }
bool Value::IsList() const { return json_->is_array(); }
bool Value::IsNumber() const { return json_->is_number(); }
bool Value::IsText() const { return json_->is_string(); }
bool Value::IsBool() const { return json_->is_boolean(); }

const Value& Value::Keys(std::initializer_list<std::string_view> known) const& {
  if (!IsObject()) Expected("an object ({...})");
  // Each key is compared with the whole list of known names. The refusal is placed at the object
  // and names the key in its text.
  for (auto it = json_->begin(); it != json_->end(); ++it) {
    bool found = false;
    for (std::string_view k : known) found = found || it.key() == k;
    if (!found) Fail(fmt::format("unknown key {}", Quote(it.key())));
  }
  return *this;
}

// For a chain on a temporary, such as root.Get("prices").Keys({...}): returning by value keeps the
// result from referring to a Value that is gone at the end of the statement.
Value Value::Keys(std::initializer_list<std::string_view> known) && {
  // Inside the function *this is an lvalue, so this calls the const& overload and does not
  // recurse.
  Keys(known);
  return std::move(*this);
}

// Answers false for anything but an object, where Find and Get refuse.
bool Value::Has(std::string_view key) const { return json_->is_object() && json_->contains(key); }

std::vector<std::string> Value::Names() const {
  if (!IsObject()) Expected("an object ({...})");
  std::vector<std::string> names;
  names.reserve(json_->size());
  for (auto it = json_->begin(); it != json_->end(); ++it) names.push_back(it.key());
  return names;
}

std::optional<Value> Value::Find(std::string_view key) const {
  if (!IsObject()) Expected("an object ({...})");
  auto it = json_->find(key);
  // Only a missing key counts as absent. A key given as null is found, and reading it as a number
  // or text then refuses with "it is null".
  if (it == json_->end()) return std::nullopt;
  // Registered in the read's Places, so the returned Value and those reached from it can be kept
  // until the read ends.
  return Value(&*it, place_->places->Add(MemberPlace(place_, it.key())));
}

// Like Find, but the place goes into the caller's local, which spares the typed getters with a
// fallback an entry in Places. When the key is absent, `here` is left untouched.
const Json* Value::Lookup(std::string_view key, Place& here) const {
  if (!IsObject()) Expected("an object ({...})");
  auto it = json_->find(key);
  if (it == json_->end()) return nullptr;
  here = MemberPlace(place_, it.key());
  return &*it;
}

Value Value::Get(std::string_view key) const {
  std::optional<Value> v = Find(key);
  if (!v) Fail(fmt::format("{} is missing", Quote(key)));
  return std::move(*v);
}

const Value& Value::List(size_t minItems, size_t maxItems) const& {
  if (!IsList()) Expected("a list ([...])");
  const size_t n = json_->size();
  if (n >= minItems && n <= maxItems) return *this;
  const char* plural = minItems == 1 ? "" : "s";
  // The parser has already refused lists longer than kMaxItems, so with such a maximum only too
  // few items can lead here and the upper bound is not mentioned.
  if (maxItems >= kMaxItems) Fail(fmt::format("must hold at least {} item{} (it holds {})", minItems, plural, n));
  if (minItems == maxItems) Fail(fmt::format("must hold {} item{} (it holds {})", minItems, plural, n));
  Fail(fmt::format("must hold from {} to {} items (it holds {})", minItems, maxItems, n));
}

Value Value::List(size_t minItems, size_t maxItems) && {
  List(minItems, maxItems);
  return std::move(*this);
}

Value Value::Item(size_t index) const {
  // With the default bounds this checks only that the value is a list.
  List();
  if (index >= json_->size()) Fail(fmt::format("has no item {}", index));
  return Value(&(*json_)[index], place_->places->Add(ItemPlace(place_, index)));
}

// The library counts a single number or text as size 1, so the kind is tested first.
size_t Value::Size() const { return json_->is_array() || json_->is_object() ? json_->size() : 0; }

int Value::Int(IntRange r) const {
  const Json& v = *json_;
  long long i = 0;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // Held at the largest long long, since a plain cast would wrap: 18446744073709551615 would
    // become -1 and could pass a range that allows negatives. The message still shows the number
    // as written, through Describe.
    i = u > static_cast<uint64_t>(std::numeric_limits<long long>::max()) ? std::numeric_limits<long long>::max()
                                                                         : static_cast<long long>(u);
  } else if (v.is_number_integer()) {
    i = v.get<int64_t>();
  } else {
    // A number written with a point or an exponent, even 1.0, is stored as a float and refused
    // here.
    Expected("a whole number");
  }
  constexpr long long kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
  // The range is narrowed to what an int holds, so the cast on the next line cannot lose anything.
  const long long lo = std::max(r.min, kLeast), hi = std::min(r.max, kMost);
  if (i >= lo && i <= hi) return static_cast<int>(i);
  // An end at the limit of int counts as open. With kNotNegativeInt, 3000000000 gives "is too
  // large" with the limit 2147483647, while -5 falls through to the rule "must not be negative".
  const bool minOpen = lo == kLeast, maxOpen = hi == kMost;
  if (i > hi && maxOpen) Fail(fmt::format("is too large (it is {}; the most is {})", Describe(v), hi));
  if (i < lo && minOpen) Fail(fmt::format("is too small (it is {}; the least is {})", Describe(v), lo));
  Fail(fmt::format("{} (it is {})", RangeRule(lo, hi, false, minOpen, maxOpen), Describe(v)));
}

namespace {
// A number checked as the type it is read into, so a bound taken from a float
// field (a clip's length) admits that same float, and 0.01 in a file meets a
// minimum of 0.01.
template <class T>
T InRange(const Value& at, double d, FloatRange r) {
  // Tested as a double first: the limit of 1e30 lies well inside the range of a float, so the cast
  // that follows cannot overflow.
  if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude)
    at.Fail(fmt::format("is too {} (it is {}; numbers stay within ±{})", d > 0 ? "large" : "small", Number(d),
                        Number(kMaxMagnitude)));
  // The bounds are rounded the same way as the value. The float nearest 0.01 is slightly below the
  // double 0.01, so comparing as doubles would refuse 0.01 against a maximum taken from a float
  // field holding 0.01f. Infinite bounds stay infinite.
  const T v = static_cast<T>(d), min = static_cast<T>(r.min), max = static_cast<T>(r.max);
  if ((r.aboveMin ? v <= min : v < min) || v > max)
    at.Fail(fmt::format("{} (it is {})", RangeRule(min, max, r.aboveMin, !std::isfinite(r.min), !std::isfinite(r.max)),
                        Number(v)));
  return v;
}
}  // namespace

double Value::Double(FloatRange r) const {
  // Whole numbers pass too, so 3 is as good as 3.0.
  if (!IsNumber()) Expected("a number");
  return InRange<double>(*this, json_->get<double>(), r);
}

float Value::Float(FloatRange r) const {
  if (!IsNumber()) Expected("a number");
  return InRange<float>(*this, json_->get<double>(), r);
}

bool Value::Bool() const {
  if (!IsBool()) Expected("true or false");
  return json_->get<bool>();
}

std::string Value::Text() const {
  if (!IsText()) Expected("a text (\"...\")");
  return json_->get<std::string>();
}

Vector2 Value::Point(FloatRange r) const {
  if (!IsList() || json_->size() != 2) Expected("a point [x, y]");
  // Places on the stack are enough here: both Values are gone before the function returns, and a
  // refusal writes its path out as a string before it is thrown.
  const Place x = ItemPlace(place_, 0), y = ItemPlace(place_, 1);
  return {Value(&(*json_)[0], &x).Float(r), Value(&(*json_)[1], &y).Float(r)};
}

Color Value::Colour() const {
  constexpr std::string_view kForms = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
  if (IsText()) {
    const std::string& s = json_->get_ref<const std::string&>();
    // The length is tested before s[0] is read, so an empty text is refused without touching it.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Expected(kForms);
    uint32_t value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      const char ch = s[i];
      // Set in each branch that goes on, as Expected does not return.
      uint32_t digit;
      if (ch >= '0' && ch <= '9') digit = static_cast<uint32_t>(ch - '0');
      else if (ch >= 'a' && ch <= 'f') digit = static_cast<uint32_t>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F') digit = static_cast<uint32_t>(ch - 'A' + 10);
      else Expected(kForms);
      value = value * 16 + digit;
    }
    if (s.size() == 7) return Color::Hex(value);
    // Eight digits fill the 32 bits exactly: "#FF000080" splits into the colour 0xFF0000 and the
    // alpha 0x80, which is 128 / 255, about 0.5.
    return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
  }
  if (!IsList() || (json_->size() != 3 && json_->size() != 4)) Expected(kForms);
  // Starts at 1 so that a list of three components comes out opaque.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < json_->size(); ++i) {
    const Place item = ItemPlace(place_, i);
    c[i] = Value(&(*json_)[i], &item).Float(kFraction);
  }
  return {c[0], c[1], c[2], c[3]};
}

std::vector<std::string> Value::Texts() const {
  List();
  std::vector<std::string> out;
  out.reserve(json_->size());
  for (size_t i = 0; i < json_->size(); ++i) {
    const Place item = ItemPlace(place_, i);
    out.push_back(Value(&(*json_)[i], &item).Text());
  }
  return out;
}

int Value::Int(std::string_view key, IntRange r, int fallback) const {
  Place here;
  const Json* v = Lookup(key, here);
  // The fallback covers only an absent key and is returned without a range check; a member that is
  // present but wrong is refused. The same holds for the other getters with a fallback.
  return v ? Value(v, &here).Int(r) : fallback;
}

float Value::Float(std::string_view key, FloatRange r, float fallback) const {
  Place here;
  const Json* v = Lookup(key, here);
  return v ? Value(v, &here).Float(r) : fallback;
}

bool Value::Bool(std::string_view key, bool fallback) const {
  Place here;
  const Json* v = Lookup(key, here);
  return v ? Value(v, &here).Bool() : fallback;
}

std::string Value::Text(std::string_view key, std::string fallback) const {
  Place here;
  const Json* v = Lookup(key, here);
  return v ? Value(v, &here).Text() : std::move(fallback);
}

Vector2 Value::Point(std::string_view key, Vector2 fallback, FloatRange r) const {
  std::optional<Value> v = Find(key);
  return v ? v->Point(r) : fallback;
}

std::vector<std::string> Value::Texts(std::string_view key) const {
  std::optional<Value> v = Find(key);
  return v ? v->Texts() : std::vector<std::string>{};
}

// ---- reading ----------------------------------------------------------------

bool Read(std::string_view text, std::string_view file, const ReadFn& read, std::string& error) {
  std::optional<Refusal> refusal;
  // The size is checked before any parsing, so an oversized text costs no more than this
  // comparison.
  if (text.size() > kMaxFileBytes) {
    refusal = Refusal{{}, fmt::format("the file holds {} bytes, more than the {} allowed", text.size(), kMaxFileBytes)};
  } else if (text.empty()) {
    refusal = Refusal{{}, "the file is empty"};
  } else {
    Builder builder;
    // True only if the whole text is one JSON value and no handler stopped the parser.
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed || builder.refusal) {
      refusal = builder.refusal ? std::move(builder.refusal) : Refusal{{}, "not valid JSON"};
    } else {
      try {
        // Declared ahead of the top place and the call, so the places last through the whole read
        // function. They are gone once this block ends, and a Value copied out of it must not be
        // used.
        detail::Places places;
        const Place top{nullptr, &places, {}, 0, false};
        read(Access::Make(&builder.root, &top));
      } catch (Refusal& r) {
        refusal = std::move(r);
      }
    }
  }
  // On success `error` is left as it was, so callers must go by the return value and not by
  // whether it is empty.
  if (!refusal) return true;
  error = refusal->path.empty() ? fmt::format("{}: {}", file, refusal->rule)
                                : fmt::format("{}: {}: {}", file, refusal->path, refusal->rule);
  return false;
}

// A file that cannot be read gets a message of its own that names the assets folder; otherwise the
// relative path serves as the file name in Read's messages.
bool ReadAsset(std::string_view relativePath, const ReadFn& read, std::string& error) {
  std::optional<std::string> text = Assets::ReadText(relativePath);
  if (!text) {
    error = fmt::format("{}: the file cannot be read (under {})", relativePath, Assets::Root().string());
    return false;
  }
  return Read(*text, relativePath, read, error);
}

}  // namespace platform::data
