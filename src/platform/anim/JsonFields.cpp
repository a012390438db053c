/*
 * Reads typed values out of parsed JSON, checking each one's type and, where it matters, its range
 * before handing it on. Failures go through FailAt, which throws with the path that the caller
 * passed in as where. Child and Item extend that path by a key or an index, so nested reads name
 * the exact spot. The Opt readers add a fallback for an absent key and otherwise defer to the
 * matching Read function.
 */
#include "platform/anim/JsonFields.h"

#include <cmath>
#include <spdlog/fmt/fmt.h>

namespace platform::detail {

void FailAt(std::string_view where, std::string_view what) {
  if (where.empty()) throw JsonFieldError(std::string(what));
  throw JsonFieldError(fmt::format("{}: {}", where, what));
}

// At the root the path is empty, so the key stands alone without a leading dot.
std::string Child(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
}

std::string Item(std::string_view where, size_t index) { return fmt::format("{}[{}]", where, index); }

// Only unexpected keys are refused; a missing one passes, and it is up to the caller to require
// it.
void CheckKeys(const Json& object, std::string_view where, std::initializer_list<std::string_view> allowed) {
  RequireObject(object, where);
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known) FailAt(where, fmt::format("unknown field \"{}\"", it.key()));
  }
}

const Json& RequireObject(const Json& v, std::string_view where) {
  if (!v.is_object()) FailAt(where, "expected an object");
  return v;
}

const Json& RequireArray(const Json& v, std::string_view where) {
  if (!v.is_array()) FailAt(where, "expected a list");
  return v;
}

float ReadFloat(const Json& v, std::string_view where) {
  if (!v.is_number()) FailAt(where, "expected a number");
  // Checked as a double before narrowing: 1e30 is well inside float's range, so the cast below
  // cannot overflow.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e30) FailAt(where, "number out of range");
  return static_cast<float>(d);
}

int ReadInt(const Json& v, std::string_view where) {
  // Goes by how the number was written: 3 passes, but 3.0 is parsed as floating point and refused.
  if (!v.is_number_integer()) FailAt(where, "expected a whole number");
  auto i = v.get<long long>();
  // The limits are symmetric, so -2147483648 is refused and a result can be negated without
  // overflow.
  if (i < -2147483647LL || i > 2147483647LL) FailAt(where, "whole number out of range");
  return static_cast<int>(i);
}

bool ReadBool(const Json& v, std::string_view where) {
  if (!v.is_boolean()) FailAt(where, "expected true or false");
  return v.get<bool>();
}

std::string ReadString(const Json& v, std::string_view where) {
  if (!v.is_string()) FailAt(where, "expected a text");
  return v.get<std::string>();
}

Color ReadColor(const Json& v, std::string_view where) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // The lengths count the '#', leaving six or eight digits. Eight fill the 32 bits of value
    // exactly.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      FailAt(where, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
    unsigned value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      char ch = s[i];
      // Needs no initial value, since each branch below either sets it or throws.
      unsigned digit;
      if (ch >= '0' && ch <= '9') digit = static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f') digit = static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F') digit = static_cast<unsigned>(ch - 'A' + 10);
      else FailAt(where, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
      value = value * 16 + digit;
    }
    if (s.size() == 7) return Color::Hex(value);
    // The last two digits are the alpha: "#FF800080" gives colour 0xFF8000 and alpha 128 / 255,
    // about 0.5.
    return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Starting from ones leaves a three-number colour opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      c[i] = ReadFloat(v[i], Item(where, i));
      if (c[i] < 0 || c[i] > 1) FailAt(Item(where, i), "colour components run from 0 to 1");
    }
    return {c[0], c[1], c[2], c[3]};
  }
  FailAt(where, "expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

Vector2 ReadVector2(const Json& v, std::string_view where) {
  // The size is checked first because indexing a const array past its end is undefined in this
  // JSON library.
  if (!v.is_array() || v.size() != 2) FailAt(where, "expected [x, y]");
  return {ReadFloat(v[0], Item(where, 0)), ReadFloat(v[1], Item(where, 1))};
}

float OptFloat(const Json& object, std::string_view key, std::string_view where, float fallback) {
  // A key that is present but null does not count as absent: it reaches ReadFloat and is refused.
  // On a value that isn't an object, find returns end, so the fallback would hide the mistake
  // unless the caller has checked the type.
  auto it = object.find(key);
  return it == object.end() ? fallback : ReadFloat(*it, Child(where, key));
}

bool OptBool(const Json& object, std::string_view key, std::string_view where, bool fallback) {
  auto it = object.find(key);
  return it == object.end() ? fallback : ReadBool(*it, Child(where, key));
}

std::string OptString(const Json& object, std::string_view key, std::string_view where, std::string fallback) {
  auto it = object.find(key);
  return it == object.end() ? fallback : ReadString(*it, Child(where, key));
}

}  // namespace platform::detail
