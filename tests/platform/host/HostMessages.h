#pragma once
// Every message the game sends to the phone host, by the Java method name the
// host's activity must have (each takes one String).
#include <array>
#include <string_view>

namespace host_test {

inline constexpr std::array<std::string_view, 23> kGameMessages = {
    "onReady",          "onChannelInfo",      "onReqOperate",      "TestADShowVideo",    "ADShowVideo",
    "ADShowNative",     "TestADShowNative",   "TestADInterstitial", "showIconNavtive",   "ADShowAlert",
    "ADShowQuit",       "onLogout",           "YinSiZhengCe",       "ADShowMoreExciting", "YinSiZhengCeVal",
    "reportAdShow",     "reportAdClick",      "startDownload",      "reportAdclose",      "icon_reportAdShow",
    "icon_reportAdClick", "icon_startDownload", "icon_reportAdclose",
};

}  // namespace host_test
