/*
 * Turns host text into a JSON document only after two cheap checks, size first and nesting second.
 * The nesting scan is a flat loop, so deep input costs it no stack.
 */
#include "platform/host/HostJson.h"

#include <spdlog/fmt/fmt.h>

namespace platform {

// Brackets are counted without matching their kinds; malformed text is left for the parser to
// refuse. For [{"a":"]"}] the result is 2, as the quoted bracket is skipped.
int HostJson::NestingDepth(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > stopAbove) return deepest;
        }
        break;
      case ']':
      case '}':
        // Stray closers must not push the depth below zero, or they would hide later nesting: ]][[
        // still counts as 2.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> HostJson::Parse(std::string_view text, JsonLimits limits, std::string* error) {
  // The only place that writes the reason; on success `error` keeps whatever it held.
  auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes)
    return fail(fmt::format("{} bytes, more than the {} allowed", text.size(), limits.maxBytes));
  if (int depth = NestingDepth(text, limits.maxDepth); depth > limits.maxDepth)
    return fail(fmt::format("nested deeper than {} levels", limits.maxDepth));
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  } catch (const std::exception& e) {  // allocation failure and the like: refuse, never crash
    return fail(e.what());
  }
}

}  // namespace platform
