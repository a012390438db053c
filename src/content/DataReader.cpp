/*
 * Checks JSON values step by step and throws BadData, with a place and a rule, at the first one
 * that is wrong. The callers pass the place down as `where`, Join lengthens it by a key, and
 * Message puts the file name in front once the error is caught. Returned pointers and references
 * point into the caller's document and are good only as long as it lives.
 */
#include "content/DataReader.h"

#include <spdlog/fmt/fmt.h>

#include "platform/physics/LayerMask.h"

namespace game::data {

void Fail(std::string where, std::string rule) { throw BadData{std::move(where), std::move(rule)}; }

std::string Join(const std::string& where, std::string_view key) {
  // Join("level 2", "boss") gives: level 2, "boss". At the top of the file, where the place is
  // empty, only the quoted key is left.
  return where.empty() ? fmt::format("\"{}\"", key) : fmt::format("{}, \"{}\"", where, key);
}

const Json& RequireObject(const Json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "must be an object ({...})");
  return v;
}

void CheckKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed) {
  // Comes first so that a list or number is reported as not being an object.
  RequireObject(object, where);
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known) Fail(where, fmt::format("unknown key \"{}\"", it.key()));
  }
}

const Json* Member(const Json& object, std::string_view key) {
  auto it = object.find(key);
  // A key holding JSON null counts as present here, so an optional text set to null is refused by
  // StringOf and not taken as absent.
  return it == object.end() ? nullptr : &*it;
}

const Json& Require(const Json& object, std::string_view key, const std::string& where) {
  const Json* v = Member(object, key);
  if (!v) Fail(where, fmt::format("\"{}\" is missing", key));
  return *v;
}

const Json& RequireArray(const Json& object, std::string_view key, const std::string& where) {
  const Json& v = Require(object, key, where);
  if (!v.is_array()) Fail(Join(where, key), "must be a list ([...])");
  return v;
}

std::string StringOf(const Json& v, const std::string& where) {
  // Tested before get, whose own type error would not be a BadData and would pass by a catch for
  // that type.
  if (!v.is_string()) Fail(where, "must be a text (\"...\")");
  return v.get<std::string>();
}

std::string OptString(const Json& o, std::string_view key, const std::string& where) {
  const Json* v = Member(o, key);
  return v ? StringOf(*v, Join(where, key)) : std::string();
}

int LayerMaskOf(const Json& o, std::string_view key, const std::string& where) {
  const Json& v = Require(o, key, where);
  const std::string at = Join(where, key);
  if (!v.is_array() || v.empty()) Fail(at, "must be a list of one or more layer names");
  int mask = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string name = StringOf(v[i], at);
    const int layer = platform::LayerMask::NameToLayer(name);
    if (layer < 0) Fail(at, fmt::format("there is no collision layer called \"{}\"", name));
    // Layers 3 and 5 give 8 | 32 = 40.
    mask |= 1 << layer;
  }
  return mask;
}

Json ParseText(std::string_view text, size_t maxBytes) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > maxBytes) Fail("", fmt::format("the file is larger than {} bytes", maxBytes));
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Turns the library's exception into BadData, so loaders have one type to catch. Fail does not
    // return, which is why no value follows.
    Fail("", fmt::format("not valid JSON ({})", e.what()));
  }
}

std::string Message(std::string_view file, const BadData& bad) {
  return bad.where.empty() ? fmt::format("{}: {}", file, bad.rule) : fmt::format("{}: {}: {}", file, bad.where, bad.rule);
}

}  // namespace game::data
