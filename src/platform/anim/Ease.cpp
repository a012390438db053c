/*
 * Turns a normalized time into eased progress with tweeny's equations, and converts between curves
 * and their names. EaseValue settles both ends of the range itself and passes the times between
 * them to the library through Run, except for the linear curve, which needs no equation. ParseEase
 * and EaseName share one name table, read by position, so its order and the enum's must agree.
 * Nothing is kept between calls.
 */
#include "platform/anim/Ease.h"

#include <array>
#include <cctype>
#include <cstdint>  // tweeny's headers use fixed-width types without including it
#include <string>

#include <tweeny/easing.h>

namespace platform {
namespace {
using E = tweeny::easing;

// Every curve runs from 0 to 1 here and the caller interpolates. Evaluating the
// library's equations on a nonzero start would be wrong for its bounce-in forms,
// which mix up the start and the change.
template <class Curve>
float Run(const Curve& c, float t) {
  return c.run(t, 0.0f, 1.0f);
}

// Must stay in the order of Ease: "OutQuad" sits at index 5, the value of Ease::OutQuad. A name
// short of 31 would still compile, leaving an empty entry at the end.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",   "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

std::string Folded(std::string_view s) {
  std::string out;
  // tolower is undefined for negative values other than EOF, and a plain char may be signed, hence
  // the cast through unsigned char.
  for (char ch : s)
    if (ch != '-' && ch != '_' && ch != ' ')
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  return out;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  // Negated because comparisons with NaN are false, so a plain t <= 0 would let it through.
  if (!(t > 0)) return 0;  // NaN reads as the start
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return Run(E::sinusoidalIn, t);
    case Ease::OutSine: return Run(E::sinusoidalOut, t);
    case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
    case Ease::InQuad: return Run(E::quadraticIn, t);
    case Ease::OutQuad: return Run(E::quadraticOut, t);
    case Ease::InOutQuad: return Run(E::quadraticInOut, t);
    case Ease::InCubic: return Run(E::cubicIn, t);
    case Ease::OutCubic: return Run(E::cubicOut, t);
    case Ease::InOutCubic: return Run(E::cubicInOut, t);
    case Ease::InQuart: return Run(E::quarticIn, t);
    case Ease::OutQuart: return Run(E::quarticOut, t);
    case Ease::InOutQuart: return Run(E::quarticInOut, t);
    case Ease::InQuint: return Run(E::quinticIn, t);
    case Ease::OutQuint: return Run(E::quinticOut, t);
    case Ease::InOutQuint: return Run(E::quinticInOut, t);
    case Ease::InExpo: return Run(E::exponentialIn, t);
    case Ease::OutExpo: return Run(E::exponentialOut, t);
    case Ease::InOutExpo: return Run(E::exponentialInOut, t);
    case Ease::InCirc: return Run(E::circularIn, t);
    case Ease::OutCirc: return Run(E::circularOut, t);
    case Ease::InOutCirc: return Run(E::circularInOut, t);
    case Ease::InBack: return Run(E::backIn, t);
    case Ease::OutBack: return Run(E::backOut, t);
    case Ease::InOutBack: return Run(E::backInOut, t);
    case Ease::InElastic: return Run(E::elasticIn, t);
    case Ease::OutElastic: return Run(E::elasticOut, t);
    case Ease::InOutElastic: return Run(E::elasticInOut, t);
    case Ease::InBounce: return Run(E::bounceIn, t);
    case Ease::OutBounce: return Run(E::bounceOut, t);
    case Ease::InOutBounce: return Run(E::bounceInOut, t);
  }
  // Reached only by a value outside the enumerators, which then moves linearly.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  const std::string want = Folded(name);
  // Both sides are folded, so the table keeps its display spelling. A name made only of separators
  // folds to nothing and matches no entry.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (Folded(kNames[i]) == want) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  // A negative value becomes a huge index here, so the single upper bound check covers both
  // directions.
  auto i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : "Linear";
}

}  // namespace platform
