#include "platform/host/HostJson.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(HostJson, DepthIsMeasuredOutsideStringsOnly) {
  struct Case {
    std::string text;
    int depth;
  };
  const Case cases[] = {
      {"{}", 1},
      {R"({"a":[1,{"b":[]}]})", 4},
      {R"({"a":"[[[[{{{{"})", 1},          // brackets inside a text
      {R"({"a":"\"[[[[","b":[]})", 2},      // an escaped quote does not end the text
      {R"({"a":"\\","b":[[]]})", 3},        // an escaped backslash does
      {"]]]]{", 1},                         // stray closers never go below zero
      {"12", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HostJson::NestingDepth(c.text, 100), c.depth) << c.text;
}

TEST(HostJson, RefusesWhatIsTooBigTooDeepOrMalformedWithAReason) {
  struct Case {
    std::string text;
    JsonLimits limits;
    bool parses;
    std::string reason;  // part of the message when refused
  };
  const Case cases[] = {
      {R"({"mail":"a@b.c"})", {}, true, ""},
      {Nested(16), {}, true, ""},
      {Nested(17), {}, false, "nested deeper than 16"},
      {Nested(100000), {1 << 20, 16}, false, "nested deeper"},
      {std::string(300 * 1024, ' ') + "{}", {}, false, "more than the"},
      {"{\"a\":", {}, false, "parse error"},
      {"", {}, false, "parse error"},
      {"{\"a\":\"\xff\"}", {}, false, "parse error"},  // not UTF-8
      {"[1] [2]", {}, false, "parse error"},
  };
  for (const auto& c : cases) {
    std::string why;
    auto doc = HostJson::Parse(c.text, c.limits, &why);
    EXPECT_EQ(doc.has_value(), c.parses) << c.text.substr(0, 40);
    if (!c.parses) {
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace platform
