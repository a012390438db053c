#pragma once
// The device's system language as a locale text ("zh_TW", "en_US", "ja").
// The real build fills it from the operating system's preferred locales at
// start-up; `--lang` and tests set it directly.
#include <string>

namespace platform {

class DeviceLanguage {
 public:
  static const std::string& Get() { return value(); }
  static void Set(std::string locale) { value() = std::move(locale); }

 private:
  static std::string& value() {
    static std::string v = "en_US";
    return v;
  }
};

}  // namespace platform
