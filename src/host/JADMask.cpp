/*
 * Both methods switch View off; nothing here turns it on.
 */
#include "host/JADMask.h"

namespace game {

void JADMask::Awake() {
  if (View) View->SetActive(false);
}

void JADMask::Show(const std::string&) {
  if (View) View->SetActive(false);
}

}  // namespace game
