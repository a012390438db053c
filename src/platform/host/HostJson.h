#pragma once
// JSON that comes from the host is outside input: it is measured before any
// document is built from it, because the JSON library copies, prints and
// compares documents recursively and a deep enough text would blow the stack.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonLimits {
  size_t maxBytes = 256 * 1024;
  int maxDepth = 16;  // nesting of arrays and objects together
};

class HostJson {
 public:
  // The parsed document, or nullopt with a one-line reason in `error`.
  // Never throws.
  static std::optional<nlohmann::json> Parse(std::string_view text, JsonLimits limits = {},
                                             std::string* error = nullptr);
  // Deepest nesting of arrays and objects in `text`, ignoring brackets inside
  // strings; stops counting once `stopAbove` is passed.
  static int NestingDepth(std::string_view text, int stopAbove);
};

}  // namespace platform
