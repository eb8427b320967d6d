// The list walked every frame or on dispatch, exercised through a table of changes made from
// inside a walk.
#include "engine/core/WalkList.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Equality goes by name, so Remove({"b"}) finds an entry by value and a list can hold equal
// entries.
struct Entry {
    std::string name;
    bool operator==(const Entry& o) const { return name == o.name; }
};

// One change made from inside a walk, with the names visited by that walk and by the next one,
// joined into strings.
struct Case {
    const char* what;
    // Called when `at` is visited in the first walk.
    std::string at;
    // Receives the trace too, so that a nested walk can record its visits among the outer ones.
    std::function<void(Engine::WalkList<Entry>&, std::vector<std::string>&)> action;
    std::string firstWalk;
    std::string secondWalk;
};

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += x;
    return s;
}

void WalkInto(Engine::WalkList<Entry>& list, std::vector<std::string>& trace) {
    list.Walk([&](Entry& e) { trace.push_back(e.name); });
}

}  // namespace

TEST(WalkList, ChangesDuringAWalk) {
    // Walk reaches entries appended while it runs ("abcd") and skips those removed ahead of it
    // ("ab"). Removing the current or an earlier entry must not make it miss the following one.
    const std::vector<Case> cases = {
        {"remove self", "b", [](auto& l, auto&) { l.Remove({"b"}); }, "abc", "ac"},
        {"remove next", "b", [](auto& l, auto&) { l.Remove({"c"}); }, "ab", "ab"},
        {"remove earlier", "b", [](auto& l, auto&) { l.Remove({"a"}); }, "abc", "bc"},
        {"append", "b", [](auto& l, auto&) { l.Add({"d"}); }, "abcd", "abcd"},
        {"remove self and append", "c",
         [](auto& l, auto&) {
             // The new c is a fresh entry at the end, so the same walk visits it as well: "abcc".
             l.Remove({"c"});
             l.Add({"c"});
         },
         "abcc", "abc"},
        {"clear", "a", [](auto& l, auto&) { l.Clear(); }, "a", ""},
        {"nested walk", "b",
         [](auto& l, auto& t) {
             // The brackets fence off the inner visits. The outer walk then resumes after b.
             t.push_back("[");
             l.Walk([&](Entry& e) { t.push_back(e.name); });
             t.push_back("]");
         },
         "ab[abc]c", "abc"},
        {"nested walk removes next", "a",
         [](auto& l, auto& t) {
             // The trace interleaves: outer a, inner a, which removes b, inner c, then outer c,
             // giving "aacc".
             l.Walk([&](Entry& e) {
                 t.push_back(e.name);
                 if (e.name == "a") l.Remove({"b"});
             });
         },
         "aacc", "ac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::WalkList<Entry> list;
        for (auto n : {"a", "b", "c"}) list.Add({n});
        std::vector<std::string> trace;
        // Limits the action to one run. Without it, the case that removes and re-adds c would
        // match each new c and never finish.
        bool fired = false;
        list.Walk([&](Entry& e) {
            trace.push_back(e.name);
            if (!fired && e.name == c.at) {
                fired = true;
                c.action(list, trace);
            }
        });
        EXPECT_EQ(Join(trace), c.firstWalk);
        trace.clear();
        // The second walk shows the list as the change left it.
        WalkInto(list, trace);
        EXPECT_EQ(Join(trace), c.secondWalk);
    }
}

TEST(WalkList, ThrowingEntryStopsTheWalkAndLeavesTheListSound) {
    Engine::WalkList<Entry> list;
    for (auto n : {"a", "b", "c"}) list.Add({n});
    std::vector<std::string> trace;
    EXPECT_THROW(list.Walk([&](Entry& e) {
        trace.push_back(e.name);
        if (e.name == "b") {
            // Removes an entry already passed, so the list is changed in the very walk that the
            // exception then ends.
            list.Remove({"a"});
            throw std::runtime_error("b failed");
        }
    }),
                 std::runtime_error);
    EXPECT_EQ(Join(trace), "ab");
    // The removal made during the failed walk took effect and the list is walkable again.
    EXPECT_EQ(list.Count(), 2u);
    trace.clear();
    WalkInto(list, trace);
    EXPECT_EQ(Join(trace), "bc");
    // A removal made outside a walk must still work after the exception.
    list.Remove({"b"});
    trace.clear();
    WalkInto(list, trace);
    EXPECT_EQ(Join(trace), "c");
}

TEST(WalkList, RemoveTakesTheFirstEqualEntryOnly) {
    Engine::WalkList<Entry> list;
    // With two equal entries, the result "ba" shows that the front one was taken; "ab" would mean
    // the last.
    for (auto n : {"a", "b", "a"}) list.Add({n});
    EXPECT_TRUE(list.Remove({"a"}));
    EXPECT_FALSE(list.Remove({"z"}));
    std::vector<std::string> trace;
    WalkInto(list, trace);
    EXPECT_EQ(Join(trace), "ba");
}

TEST(WalkList, WalkPresentLeavesWhatIsAddedDuringItForTheNextWalk) {
    struct PresentCase {
        const char* what;
        std::string at;
        std::function<void(Engine::WalkList<Entry>&)> action;
        std::string firstWalk;
        std::string secondWalk;
    };
    // The same kind of changes as for Walk, but additions wait: appending d gives "abc" first and
    // "abcd" in the next walk.
    const std::vector<PresentCase> cases = {
        {"append", "b", [](auto& l) { l.Add({"d"}); }, "abc", "abcd"},
        {"remove self and append", "c",
         [](auto& l) {
             l.Remove({"c"});
             l.Add({"c"});
         },
         "abc", "abc"},
        {"remove the last", "b", [](auto& l) { l.Remove({"c"}); }, "ab", "ab"},
        {"clear and append", "a",
         [](auto& l) {
             // Clearing ends the visits after a, and e, added to the emptied list, is first seen
             // by the second walk.
             l.Clear();
             l.Add({"e"});
         },
         "a", "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::WalkList<Entry> list;
        for (auto n : {"a", "b", "c"}) list.Add({n});
        std::vector<std::string> trace;
        list.WalkPresent([&](Entry& e) {
            trace.push_back(e.name);
            // The list starts with three entries, so a longer trace means an added one was
            // visited. The limit then stops the action from repeating, and the case fails instead
            // of looping forever.
            if (e.name == c.at && trace.size() <= 3) c.action(list);
        });
        EXPECT_EQ(Join(trace), c.firstWalk);
        trace.clear();
        WalkInto(list, trace);
        EXPECT_EQ(Join(trace), c.secondWalk);
    }
    Engine::WalkList<Entry> empty;
    // The callback fails the test if it is called at all, so an empty list must produce no visit.
    empty.WalkPresent([](Entry&) { FAIL(); });
}
