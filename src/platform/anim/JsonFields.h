#pragma once
// Strict readers for the animation data files (controllers, particle settings).
// A mistake throws JsonFieldError with the place in the file ("clips[2].tracks[0].keys")
// and the rule broken; the loaders catch it and write one log line, so nothing
// here ever leaves a loader.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace platform::detail {

using Json = nlohmann::json;

struct JsonFieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void FailAt(std::string_view where, std::string_view what);

std::string Child(std::string_view where, std::string_view key);
std::string Item(std::string_view where, size_t index);

// Refuses keys outside `allowed`, so a misspelt field is reported instead of ignored.
void CheckKeys(const Json& object, std::string_view where, std::initializer_list<std::string_view> allowed);
const Json& RequireObject(const Json& v, std::string_view where);
const Json& RequireArray(const Json& v, std::string_view where);

float ReadFloat(const Json& v, std::string_view where);
int ReadInt(const Json& v, std::string_view where);
bool ReadBool(const Json& v, std::string_view where);
std::string ReadString(const Json& v, std::string_view where);
// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with components in 0..1.
Color ReadColor(const Json& v, std::string_view where);
// [x, y]
Vector2 ReadVector2(const Json& v, std::string_view where);

// Optional members: the fallback when the key is absent.
float OptFloat(const Json& object, std::string_view key, std::string_view where, float fallback);
bool OptBool(const Json& object, std::string_view key, std::string_view where, bool fallback);
std::string OptString(const Json& object, std::string_view key, std::string_view where, std::string fallback);

}  // namespace platform::detail
