#pragma once
// FlyerSDK: the component on the scene object "FlyerSDK" that starts the attribution SDK when its
// scene starts and sends named events for the rest of the host. The developer key comes from the
// build's settings and is never written to the console. Conversion data reaches the SDK's debug
// log only while isDebug is set.
//
// Callers reach it by the object's name through SendEventToScene; without such an object in the
// scene the event is skipped with a console warning.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/net/AttributionSdk.h"

#include <string>
#include <string_view>

class FlyerSDK : public Engine::Component, public Engine::AttributionConversionListener {
public:
    static constexpr std::string_view kObjectName = "FlyerSDK";

    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = false;

    FlyerSDK();

    void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);
    void TestBtn() { SendEvent("testEvent", "testKey", "testValue"); }
    void SendEvent1();
    void SendEvent2();
    void SendEvent3();

    // SendEvent on the component of the scene object "FlyerSDK"; false (with a warning) without one.
    static bool SendEventToScene(const std::string& eventName, const std::string& key = "",
                                 const std::string& value = "");

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

protected:
    void Start() override;
};

ENGINE_DECLARE_COMPONENT(FlyerSDK);
