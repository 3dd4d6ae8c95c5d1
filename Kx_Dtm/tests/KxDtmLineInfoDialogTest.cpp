// The kind of a model line as the user edits it: the dialog "DGM Linie" shows the row's border, border kind,
// breakline and visibility, asks before a border changes, keeps the hidden bits, and the model stores the new word
// only when it differs.

#include "KxDtmRegisterResources.h"
#include "facade/KxDtmFacade.h"
#include "facade/KxDtmLineInfoDecision.h"
#include "facade/ui/KxLineInfoDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "model/KxDtmBase.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include "KxDtmDisplayFixture.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace kxdtmlineinfodialogtest
{
using D = KxLineInfoDialog;
// The cases combine these with \| and test them with &, so each is a bit of the line's information
// word, beside other bits such as 0x30 that an edit must leave alone.
constexpr std::int64_t kOuter = KxDtmLineInfoDecision::kOuterBorder;
constexpr std::int64_t kHole = KxDtmLineInfoDecision::kHole;
constexpr std::int64_t kRidge = KxDtmLineInfoDecision::kBreakline;
// Two button labels follow the text, each after a bar. The cases below answer 1 to go on with the
// change and -2 to keep the border.
const char16_t* const kQuestion =
    u"Beachten Sie bitte, dass die Veränderung einer Grenze auf diesem Weg zu schweren Fehlern führen kann.\n\n"
    u"Möchten Sie die Änderung wirklich machen?|&Ja|&Lieber nicht";

class KxDtmLineInfoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // The question before a border change is a box over the main window.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(model.built);
    }
    // Members go in reverse order, so mainWindow is destroyed while app still lives; clearing the
    // pointer first keeps app from holding a window that is gone.
    void TearDown() override { app.SetMainWnd(nullptr); }

    /// The 0-based row of the line between the model points (numbers from 1).
    std::int64_t Row(std::int64_t a, std::int64_t b)
    {
        // A row takes five words: the two point numbers first, the information word last. The pair
        // is compared in the given order only, so a line stored as 1, 2 is not found by Row(2, 1),
        // which gives -1.
        std::int64_t count = 0;
        const std::int64_t* table = facade.GetDtmBase()->GetLineTable(&count);
        for (std::int64_t row = 0; row < count; ++row)
            if (table[5 * row] == a && table[5 * row + 1] == b) return row;
        return -1;
    }
    // Asks for the table anew at each call, so a word read after an edit is the current one. The
    // row is not checked: a -1 from Row must be caught before it gets here.
    std::int64_t Info(std::int64_t row)
    {
        std::int64_t count = 0;
        return facade.GetDtmBase()->GetLineTable(&count)[5 * row + 4];
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    dtmdisplay::FacadeModel model{dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), dtmdisplay::HillGround};
    // Refers into model, so it has to stay declared after it.
    KxDtmFacade& facade = model.facade;
    KxDialogFeedback dialogs;
};

TEST(KxDtmLineInfoDecisionTest, TheNewWordKeepsEveryBitButTheBordersAndTheBreakline)
{
    struct Case
    {
        std::int64_t info;
        bool border, hole, breakline;
        std::int64_t expected;
    };
    // Outer border and hole exclude each other, and the hole box counts only with the border box:
    // kOuter with all three boxes set gives kHole \| kRidge, while hole without border gives 0x0.
    // Bits such as 0x30 and 0x41 pass through unchanged.
    const Case cases[] = {
        {0x0, false, false, false, 0x0},        {0x0, true, false, false, kOuter},
        {kOuter, true, true, true, kHole | kRidge}, {kHole | kRidge, false, true, false, 0x0},
        {0x30 | kOuter, false, false, true, 0x30 | kRidge}, {0x41 | kHole, true, false, false, 0x41 | kOuter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDtmLineInfoDecision::NewInfo(c.info, c.border, c.hole, c.breakline), c.expected) << c.info;
}

TEST_F(KxDtmLineInfoDialogTest, TheDialogShowsTheKindAndAsksOnlyBeforeABorderChanges)
{
    struct Case
    {
        const char* what;
        std::int64_t info;
        std::function<void(kxw::test::UiProbe&)> edit;
        std::int64_t answer; ///< to the question before a border change; 0 when none may come
        bool confirmed;
        // The word that holds afterwards: the new one when confirmed, else the old one.
        std::int64_t expected;
    };
    const Case cases[] = {
        {"a hole becomes an outer border", kHole, [](kxw::test::UiProbe& d) { d.click(D::kOuterBorder); }, 1, true,
         kOuter},
        {"only the breakline goes", kRidge | kOuter, [](kxw::test::UiProbe& d) { d.click(D::kBreakline); }, 0, true,
         kOuter},
        {"the user keeps the outer border", kOuter, [](kxw::test::UiProbe& d) { d.click(D::kBorder); }, -2, false,
         kOuter},
        {"the outer border is cleared after the question", kOuter | kRidge,
         [](kxw::test::UiProbe& d) { d.click(D::kBorder); }, 1, true, kRidge},
        {"a hidden line becomes a breakline", 0x30, [](kxw::test::UiProbe& d) { d.click(D::kBreakline); }, 0, true,
         0x30 | kRidge},
    };
    for (const Case& c : cases) {
        KxDtmLineInfoDecision decision(c.info, QStringLiteral("P1"), QStringLiteral("P2"));
        // Has to be registered before Decide, which runs the dialog and returns only once it is
        // closed.
        modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Linie P1 - P2"));
            // Either border bit ticks the border box; the hole box then tells which kind it is.
            EXPECT_EQ(d.check(D::kBorder), (c.info & (kOuter | kHole)) ? 1 : 0) << c.what;
            EXPECT_EQ(d.check(D::kHole), (c.info & kHole) ? 1 : 0) << c.what;
            // Ticked only when both bits of 0x30 are clear. The box is disabled, so the user sees
            // the visibility here but can't change it.
            EXPECT_EQ(d.check(D::kVisible), (c.info & 0x30) ? 0 : 1) << c.what;
            EXPECT_FALSE(d.enabled(D::kVisible));
            c.edit(d);
            d.click(IDOK);
            // Declining the question leaves the dialog open with OK not carried out, so the
            // handler must cancel it to let Decide return.
            if (!c.confirmed) {
                EXPECT_TRUE(d.window()->IsWindowVisible()) << c.what;
                d.click(IDCANCEL);
            }
        });
        if (c.answer) modal.onBox(kQuestion, c.answer);
        // The driver's list of boxes grows over all cases, so each case counts only what was added
        // since this point.
        const qsizetype seen = modal.boxes().size();
        dialogs.Decide(decision);
        EXPECT_EQ(decision.accepted, c.confirmed) << c.what;
        EXPECT_EQ(decision.accepted ? decision.newInfo : decision.info, c.expected) << c.what;
        EXPECT_EQ(modal.boxes().size() - seen, c.answer ? 1 : 0) << c.what;
    }
}

TEST_F(KxDtmLineInfoDialogTest, TheBorderKindsFollowTheBorderBox)
{
    KxDtmLineInfoDecision decision(0, QStringLiteral("1"), QStringLiteral("2"));
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(D::kOuterBorder));
        EXPECT_FALSE(d.enabled(D::kHole));
        // The word 0 has no border, so both kinds start disabled; ticking the border box enables
        // them at once, before any OK.
        d.click(D::kBorder);
        EXPECT_TRUE(d.enabled(D::kOuterBorder));
        EXPECT_TRUE(d.enabled(D::kHole));
        d.click(IDCANCEL);
    });
    dialogs.Decide(decision);
    EXPECT_FALSE(decision.accepted);
}

TEST_F(KxDtmLineInfoDialogTest, TheModelStoresOnlyANewWordOfARowInsideTheTable)
{
    const std::int64_t row = Row(1, 2);
    // Stops here on -1, with which Info would read in front of the table.
    ASSERT_GE(row, 0);
    const std::int64_t before = Info(row);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Linie 1 - 2"));
        d.click(D::kBreakline);
        d.click(IDOK);
    });
    EXPECT_EQ(facade.EditLineInfo(row, 1, dialogs), 1);
    // The click toggles the breakline, so exclusive-or gives the expected word whether or not the
    // bit was set before.
    EXPECT_EQ(Info(row), before ^ kRidge);

    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    EXPECT_EQ(facade.EditLineInfo(row, 1, dialogs), 0) << "the same word changes nothing";
    // Here the box does change, but Cancel drops it: the result is 0 and the word stays as the
    // first edit left it.
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(D::kBreakline);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(facade.EditLineInfo(row, 1, dialogs), 0);
    EXPECT_EQ(Info(row), before ^ kRidge);

    std::int64_t count = 0;
    facade.GetDtmBase()->GetLineTable(&count);
    // Rows count from 0, so -1 and count are the nearest values outside on either side; count - 1
    // is the last valid row.
    for (const std::int64_t outside : {std::int64_t{-1}, count})
        EXPECT_EQ(facade.EditLineInfo(outside, 1, dialogs), 0) << "no dialog for a row outside the table";
}
} // namespace kxdtmlineinfodialogtest
