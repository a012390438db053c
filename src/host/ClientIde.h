#pragma once
// The names of the messages the game sends to the host, and the channel and
// platform the host reports. These texts are what the host app listens for:
// they must stay exactly as they are.
#include <optional>
#include <string_view>

namespace game {

struct ClientIde {
  static constexpr std::string_view Interstitial = "ADInterstitial";
  static constexpr std::string_view Video = "ADShowVideo";
  static constexpr std::string_view NativeNt = "ADShowNativeNt";
  static constexpr std::string_view Native = "ADShowNative";
  static constexpr std::string_view iconNative = "showIconNavtive";
  static constexpr std::string_view HideNative = "ADHideNative";
  static constexpr std::string_view Quit = "ADShowQuit";
  static constexpr std::string_view MoreExciting = "ADShowMoreExciting";
  static constexpr std::string_view Yscl = "YinSiZhengCe";
  static constexpr std::string_view YsclVal = "YinSiZhengCeVal";
  static constexpr std::string_view Alert = "ADShowAlert";
  static constexpr std::string_view Toast = "ADShowTost";
  static constexpr std::string_view TestNative = "TestADShowNative";
  static constexpr std::string_view TestInterstitial = "TestADInterstitial";
  static constexpr std::string_view TestVideo = "TestADShowVideo";
  static constexpr std::string_view Ready = "onReady";
  static constexpr std::string_view ChannelInfo = "onChannelInfo";
  static constexpr std::string_view Logout = "onLogout";
  static constexpr std::string_view ABPath = "onAbPath";
  static constexpr std::string_view ReqOperate = "onReqOperate";
  static constexpr std::string_view EnterGame = "onEnterGame";
};

// The distribution channel the host runs in.
enum class Channel {
  Null = 0, vivo = 1, huawei = 2, huawei_o = 3, huawei_blank = 4, test = 5, xiaomi = 6, oppo = 7,
  honor = 8, honor_o = 9, vivo_rpk = 10, vivo_o_rpk = 11, oppo_rpk = 12, oppo_o_rpk = 13,
  xiaomi_rpk = 14, xiaomi_o_rpk = 15, huawei_rpk = 16, huawei_o_rpk = 17, google = 18, g233 = 19,
  wx = 20, other = 21,
};

enum class Platform { Android = 0, Ios = 1, WebGL = 2, Rpk = 3, Ohter = 4, Pc = 5, Null = 6 };

// Names as the host writes them (exact case); nullopt for anything else.
std::optional<Channel> ChannelFromName(std::string_view name);
std::optional<Platform> PlatformFromName(std::string_view name);

}  // namespace game
