#pragma once
// Reading the designers' JSON files: every rule a value breaks becomes one
// message naming the file, the place ("level 2, wave 1, group 3") and the rule.
// The readers throw BadData inside the loaders only; each loader's Parse catches
// it and reports the message, so nothing crosses a frame.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::data {

using Json = nlohmann::json;

struct BadData {
  std::string where;
  std::string rule;
};

[[noreturn]] void Fail(std::string where, std::string rule);
// "where" followed by the key, as the message shows it.
std::string Join(const std::string& where, std::string_view key);

const Json& RequireObject(const Json& v, const std::string& where);
// Refuses keys outside `allowed`: a misspelt key would otherwise leave its field
// at the default without a word.
void CheckKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed);
const Json* Member(const Json& object, std::string_view key);
const Json& Require(const Json& object, std::string_view key, const std::string& where);
const Json& RequireArray(const Json& object, std::string_view key, const std::string& where);
std::string StringOf(const Json& v, const std::string& where);
std::string OptString(const Json& o, std::string_view key, const std::string& where);
// A list of collision layer names as a mask; required, never empty.
int LayerMaskOf(const Json& o, std::string_view key, const std::string& where);

// The whole text as a document; files over `maxBytes` and broken JSON are refused.
Json ParseText(std::string_view text, size_t maxBytes);
std::string Message(std::string_view file, const BadData& bad);

}  // namespace game::data
