/*
 * RebaseOrigin swaps the origin of one URL as plain text, and RebaseChannelTable applies it in
 * place to the static address table. The table has to be filled before the call, since only the
 * strings present then are changed.
 */
#include "app/ChannelRebase.h"

#include "src/base/platform/RemoteAddress.h"

namespace Host {

std::string RebaseOrigin(std::string_view url, std::string_view origin) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    // Skipping the three characters of "://" keeps its slashes from being taken for the path. With
    // "://" at index 4 the search starts at 7, the first character of the authority.
    const size_t rest = url.find_first_of("/?#", scheme + 3);
    std::string out(origin);
    // A URL that ends with its authority has nothing to carry over and becomes the bare origin.
    if (rest != std::string_view::npos) out.append(url.substr(rest));
    return out;
}

void RebaseChannelTable(std::string_view origin) {
    using GameInfo::RemoteAddress;
    auto move = [origin](std::string& url) {
        if (!url.empty()) url = RebaseOrigin(url, origin);
    };
    for (std::string* s :
         {&RemoteAddress::RemoteAddressStr, &RemoteAddress::BelmoRemoteAddressStr,
          &RemoteAddress::BelmoRemoteAddressStr2, &RemoteAddress::GATAddressStrAndroidTest,
          &RemoteAddress::GATAddressStrIOSTest, &RemoteAddress::GATIOSAddressStr, &RemoteAddress::GATAndroidAddressStr,
          &RemoteAddress::JapaneseAndroidAddressStr, &RemoteAddress::JapaneseIOSAddressStr,
          &RemoteAddress::JAPIOSTestRemoteAddressStr, &RemoteAddress::JAPAndroidTestRemoteAddressStr,
          &RemoteAddress::versionPath, &RemoteAddress::CurrentDomain})
        move(*s);
    for (auto& [channel, addresses] : RemoteAddress::keyValuePairs)
        for (auto& a : addresses) move(a);
    for (auto* list : {&RemoteAddress::domainWeights, &RemoteAddress::domainWeightsJAP})
        for (auto& d : *list) move(d.domain);
}

}  // namespace Host
