// The mirror and crossfall-origin dialogs of the pavement-book editors, driven offscreen: the places offered, the
// copies with their indices, names, signs and without vertical alignment, the lanes that make room and the new
// placeholders; the origin choice without a previous lane.

#include "surface/ui/KxSurfElevOriginDialog.h"
#include "surface/ui/KxSurfMirrorDialog.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxIds.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxsurfmirrordialogtest
{
/// Right lanes 1 ("Fahrbahn", carrying the gradient), 2 (no name) and 3 (a kerb), left lanes -1 and -2, and the
/// empty placeholders -3 and 4 of the book dialog; alignment A1.
struct Book
{
    // Must stay declared before the book, which gets its address in the member initializer and
    // must be destroyed first.
    KxAxesFacade axes{nullptr};
    KxSurface book{&axes, QStringLiteral("A1")};
    Book()
    {
        axes.AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0), 0);
        book.SetLaneName(1, QStringLiteral("Fahrbahn"), 1, 1, 0);
        // For a kerb, the crossfall value of its points below is a height, 0.12, and not a slope;
        // this is why mirroring treats it differently.
        book.SetLaneName(3, QStringLiteral("Bord"), 0, 0, KxLane::kKerb);
        for (const double station : {0.0, 100.0}) {
            book.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
            book.AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
            book.AddPoint(3, 0.001, station, 0.12, 7, 0.0, 0.0);
            book.AddPoint(-1, 3.0, station, -2.0, 7, 0.0, 0.0);
            book.AddPoint(-2, 0.5, station, 4.0, 7, 0.0, 0.0);
        }
        // Asking for a missing lane with 1 creates it without points. Each side thus ends in an
        // empty outermost lane, which a mirrored copy has to push outward.
        book.GetLane(-3, 1);
        book.GetLane(4, 1);
    }
};

// Reads the lanes by position from the alignment outward and returns their indices, so one
// comparison shows both the order and a numbering without gaps.
std::vector<int> Indices(const KxSurface& book, bool right)
{
    std::vector<int> indices;
    const int count = right ? book.GetRlaneCount() : book.GetLlaneCount();
    for (int p = 0; p < count; ++p)
        indices.push_back((right ? book.GetRlane(p) : book.GetLlane(p))->GetIndex());
    return indices;
}

TEST(KxSurfMirrorDialog, FollowingLanesGoLeftAfterTheAlignment)
{
    Book b;
    KxLane* lane2 = b.book.GetLane(2, 0);
    // Kept to show later that the lane is renumbered and not rebuilt: the same object must turn up
    // under its new index.
    KxLane* oldLeft1 = b.book.GetLane(-1, 0);
    kxw::test::ModalDriver modal;
    // The handler has to be registered before DoModal, which returns only once the dialog is
    // closed.
    modal.onModal(KxSurfMirrorDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Spur 'R  2' spiegeln"));
        EXPECT_EQ(ui.comboItems(KxSurfMirrorDialog::kInsertAfter), (QStringList{"L  2", "L  1", "A1"}))
            << "the other side's lanes with points from the outermost, then the alignment";
        EXPECT_EQ(ui.comboSel(KxSurfMirrorDialog::kInsertAfter), 0);
        EXPECT_EQ(ui.check(KxSurfMirrorDialog::kChangeSign), 0);
        EXPECT_EQ(ui.check(KxSurfMirrorDialog::kFollowing), 0);
        // Entry 2 is the alignment itself, so the copies go directly beside it and the existing
        // left lanes have to make room.
        ui.select(KxSurfMirrorDialog::kInsertAfter, 2);
        ui.click(KxSurfMirrorDialog::kFollowing);
        ui.click(KxSurfMirrorDialog::kChangeSign);
        ui.click(IDOK);
    });
    KxSurfMirrorDialog dialog(lane2, &b.book);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Two copies (of lanes 2 and 3), two old lanes and one empty lane make five. The empty lane 4
    // on the right isn't copied.
    EXPECT_EQ(Indices(b.book, false), (std::vector<int>{-1, -2, -3, -4, -5}));
    EXPECT_EQ(Indices(b.book, true), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(b.book.GetLane(-3), oldLeft1) << "the old left lanes move outward by the two copies";
    const KxLane& copy2 = *b.book.GetLane(-1);
    EXPECT_EQ(copy2.GetName(), QStringLiteral("L  1")) << "a lane without a name shows its new code";
    // Lane 2 has 4.0 on the right, so its copy has -4.0.
    EXPECT_DOUBLE_EQ(copy2.GetPoint(0).crossfall, -4.0) << "the sign changed";
    const KxLane& kerb = *b.book.GetLane(-2);
    EXPECT_EQ(kerb.GetName(), QStringLiteral("Bord - L"));
    EXPECT_EQ(kerb.GetType(), KxLane::kKerb);
    EXPECT_DOUBLE_EQ(kerb.GetPoint(0).crossfall, 0.12) << "a kerb keeps its height";
    EXPECT_EQ(b.book.GetLane(-5)->GetPointCount(), 0) << "the new left placeholder";
    EXPECT_EQ(b.book.GetLane(4)->GetPointCount(), 0) << "the new right placeholder";
}

TEST(KxSurfMirrorDialog, OneLaneGoesRightWithoutTheGradientLink)
{
    Book b;
    // Sets the gradient link on the source lane; otherwise the check that the copy lacks it would
    // prove nothing.
    b.book.GetLane(-1, 0)->SetVtAlignment(1);
    kxw::test::ModalDriver modal;
    modal.onModal(KxSurfMirrorDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        // For a copy to the right the list starts at the alignment and runs outward. Lanes without
        // a name appear by their code, and the empty lane 4 is left out.
        EXPECT_EQ(ui.comboItems(KxSurfMirrorDialog::kInsertAfter), (QStringList{"A1", "Fahrbahn", "R  2", "Bord"}));
        EXPECT_EQ(ui.comboSel(KxSurfMirrorDialog::kInsertAfter), 3) << "outside the outermost right lane";
        ui.click(IDOK);
    });
    KxSurfMirrorDialog dialog(b.book.GetLane(-1, 0), &b.book);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The copy takes index 4 after the kerb, and the empty lane moves to 5.
    EXPECT_EQ(Indices(b.book, true), (std::vector<int>{1, 2, 3, 4, 5}));
    const KxLane& copy = *b.book.GetLane(4);
    EXPECT_EQ(copy.GetName(), QStringLiteral("R  4"));
    EXPECT_EQ(copy.GetVtAlignment(), 0) << "one lane carries the gradient";
    EXPECT_DOUBLE_EQ(copy.GetPoint(0).crossfall, -2.0) << "without the switch the sign stays";
    EXPECT_EQ(Indices(b.book, false), (std::vector<int>{-1, -2, -3}));

    Book cancelled;
    // The next dialog with this template is closed by Cancel, over a fresh book so that the copy
    // made above doesn't count.
    modal.onModal(KxSurfMirrorDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDCANCEL); });
    KxSurfMirrorDialog none(cancelled.book.GetLane(1, 0), &cancelled.book);
    EXPECT_EQ(none.DoModal(), IDCANCEL);
    EXPECT_EQ(Indices(cancelled.book, false), (std::vector<int>{-1, -2, -3})) << "the book changes on OK only";
}

TEST(KxSurfElevOriginDialog, ThePreviousLaneChoiceNeedsAPreviousLane)
{
    const struct
    {
        // The unit decides the caption: 0 shows the crossfall, 3 the height difference. In the
        // first case a click turns choice 0 into 1; in the second the stored 1 must survive
        // although the switch is disabled.
        int unit, choice;
        bool previous;
        const char* caption;
    } cases[] = {{0, 0, true, "Querneigung"}, {3, 1, false, "Delta-H"}};
    for (const auto& c : cases) {
        kxw::test::ModalDriver modal;
        // Capturing the case by reference works because the handler runs within DoModal, inside
        // the same round of the loop.
        modal.onModal(KxSurfElevOriginDialog::kTemplateId, [&c](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.caption(), QString::fromLatin1(c.caption));
            EXPECT_EQ(ui.enabled(KxSurfElevOriginDialog::kPreviousLane), c.previous);
            EXPECT_EQ(ui.check(KxSurfElevOriginDialog::kPreviousLane), c.choice) << "the stored choice shows";
            if (c.previous) ui.click(KxSurfElevOriginDialog::kPreviousLane);
            ui.click(IDOK);
        });
        KxSurfElevOriginDialog dialog(c.unit, c.choice, c.previous);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetChoice(), 1);
    }
}
} // namespace kxsurfmirrordialogtest
