// The bundle build list reader over a table of small files: keys by position, flags, paths, the
// faults (with the items before them kept), and the same list refilled by a second read.
#include "src/data/versions/AssetBundleDAL.h"

#include "src/base/HostException.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds one Item element whose Tag is the name behind "t-", so the name "a" shows up as a and t-a
// in the lines compared later. The attribute and path texts are pasted in unescaped and must
// already be well-formed XML.
std::string Item(const std::string& name, const std::string& attrs, const std::string& paths = "") {
    return "<Item Name=\"" + name + "\" Tag=\"t-" + name + "\" " + attrs + ">" + paths + "</Item>";
}

// The fixed text before the items is 43 characters long, which the "cut short" case relies on: its
// 60 characters end inside the first item's start tag.
std::string List(const std::string& items) {
    return "<?xml version=\"1.0\"?>\n<Root>\n<AssetBundle>\n" + items + "\n</AssetBundle>\n</Root>\n";
}

// One line per entity: key|name|tag|folder first encrypt checked|paths.
std::vector<std::string> Lines(const std::vector<std::shared_ptr<AssetBundleEnity>>& list) {
    std::vector<std::string> lines;
    for (const auto& e : list) {
        // The four digits keep one order, so kFlags reads as 1010: folder yes, first data no,
        // encrypt yes, checked no. No item here carries a checked attribute, so the last digit
        // stays 0.
        std::string line = e->Key + "|" + e->Name + "|" + e->Tag + "|" + (e->IsFolder ? "1" : "0") +
                           (e->IsFirstData ? "1" : "0") + (e->IsEncrypt ? "1" : "0") + (e->IsChecked ? "1" : "0") + "|";
        for (const auto& p : e->PathList()) line += p + ";";
        lines.push_back(line);
    }
    return lines;
}

// Mixed letter case on purpose, since "True" and "TRUE" both have to read as set. The first case's
// item b shows the limit: "1" and "no" read as unset, giving 0100.
const std::string kFlags = R"(IsFolder="True" IsFirstData="false" IsEncrypt="TRUE")";

TEST(AssetBundleDAL, ReadsTheTable) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("bundle-list-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* label;
        std::string xml;  // empty: no file
        std::vector<std::string> lines;
        std::string error;  // a fragment of the exception's text, or empty
    };
    // Keys come from the position, counted from 1, and not from the name. A fault in the XML
    // itself leaves no lines at all, even after a good item, while a missing attribute keeps the
    // items before it and drops those after.
    const std::vector<Case> cases = {
        {"two items, flags in any case, paths in order",
         List(Item("a", kFlags, R"(<Path Value="Assets/A"/><Path Value="Assets/B"/>)") +
              Item("b", R"(IsFolder="1" IsFirstData="True" IsEncrypt="no")")),
         {"key1|a|t-a|1010|Assets/A;Assets/B;", "key2|b|t-b|0100|"},
         ""},
        {"any root name, other elements between items",
         "<Build><AssetBundle><Note/>" + Item("x", kFlags) + "<Other/>" + Item("y", kFlags) + "</AssetBundle></Build>",
         {"key1|x|t-x|1010|", "key2|y|t-y|1010|"},
         ""},
        {"an empty list", List(""), {}, ""},
        {"item 2 lacks an attribute: item 1 kept",
         List(Item("a", kFlags) + R"(<Item Name="b" Tag="t" IsFolder="True" IsFirstData="True"/>)" + Item("c", kFlags)),
         {"key1|a|t-a|1010|"},
         "item 2 has no \"IsEncrypt\" attribute"},
        {"no AssetBundle element", "<Root><Bundles/></Root>", {}, "no \"AssetBundle\" element"},
        {"malformed XML", List(Item("a", kFlags)) + "<Root>", {}, "not well-formed XML"},
        {"cut short", List(Item("a", kFlags)).substr(0, 60), {}, "not well-formed XML"},
        {"no file", "", {}, "cannot be opened"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.label);
        const fs::path file = dir / ("list" + std::to_string(i) + ".xml");
        if (!c.xml.empty()) FileBytes::Write(file, c.xml);
        AssetBundleDAL dal(file.string());
        // Checked before GetList, so the version is there without a read.
        EXPECT_EQ(dal.ResourceVersion, "1.0.1");
        std::string error;
        try {
            // The return value is ignored because a read that throws gives none; CurrentList is
            // looked at afterwards in both outcomes.
            dal.GetList();
        } catch (const Quarn::HostException& e) {
            error = e.what();
        }
        // Needs its own branch: searching for an empty fragment succeeds in any text, so an
        // unexpected error would pass.
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        }
        EXPECT_EQ(Lines(dal.CurrentList()), c.lines);
    }
    fs::remove_all(dir);
}

TEST(AssetBundleDAL, ASecondReadRefillsTheSameList) {
    const fs::path file = fs::temp_directory_path() / ("bundle-list-again-" + std::to_string(::getpid()) + ".xml");
    FileBytes::Write(file, List(Item("a", kFlags) + Item("b", kFlags)));
    AssetBundleDAL dal(file.string());
    // Keeps the address, not a copy, so that the second read can be shown to fill the same object.
    const auto* first = &dal.GetList();
    FileBytes::Write(file, List(Item("c", kFlags)));
    const auto& second = dal.GetList();
    EXPECT_EQ(&second, first);
    // Numbering starts again with each read: c becomes key1, not key3, and a and b are gone.
    EXPECT_EQ(Lines(second), std::vector<std::string>{"key1|c|t-c|1010|"});
    fs::remove(file);
}

}  // namespace
