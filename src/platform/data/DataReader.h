#pragma once
// The one strict reader of the designers' JSON files (levels, enemy kinds,
// soldiers, animator controllers, particle settings, prices...).
//
// A file is parsed with the limits below, then handed to the caller's read
// function as a Value: a place in the document that knows its JSON path
// ("levels[2].Waves[0].wait"). Asking a Value for what the format expects
// (an object with known keys, a whole number in a range, ...) either answers or
// refuses; the first refusal ends the read with one message:
//
//   data/economy.json: prices.wallStep: must be from 0 to 1000000 (it is -5)
//   data/economy.json: "prices" is missing
//
// i.e. the file, the place (left out at the top level) and the rule broken.
// Quoted input (texts, keys) is clipped to 40 characters with "…" and shown
// once. Nothing of a refused file should be used: read into locals and keep
// them only when Read returns true.
//
// A small flat file, e.g. {"prices": {"wallStep": 400}, "rewards": {"perStar": 10}}:
//
//   namespace data = platform::data;
//   struct Economy { int wallStep = 400; int perStar = 10; };
//   Economy next;  // kept only when the whole file is good
//   std::string error;
//   const bool ok = data::ReadAsset("data/economy.json", [&next](const data::Value& root) {
//     root.Keys({"prices", "rewards"});
//     const data::Value prices = root.Get("prices").Keys({"wallStep"});  // required object
//     next.wallStep = prices.Get("wallStep").Int({0, 1000000});             // required number
//     if (auto rewards = root.Find("rewards"))                              // optional object
//       next.perStar = rewards->Keys({"perStar"}).Int("perStar", {0, 1000}, next.perStar);  // with default
//   }, error);
//   if (ok) economy = next; else platform::Log::Error(error);
//
// Refused by the parser, for every file alike: a file over kMaxFileBytes, text
// that is not JSON, a key given twice in one object, nesting deeper than
// kMaxDepth, a text or key longer than kMaxTextBytes, a list or object of more
// than kMaxItems entries, a number that is not finite.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace platform::data {

inline constexpr size_t kMaxFileBytes = 4u << 20;
inline constexpr size_t kMaxDepth = 20;         // nested objects and lists, the top one counted
inline constexpr size_t kMaxTextBytes = 256;    // every text and key
inline constexpr size_t kMaxItems = 10000;      // entries of one list or object
inline constexpr size_t kClipChars = 40;        // quoted input in messages
inline constexpr double kMaxMagnitude = 1e30;   // any number read as a float

// Whole numbers: min and max included. The defaults are the limits of an int.
struct IntRange {
  long long min = std::numeric_limits<int>::min();
  long long max = std::numeric_limits<int>::max();
};
inline constexpr IntRange kAnyInt{};
inline constexpr IntRange kNotNegativeInt{0};

// Numbers: max included, min included unless `aboveMin`. Every number also
// stays within ±kMaxMagnitude.
struct FloatRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool aboveMin = false;
};
inline constexpr FloatRange kAnyNumber{};
inline constexpr FloatRange kNotNegative{0};
inline constexpr FloatRange kAboveZero{0, std::numeric_limits<double>::infinity(), true};
inline constexpr FloatRange kFraction{0, 1};
inline constexpr FloatRange kPercent{0, 100};

// `text` in double quotes for a message: at most kClipChars characters (then
// "…"), with quotes, backslashes and control characters escaped.
std::string Quote(std::string_view text);

namespace detail {
struct Place;
class Places;
}  // namespace detail

// A place in a document being read. Only Read makes them; they live as long as
// the read function runs. A Value is two pointers: its JSON path is written
// out only when asked for (path(), or a refusal's message), since nearly every
// read never refuses anything.
class Value {
 public:
  // "levels[2].Waves[0].wait"; empty at the top of the file.
  std::string path() const;

  // Ends the read with `rule` at this place, or at its member `key`.
  [[noreturn]] void Fail(std::string_view rule) const;
  [[noreturn]] void FailAt(std::string_view key, std::string_view rule) const;

  bool IsObject() const;
  bool IsList() const;
  bool IsNumber() const;
  bool IsText() const;
  bool IsBool() const;

  // --- objects ---
  // Refuses anything but an object whose keys are all in `known`: a misspelt
  // key would otherwise leave its field at the default without a word.
  const Value& Keys(std::initializer_list<std::string_view> known) const&;
  Value Keys(std::initializer_list<std::string_view> known) &&;
  bool Has(std::string_view key) const;
  // The keys of an object, in the reader's order (sorted), for tables whose
  // keys are the designer's own names.
  std::vector<std::string> Names() const;
  Value Get(std::string_view key) const;                  // required: "\"key\" is missing"
  std::optional<Value> Find(std::string_view key) const;  // optional

  // --- lists ---
  // Refuses anything but a list of minItems to maxItems items.
  const Value& List(size_t minItems = 0, size_t maxItems = kMaxItems) const&;
  Value List(size_t minItems = 0, size_t maxItems = kMaxItems) &&;
  Value Item(size_t index) const;  // of a list, index < Size()
  size_t Size() const;             // items of a list, keys of an object, else 0

  // --- this value as ---
  int Int(IntRange range) const;
  float Float(FloatRange range = kAnyNumber) const;
  double Double(FloatRange range = kAnyNumber) const;
  bool Bool() const;
  std::string Text() const;
  // [x, y], both in `range`.
  Vector2 Point(FloatRange range = kAnyNumber) const;
  // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with components 0 to 1.
  Color Colour() const;
  // A list of texts.
  std::vector<std::string> Texts() const;

  // --- optional members: `fallback` when the key is absent ---
  int Int(std::string_view key, IntRange range, int fallback) const;
  float Float(std::string_view key, FloatRange range, float fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string Text(std::string_view key, std::string fallback = {}) const;
  Vector2 Point(std::string_view key, Vector2 fallback, FloatRange range = kAnyNumber) const;
  std::vector<std::string> Texts(std::string_view key) const;  // [] when absent

 private:
  friend struct Access;
  Value(const nlohmann::json* json, const detail::Place* place) : json_(json), place_(place) {}
  [[noreturn]] void Expected(std::string_view what) const;
  // The member `key` of an object, or nothing; its place lives only as long as
  // `here`, so only for values read on the spot (a number, a text...).
  const nlohmann::json* Lookup(std::string_view key, detail::Place& here) const;

  const nlohmann::json* json_;
  const detail::Place* place_;  // how this value was reached from the top, owned by the read
};

using ReadFn = std::function<void(const Value& root)>;

// Parses `text` (named `file` in messages) and runs `read` on its top value.
// True when both succeed; else false with the one message in `error`.
bool Read(std::string_view text, std::string_view file, const ReadFn& read, std::string& error);
// The same for a file under the assets folder, read with Assets::ReadText.
bool ReadAsset(std::string_view relativePath, const ReadFn& read, std::string& error);

}  // namespace platform::data
