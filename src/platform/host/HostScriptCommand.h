#pragma once
// Lets input scripts answer as the host does, whatever host is installed:
//
//   host callMsg ok                          a video watched to the end
//   host callFail closed
//   host callChannel {"showExit":true}       the rest of the line, as written
//   host callAcceptOperate "Lucky bag rain"  one quoted text loses its quotes
//
// The answer goes to the receiver and arrives in the next frame.
namespace platform {

class HostScriptCommand {
 public:
  static void Register();
};

}  // namespace platform
