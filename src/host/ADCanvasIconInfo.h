#pragma once
// The canvas that draws a smaller native ad, or a mini "icon" ad, at the
// screen edge the host names. The same texts, picture layouts, close area and
// reports as the full ad's canvas (reports prefixed "icon_"), without an
// action button; the host may also show or hide the whole canvas.
#include <string>
#include <string_view>
#include <vector>

#include "host/HostReceivers.h"
#include "host/NativeAdLayout.h"
#include "host/NativeAdPictures.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class ADCanvasIconInfo : public platform::Component, public IIconAdCanvas {
 public:
  static constexpr std::string_view kReportShow = "icon_reportAdShow";
  static constexpr std::string_view kReportClick = "icon_reportAdClick";
  static constexpr std::string_view kReportDownload = "icon_startDownload";
  static constexpr std::string_view kReportClose = "icon_reportAdclose";
  static constexpr int kMiniAd = 2;  // OrbIconAd::type of the mini ad

  platform::Handle<platform::GameObject> Icon_NativeGroup;  // root of everything
  platform::Handle<platform::GameObject> Icon_NativeAd;
  platform::Handle<platform::GameObject> Icon_AdImageGroup;
  platform::Handle<platform::Image> Icon_AdImage;
  platform::Handle<platform::GameObject> Icon_AdTextGroup;
  platform::Handle<platform::GameObject> Icon_AdSmallGroup;
  platform::Handle<platform::Image> Icon_AdSmallImage;
  platform::Handle<platform::GameObject> Icon_AdThreeGroup;
  std::vector<platform::Handle<platform::Image>> Icon_AdThreeImages;
  platform::Handle<platform::GameObject> Icon_AdVideoGroup;
  platform::Handle<platform::Image> Icon_Advideo;
  platform::Handle<platform::GameObject> Icon_AdCloseBtn;
  platform::Handle<platform::GameObject> Icon_AdCloseIcon;
  platform::Handle<platform::Text> Icon_AdSourceText;
  platform::Handle<platform::Text> Icon_AdTitle;
  platform::Handle<platform::GameObject> Icon_miniAD;
  platform::Handle<platform::Image> Icon_miniAdImage;
  platform::Handle<platform::GameObject> Icon_miniAdCloseBtn;
  platform::Handle<platform::GameObject> Icon_miniAdCloseIcon;
  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;  // the ad on show; empty once it has gone

  void showNativeAD(const OrbNaviteAdData& adInfo) override;
  void onCallNativeClose() override;
  void setIconShow(bool show) override;
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();

  void infoNative();

  const NativeAdPictures& pictures() const { return pictures_; }
  int imageLoads() const { return pictures_.started(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  NativeAdGroups Groups() const;
  NativeAdPictures pictures_{this};
};

}  // namespace game
