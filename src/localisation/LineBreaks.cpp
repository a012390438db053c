/*
 * Copies a text byte by byte, writing a newline for each mark; a backslash not followed by n is
 * copied as it is.
 */
#include "localisation/LineBreaks.h"

namespace game {

std::string WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else if (text[i] == '*') {
      out += '\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace game
