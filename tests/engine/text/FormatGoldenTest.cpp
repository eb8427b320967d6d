// Number and composite formatting against the reference table printed by tools/golden/FormatGolden.cs
// (data/format_golden.tsv): every row is one ToString(format) or String.Format call and its result.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/text/Format.h"
#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"

namespace {

using namespace Engine::Text;

std::filesystem::path DataDir() {
    if (const char* root = std::getenv("QUARN_SOURCE_DIR"))
        return std::filesystem::path(root) / "tests/engine/text/data";
    return std::filesystem::path(__FILE__).parent_path() / "data";
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

template <class T>
T ParseValue(const std::string& text, int base = 10) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value, base);
    return value;
}

template <class F>
std::string Capture(F&& call) {
    try {
        return call();
    } catch (const FormatError&) {
        return "!error";
    }
}

std::string FormatRow(const std::string& type, const std::string& value, const std::string& format) {
    return Capture([&] {
        if (type == "f64") return FormatNumber(std::bit_cast<double>(ParseValue<uint64_t>(value, 16)), format);
        if (type == "f32") return FormatNumber(std::bit_cast<float>(ParseValue<uint32_t>(value, 16)), format);
        if (type == "i32") return FormatNumber(ParseValue<int32_t>(value), format);
        if (type == "i64") return FormatNumber(ParseValue<int64_t>(value), format);
        if (type == "u32") return FormatNumber(ParseValue<uint32_t>(value), format);
        if (type == "u64") return FormatNumber(ParseValue<uint64_t>(value), format);
        ADD_FAILURE() << "unknown type " << type;
        return std::string();
    });
}

// The reference decides whether 15 digits suffice for "R" by reading them back with its own parser,
// which is not correctly rounded: for a few doubles it keeps 15 digits that a correct reader (ours)
// takes to a neighbouring double. We keep the promise of "R" and give 17 digits there; such a row
// counts as matching when the reference's text does not read back as the value and ours does.
bool IsRoundTripMend(const std::vector<std::string>& row, const std::string& actual) {
    if (row[1] != "f64" || (row[3] != "R" && row[3] != "r")) return false;
    const double value = std::bit_cast<double>(ParseValue<uint64_t>(row[2], 16));
    auto reads = [&](const std::string& text) {
        double back = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), back);
        return r.ec == std::errc() && r.ptr == text.data() + text.size() && back == value;
    };
    return !reads(row[4]) && reads(actual);
}

TEST(FormatGoldenTest, MatchesTheReferenceTable) {
    // The arguments the reference program formats its composite rows with.
    const FormatArg compositeArgs[] = {
        3, -2.5, "ab", nullptr, true, 0.1f, int64_t{1234567}, 1e15, "\xC3\xA9\xF0\x9F\x98\x80"};
    std::ifstream in(DataDir() / "format_golden.tsv", std::ios::binary);
    ASSERT_TRUE(in) << "missing " << (DataDir() / "format_golden.tsv");
    std::string line;
    int rows = 0, failures = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> f = SplitTabs(line);
        std::string expected, actual, what;
        if (f[0] == "N" && f.size() == 5) {
            expected = f[4];
            actual = FormatRow(f[1], f[2], f[3]);
            if (actual != expected && IsRoundTripMend(f, actual)) expected = actual;
            what = f[1] + " " + f[2] + " \"" + f[3] + "\"";
        } else if (f[0] == "C" && f.size() == 3) {
            expected = f[2];
            actual = Capture([&] { return Format(f[1], compositeArgs); });
            what = "\"" + f[1] + "\"";
        } else {
            ADD_FAILURE() << "bad row: " << line;
            continue;
        }
        rows++;
        if (actual != expected && ++failures <= 60)
            ADD_FAILURE() << what << ": expected \"" << expected << "\", got \"" << actual << "\"";
    }
    EXPECT_GT(rows, 0);
    EXPECT_EQ(failures, 0) << "of " << rows << " rows";
}

}  // namespace
