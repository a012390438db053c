#pragma once
// Lets input scripts set the device clock, for the screens that read the date:
//
//   clock 2026-12-23T09:30:00          the clock stands at that local time
//   clock 2026-12-25                   midnight of that day
//   clock +3d   clock +90m   clock +45s   moves a set clock (or the device's
//                                      time, which it then holds) on
//   clock device                       back to the device clock
//
// The clock holds still while set: a script sets the day it needs and moves it
// on when it wants another.
namespace platform {

class ClockScriptCommand {
 public:
  static void Register();
};

}  // namespace platform
