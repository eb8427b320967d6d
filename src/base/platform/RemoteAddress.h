#pragma once
// RemoteAddress: the channel table, static for the whole process. The boot scene applies the
// build's release channel once (ChangeGameChannel); from then on requests to the API hosts are
// built on CurrentDomain, and a caller whose request failed calls SetNextDomain to move to
// another host, drawn by weight (the host that failed drops to weight 0).
//
// Every host and bucket comes from the build's network settings (NetSettings.h).
// Weights: a negative weight counts as 0, and the sum is taken in 64 bits. Once every weight is 0
// the first entry is returned on every draw, so callers bound their fail-over loops.

#include "src/base/platform/DomainWeight.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GameInfo {

class RemoteAddress {
public:
    static std::string RemoteAddressStr;
    static std::string GameChannel;
    static std::string Data;  // the build's release channel number, as text
    static bool DebugLog;
    static std::string versionPath;
    // Content language name of the channel ("Chinese", "TraditionalChinese", "Japanese", ...).
    static inline std::string Language = "Chinese";

    static std::string BelmoRemoteAddressStr;
    static std::string BelmoRemoteAddressStr2;
    static std::string GATAddressStrAndroidTest;
    static std::string GATAddressStrIOSTest;
    static std::string GATIOSAddressStr;
    static std::string GATAndroidAddressStr;
    static std::string JapaneseAndroidAddressStr;
    static std::string JapaneseIOSAddressStr;
    static std::string JAPIOSTestRemoteAddressStr;
    static std::string JAPAndroidTestRemoteAddressStr;

    // Channel number -> (Android content address, iOS content address).
    static std::map<int32_t, std::vector<std::string>> keyValuePairs;

    static std::string CurrentDomain;
    static std::vector<DomainWeight> domainWeights;
    static std::vector<DomainWeight> domainWeightsJAP;

    static void ChangeGameChannel(int32_t type);
    static std::string GetRandomDomain();
    static void SetDomainWeight(const std::string& domain, int32_t weight);
    static void SetDomainWeights(std::vector<DomainWeight> list);
    static void SetNextDomain();
    static std::string GetVersionPath() { return CurrentDomain + "version?"; }
    static std::string GetBindAccountPath() { return CurrentDomain + "bind_account"; }

    // The content address of one bucket on the configured content host.
    static std::string ContentAddress(std::string_view bucket);

    // The uniform draw of GetRandomDomain: returns an integer in [0, bound). Tests inject their
    // own; an empty function restores the default generator.
    using RandomSource = std::function<int64_t(int64_t bound)>;
    static void SetRandomSource(RandomSource source);

    // Every field back to its value at start (host restart, tests).
    static void ResetToBuildDefaults();
};

}  // namespace GameInfo
