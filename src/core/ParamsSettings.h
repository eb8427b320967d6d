#pragma once
// ParamsSettings: the settings table made in the editor. The graded table holds one integer per
// device grade for each key (the keys are ConstDefine's); managers read their values once, at
// initialisation, through GameEntry::ParamsSettings for GameEntry::CurrDeviceGrade. It also
// carries the account web address, test addresses and a test flag for the HTTP manager, and
// general key-value integers that only the scripts read.
//
// In content it is a component on an object of the launch scene, referenced by the entry
// component's m_ParamsSettings field:
//   { "type": "ParamsSettings", "fields": { "GradeParams": [ { "Key": "targetFrameRate",
//     "LowValue": 30, "MiddleValue": 60, "HighValue": 60 } ] } }

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

struct GradeParamData;

struct GeneralParamData {
    std::string Key;
    int32_t Value = 0;
};
ENGINE_DECLARE_RECORD(GeneralParamData);

struct TestWebAccount {
    std::string IP;
    int32_t Port = 0;
};
ENGINE_DECLARE_RECORD(TestWebAccount);

class ParamsSettings : public Engine::Component {
public:
    enum class DeviceGrade { Low = 0, Middle = 1, High = 2 };

    std::string WebAccountUrl;
    std::vector<TestWebAccount> TestWebAccountUrl;
    bool IsTest = false;
    std::vector<GeneralParamData> GeneralParams;
    std::vector<GradeParamData> GradeParams;

    // The value of the first row whose key equals name ignoring letter case, for grade; 0 when
    // no row matches.
    int32_t GetGradeParamData(std::string_view name, DeviceGrade grade);

private:
    int32_t m_LenGradeParams = 0;
};
ENGINE_DECLARE_COMPONENT(ParamsSettings);

struct GradeParamData {
    std::string Key;
    int32_t LowValue = 0;
    int32_t MiddleValue = 0;
    int32_t HighValue = 0;

    // MiddleValue for Middle, HighValue for High, LowValue for any other value.
    int32_t GetValueByGrade(ParamsSettings::DeviceGrade grade) const {
        switch (grade) {
            case ParamsSettings::DeviceGrade::Middle:
                return MiddleValue;
            case ParamsSettings::DeviceGrade::High:
                return HighValue;
            default:
                return LowValue;
        }
    }
};
ENGINE_DECLARE_RECORD(GradeParamData);

}  // namespace Quarn
