#pragma once
// A component that hears host callbacks addressed to its object by name (the
// host knows the receiver by its object's name, not by its type).
#include <string_view>

namespace platform {

class HostMessageTarget {
 public:
  virtual ~HostMessageTarget() = default;
  // `method` is the callback name the host used; unknown names are the
  // receiver's to log.
  virtual void OnHostMessage(std::string_view method, std::string_view text) = 0;
};

}  // namespace platform
