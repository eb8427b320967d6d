#pragma once
// ChannelConfigEntity: the channel configuration that the scripts fill in (server time, content
// source address and version). One instance lives in the data manager's system holder
// (SysDataManager::CurrChannelConfig). RealSourceUrl is the content source of the bundle loaders,
// "<SourceUrl>/<SourceVersion>/Android/", formed once and cached: later changes of the two fields
// are not seen.

#include <cstdint>
#include <string>

namespace Quarn {

class ChannelConfigEntity {
public:
    int16_t ChannelId = 0;
    int16_t InnerVersion = 0;
    int64_t ServerTime = 0;
    std::string SourceVersion;
    std::string SourceUrl;
    std::string RechargeUrl;
    std::string TDAppId;
    bool IsOpenTD = false;
    int16_t PayServerNo = 0;

    const std::string& RealSourceUrl() {
        if (m_RealSourceUrl.empty()) m_RealSourceUrl = SourceUrl + "/" + SourceVersion + "/Android/";
        return m_RealSourceUrl;
    }

private:
    std::string m_RealSourceUrl;
};

}  // namespace Quarn
