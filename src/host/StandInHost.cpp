/*
 * Plays the host's part on a desktop run, answering the game's named messages from local files and
 * made-up sample ads. The constructor ties message names to handlers: some reply through Answer
 * with a callback name and a text, others put up a video, a toast or the quit question through the
 * engine's desktop host. Channel information comes from an editable file in the data folder, with
 * default text standing behind it whenever that file cannot be used. The sample ads are JSON whose
 * picture addresses lead to a loopback server run by this same object, started when the first
 * address is needed.
 */
#include "host/StandInHost.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "host/AdShow.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostJson.h"
#include "platform/host/HostSystem.h"
#include "platform/host/HostText.h"

namespace game {
namespace Log = platform::Log;

namespace {

// Used when assets/host/channel-defaults.json cannot be read: every optional
// button shown, the game's own exit dialog, a sample address.
constexpr std::string_view kBuiltInChannel = R"({
  "channelName": "test",
  "platform": "Pc",
  "mail": "support@example.com",
  "moreGames": true,
  "ysclBtn": true,
  "showMail": true,
  "showAdIcon": true,
  "showLogout": true,
  "showExit": true
}
)";

// The channel file is the player's own, in the data folder: a file on disk,
// not an asset.
std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes) {
  // With an error code, a missing file gives nullopt instead of an exception.
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  // Checked before reading, so an oversized file is never pulled into memory; one of exactly
  // `maxBytes` still passes.
  if (size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string DefaultChannelText() {
  // Parsing is only a test here: the asset's text goes out unchanged, and text that does not parse
  // gives way to the built-in one.
  if (auto text = platform::Assets::ReadText("host/channel-defaults.json"); text && platform::HostJson::Parse(*text))
    return *text;
  return std::string(kBuiltInChannel);
}

platform::DesktopHostSettings EngineSettings(const StandInHostSettings& s) {
  // Only the two durations come from the caller's settings; position and labels are fixed here.
  platform::DesktopHostSettings e;
  e.videoSeconds = s.videoSeconds;
  e.toastSeconds = s.toastSeconds;
  // The game's dialogs keep their buttons in their lower half: the alerts
  // that answer those buttons show near the top, clear of them.
  e.toastFromTop = 0.03f;
  e.labels.video = "广告视频 · Rewarded video";
  e.labels.skip = "跳过 Skip";
  e.labels.quitQuestion = "退出游戏？ Quit the game?";
  e.labels.yes = "是 Yes";
  e.labels.no = "否 No";
  return e;
}

}  // namespace

// The base is built first and only reads `settings`, so moving its strings into the members
// afterwards takes nothing the base still needs.
StandInHost::StandInHost(StandInHostSettings settings)
    : DesktopHost(EngineSettings(settings)), dataDir_(std::move(settings.dataDir)), operate_(std::move(settings.operate)) {
  EnsureChannelFile();

  // The inner handler keeps `name` as a view, which holds because the names passed below are
  // literals; a temporary string would leave it dangling. The placement is the message's own text,
  // copied for the video.
  auto video = [this](std::string_view name) {
    return [this, name](std::string_view placement) {
      ShowVideo({std::string(name), std::string(placement), {"callMsg", "ok"}, {"callFail", "skipped"}});
    };
  };
  On("ADShowVideo", video("ADShowVideo"));
  On("TestADShowVideo", video("TestADShowVideo"));
  On("onChannelInfo", [this](std::string_view) { Answer("callChannel", ChannelInfoText()); });
  On("YinSiZhengCeVal", [this](std::string_view) { Answer("callYSVal", PrivacyText()); });
  // kSampleAds selects the sample ads, any other non-empty setting is sent as the operation's
  // type, and an empty one leaves the request unanswered.
  On("onReqOperate", [this](std::string_view) {
    if (operate_ == kSampleAds)
      ShowSampleAds();
    else if (!operate_.empty())
      StartOperate(operate_);
  });
  auto toastOfText = [this](std::string_view text) { ShowToast(std::string(text)); };
  On("ADShowAlert", toastOfText);
  On("ADShowTost", toastOfText);
  auto toast = [this](const char* what) {
    return [this, what](std::string_view) { ShowToast(what); };
  };
  On("onLogout", toast("已退出登录 (logged out)"));
  On("YinSiZhengCe", toast("隐私政策页面 (privacy policy page)"));
  On("ADShowMoreExciting", toast("更多游戏页面 (more games page)"));
  On("ADShowQuit", [this](std::string_view) { AskQuit(); });
  // The keys work whatever `operate_` holds, so both can be tried at any time.
  OnKey(platform::KeyCode::F9, [this] { StartOperate(kLuckyBagRain); });
  OnKey(platform::KeyCode::F10, [this] { ShowSampleAds(); });
}

// Routes are registered only in the call that starts the server; later calls just build the
// address. If the server cannot start, the result is empty and the ad carries an empty picture
// address. A picture missing from the assets gets no route, yet its address is still returned.
std::string StandInHost::PictureUrl(std::string_view file) {
  if (!pictures_.running()) {
    if (!pictures_.Start()) return "";
    for (const char* name : {"banner.png", "icon.png"}) {
      const std::string asset = std::string("host/ads/") + name;
      auto bytes = platform::Assets::ReadBytes(asset);
      if (!bytes) {
        Log::Warning(fmt::format("desktop host: {} is missing; the sample ad shows without it", asset));
        continue;
      }
      platform::LoopbackHttpServer::Response r;
      r.contentType = "image/png";
      r.body.assign(bytes->begin(), bytes->end());
      pictures_.Route(std::string("/ads/") + name, std::move(r));
    }
    Log::Info(fmt::format("desktop host: serves the sample ads' pictures at {}", pictures_.Url("/ads/")));
  }
  return pictures_.Url("/ads/" + std::string(file));
}

std::string StandInHost::SampleNativeAd() {
  // Code 200 marks the description as valid, and isTextBtn makes a tap on the text group count as
  // an ad click.
  nlohmann::json ad = {
      {"code", 200},
      {"adList", nlohmann::json::array({{{"adId", "sample-native-1"},
                                         {"title", AdShow::AdFanYi("城堡工匠：建起你自己的要塞", "Castle Crafter: build a keep of your own")},
                                         {"desc", ""},
                                         {"source", AdShow::AdFanYi("砖瓦游戏", "Brick & Banner Games")},
                                         {"imgUrlList", {PictureUrl("banner.png")}},
                                         {"clickBtnTxt", AdShow::AdFanYi("立即下载", "Download")},
                                         {"creativeType", 2}}})},
      {"config", {{"closeBgBtn", false}, {"isTest", false}, {"isTextBtn", true}}}};
  return ad.dump();
}

std::string StandInHost::SampleIconAd() {
  // Icon type 2 asks for the mini ad, whose picture is `icon`. isTextBtn is left out and so
  // decodes to its default, false.
  nlohmann::json ad = {
      {"code", 200},
      {"adList", nlohmann::json::array({{{"adId", "sample-icon-1"},
                                         {"title", AdShow::AdFanYi("城堡工匠", "Castle Crafter")},
                                         {"source", AdShow::AdFanYi("砖瓦游戏", "Brick & Banner Games")},
                                         {"icon", PictureUrl("icon.png")},
                                         {"imgUrlList", {PictureUrl("banner.png")}},
                                         {"creativeType", 2}}})},
      {"config", {{"closeBgBtn", false}, {"isTest", false}}},
      // Right of the castle, under the title and above the skins button, left
      // of the round buttons: clear of every button of the home page on every
      // screen shape from 4:3 to 20:9.
      {"icon", {{"type", 2}, {"horizontal", "right"}, {"vertical", "top"}, {"horizontal_num", 144},
                {"vertical_num", 185}}}};
  return ad.dump();
}

void StandInHost::ShowSampleAds() {
  Log::Info("desktop host: shows the sample native ad and icon ad");
  Answer("callNaviteData", SampleNativeAd());
  Answer("callIconNaviteData", SampleIconAd());
}

// Ownership of the host passes on with the unique_ptr; the caller gets a pointer to the system,
// not to the host.
platform::HostSystem* StandInHost::Install(platform::Engine& engine, StandInHostSettings settings) {
  return engine.AddSystem<platform::HostSystem>(std::make_unique<StandInHost>(std::move(settings)));
}

void StandInHost::StartOperate(std::string_view type) {
  // Clipped for the log only; the game receives the whole type.
  Log::Info(fmt::format("desktop host: starts the operation {}", platform::ClipForLog(type)));
  Answer("callAcceptOperate", type);
}

// An empty path means there is no data folder: nothing is written then, and channel requests get
// the defaults.
std::filesystem::path StandInHost::channelFile() const {
  if (dataDir_.empty()) return {};
  return dataDir_ / kChannelFile;
}

void StandInHost::EnsureChannelFile() const {
  auto path = channelFile();
  if (path.empty()) return;
  std::error_code ec;
  // An existing file is left alone, so the player's edits survive later runs.
  if (std::filesystem::exists(path, ec)) return;
  std::filesystem::create_directories(dataDir_, ec);
  // Written aside and renamed, so a half-written file is never taken for the real one.
  auto temp = path;
  temp += ".new";
  {
    // The enclosing block closes the stream before the rename, so the file moved into place has
    // been written out.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << DefaultChannelText();
    if (!out) {
      Log::Warning(fmt::format("desktop host: cannot write {}; the defaults answer", path.string()));
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // A successful rename clears `ec`, so an error left by create_directories is not mistaken for a
  // failed rename.
  std::filesystem::rename(temp, path, ec);
  if (ec)
    Log::Warning(fmt::format("desktop host: cannot write {} ({}); the defaults answer", path.string(), ec.message()));
  else
    Log::Info(fmt::format("desktop host: wrote the channel settings {} (edit it to try other channels)", path.string()));
}

std::string StandInHost::ChannelInfoText() const {
  auto path = channelFile();
  if (path.empty()) return DefaultChannelText();
  // Repeated at each request, so a file deleted during the run is written anew; reading it each
  // time also lets an edit count from the next request.
  EnsureChannelFile();
  auto text = ReadFile(path, platform::Host::kMaxTextBytes);
  if (!text) {
    Log::Warning(fmt::format("desktop host: cannot read {}; answering with the defaults", path.string()));
    return DefaultChannelText();
  }
  std::string why;
  auto doc = platform::HostJson::Parse(*text, {}, &why);
  // Valid JSON is not enough: `[1]` parses but is no object, so it is logged as another kind of
  // value and the defaults answer.
  if (!doc || !doc->is_object()) {
    Log::Warning(fmt::format("desktop host: {} is not a JSON object ({}); answering with the defaults",
                             path.string(), doc ? "another kind of value" : why));
    return DefaultChannelText();
  }
  return *text;
}

std::string StandInHost::PrivacyText() const {
  auto text = platform::Assets::ReadText("host/privacy.txt");
  // An empty file counts as missing. JPPDetails takes "-1" as no text and opens its view with what
  // it already had.
  if (!text || text->empty()) {
    Log::Warning("desktop host: assets/host/privacy.txt is missing; answering -1");
    return "-1";
  }
  return *text;
}

}  // namespace game
