#pragma once
// AttributionSdk: the engine's stand-in for the mobile attribution service's SDK. It records every
// call (for tests and tools) and sends nothing anywhere. The developer key it is given is kept
// only to be checked against; it is never written to the console.
//
// The SDK's debug log writes "[<tag>] <text>" to the console only while debug logging is on.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class AttributionConversionListener {
public:
    virtual ~AttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    // Standard event and parameter names of the SDK.
    static constexpr std::string_view kCompleteRegistration = "complete_registration";
    static constexpr std::string_view kLogin = "login";
    static constexpr std::string_view kPurchase = "purchase";
    static constexpr std::string_view kCurrency = "currency";
    static constexpr std::string_view kRevenue = "revenue";
    static constexpr std::string_view kQuantity = "quantity";
    static constexpr std::string_view kContentType = "content_type";

    using EventValues = std::vector<std::pair<std::string, std::string>>;
    struct Call {
        std::string op;    // "SetIsDebug", "Init", "Start", "SendEvent"
        std::string name;  // the event name of SendEvent; "true"/"false" for SetIsDebug
        EventValues values;
        bool withListener = false;  // Init
    };

    static void SetIsDebug(bool debug);
    static void Init(std::string_view devKey, std::string_view appId, AttributionConversionListener* listener);
    static void Start();
    static void SendEvent(std::string_view eventName, EventValues values);

    // The SDK's JSON-to-map helper: the members of a flat JSON object as text (nested values as
    // their JSON text); an empty map for anything else, and for data nested deeper than 256 levels
    // (with a console error).
    static std::map<std::string, std::string> ConversionDataToMap(std::string_view json);
    static void DebugLog(std::string_view tag, std::string_view text);

    // Test side.
    static std::vector<Call> Calls();
    static bool InitializedWithKey(std::string_view devKey);
    static AttributionConversionListener* Listener();
    static void ResetForTests();
};

}  // namespace Engine
