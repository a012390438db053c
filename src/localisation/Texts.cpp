/*
 * Holds one in-memory table of bilingual texts and answers lookups by key. Load reads the asset
 * and hands it to Parse, which builds a fresh table and swaps it in only on success; lookups go
 * through Find and fall back to Missing. The language is read at each Get, so nothing is cached
 * per language. References handed out point into the table, so a later successful Parse or a Clear
 * ends them.
 */
#include "localisation/Texts.h"

#include <map>
#include <utility>

#include "localisation/LanguageManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/DataReader.h"

namespace game {

namespace data = platform::data;

namespace {

struct Entry {
  std::string zh, en;
};

using Table = std::map<std::string, Entry, std::less<>>;

// Built on first use, so a call during another unit's static initialisation still finds a table.
Table& Current() {
  static Table table;
  return table;
}

// A key is lower-case words joined by dots and underlines ("home.play",
// "gift.coins_title"), so it never reads as a text of its own.
bool IsKey(std::string_view key) {
  // Doubled dots inside pass: "a..b" is a key, while ".a", "a." and "Home.play" are not.
  if (key.empty() || key.front() == '.' || key.back() == '.') return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_')) return false;
  return true;
}

const Entry* Find(std::string_view key) {
  const Table& t = Current();
  // The transparent std::less<> lets a string_view be looked up without building a std::string.
  auto it = t.find(key);
  return it == t.end() ? nullptr : &it->second;
}

const std::string& Missing(std::string_view key) {
  // Kept so the reference stays good until the next miss.
  static std::string shown;
  // Overwrites the previous miss, so two missing keys held as references at once both read as the
  // later one.
  shown = std::string(key);
  platform::Log::Errorf("texts: no text \"{}\" in {}", key, Texts::kFile);
  return shown;
}

}  // namespace

bool Texts::Parse(std::string_view text, std::string_view file, std::string& error) {
  Table next;  // kept only when the whole file is good
  const bool ok = data::Read(text, file, [&next](const data::Value& root) {
    for (const std::string& key : root.Names()) {
      if (!IsKey(key))
        root.FailAt(key, "a key is lower-case letters, digits, dots and underlines (\"home.play\")");
      const data::Value entry = root.Get(key).Keys({"zh", "en"});
      Entry e{entry.Get("zh").Text(), entry.Get("en").Text()};
      if (e.zh.empty()) entry.FailAt("zh", "must not be empty");
      if (e.en.empty()) entry.FailAt("en", "must not be empty");
      next.emplace(key, std::move(e));
    }
  }, error);
  if (ok) Current() = std::move(next);
  return ok;
}

bool Texts::Load(std::string& error) {
  std::optional<std::string> text = platform::Assets::ReadText(kFile);
  if (!text) {
    error = std::string(kFile) + ": the file cannot be read (under " + platform::Assets::Root().string() + ")";
    return false;
  }
  return Parse(*text, kFile, error);
}

bool Texts::Has(std::string_view key) { return Find(key) != nullptr; }

const std::string& Texts::Get(std::string_view key) {
  return LanguageManager::mLanguage == Language::Chinese ? Chinese(key) : English(key);
}

const std::string& Texts::Chinese(std::string_view key) {
  const Entry* e = Find(key);
  return e ? e->zh : Missing(key);
}

const std::string& Texts::English(std::string_view key) {
  const Entry* e = Find(key);
  return e ? e->en : Missing(key);
}

std::vector<std::string> Texts::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : Current()) keys.push_back(key);
  return keys;
}

void Texts::Clear() { Current().clear(); }

}  // namespace game
