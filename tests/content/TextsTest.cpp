// The one text table: its form is checked when read; every key is used by a
// layout document or by code, every key the documents and the code ask for
// is there, and every layout document under assets/ui is one the content
// registers.
#include "localisation/Texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ContentFixture.h"
#include "content/Layout.h"
#include "localisation/LanguageManager.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceTree() { return content_test::ShippedAssets().parent_path() / "src"; }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TextsTest : public content_test::ContentTest {};

TEST_F(TextsTest, TheTableIsReadStrictlyAndTextsFollowTheLanguage) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"Home Play": {"zh": "开始", "en": "Play"}})", "t.json: [\"Home Play\"]: a key is lower-case letters"},
      {R"({"home.play": {"zh": "开始"}})", "t.json: [\"home.play\"]: \"en\" is missing"},
      {R"({"home.play": {"zh": "", "en": "Play"}})", "t.json: [\"home.play\"].zh: must not be empty"},
      {R"({"home.play": {"zh": "开始", "en": "Play", "fr": "Jouer"}})", "t.json: [\"home.play\"]: unknown key \"fr\""},
      {R"({"home.play": "Play"})", "t.json: [\"home.play\"]: must be an object"},
  };
  std::string first;
  ASSERT_TRUE(game::Texts::Parse(R"({"home.play": {"zh": "开始", "en": "Play"}})", "t.json", first)) << first;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(game::Texts::Parse(c.text, "t.json", error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(game::Texts::Has("home.play")) << "a refused table leaves the one before";
  }
  game::LanguageManager::mLanguage = game::Language::Chinese;
  EXPECT_EQ(game::Texts::Get("home.play"), "开始");
  game::LanguageManager::mLanguage = game::Language::English;
  EXPECT_EQ(game::Texts::Get("home.play"), "Play");
  EXPECT_EQ(game::Texts::Get("home.nope"), "home.nope") << "a missing key shows as itself";
  EXPECT_EQ(platform::Log::Count("texts: no text \"home.nope\""), 1u);
}

TEST_F(TextsTest, EveryKeyIsUsedAndEveryKeyAskedForIsThere) {
  Register();
  std::set<std::string> keys;
  for (const std::string& k : game::Texts::Keys()) keys.insert(k);
  ASSERT_FALSE(keys.empty());

  // What the documents use, checked again here, and what the code asks for
  // by name (Texts::Get("..."), Chinese, English).
  std::set<std::string> used;
  for (const std::string& k : game::ui::Layout::TextKeys()) {
    EXPECT_TRUE(keys.contains(k)) << "a layout document shows the missing text " << k;
    used.insert(k);
  }
  const std::regex asked(R"(Texts::(Get|Chinese|English)\(\"([^\"]+)\"\))");
  const std::regex quoted(R"(\"([a-z0-9_]+(\.[a-z0-9_]+)+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(SourceTree())) {
    if (!entry.is_regular_file()) continue;
    const std::string text = ReadAll(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), asked), end; it != end; ++it)
      EXPECT_TRUE(keys.contains((*it)[2].str())) << entry.path() << " asks for the missing text " << (*it)[2];
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) used.insert((*it)[1].str());
  }
  for (const std::string& k : keys) EXPECT_TRUE(used.contains(k)) << "the text " << k << " is used nowhere";

  // Every document under assets/ui is registered by a builder, so none is
  // left behind unchecked when its screen goes.
  std::set<std::string> registered;
  for (const std::string& f : game::ui::Layout::Files()) registered.insert(f);
  const fs::path ui = content_test::ShippedAssets() / "ui";
  for (const auto& entry : fs::recursive_directory_iterator(ui)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = fs::relative(entry.path(), content_test::ShippedAssets()).generic_string();
    EXPECT_TRUE(registered.contains(name)) << name << " is registered by no builder";
  }
}

}  // namespace
