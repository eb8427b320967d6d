/*
 * Checks the generated script reference in three ways: the checked-in document against the real
 * registry, the output for a small made-up registry, and the parser of the exclusion table. Write
 * takes a finalized registry and the exclusion rows and returns the whole document as one string.
 * The first test therefore fails whenever a binding or an exclusion changes without the document
 * being regenerated.
 */
#include "tools/scriptreference/ScriptReference.h"

#include "engine/script/ScriptRegistry.h"
#include "src/script/ScriptBindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Paths are relative to the source tree named by QUARN_SOURCE_DIR. Both failures throw, which
// gtest reports as a failed test, so an unreadable file isn't mistaken for an empty one.
std::string ReadSource(const std::string& relative) {
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    if (!source) throw std::runtime_error("QUARN_SOURCE_DIR is not set");
    std::ifstream in(std::filesystem::path(source) / relative, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, both sides shown.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int n = 1;; ++n) {
        bool more = static_cast<bool>(std::getline(x, l)), more2 = static_cast<bool>(std::getline(y, r));
        // Also reached when only a final newline differs, because getline gives the same lines for
        // "a" and "a\n".
        if (!more && !more2) return "the same lines";
        if (!more) l = "<end>";
        if (!more2) r = "<end>";
        if (l != r) return "line " + std::to_string(n) + ": checked in \"" + l + "\", registry \"" + r + "\"";
    }
}

TEST(ScriptReference, CheckedInFileMatchesTheRegistry) {
    auto exclusions = ScriptReference::ParseExclusions(ReadSource("tools/scriptreference/exclusions.txt"));
    std::string expected = ScriptReference::Write(Quarn::HostScriptRegistry(), exclusions);
    std::string checkedIn = ReadSource("docs/script-reference.md");
    // Compares inside EXPECT_TRUE so that a failure shows the first differing line and not two
    // whole documents.
    EXPECT_TRUE(checkedIn == expected) << "docs/script-reference.md is not what the registry gives today ("
                                       << FirstDifference(checkedIn, expected)
                                       << "); regenerate it with: cmake --build <build dir> --target script_reference";
}

// A small registry showing each kind of member the reference writes.
enum class Shade { Dark = 2, Light = -1, Mid = 0 };
struct Thing {
    virtual ~Thing() = default;
    int id = 0;
};
// Left out of the registry below on purpose of the output: a method that returns it is written as
// giving a plain object.
struct Unbound {};
// Its members cover the forms the reference has to spell: overloads, a const field, containers, an
// optional, a callback, pointers and a static method.
struct Widget : Thing {
    Widget() = default;
    Widget(int, std::string) {}
    std::string label;
    const double ratio = 0.5;
    int Add(int x) { return x; }
    int Add(const std::string&) { return 0; }
    std::vector<std::shared_ptr<Widget>> Children() const { return {}; }
    std::optional<Shade> Tint() const { return {}; }
    void Each(std::function<bool(int, Widget*)>) {}
    Unbound Raw() const { return {}; }
    std::map<std::string, float> Weights() const { return {}; }
    int Size() const { return 0; }
    static Widget* Find(std::string_view) { return nullptr; }
};

TEST(ScriptReference, WritesTypesOverloadsAndKindsOfMembers) {
    Engine::ScriptRegistry reg;
    reg.Class<Thing>("Toy.Thing").Field("id", &Thing::id);
    // The casts pick one overload of Add each, since the bare name would be ambiguous. The plus
    // before the lambda turns it into an ordinary function pointer. Properties are given a getter
    // only, and the const field can't be assigned, so all three are expected as read-only.
    reg.Class<Widget>("Toy.Widget")
        .Base<Thing>()
        .Constructor<>()
        .Constructor<int, std::string>()
        .Field("label", &Widget::label)
        .Field("ratio", &Widget::ratio)
        .Method("Add", static_cast<int (Widget::*)(int)>(&Widget::Add))
        .Method("Add", static_cast<int (Widget::*)(const std::string&)>(&Widget::Add))
        .Method("Children", &Widget::Children)
        .Method("Tint", &Widget::Tint)
        .Method("Each", &Widget::Each)
        .Method("Raw", &Widget::Raw)
        .Property("Weights", &Widget::Weights)
        .Property("Size", &Widget::Size)
        .Static("Find", &Widget::Find)
        .Constant("Max", 100)
        .Constant("Name", std::string("w"))
        .Operator(
            "__eq", +[](const Widget& a, const Widget& b) { return &a == &b; });
    // Registered in the order 2, -1, 0, which is neither the order by name nor the one by value,
    // so the sorted table expected below can't come about by chance.
    reg.Enum<Shade>("Toy.Shade").Value("Dark", Shade::Dark).Value("Light", Shade::Light).Value("Mid", Shade::Mid);
    reg.Finalize();

    std::string out = ScriptReference::Write(reg, {{"`Secret`", "never reaches scripts"}});
    // Types appear in script terms: shared_ptr and raw pointers become the class name, optional
    // adds a question mark, int is integer, and float and double are both number.
    const char* expected[] = {
        "| `Secret` | never reaches scripts |",
        "### CS.Toy.Thing",
        "### CS.Toy.Widget\n\nBases: `Toy.Thing`.\n\nConstructors:\n\n- `CS.Toy.Widget()`\n- "
        "`CS.Toy.Widget(integer, string)`\n",
        // Overloads one line each; the object of an instance method is not a parameter.
        "- `obj:Add(integer): integer`\n- `obj:Add(string): integer`\n",
        "- `obj:Children(): table of Toy.Widget`",
        "- `obj:Tint(): Toy.Shade?`",
        "- `obj:Each(function(integer, Toy.Widget): boolean)`",
        "- `obj:Raw(): object`",
        "- `label: string`\n",
        "- `ratio: number` (read-only)",
        "- `Size: integer` (read-only)",
        "- `Weights: table of string to number` (read-only)",
        "Static methods:\n\n- `CS.Toy.Widget.Find(string): Toy.Widget`",
        "- `Max: integer` = `100`",
        "- `Name: string` = `\"w\"`",
        "Operators:\n\n- `__eq(Toy.Widget, Toy.Widget): boolean`",
        // Enum values by value, not by name.
        "### CS.Toy.Shade\n\nAn enum.\n\n| Name | Value |\n|---|---|\n| `Light` | -1 |\n| `Mid` | 0 |\n| `Dark` | 2 "
        "|\n",
    };
    // Fragments are searched for one by one, so their order in this array means nothing; only a
    // fragment that spans several lines fixes what follows what.
    for (const char* part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
    // A base's members are listed on the base only.
    EXPECT_EQ(out.find("`id: integer`"), out.rfind("`id: integer`"));
    EXPECT_LT(out.find("### CS.Toy.Shade"), out.find("### CS.Toy.Thing"));  // sorted by name
}

// A row is split at its first bar, so later bars stay in the reason. Blanks and a carriage return
// at the ends are trimmed, and comment and empty lines give no row: the five-line text yields
// two... rows in file order.
TEST(ScriptReference, ExclusionTable) {
    auto rows = ScriptReference::ParseExclusions("# comment\n\n `IOUtil` | takes paths | and more \r\nb|c");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].what, "`IOUtil`");
    EXPECT_EQ(rows[0].why, "takes paths | and more");
    EXPECT_EQ(rows[1].what, "b");
    for (const char* bad : {"a | b\nno bar here", "a | b\n | why", "a | b\nwhat |  "}) {
        try {
            ScriptReference::ParseExclusions(bad);
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
