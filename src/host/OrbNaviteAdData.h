#pragma once
// A native ad as the host describes it in JSON (the keys are the field names).
// Decoding is forgiving field by field, as the host's own tools write it: a
// missing key or a value of another type leaves the field at its default. Only
// text that is not a JSON object at all, or is too big or too deep to take,
// gives no record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct OrbNaviteAdItem {
  std::string adId;   // identity used in every report
  std::string title;
  std::string desc;
  std::string source;  // advertiser label
  std::string icon;    // picture of the mini ad
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;
  std::vector<std::string> videoRatio;
  std::string logoUrl;
  std::string clickBtnTxt;
  int creativeType = 0;
  int interactionType = 0;
};

struct OrbADConfig {
  bool closeBgBtn = false;  // a tap on the close area counts as an ad click
  bool isTest = false;      // make the close area visible
  bool isTextBtn = false;   // a tap on the text group counts as an ad click
  int closeBtnWidth = 0;
  int closeBtnHeight = 0;
  int closePosX = 0;
  int closePosY = 0;  // measured downwards
};

struct OrbIconAd {
  int type = 0;  // 2 = mini ad, anything else a small native ad
  std::string horizontal;
  std::string vertical;
  int horizontal_num = 0;
  int vertical_num = 0;
};

struct OrbNaviteAdData {
  // The host sends one ad; more than this many, or more list entries than this
  // in one ad, are left out rather than held in memory.
  static constexpr size_t kMaxAds = 8;
  static constexpr size_t kMaxListEntries = 32;

  std::vector<OrbNaviteAdItem> adList;  // only the first is shown
  int code = 0;                         // 200 when the description is valid
  OrbADConfig config;
  OrbIconAd icon;

  // Nullopt (with a reason) for text that is not a JSON object we can take.
  static std::optional<OrbNaviteAdData> FromJson(std::string_view text, std::string* error = nullptr);
  std::string ToJson() const;
  static std::string ToJson(const OrbADConfig& config);
};

}  // namespace game
