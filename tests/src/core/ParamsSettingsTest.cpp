/*
 * Checks a table lookup that picks one of a row's three values by device grade, matches keys
 * without regard to case and gives 0 when no row matches.
 */
#include "src/core/ConstDefine.h"
#include "src/core/ParamsSettings.h"

#include <gtest/gtest.h>

using Grade = Quarn::ParamsSettings::DeviceGrade;

TEST(ParamsSettings, LookupByKeyIgnoringCaseFirstRowWins) {
    Quarn::ParamsSettings table;
    EXPECT_EQ(table.GetGradeParamData("targetFrameRate", Grade::High), 0);  // empty table
    // The first two keys differ only in case, so the second row cannot be reached: asking for its
    // exact spelling at grade 1 still gives 45, not 2.
    table.GradeParams = {{"targetFrameRate", 30, 45, 60}, {"TARGETFRAMERATE", 1, 2, 3}, {"UI_Expire", 10, 20, 30}};
    struct Row {
        const char* key;
        int grade;
        int32_t value;
    };
    const std::vector<Row> rows = {
        {Quarn::ConstDefine::targetFrameRate, 0, 30},
        {"TARGETFRAMERATE", 1, 45},
        {"targetframerate", 2, 60},
        {"targetFrameRate", 3, 30},  // outside the grades: the low value
        {"targetFrameRate", -1, 30},
        {"UI_Expire", 2, 30},
        {"Missing", 1, 0},
        {"targetFrameRat", 1, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(table.GetGradeParamData(r.key, static_cast<Grade>(r.grade)), r.value) << r.key << " " << r.grade;
}
