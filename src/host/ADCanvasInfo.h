#pragma once
// The canvas that draws a full native ad the host hands over: the ad's texts,
// its pictures (downloaded, in the layout its creative type asks for), an
// action button, a close icon and a close area the host sizes and places.
// Shows, clicks, downloads and closes are reported to the host with the ad's
// id. The scene data builds the elements and binds the buttons to the
// operations below.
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

class ADCanvasInfo : public platform::Component, public INativeAdCanvas {
 public:
  static constexpr std::string_view kReportShow = "reportAdShow";
  static constexpr std::string_view kReportClick = "reportAdClick";
  static constexpr std::string_view kReportDownload = "startDownload";
  static constexpr std::string_view kReportClose = "reportAdclose";
  static constexpr size_t kLoggedJsonBytes = 4096;  // of the description, in its log line

  platform::Handle<platform::GameObject> NativeAd;  // the ad root
  platform::Handle<platform::GameObject> AdImageGroup;
  platform::Handle<platform::Image> AdImage;
  platform::Handle<platform::GameObject> AdTextGroup;
  platform::Handle<platform::GameObject> AdSmallGroup;
  platform::Handle<platform::Image> AdSmallImage;
  platform::Handle<platform::GameObject> AdThreeGroup;  // carries a picture of its own
  std::vector<platform::Handle<platform::Image>> AdThreeImages;
  platform::Handle<platform::GameObject> AdVideoGroup;
  platform::Handle<platform::Image> Advideo;
  platform::Handle<platform::GameObject> AdCloseBtn;  // the configurable close area
  platform::Handle<platform::GameObject> AdCloseIcon;
  platform::Handle<platform::GameObject> AdBtn;
  platform::Handle<platform::Text> AdBtnText;
  platform::Handle<platform::Text> AdSourceText;
  platform::Handle<platform::Text> AdTitle;
  bool AdTextGroupBtn = false;  // a tap on the texts counts as an ad click
  bool AdCloseIconBtn = false;  // a tap on the close area counts as an ad click
  std::string adId;             // the ad on show; empty once it has gone

  void showNativeAD(const OrbNaviteAdData& adInfo) override;
  void onCallNativeClose() override;
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();

  // Before every show and after every close.
  void infoNative();

  const NativeAdPictures& pictures() const { return pictures_; }
  int imageLoads() const { return pictures_.started(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  NativeAdGroups Groups() const;
  NativeAdPictures pictures_{this};
};

}  // namespace game
