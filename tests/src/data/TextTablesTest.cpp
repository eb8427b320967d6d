#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "tests/src/data/DataTablesFixture.h"

using namespace Quarn;

namespace {

using Rows = std::vector<std::pair<int32_t, std::string>>;

TableBytes::Bytes TextBody(const Rows& rows) {
    return TableBytes::Body(static_cast<int32_t>(rows.size()), [&](MMO_MemoryStream& ms) {
        for (const auto& [key, text] : rows) {
            ms.WriteInt(key);
            ms.WriteUShort(static_cast<uint16_t>(text.size()));  // raw bytes, not mended on the way in
            for (char c : text) ms.WriteByte(static_cast<uint8_t>(c));
        }
    });
}

}  // namespace

using TextTablesTest = DataTablesFixture;

TEST_F(TextTablesTest, LaterRowOfAKeyWinsWithinAndAcrossLoadsInAnyKeyOrder) {
    auto model = std::make_shared<LocalizationDBModel>();
    model->LoadBytes(TextBody({{5, "five"}, {-2, "minus two"}, {9, "nine"}, {5, "FIVE"}, {0, ""}}));
    model->LoadBytes(TextBody({{9, "NINE"}, {1, "one"}, {9, "Nine"}}));
    model->LoadBytes(TextBody({{100, "hundred"}}));  // already after every key

    const std::vector<std::pair<int32_t, std::optional<std::string_view>>> expected = {
        {-2, "minus two"}, {0, ""},           {1, "one"},         {5, "FIVE"},        {9, "Nine"},
        {100, "hundred"},  {2, std::nullopt}, {-3, std::nullopt}, {101, std::nullopt}};
    for (const auto& [key, text] : expected) EXPECT_EQ(model->Find(key), text) << key;
    EXPECT_EQ(model->Count(), 6u);

    model->Clear();
    EXPECT_TRUE(model->Empty());
    EXPECT_EQ(model->Find(5), std::nullopt);
}

// Texts of an earlier load are kept where they are: a view taken before a later load still reads.
TEST_F(TextTablesTest, AViewOutlivesLaterLoads) {
    auto model = std::make_shared<LocalizationDBModel>();
    model->LoadBytes(TextBody({{3, "kept text, longer than a short string"}}));
    const auto view = model->Find(3);
    ASSERT_TRUE(view);
    for (int i = 0; i < 4; ++i) model->LoadBytes(TextBody({{10 + i, std::string(100, 'x')}, {-i, "y"}}));
    EXPECT_EQ(*view, "kept text, longer than a short string");
    EXPECT_EQ(model->Find(3), view);
}

// The arena of a load is checked as a whole: pieces that are only well-formed together must still
// each be mended.
TEST_F(TextTablesTest, IllFormedTextsAreMendedEachOnItsOwn) {
    auto model = std::make_shared<LocalizationDBModel>();
    model->LoadBytes(TextBody({{1, "ok 中"},
                               {2, "a\xE4"},  // a lead byte whose continuation starts the next text
                               {3,
                                "\xB8\xAD"
                                "b"},
                               {4, "\xFF"},
                               {5, "等级"}}));
    EXPECT_EQ(model->Find(1), "ok 中");
    EXPECT_EQ(model->Find(2), "a\xEF\xBF\xBD");
    EXPECT_EQ(model->Find(3),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(model->Find(4), "\xEF\xBF\xBD");
    EXPECT_EQ(model->Find(5), "等级");
}

TEST_F(TextTablesTest, BodyEndingInsideARowPadsItAndACountPastTheDataIsReported) {
    Engine::ConsoleCapture capture;
    // Three rows announced; the second's text is cut after "ab" and the third is absent.
    auto model = std::make_shared<LocalizationDBModel>();
    model->LoadBytes(TableBytes::Body(3, [](MMO_MemoryStream& ms) {
        ms.WriteInt(1);
        ms.WriteUTF8String("first");
        ms.WriteInt(2);
        ms.WriteUShort(5);
        ms.WriteByte('a');
        ms.WriteByte('b');
    }));
    EXPECT_EQ(model->Find(1), "first");
    EXPECT_EQ(model->Find(2), std::string_view("ab\0\0\0", 5));
    EXPECT_EQ(model->Count(), 2u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("Localization/"));

    // A key cut short reads its missing bytes as zero, with an empty text, and no error.
    model->Clear();
    model->LoadBytes(TableBytes::Body(2, [](MMO_MemoryStream& ms) {
        ms.WriteInt(7);
        ms.WriteUTF8String("s");
        ms.WriteByte(0x04);
    }));
    EXPECT_EQ(model->Find(7), "s");
    EXPECT_EQ(model->Find(4), "");
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(TextTablesTest, NegativeRowCountIsReportedAndReadsNoRows) {
    Engine::ConsoleCapture capture;
    auto model = std::make_shared<LocalizationDBModel>();
    model->LoadBytes(TextBody({{1, "kept"}}));
    model->LoadBytes(TableBytes::Body(-1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(2);
        ms.WriteUTF8String("t");
    }));
    EXPECT_EQ(model->Find(2), std::nullopt);
    EXPECT_EQ(model->Find(1), "kept");
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("Localization/"));
}
