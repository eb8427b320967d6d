/*
 * Keeps the process-wide choice of content address, API host and version address, and switches
 * them together when a channel is applied. The starting values are built during static
 * initialization from the network settings. ChangeGameChannel then picks a content address, may
 * replace the host list, draws a host from it and derives the version path from that host.
 * Fail-over reuses the same draw: SetNextDomain zeroes the current host's weight and draws again
 * from the shared list.
 */
#include "src/base/platform/RemoteAddress.h"

#include "src/base/platform/NetSettings.h"

#include <random>

namespace GameInfo {
namespace {

using NetSettings::kContentBuckets;

// Appends the parts in order (plain concatenation of temporaries trips a false -Wrestrict of GCC 12
// at -O3).
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p);
    return out;
}

std::string Https(std::string_view host, std::string_view path) {
    return Join({"https://", host, path});
}

std::vector<DomainWeight> MainList() {
    const auto& h = NetSettings::kApiHosts;
    // Equal weights give each of the four hosts 100/400, a quarter of the draws. The last entry
    // uses plain http, so it is joined by hand instead of through Https.
    return {{1, Https(h[0], "/api/v2/"), 100},
            {2, Https(h[1], "/api/v2/"), 100},
            {3, Https(h[2], "/api/v2/"), 100},
            {4, Join({"http://", h[3], "/api/v2/"}), 100}};
}

std::vector<DomainWeight> JapanList() {
    const auto& h = NetSettings::kApiHostsJapan;
    return {{1, Https(h[0], "/api/v2/"), 100}, {2, Https(h[1], "/api/v2/"), 100}};
}

// A function-local static is constructed on first use, so the source exists whichever static
// initializer or caller asks for it first.
RemoteAddress::RandomSource& Random() {
    static RemoteAddress::RandomSource source;
    return source;
}

// The bound must be positive; GetRandomDomain returns early when its sum is 0. An injected source
// is clamped into the range, so with bound 200 a returned 250 becomes 199 and -3 becomes 0.
int64_t Draw(int64_t bound) {
    if (auto& r = Random()) {
        int64_t v = r(bound);
        return v < 0 ? 0 : (v >= bound ? bound - 1 : v);
    }
    // Seeded once, on the first draw without an injected source; later draws continue the same
    // sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_int_distribution<int64_t>(0, bound - 1)(engine);
}

}  // namespace

std::string RemoteAddress::ContentAddress(std::string_view bucket) {
    return Join({"https://", NetSettings::kContentHost, "/client_api/v1/buckets/", bucket,
                 "/release_by_badge/latest/entry_by_path/content/?path=Res"});
}

// Statics of one source file are initialized in the order of their definitions. These addresses
// must therefore stay above RemoteAddressStr and keyValuePairs, which copy them.
std::string RemoteAddress::BelmoRemoteAddressStr = ContentAddress(kContentBuckets[0]);
std::string RemoteAddress::BelmoRemoteAddressStr2 = ContentAddress(kContentBuckets[1]);
std::string RemoteAddress::GATAddressStrAndroidTest = ContentAddress(kContentBuckets[2]);
std::string RemoteAddress::GATAddressStrIOSTest = ContentAddress(kContentBuckets[3]);
std::string RemoteAddress::GATIOSAddressStr = ContentAddress(kContentBuckets[4]);
std::string RemoteAddress::GATAndroidAddressStr = ContentAddress(kContentBuckets[5]);
std::string RemoteAddress::JapaneseAndroidAddressStr = ContentAddress(kContentBuckets[6]);
std::string RemoteAddress::JapaneseIOSAddressStr = ContentAddress(kContentBuckets[7]);
std::string RemoteAddress::JAPIOSTestRemoteAddressStr = ContentAddress(kContentBuckets[8]);
std::string RemoteAddress::JAPAndroidTestRemoteAddressStr = ContentAddress(kContentBuckets[9]);

std::string RemoteAddress::RemoteAddressStr = BelmoRemoteAddressStr2;
std::string RemoteAddress::GameChannel = "Belmo";
std::string RemoteAddress::Data = "5";
bool RemoteAddress::DebugLog = false;
std::string RemoteAddress::versionPath = Join({"http://", NetSettings::kVersionHost, ":8081/version?channel="});

namespace {

// The content addresses of each channel (Android, iOS), as the build starts with them.
std::map<int32_t, std::vector<std::string>> DefaultKeyValuePairs() {
    // The strings are copied, so a later change to a named address reaches this table only when it
    // is rebuilt by ResetToBuildDefaults.
    return {
        {0, {RemoteAddress::BelmoRemoteAddressStr2, RemoteAddress::GATAddressStrIOSTest}},
        {1, {RemoteAddress::BelmoRemoteAddressStr, RemoteAddress::GATAddressStrIOSTest}},
        {4, {RemoteAddress::GATAndroidAddressStr, RemoteAddress::GATIOSAddressStr}},
        {5, {RemoteAddress::JapaneseAndroidAddressStr, RemoteAddress::JapaneseIOSAddressStr}},
        {6, {RemoteAddress::GATAddressStrAndroidTest, RemoteAddress::GATAddressStrIOSTest}},
        {7, {RemoteAddress::JAPAndroidTestRemoteAddressStr, RemoteAddress::JAPIOSTestRemoteAddressStr}},
    };
}

}  // namespace

std::map<int32_t, std::vector<std::string>> RemoteAddress::keyValuePairs = DefaultKeyValuePairs();

std::string RemoteAddress::CurrentDomain;
std::vector<DomainWeight> RemoteAddress::domainWeights = MainList();
std::vector<DomainWeight> RemoteAddress::domainWeightsJAP = JapanList();

// A type with no case leaves every field as it was. The order inside a case matters: the host list
// is set before the draw, and GetVersionPath reads the CurrentDomain just drawn.
void RemoteAddress::ChangeGameChannel(int32_t type) {
    // Takes the first address of the pair. A channel removed from the table makes at(0) throw
    // std::out_of_range, because operator[] inserts an empty list for it.
    auto content = [](int32_t channel) { return keyValuePairs[channel].at(0); };
    switch (type) {
        case 0:
            RemoteAddressStr = content(0);
            GameChannel = "Belmo";
            Language = "Japanese";
            // With a single entry the draw can only return this host, and SetNextDomain then has
            // nothing to move to.
            domainWeights = {{1, Join({"http://", NetSettings::kDevelopmentHost, ":8081/api/v1/"}), 100}};
            CurrentDomain = GetRandomDomain();
            versionPath = GetVersionPath();
            break;
        // Leaves CurrentDomain and the host list untouched; the version path gets its own fixed
        // address here instead of one derived from the current host.
        case 1:
            RemoteAddressStr = content(1);
            GameChannel = "Belmo";
            Language = "Chinese";
            versionPath = Join({"http://", NetSettings::kDevelopmentHost, ":8082/version?channel="});
            break;
        case 4:
        case 6:
            RemoteAddressStr = content(type);
            GameChannel = "ZOD";
            Language = "TraditionalChinese";
            CurrentDomain = GetRandomDomain();
            versionPath = GetVersionPath();
            break;
        case 5:
        case 7:
            RemoteAddressStr = content(type);
            GameChannel = "JP";
            Language = "Japanese";
            // Assigned as a copy, so weights lowered during fail-over do not alter
            // domainWeightsJAP.
            domainWeights = domainWeightsJAP;
            CurrentDomain = GetRandomDomain();
            versionPath = GetVersionPath();
            break;
        default:
            break;
    }
}

// Walks the running sum until it exceeds the draw. With weights 100, 0, 100 the sum is 200: a draw
// of 99 picks the first host and 100 picks the third. The strict comparison keeps a zero-weight
// host from being picked. An empty list keeps the current host.
std::string RemoteAddress::GetRandomDomain() {
    if (domainWeights.empty()) return CurrentDomain;
    int64_t sum = 0;
    for (const auto& d : domainWeights) sum += d.weight > 0 ? d.weight : 0;
    if (sum == 0) return domainWeights.front().domain;
    const int64_t r = Draw(sum);
    int64_t running = 0;
    for (const auto& d : domainWeights) {
        running += d.weight > 0 ? d.weight : 0;
        if (r < running) return d.domain;
    }
    return domainWeights.back().domain;
}

// Changes the first entry whose domain matches exactly, including scheme and path; an unknown
// domain is appended.
void RemoteAddress::SetDomainWeight(const std::string& domain, int32_t weight) {
    for (auto& d : domainWeights) {
        if (d.domain == domain) {
            d.weight = weight;
            return;
        }
    }
    domainWeights.push_back({0, domain, weight});
}

void RemoteAddress::SetDomainWeights(std::vector<DomainWeight> list) {
    domainWeights = std::move(list);
}

void RemoteAddress::SetNextDomain() {
    if (domainWeights.size() < 2) return;
    SetDomainWeight(CurrentDomain, 0);
    CurrentDomain = GetRandomDomain();
}

void RemoteAddress::SetRandomSource(RandomSource source) {
    Random() = std::move(source);
}

// The injected random source is kept. CurrentDomain becomes empty until a channel that draws a
// host is applied or SetNextDomain runs.
void RemoteAddress::ResetToBuildDefaults() {
    RemoteAddressStr = BelmoRemoteAddressStr2;
    GameChannel = "Belmo";
    Data = std::string("5");  // a move: GCC 12 at -O3 warns falsely on assigning this literal
    DebugLog = false;
    versionPath = Join({"http://", NetSettings::kVersionHost, ":8081/version?channel="});
    Language = "Chinese";
    keyValuePairs = DefaultKeyValuePairs();
    CurrentDomain.clear();
    domainWeights = MainList();
    domainWeightsJAP = JapanList();
}

}  // namespace GameInfo
