// KxReflineElevDialog offscreen: the mode it opens with, the line modes only with line heights, the enabling of the
// reference and slope edits, and the settings it hands back (radio and slope check giving modes 4 and 5, the
// reference height only in mode 1).

#include "linecons/ui/KxReflineElevDialog.h"

#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxreflineelevdialogtest
{
using D = KxReflineElevDialog;

// Sets just these two members; the rest, such as the slope texts, keep what a new Settings object
// holds.
KxRefLineElev::Settings Settings(int mode, double reference = 0.0)
{
    KxRefLineElev::Settings s;
    s.mode = mode;
    s.reference = reference;
    return s;
}
} // namespace kxreflineelevdialogtest

using namespace kxreflineelevdialogtest;

// Six modes share four radio buttons: mode 4 is the line radio with its slope check set, mode 5
// the above-line radio with its own check.
TEST(KxReflineElevDialogTest, EachModeOpensOnItsControlsAndComesBack)
{
    struct Case
    {
        int mode;
        int radio;
        int lineSlope, aboveSlope;
    };
    for (const Case& c : {Case{0, D::kSingle, 0, 0}, Case{1, D::kReference, 0, 0}, Case{2, D::kLine, 0, 0},
                          Case{3, D::kAboveLine, 0, 0}, Case{4, D::kLine, 1, 0}, Case{5, D::kAboveLine, 0, 1}}) {
        SCOPED_TRACE(c.mode);
        kxw::test::ModalDriver modal;
        KxReflineElevDialog dialog(true, Settings(c.mode, 100.0), nullptr);
        // Registered before DoModal, since the handler runs inside the modal loop. It may capture
        // by reference because DoModal returns before the locals go.
        modal.onModal(D::kTemplate, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.check(c.radio), 1);
            EXPECT_EQ(d.check(D::kLineSlope), c.lineSlope);
            EXPECT_EQ(d.check(D::kAboveSlope), c.aboveSlope);
            EXPECT_EQ(d.enabled(D::kReferenceHeight), c.mode == 1);
            EXPECT_EQ(d.enabled(D::kLineCross), c.mode == 4);
            EXPECT_EQ(d.enabled(D::kAboveCross), c.mode == 5);
            d.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetSettings().mode, c.mode);
        // Every case is given 100.0, but the height comes back only in mode 1; the other modes
        // return 0.
        EXPECT_DOUBLE_EQ(dialog.GetSettings().reference, c.mode == 1 ? 100.0 : 0.0);
    }
}

// Starts with mode 4, which needs line heights. Without them the dialog opens on the single
// height, and OK gives mode 0.
TEST(KxReflineElevDialogTest, WithoutLineHeightsOnlyTheTypedModesCanBeChosen)
{
    kxw::test::ModalDriver modal;
    KxReflineElevDialog dialog(false, Settings(4), nullptr);
    modal.onModal(D::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(D::kLine));
        EXPECT_FALSE(d.enabled(D::kAboveLine));
        EXPECT_EQ(d.check(D::kSingle), 1) << "a line mode falls back to the typed height";
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSettings().mode, 0);
}

// The order of the clicks matters: the radio enables the slope check, and the check enables the
// edit that takes the slope.
TEST(KxReflineElevDialogTest, TheSlopeCheckTurnsTheLineModeIntoItsSlopeModeWithTheTypedSlope)
{
    kxw::test::ModalDriver modal;
    KxReflineElevDialog dialog(true, Settings(0), nullptr);
    modal.onModal(D::kTemplate, [&](kxw::test::UiProbe& d) {
        d.click(D::kAboveLine);
        EXPECT_TRUE(d.enabled(D::kAboveSlope));
        EXPECT_FALSE(d.enabled(D::kAboveCross));
        d.click(D::kAboveSlope);
        EXPECT_TRUE(d.enabled(D::kAboveCross));
        d.type(D::kAboveCross, QStringLiteral("1:50"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSettings().mode, 5);
    // The slope is handed back as the typed text, not as a number.
    EXPECT_EQ(dialog.GetSettings().cross2, QStringLiteral("1:50"));
}

TEST(KxReflineElevDialogTest, AReferenceHeightThatIsNoNumberKeepsTheDialogOpen)
{
    kxw::test::ModalDriver modal;
    KxReflineElevDialog dialog(true, Settings(1, 100.0), nullptr);
    modal.onModal(D::kTemplate, [&](kxw::test::UiProbe& d) {
        // An empty edit counts as no number, so the first OK is refused and the same handler can
        // type a valid height and confirm again.
        d.type(D::kReferenceHeight, QString());
        d.click(IDOK);
        EXPECT_TRUE(d.window()->GetSafeHwnd()) << "still open";
        d.type(D::kReferenceHeight, QStringLiteral("250.5"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.GetSettings().reference, 250.5);
}
