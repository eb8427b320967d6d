/*
 * Registers the settings records and the component with their content fields, and finds a graded
 * value by scanning the rows in order.
 */
#include "src/core/ParamsSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/text/AsciiCase.h"

namespace Quarn {

ENGINE_RECORD(GeneralParamData, ENGINE_FIELD(Key), ENGINE_FIELD(Value));

ENGINE_RECORD(TestWebAccount, ENGINE_FIELD(IP), ENGINE_FIELD(Port));

ENGINE_RECORD(GradeParamData, ENGINE_FIELD(Key), ENGINE_FIELD(LowValue), ENGINE_FIELD(MiddleValue),
              ENGINE_FIELD(HighValue));

ENGINE_COMPONENT(ParamsSettings, ENGINE_FIELD(WebAccountUrl), ENGINE_FIELD(TestWebAccountUrl), ENGINE_FIELD(IsTest),
                 ENGINE_FIELD(GeneralParams), ENGINE_FIELD(GradeParams));

namespace {}  // namespace

int32_t ParamsSettings::GetGradeParamData(std::string_view name, DeviceGrade grade) {
    m_LenGradeParams = static_cast<int32_t>(GradeParams.size());
    if (m_LenGradeParams == 0) return 0;
    // The first match wins: with rows "Fps" and then "fps", a lookup of "fps" reads the "Fps" row.
    for (const auto& row : GradeParams)
        if (Engine::Text::EqualsIgnoreAsciiCase(row.Key, name)) return row.GetValueByGrade(grade);
    // A missing key gives the same 0 as a stored zero.
    return 0;
}

}  // namespace Quarn
