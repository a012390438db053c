#include "platform/core/Object.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {
namespace {

void LogAndAbort(const std::string& message) {
  Log::Error(message);
  // The process is about to end: say why even when the console is quiet.
  if (!Log::ConsoleEnabled()) std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

HandleFailureHandler gHandler = &LogAndAbort;

}  // namespace

HandleFailureHandler SetHandleFailureHandler(HandleFailureHandler handler) {
  HandleFailureHandler previous = gHandler;
  gHandler = handler ? handler : &LogAndAbort;
  return previous;
}

namespace detail {

void HandleUsedWhileGone(std::string_view typeName, bool wasSet) {
  std::string message = "Handle<" + std::string(typeName) + ">" +
                        (wasSet ? " used after its object was destroyed" : " used while it points at nothing");
  gHandler(message);
  std::abort();  // a handler that returns has nothing to give back either
}

}  // namespace detail
}  // namespace platform
