/*
 * Checks that a version list survives being written as text and parsed back, and how Parse treats
 * damaged input. Damage has two levels: text that is not one whole JSON object fails the parse and
 * fills the error, while a bad entry inside a good object is dropped and the parse still succeeds.
 * Lists are compared by their names in order, then entry by entry through Find.
 */
#include "src/data/versions/LocalVersionFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"

namespace {

using Names = std::vector<std::string>;

Names NamesOf(const AssetBundleVersionList& list) {
    Names names;
    for (const auto& e : list) names.push_back(e.AssetBundleName);
    return names;
}

TEST(LocalVersionFile, WriteThenParseKeepsEntriesAndOrder) {
    AssetBundleVersionList list;
    list.Set({"z/last", "AA", 18446744073709551615ull, true, false});
    list.Set({"a/first", "bb", 7, false, true});
    list.Set({"z/last", "CC", 1, false, false});  // replaces the value, keeps the first place
    AssetBundleVersionList back;
    std::string error;
    ASSERT_TRUE(LocalVersionFile::Parse(LocalVersionFile::Write(list), back, error)) << error;
    EXPECT_EQ(NamesOf(back), (Names{"z/last", "a/first"}));
    EXPECT_EQ(*back.Find("z/last"), (AssetBundleInfoEntity{"z/last", "CC", 1, false, false}));
    EXPECT_EQ(*back.Find("a/first"), (AssetBundleInfoEntity{"a/first", "bb", 7, false, true}));
}

TEST(LocalVersionFile, DamagedTextAndEntries) {
    struct Case {
        const char* text;
        bool parses;
        Names names;
    };
    // In the case with four entries, the number, the object without a name and the absolute path
    // are dropped, which leaves d. Dropping the sole entry still counts as a successful parse.
    const std::vector<Case> cases = {
        {"", false, {}},
        {R"({"a":{"AssetBundleName":"a","MD5":"1")", false, {}},  // cut short by a crash
        {"[1,2]", false, {}},
        {R"({"a":{"AssetBundleName":"a"}} trailing)", false, {}},
        {R"({"a":{"AssetBundleName":"a","Size":-1,"MD5":5}})", true, {"a"}},  // odd fields read empty
        {R"({"a":3,"b":{"MD5":"x"},"c":{"AssetBundleName":"/abs"},"d":{"AssetBundleName":"d"}})", true, {"d"}},
        {R"({"a":{"AssetBundleName":"x/../../etc"}})", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::ConsoleCapture capture;
        AssetBundleVersionList list;
        std::string error;
        EXPECT_EQ(LocalVersionFile::Parse(c.text, list, error), c.parses);
        EXPECT_EQ(NamesOf(list), c.names);
        // The error text is filled exactly when the parse fails; a skipped entry does not set it.
        EXPECT_EQ(error.empty(), c.parses);
    }
    // Names alone don't show the odd fields, so this parses that text again: a size of -1 reads as
    // 0 and a numeric MD5 as empty.
    AssetBundleVersionList odd;
    std::string error;
    ASSERT_TRUE(LocalVersionFile::Parse(R"({"a":{"AssetBundleName":"a","Size":-1,"MD5":5}})", odd, error));
    EXPECT_EQ(*odd.Find("a"), (AssetBundleInfoEntity{"a", "", 0, false, false}));
}

TEST(LocalVersionFile, DeepNestingIsAnErrorNotACrash) {
    // Deep enough to exhaust the call stack of a parser that recurses once per bracket without a
    // limit.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    AssetBundleVersionList list;
    std::string error;
    EXPECT_FALSE(LocalVersionFile::Parse(deep, list, error));
}

}  // namespace
