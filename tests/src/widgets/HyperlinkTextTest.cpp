// Link markup, the link areas measured from the text's character quads, and taps through the
// event system with a recording URL opener.
#include "engine/core/Application.h"
#include "src/widgets/HyperlinkText.h"
#include "tests/src/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Quarn;

// Ranges count vertices, four to a character. Tags and the spaces before a link are left out, but
// spaces inside a label count: "Word" gives the start 4 * 4 = 16, and the nine characters of "abc
// defgh" give the end 16 + 36 = 52. Characters count, not bytes, so two Chinese ones make 8.
TEST(HyperlinkText, MarkupBecomesColouredLabelsWithTheirCharacterRanges) {
    using Link = std::tuple<int, int, std::string>;
    struct Row {
        std::string in, drawn;
        std::vector<Link> links;
    } rows[] = {
        {"no links here", "no links here", {}},
        {"Word <a href=x>abc defgh</a>.", "Word <color=#5282FE>abc defgh</color>.", {{16, 52, "x"}}},
        {"<b>Hi</b> <a href=u>ok</a>", "<b>Hi</b> <color=#5282FE>ok</color>", {{8, 16, "u"}}},
        {"<a href=u><b>ab</b></a>!", "<color=#5282FE><b>ab</b></color>!", {{0, 8, "u"}}},
        {"<a href=a>xy</a> and <a href=b>z</a>",
         "<color=#5282FE>xy</color> and <color=#5282FE>z</color>",
         {{0, 8, "a"}, {20, 24, "b"}}},
        {"点击<a href=https://e.x/p?q=1>这里</a>", "点击<color=#5282FE>这里</color>", {{8, 16, "https://e.x/p?q=1"}}},
        {"<<b><a href=x>a</a>", "<<b><color=#5282FE>a</color>", {{0, 4, "x"}}},
        {"<> <a href=x>a</a>", "<> <color=#5282FE>a</color>", {{8, 12, "x"}}},
        // Malformed links are text.
        {"<a href=x>abc", "<a href=x>abc", {}},
        {"<a href=x>a\nb</a>", "<a href=x>a\nb</a>", {}},
        {"<a href=x y>a</a>", "<a href=x y>a</a>", {}},
        {"<a href=>a</a>", "<a href=>a</a>", {}},
        {"<A href=x>a</a>", "<A href=x>a</a>", {}},
    };
    EffectsWorld w;
    auto* link = w.Box("Link", 0, 0, 100, 20, false)->AddComponent<HyperlinkText>();
    // One component takes all the rows in turn, so each call must replace the links of the call
    // before; the malformed rows at the end expect an empty list right after rows with links.
    for (const Row& r : rows) {
        EXPECT_EQ(link->GetDealedText(r.in), r.drawn) << r.in;
        std::vector<Link> got;
        // GetDealedText returns the coloured string and, as a side effect, fills hrefInfos, which
        // is why the list is read after the call.
        for (const auto& info : link->hrefInfos) got.emplace_back(info.startIndex, info.endIndex, info.linkUrl);
        EXPECT_EQ(got, r.links) << r.in;
    }
}

namespace {

// A 400x40 link text at the screen's lower-left corner, 10 units a character (font size 20).
struct LinkWorld : EffectsWorld {
    HyperlinkText* link = nullptr;
    std::vector<std::string> heard;

    // The markup is worked on by the SetText without an argument, and the click areas exist only
    // once the mesh has been built, so the step at the end is needed before a test reads areas or
    // taps.
    explicit LinkWorld(const std::string& text, float height = 40) {
        link = Box("Link", 0, 0, 400, height, false)->AddComponent<HyperlinkText>();
        link->SetFontSize(20);
        link->onHrefClickCB.AddListener([this](const std::string& url) { heard.push_back(url); });
        link->SetText(text);
        link->SetText();
        world.Step();
    }
    // The step after the click lets the event system deliver it before the caller checks what was
    // heard.
    void Tap(float x, float y) {
        events->InjectClick({x, y});
        world.Step();
    }
};

}  // namespace

// "Go " takes three cells of 10 units, so "h" spans x 30 to 40 and the last "e" ends at 70. The
// single line fills y 20 to 40 of the box, which puts taps at y 30 in its middle.
TEST(HyperlinkText, ATapInsideALinksCharacterOpensItsTargetAndEdgesMiss) {
    LinkWorld w("Go <a href=https://example.com/a>here</a> now");
    ASSERT_EQ(w.link->hrefInfos.size(), 1u);
    const auto& areas = w.link->hrefInfos[0].clickAreas;
    ASSERT_EQ(areas.size(), 4u) << "one area a character of \"here\"";
    EXPECT_EQ(areas[0].xMin, 30);
    EXPECT_EQ(areas[0].xMax, 40);
    EXPECT_EQ(areas[3].xMax, 70);
    EXPECT_EQ(areas[0].yMax, 40);
    EXPECT_EQ(areas[0].yMin, 20);
    // The space draws no quad, so "G" and "o" own vertices 0 to 7 and the link's first vertex is
    // 8.
    EXPECT_EQ(w.link->mesh().vertices[8].color, Engine::Color32(0x52, 0x82, 0xFE, 255)) << "drawn in link colour";
    EXPECT_EQ(w.link->mesh().vertices[0].color, Engine::Color32(255, 255, 255, 255));

    // Areas exclude their borders: x 40 ends one area and begins the next, and belongs to neither.
    w.Tap(40, 30);  // on the edge between "h" and "e"
    w.Tap(15, 30);  // on "o", not a link
    EXPECT_TRUE(w.heard.empty());
    EXPECT_TRUE(Engine::Application::OpenedUrls().empty());

    w.Tap(45, 30);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"https://example.com/a"}));
    EXPECT_EQ(Engine::Application::OpenedUrls(), (std::vector<std::string>{"https://example.com/a"}));

    w.link->SetEnabled(false);
    // The handler is called directly, past the event system. The event data is static so that the
    // pointer stays valid after the lambda returns.
    w.link->OnPointerClick(*[] {
        static Engine::PointerEventData d;
        d.position = {35, 30};
        return &d;
    }());
    EXPECT_EQ(w.heard.size(), 2u) << "scripts still hear a disabled link's taps";
    EXPECT_EQ(Engine::Application::OpenedUrls().size(), 1u) << "but nothing is opened";
}

TEST(HyperlinkText, TheOpenerRefusesEveryOtherSchemeAndCutOffLabelsHaveNoAreas) {
    for (const char* target : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "market://details"}) {
        // Each target gets its own world, so the listener's record holds exactly one entry. The
        // listener hears the address even though the opener turns it down.
        LinkWorld w(std::string("<a href=") + target + ">go</a>");
        w.Tap(5, 30);
        EXPECT_EQ(w.heard, (std::vector<std::string>{target}));
        EXPECT_TRUE(Engine::Application::OpenedUrls().empty()) << target;
        EXPECT_TRUE(w.world.Capture().Contains("is not an http or https address; not opened")) << target;
    }

    // The link starts at 28 because "line" and "one" have seven letters and neither the space nor
    // the line break counts. Its line is not drawn in a box 25 high, so the range points past the
    // mesh and must yield no areas.
    LinkWorld cut("line one\n<a href=https://e.x>two</a>", 25);  // the second line does not fit
    EXPECT_EQ(cut.link->hrefInfos[0].startIndex, 28);
    EXPECT_TRUE(cut.link->hrefInfos[0].clickAreas.empty());

    // The label's range runs from 0 to 12, while the mesh holds the quads of "a", "b" and "c" at
    // 0, 4 and 8. Three areas come out, the third one over "c".
    LinkWorld spaced("<a href=https://e.x>a b</a>c");
    EXPECT_EQ(spaced.link->hrefInfos[0].clickAreas.size(), 3u)
        << "the label's space is counted but draws no quad: the area runs on onto \"c\"";
}

TEST(HyperlinkText, AListenerThatRaisesIsLoggedWithTheTextsNameAndTheTapGoesOn) {
    LinkWorld w("<a href=https://e.x>go</a>");
    w.Lua("return 0");
    w.Give("link", w.link);
    // The error must stop at the component: it is logged with the address, and the address is
    // opened all the same.
    w.Lua("link.onHrefClick:AddListener(function(url) error('bad link ' .. url) end)");
    w.Tap(5, 30);
    EXPECT_TRUE(w.world.Capture().Contains("HyperlinkText \"Link\": an onHrefClick listener raised"));
    EXPECT_TRUE(w.world.Capture().Contains("bad link https://e.x"));
    EXPECT_EQ(Engine::Application::OpenedUrls().size(), 1u);
}

TEST(HyperlinkFromScripts, ScriptsSetTheTextReadTheLinksAndListen) {
    LinkWorld w("");
    w.Give("link", w.link);
    // Assigning text is not enough; SetText has to follow for the links to be found. "see" gives
    // the start 3 * 4 = 12, and the four letters of "this" the end 28.
    w.Lua(
        "link.text = 'see <a href=https://e.x/s>this</a>' link:SetText() "
        "link.onHrefClick:AddListener(function(url) note(url) end)");
    w.world.Step();
    EXPECT_EQ(w.Lua("local i = link.hrefInfos[1] return i.startIndex .. '-' .. i.endIndex .. ' ' .. i.linkUrl .. ' ' "
                    ".. #i.clickAreas .. ' ' .. i.clickAreas[1].xMin .. ' ' .. CS.Quarn.HyperlinkText.perCharVerCount"),
              "12-28 https://e.x/s 4 40.0 4");
    EXPECT_EQ(w.Lua("return link.colorAddedStr"), "see <color=#5282FE>this</color>");
    // This call fills hrefInfos with the links of the string passed in, so the list no longer
    // describes the component's own text until SetText runs again on the next line.
    EXPECT_EQ(w.Lua("return link:GetDealedText('<a href=q>r</a>')"), "<color=#5282FE>r</color>");
    w.Lua("link:SetText() link:SetVerticesDirty()");
    EXPECT_EQ(w.Lua("return #link.hrefInfos[1].clickAreas"), "0") << "measured again at the next mesh build";
    w.world.Step();
    // x 45 lies in the "t" of "this", which spans 40 to 50. The address heard shows that the
    // text's own link is back in the list.
    w.Tap(45, 30);
    EXPECT_EQ(w.Lua("return table.concat(log, ' ')"), "https://e.x/s");
}
