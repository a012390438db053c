#pragma once
// What the host says about the channel: the customer-service address and the
// switches for the optional buttons. Handed to everyone who asked for it.
#include <string>

#include "host/ClientIde.h"

namespace game {

struct ChannelObj {
  ChannelObj() = default;
  ChannelObj(Channel initChannel_, Platform platform_, std::string mail_, bool moreGames_, bool ysclBtn_,
             bool showMail_, bool showAdIcon_, bool showLogout_, bool showExit_)
      : initChannel(initChannel_), platform(platform_), mail(std::move(mail_)), moreGames(moreGames_),
        ysclBtn(ysclBtn_), showMail(showMail_), showAdIcon(showAdIcon_), showLogout(showLogout_),
        showExit(showExit_) {}

  Channel initChannel = Channel::Null;  // carried, not consulted
  Platform platform = Platform::Null;   // carried, not consulted
  std::string mail;        // customer-service address
  bool moreGames = false;  // show the "more games" button
  bool ysclBtn = false;    // show the privacy-policy button
  bool showMail = false;   // show the customer-service address
  bool showAdIcon = false; // show the icon-ad spots
  bool showLogout = false; // show the logout button
  bool showExit = false;   // the game shows its own exit dialog instead of the host's

  bool operator==(const ChannelObj&) const = default;
};

}  // namespace game
