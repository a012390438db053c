#include "host/ADCanvasIconInfo.h"

#include "host/ClientIdeSystem.h"
#include "host/OrbNaviteAdData.h"
#include "platform/core/Log.h"

namespace game {

namespace Log = platform::Log;

namespace {
template <class T>
T* Get(const platform::Handle<T>& h) {
  return h.get();
}
void SetActive(const platform::Handle<platform::GameObject>& h, bool on) {
  if (h) h->SetActive(on);
}
}  // namespace

void ADCanvasIconInfo::Awake() { infoNative(); }

void ADCanvasIconInfo::OnDestroy() { pictures_.Clear(); }

NativeAdGroups ADCanvasIconInfo::Groups() const {
  // The values follow the member order of NativeAdGroups; the empty braces hold the place of
  // threeImages, which the loop fills, null slots included, so each picture keeps its index.
  NativeAdGroups g{Get(Icon_AdImageGroup), Get(Icon_AdImage), Get(Icon_AdSmallGroup), Get(Icon_AdSmallImage),
                   Get(Icon_AdThreeGroup), {},                Get(Icon_AdVideoGroup), Get(Icon_Advideo)};
  for (const auto& h : Icon_AdThreeImages) g.threeImages.push_back(h.get());
  return g;
}

// As the full canvas's: nothing of the old ad stays on screen or reports.
void ADCanvasIconInfo::infoNative() {
  SetActive(Icon_NativeGroup, false);
  adId.clear();
  HideGroups(Groups());
  SetActive(Icon_miniAD, false);
  SetActive(Icon_NativeAd, false);
  if (platform::Image* mini = Get(Icon_miniAdImage)) {
    mini->sprite.clear();
    mini->SetEnabled(false);
  }
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  for (platform::Text* t : {Get(Icon_AdSourceText), Get(Icon_AdTitle)})
    if (t) t->text.clear();
  pictures_.Clear();
}

void ADCanvasIconInfo::showNativeAD(const OrbNaviteAdData& adInfo) {
  infoNative();
  if (adInfo.code != 200) return;
  if (adInfo.adList.empty()) {
    Log::Warning("icon ad: code 200 but no ad in adList; nothing shown");
    return;
  }
  const OrbNaviteAdItem& item = adInfo.adList.front();
  if (Icon_AdSourceText) Icon_AdSourceText->text = item.source;
  if (Icon_AdTitle) Icon_AdTitle->text = item.title;

  ApplyEdgePlacement(Get(Icon_NativeAd), adInfo.icon);
  ApplyEdgePlacement(Get(Icon_miniAD), adInfo.icon);
  AdTextGroupBtn = adInfo.config.isTextBtn;
  AdCloseIconBtn = adInfo.config.closeBgBtn;

  if (adInfo.icon.type == kMiniAd) {
    ConfigureCloseArea(Get(Icon_miniAdCloseBtn), adInfo.config);
    // The ad's icon comes first; the list's first picture serves only when the icon is empty. The
    // second test keeps front() from being called on an empty list.
    const std::string& url =
        !item.icon.empty() || item.imgUrlList.empty() ? item.icon : item.imgUrlList.front();
    if (platform::Image* slot = Get(Icon_miniAdImage)) pictures_.Load(url, slot);
    SetActive(Icon_miniAD, true);
  } else {
    ConfigureCloseArea(Get(Icon_AdCloseBtn), adInfo.config);
    // A false result ends the call before the root is activated, adId is replaced or a show is
    // reported.
    if (!LayOut(item, Groups(), pictures_)) return;
    SetActive(Icon_NativeAd, true);
  }

  SetActive(Icon_NativeGroup, true);
  adId = item.adId;
  ClientIdeSystem::Control(kReportShow, std::string_view(adId));
}

void ADCanvasIconInfo::setIconShow(bool show) { SetActive(Icon_NativeGroup, show); }

void ADCanvasIconInfo::clickNativeBtn() {
  Log::Info("点击广告");
  if (!adId.empty()) ClientIdeSystem::Control(kReportClick, std::string_view(adId));
}

void ADCanvasIconInfo::onNativeDownload() {
  Log::Info("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control(kReportDownload, std::string_view(adId));
}

void ADCanvasIconInfo::clickNativeCloseBg() {
  Log::Info("点击关闭");
  // A tap on the close background counts as a click on the ad only if the ad's config asked for
  // it.
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasIconInfo::clickNativeTextGroup() {
  Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

void ADCanvasIconInfo::onNativeClose() {
  Log::Info("关闭广告");
  const std::string closed = adId;
  infoNative();
  ClientIdeSystem::Control(kReportClose, std::string_view(closed));
}

void ADCanvasIconInfo::onCallNativeClose() { infoNative(); }

}  // namespace game
