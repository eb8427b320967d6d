#pragma once
// Moves the channel table onto one local server (quarn_host --content-server): every API base,
// content address and the version path keep their path and query but take the server's origin,
// so the boot's version check, catalog and downloads all go to it. Channels 0 and 1 build their
// development-host addresses when they are applied; those stay on the build setting.

#include <string>
#include <string_view>

namespace Host {

// url with its "scheme://authority" replaced by origin; url itself when it has no "://".
std::string RebaseOrigin(std::string_view url, std::string_view origin);

// Rebases the channel table's addresses (RemoteAddress) onto origin ("http://127.0.0.1:P").
void RebaseChannelTable(std::string_view origin);

}  // namespace Host
