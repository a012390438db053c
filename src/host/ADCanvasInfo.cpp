/*
 * Shows one native ad at a time on the canvas and reports what happens to it to the host. A show
 * first clears everything, then fills in texts and tap flags, lays out the pictures, and only at
 * the end activates the root and stores the ad's id. That id is the shared state: while it is
 * empty, taps and downloads send no report. Both ways of closing go back through the same clearing
 * step.
 */
#include "host/ADCanvasInfo.h"

#include "host/ClientIdeSystem.h"
#include "host/NativeAdLayout.h"
#include "host/OrbNaviteAdData.h"
#include "platform/core/Log.h"
#include "platform/host/HostText.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace game {

namespace Log = platform::Log;

namespace {
template <class T>
T* Get(const platform::Handle<T>& h) {
  return h.get();
}
}  // namespace

void ADCanvasInfo::Awake() { infoNative(); }

void ADCanvasInfo::Start() {
  // Laid out like the start-up screens: landscape 1024 x 576 kept by height,
  // portrait 576 x 1024 kept by width.
  if (auto* scaler = gameObject()->GetComponent<platform::CanvasScaler>()) {
    scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A square screen takes the portrait branch. At 1920 x 1080 the height decides, so the scale
    // is 1080 / 576 = 1.875.
    if (platform::Screen::width() > platform::Screen::height()) {
      scaler->referenceResolution = {1024, 576};
      scaler->matchWidthOrHeight = 1;
    } else {
      scaler->referenceResolution = {576, 1024};
      scaler->matchWidthOrHeight = 0;
    }
  }
}

NativeAdGroups ADCanvasInfo::Groups() const {
  NativeAdGroups g{Get(AdImageGroup), Get(AdImage), Get(AdSmallGroup), Get(AdSmallImage),
                   Get(AdThreeGroup), {},           Get(AdVideoGroup), Get(Advideo)};
  // The list was left empty in the initializer above, whose values are matched to the struct's
  // members by position.
  for (const auto& h : AdThreeImages) g.threeImages.push_back(h.get());
  return g;
}

void ADCanvasInfo::OnDestroy() { pictures_.Clear(); }

// Whatever comes next (a failed answer, an ad that cannot be shown, a close)
// starts from nothing on screen: no empty frame of the old ad stays up, and
// its buttons no longer report for it.
void ADCanvasInfo::infoNative() {
  if (NativeAd) NativeAd->SetActive(false);
  adId.clear();
  HideGroups(Groups());
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  for (platform::Text* t : {Get(AdSourceText), Get(AdTitle), Get(AdBtnText)})
    if (t) t->text.clear();
  pictures_.Clear();
}

void ADCanvasInfo::showNativeAD(const OrbNaviteAdData& adInfo) {
  // Runs before the code is checked, so a failed answer also takes down the ad shown before it.
  infoNative();
  Log::Info("=================>>>>>>>>>>>" + platform::ClipForLog(adInfo.ToJson(), kLoggedJsonBytes));
  if (adInfo.code != 200) return;
  if (adInfo.adList.empty()) {
    Log::Warning("native ad: code 200 but no ad in adList; nothing shown");
    return;
  }
  const OrbNaviteAdItem& item = adInfo.adList.front();
  if (AdSourceText) AdSourceText->text = item.source;
  if (AdBtnText) AdBtnText->text = item.clickBtnTxt;
  if (AdTitle) AdTitle->text = item.title;

  Log::Info("============>希纳是" + OrbNaviteAdData::ToJson(adInfo.config));
  ConfigureCloseArea(Get(AdCloseBtn), adInfo.config);
  AdTextGroupBtn = adInfo.config.isTextBtn;
  AdCloseIconBtn = adInfo.config.closeBgBtn;

  // Leaving here keeps the root hidden and adId empty, so no show is reported and later taps stay
  // silent.
  if (!LayOut(item, Groups(), pictures_)) return;

  if (NativeAd) NativeAd->SetActive(true);
  adId = item.adId;
  ClientIdeSystem::Control(kReportShow, std::string_view(adId));
}

void ADCanvasInfo::clickNativeBtn() {
  Log::Info("点击广告");
  if (!adId.empty()) ClientIdeSystem::Control(kReportClick, std::string_view(adId));
}

void ADCanvasInfo::onNativeDownload() {
  Log::Info("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control(kReportDownload, std::string_view(adId));
}

void ADCanvasInfo::clickNativeCloseBg() {
  Log::Info("点击关闭");
  // With the flag off the tap is only logged; neither case closes the ad here.
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasInfo::clickNativeTextGroup() {
  Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

void ADCanvasInfo::onNativeClose() {
  Log::Info("关闭广告");
  // Copied because infoNative clears adId before the report is sent.
  const std::string closed = adId;
  infoNative();
  ClientIdeSystem::Control(kReportClose, std::string_view(closed));
}

// A close started by the host clears the canvas without reporting back.
void ADCanvasInfo::onCallNativeClose() { infoNative(); }

}  // namespace game
