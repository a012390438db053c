#pragma once
// Lets input scripts answer as the host does, whatever host is installed:
//
//   host CALLBACK TEXT                 the callback, with the rest of the line
//   host onDone ok                     as its text, as written
//   host onSettings {"sound":true}
//   host onStart "a quoted text"       one quoted text loses its quotes
//
// The answer goes to the receiver and arrives in the next frame.
namespace platform {

class HostScriptCommand {
 public:
  static void Register();
};

}  // namespace platform
