/*
 * Translates between key names and KeyCode values in both directions. KeyCodeFromName ignores case
 * and tries single characters, then the numbered families, then the kNames table; KeyCodeName
 * tests the same groups by value. Both lean on the numbering of KeyCode: letters and digits have
 * their ASCII values, and the keypad digits and function keys each run without gaps. The tables
 * are constants and the returned names point at string literals, so they stay valid.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

struct KeyName {
  std::string_view name;
  KeyCode key;
};

// Order matters: KeyCodeName returns the first entry with the key, so full names stand before the
// short forms. With "Enter" ahead of "Return", the Return key would change its name.
constexpr std::array kNames{
    KeyName{"Backspace", KeyCode::Backspace}, KeyName{"Tab", KeyCode::Tab},
    KeyName{"Return", KeyCode::Return},       KeyName{"Escape", KeyCode::Escape},
    KeyName{"Space", KeyCode::Space},         KeyName{"Minus", KeyCode::Minus},
    KeyName{"Period", KeyCode::Period},       KeyName{"Slash", KeyCode::Slash},
    KeyName{"Equals", KeyCode::Equals},       KeyName{"Delete", KeyCode::Delete},
    KeyName{"KeypadEnter", KeyCode::KeypadEnter},
    KeyName{"UpArrow", KeyCode::UpArrow},     KeyName{"DownArrow", KeyCode::DownArrow},
    KeyName{"RightArrow", KeyCode::RightArrow}, KeyName{"LeftArrow", KeyCode::LeftArrow},
    KeyName{"Insert", KeyCode::Insert},       KeyName{"Home", KeyCode::Home},
    KeyName{"End", KeyCode::End},             KeyName{"PageUp", KeyCode::PageUp},
    KeyName{"PageDown", KeyCode::PageDown},   KeyName{"RightShift", KeyCode::RightShift},
    KeyName{"LeftShift", KeyCode::LeftShift}, KeyName{"RightControl", KeyCode::RightControl},
    KeyName{"LeftControl", KeyCode::LeftControl}, KeyName{"RightAlt", KeyCode::RightAlt},
    KeyName{"LeftAlt", KeyCode::LeftAlt},
    // Short forms people type in scripts.
    KeyName{"Enter", KeyCode::Return},        KeyName{"Esc", KeyCode::Escape},
    KeyName{"Up", KeyCode::UpArrow},          KeyName{"Down", KeyCode::DownArrow},
    KeyName{"Right", KeyCode::RightArrow},    KeyName{"Left", KeyCode::LeftArrow},
    KeyName{"Ctrl", KeyCode::LeftControl},    KeyName{"Shift", KeyCode::LeftShift},
    KeyName{"Alt", KeyCode::LeftAlt},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, which a plain char may hold, hence the casts to
  // unsigned char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Names of the numbered families, built on demand into a small static table.
constexpr std::array<std::string_view, 26> kLetters{"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                    "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                    "S", "T", "U", "V", "W", "X", "Y", "Z"};
// The position is the digit: it is added to KeyCode::Alpha0 one way and used as an index the
// other, so entries must not be reordered. The keypad table below works the same way.
constexpr std::array<std::string_view, 10> kAlphas{"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
constexpr std::array<std::string_view, 10> kKeypads{"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                                    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
// Positions start at 0 but names at F1, so "F5" sits at 4 and becomes KeyCode::F1 + 4.
constexpr std::array<std::string_view, 12> kFunctions{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                      "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

// The whole name has to match: nothing is trimmed, and an empty name gives nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) {
    // Letter keys use the lower-case code, so "A" and "a" are the same key.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
    // A bare "7" means the same key as "Alpha7", not the one on the keypad.
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
  }
  for (size_t i = 0; i < kAlphas.size(); ++i)
    if (EqualsIgnoreCase(name, kAlphas[i])) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
  for (size_t i = 0; i < kKeypads.size(); ++i)
    if (EqualsIgnoreCase(name, kKeypads[i])) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i);
  for (size_t i = 0; i < kFunctions.size(); ++i)
    if (EqualsIgnoreCase(name, kFunctions[i])) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
  for (const KeyName& k : kNames)
    if (EqualsIgnoreCase(name, k.name)) return k.key;
  return std::nullopt;
}

// The name can be given back to KeyCodeFromName and yields the same key, except "None", which it
// does not know.
std::string_view KeyCodeName(KeyCode key) {
  int code = static_cast<int>(key);
  if (code >= 'a' && code <= 'z') return kLetters[static_cast<size_t>(code - 'a')];
  if (code >= '0' && code <= '9') return kAlphas[static_cast<size_t>(code - '0')];
  // The distance from the family's first key doubles as the table index; a code below the family
  // gives a negative number and fails the test. The function keys are handled alike.
  int keypad = code - static_cast<int>(KeyCode::Keypad0);
  if (keypad >= 0 && keypad < 10) return kKeypads[static_cast<size_t>(keypad)];
  int function = code - static_cast<int>(KeyCode::F1);
  if (function >= 0 && function < 12) return kFunctions[static_cast<size_t>(function)];
  for (const KeyName& k : kNames)
    if (k.key == key) return k.name;  // the first entry of a key is its canonical name
  // Also the answer for any code that has no name here, so it does not prove that the key is
  // KeyCode::None.
  return "None";
}

}  // namespace platform
