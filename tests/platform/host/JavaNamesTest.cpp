// The Java and C++ halves of the phone host find each other only by name, and
// a wrong name shows only on a phone (UnsatisfiedLinkError, NoSuchMethodError).
// These read both sides' sources and hold them to each other.
#include <gtest/gtest.h>

// GCC 12 warns from inside <regex> when optimising (a false positive of libstdc++'s).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HostMessages.h"

namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(FD_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << relative;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// JNI's short name of a Java identifier: "_" is written "_1".
std::string Mangle(const std::string& id) {
  std::string out;
  for (char c : id) out += c == '_' ? std::string("_1") : std::string(1, c);
  return out;
}

// The C++ type a Java parameter arrives as.
std::string JniType(std::string javaType) {
  javaType = std::regex_replace(javaType, std::regex("<.*>"), "");
  static const std::map<std::string, std::string> kTypes = {
      {"Class", "jclass"}, {"String", "jstring"}, {"int", "jint"}, {"boolean", "jboolean"}, {"long", "jlong"}};
  auto it = kTypes.find(javaType);
  return it == kTypes.end() ? "jobject" : it->second;
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  std::stringstream s(list);
  for (std::string part; std::getline(s, part, ',');)
    if (part.find_first_not_of(" \t\r\n") != std::string::npos) parts.push_back(part);
  return parts;
}

struct Native {
  std::string result;
  std::vector<std::string> params;
  bool operator==(const Native&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Native& n) {
  o << n.result << " (";
  for (const auto& p : n.params) o << p << " ";
  return o << ")";
}

TEST(HostJavaNames, EveryNativeMethodOfTheBridgeIsExportedUnderItsJniName) {
  const std::string java = ReadSource("src/platform/host/android/HostBridge.java");
  const std::string cpp = ReadSource("src/platform/host/AndroidHost.cpp");

  std::smatch m;
  ASSERT_TRUE(std::regex_search(java, m, std::regex(R"(\bpackage\s+([\w.]+)\s*;)")));
  std::string prefix = "Java_";
  std::stringstream pkg(m[1].str());
  for (std::string part; std::getline(pkg, part, '.');) prefix += Mangle(part) + "_";
  ASSERT_TRUE(std::regex_search(java, m, std::regex(R"(\bclass\s+(\w+)\s*(extends\b|implements\b|\{))")));
  prefix += Mangle(m[1].str()) + "_";

  std::map<std::string, Native> expected;
  const std::regex nativeDecl(R"(\b(static\s+)?native\s+(\w+)\s+(\w+)\s*\(([^)]*)\))");
  for (auto it = std::sregex_iterator(java.begin(), java.end(), nativeDecl); it != std::sregex_iterator(); ++it) {
    const std::smatch& d = *it;
    Native n{d[2].str(), {"JNIEnv*", d[1].matched ? "jclass" : "jobject"}};
    for (const std::string& p : Split(d[4].str())) {
      std::smatch t;
      ASSERT_TRUE(std::regex_search(p, t, std::regex(R"(^\s*([\w.]+(<[^>]*>)?))")));
      n.params.push_back(JniType(t[1].str()));
    }
    expected[prefix + Mangle(d[3].str())] = n;
  }
  ASSERT_EQ(expected.size(), 3u) << "nativeInit, nativeSendMessage and nativeSetSafeArea";

  std::map<std::string, Native> exported;
  const std::regex exportDecl(R"(JNIEXPORT\s+(\w+)\s+JNICALL\s+(\w+)\s*\(([^)]*)\))");
  for (auto it = std::sregex_iterator(cpp.begin(), cpp.end(), exportDecl); it != std::sregex_iterator(); ++it) {
    const std::smatch& d = *it;
    Native n{d[1].str() == "void" ? "void" : d[1].str(), {}};
    for (const std::string& p : Split(d[3].str())) {
      std::smatch t;
      ASSERT_TRUE(std::regex_search(p, t, std::regex(R"(^\s*(\w+)\s*(\*?))")));
      n.params.push_back(t[1].str() + t[2].str());
    }
    exported[d[2].str()] = n;
  }
  EXPECT_EQ(exported, expected);
}

TEST(HostJavaNames, TheActivityHasAStringMethodForEveryMessageOfTheGame) {
  const std::string java = ReadSource("android/app/src/main/java/fortress/defence/GameActivity.java");
  for (std::string_view name : host_test::kGameMessages) {
    const std::regex method("public\\s+void\\s+" + std::string(name) + "\\s*\\(\\s*(final\\s+)?String\\s+\\w+\\s*\\)");
    EXPECT_TRUE(std::regex_search(java, method)) << "GameActivity has no public void " << name << "(String)";
  }
  // The field the native host reads, of the exact type it asks for, and the
  // scene object the answers go to.
  EXPECT_TRUE(std::regex_search(java, std::regex(R"(public\s+static\s+Activity\s+currentActivity\s*;)")));
  EXPECT_TRUE(std::regex_search(java, std::regex(R"(HostBridge\.init\(\s*GameActivity\.class\s*\))")));
  EXPECT_NE(java.find("\"ClientIdeMessage\""), std::string::npos);
}

}  // namespace
