#pragma once
// The one table of the texts the player reads, in both languages, by key
// (assets/data/texts.json, docs/content.md):
//
//   {"privacy.title": {"zh": "隐私政策", "en": "Privacy Policy"}, ...}
//
// Read once at start-up through the strict data reader; a bad file stops the
// start with one message naming the file and the place. Texts are chosen for
// the language of the moment when asked, as Tr() does, so a screen built after
// a language change shows the new one.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Texts {
 public:
  static constexpr std::string_view kFile = "data/texts.json";

  // Reads kFile from the assets; false with one message in `error` (nothing
  // of a refused file is kept: the table before stays).
  static bool Load(std::string& error);
  // The same from a text already read, named `file` in messages.
  static bool Parse(std::string_view text, std::string_view file, std::string& error);

  static bool Has(std::string_view key);
  // The text of `key` in the current language. A key the table lacks is a
  // builder's mistake that the layout check and the texts test catch before a
  // run; should one slip through it shows as the key itself and is logged.
  static const std::string& Get(std::string_view key);
  // Both versions, for code that formats its own.
  static const std::string& Chinese(std::string_view key);
  static const std::string& English(std::string_view key);
  // Every key, in file order.
  static std::vector<std::string> Keys();

  // Forgets the table. The table is the assets' content, not a run's state:
  // the game's reset keeps it, and every registration of the content reads it
  // again.
  static void Clear();
};

}  // namespace game
