/*
 * Converts ad descriptions between JSON text and OrbNaviteAdData. FromJson parses the text, then
 * fills a default-constructed record through the Read overloads, chosen by the type of the target
 * field; a Read that finds nothing usable leaves its target alone, which is how defaults survive.
 * ToJson writes the same keys back, and ConfigJson is shared by the full record and the
 * config-only form.
 */
#include "host/OrbNaviteAdData.h"

#include <limits>

#include "platform/host/HostJson.h"

namespace game {
namespace {

using nlohmann::json;

// The pointer refers into `o`, so it must not outlive that object. A key holding JSON null gives a
// non-null pointer; the type tests in the callers turn it away.
const json* Field(const json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

void Read(const json& o, const char* key, std::string& out) {
  if (const json* v = Field(o, key); v && v->is_string()) out = v->get_ref<const std::string&>();
}

// Only true and false count: 1 or "true" leaves the field as it was.
void Read(const json& o, const char* key, bool& out) {
  if (const json* v = Field(o, key); v && v->is_boolean()) out = v->get<bool>();
}

void Read(const json& o, const char* key, int& out) {
  const json* v = Field(o, key);
  if (!v) return;
  // Must come before is_number_integer, which also holds for unsigned values. Read as int64_t,
  // 18446744073709551615 would become -1 and pass the range test.
  if (v->is_number_unsigned()) {
    auto u = v->get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) out = static_cast<int>(u);
  } else if (v->is_number_integer()) {
    auto i = v->get<int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) out = static_cast<int>(i);
  }
}

// Entries that are not texts read as "", so the others keep their places.
void Read(const json& o, const char* key, std::vector<std::string>& out) {
  // Appends without clearing, so `out` should start empty. ["a", 5, "b"] gives "a", "", "b", and
  // of 40 entries the first 32 are kept.
  const json* v = Field(o, key);
  if (!v || !v->is_array()) return;
  for (const json& e : *v) {
    if (out.size() >= OrbNaviteAdData::kMaxListEntries) break;
    out.push_back(e.is_string() ? e.get<std::string>() : std::string());
  }
}

json ConfigJson(const OrbADConfig& c) {
  return {{"closeBgBtn", c.closeBgBtn},       {"isTest", c.isTest},
          {"isTextBtn", c.isTextBtn},         {"closeBtnWidth", c.closeBtnWidth},
          {"closeBtnHeight", c.closeBtnHeight}, {"closePosX", c.closePosX},
          {"closePosY", c.closePosY}};
}

}  // namespace

// A parse failure leaves its reason in `error` through HostJson::Parse. Past the object check
// nothing fails: even {} gives a record, with code 0 and no ads, so the caller has to look at the
// code and the list.
std::optional<OrbNaviteAdData> OrbNaviteAdData::FromJson(std::string_view text, std::string* error) {
  auto doc = platform::HostJson::Parse(text, {}, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  OrbNaviteAdData d;
  Read(*doc, "code", d.code);
  if (const json* list = Field(*doc, "adList"); list && list->is_array()) {
    for (const json& e : *list) {
      if (d.adList.size() >= kMaxAds) break;
      // An entry that is not an object still adds a default item, so later ads keep their index;
      // it also counts towards kMaxAds.
      OrbNaviteAdItem item;
      if (e.is_object()) {
        Read(e, "adId", item.adId);
        Read(e, "title", item.title);
        Read(e, "desc", item.desc);
        Read(e, "source", item.source);
        Read(e, "icon", item.icon);
        Read(e, "imgUrlList", item.imgUrlList);
        Read(e, "videoUrlList", item.videoUrlList);
        Read(e, "videoRatio", item.videoRatio);
        Read(e, "logoUrl", item.logoUrl);
        Read(e, "clickBtnTxt", item.clickBtnTxt);
        Read(e, "creativeType", item.creativeType);
        Read(e, "interactionType", item.interactionType);
      }
      d.adList.push_back(std::move(item));
    }
  }
  if (const json* c = Field(*doc, "config"); c && c->is_object()) {
    Read(*c, "closeBgBtn", d.config.closeBgBtn);
    Read(*c, "isTest", d.config.isTest);
    Read(*c, "isTextBtn", d.config.isTextBtn);
    Read(*c, "closeBtnWidth", d.config.closeBtnWidth);
    Read(*c, "closeBtnHeight", d.config.closeBtnHeight);
    Read(*c, "closePosX", d.config.closePosX);
    Read(*c, "closePosY", d.config.closePosY);
  }
  // This top-level "icon" is an object with the placement, unlike the "icon" text inside each ad,
  // which is a picture.
  if (const json* i = Field(*doc, "icon"); i && i->is_object()) {
    Read(*i, "type", d.icon.type);
    Read(*i, "horizontal", d.icon.horizontal);
    Read(*i, "vertical", d.icon.vertical);
    Read(*i, "horizontal_num", d.icon.horizontal_num);
    Read(*i, "vertical_num", d.icon.vertical_num);
  }
  return d;
}

std::string OrbNaviteAdData::ToJson(const OrbADConfig& config) {
  // Indent -1 gives compact text on one line. With `replace`, bytes that are not valid UTF-8 are
  // written as U+FFFD; the default handler would throw.
  return ConfigJson(config).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string OrbNaviteAdData::ToJson() const {
  // Made an array explicitly so that a record without ads writes [] and not null.
  json list = json::array();
  for (const auto& a : adList)
    list.push_back({{"adId", a.adId},
                    {"title", a.title},
                    {"desc", a.desc},
                    {"source", a.source},
                    {"icon", a.icon},
                    {"imgUrlList", a.imgUrlList},
                    {"videoUrlList", a.videoUrlList},
                    {"videoRatio", a.videoRatio},
                    {"logoUrl", a.logoUrl},
                    {"clickBtnTxt", a.clickBtnTxt},
                    {"creativeType", a.creativeType},
                    {"interactionType", a.interactionType}});
  json icons = {{"type", icon.type},
                {"horizontal", icon.horizontal},
                {"vertical", icon.vertical},
                {"horizontal_num", icon.horizontal_num},
                {"vertical_num", icon.vertical_num}};
  json doc = {{"adList", std::move(list)}, {"code", code}, {"config", ConfigJson(config)}, {"icon", std::move(icons)}};
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace game
