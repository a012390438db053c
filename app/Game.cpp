#include "Game.h"

#include "Commands.h"
#include "Session.h"

namespace app {

int RunGame(const Options& o) {
  ChooseLanguage(o);
  if (o.balance) return RunBalance(o);
  if (o.stress) return RunStress(o);
  if (o.autoplay) return RunAutoplay(o);
  return o.headless ? RunHeadless(o) : RunPlay(o);
}

}  // namespace app
