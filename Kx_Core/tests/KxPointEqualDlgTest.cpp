// The equal-position dialog: the scope offered with and without selected points, the tolerances and
// switches kept in the settings, refused tolerances, and the search of the store run with its answers.

#include "KxDataFoldersFixture.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "points/ui/KxEqualPointDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace
{
// Checks the equal-position dialog on its own through its getters, and then as
// KxPointReports::GetNearPosPoints opens it for a search. Each test queues a script on the
// fixture's modal driver before the dialog runs, and the script reads and changes the controls
// while it is open. The tolerances and switches confirmed with OK go through the settings into the
// next dialog, so the order of runs within a test matters. The scope is not carried over but
// follows the store's selection.
constexpr unsigned kEqual = KxEqualPointDialog::kTemplateId;
constexpr int kSelected = 5452, kAll = 5449, kPlanTol = 5401, kHeightTest = 5402, kHeightTol = 5403, kSameType = 5404;

class KxPointEqualDlgTest : public KxDataFoldersFixture
{
protected:
    /// Three points: A and B 5 mm apart in plan with heights 3 cm apart, C far away.
    void SetUp() override
    {
        // The base set-up goes first. The points lie within both default tolerances for A and B
        // (0.005 of 0.010 in plan, 0.03 of 0.040 in height), so a lower height tolerance is enough
        // to part them, while C is about 400 m off and joins no group.
        KxDataFoldersFixture::SetUp();
        store.AddPoint(u"A", 7, 100.0, 200.0, 10.0, nullptr, nullptr, -1, nullptr, 0);
        store.AddPoint(u"B", 7, 100.005, 200.0, 10.03, nullptr, nullptr, -1, nullptr, 0);
        store.AddPoint(u"C", 7, 500.0, 200.0, 10.0, nullptr, nullptr, -1, nullptr, 0);
    }

    kxw::test::ModalDriver modal;
    KxPointArray store{1000, 0};
};
} // namespace

TEST_F(KxPointEqualDlgTest, WithoutSelectionAllPointsAreSearched)
{
    modal.onModal(kEqual, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(kSelected), QStringLiteral("&Selektierte Punkte"));
        EXPECT_FALSE(d.enabled(kSelected));
        EXPECT_EQ(d.check(kAll), 1);
        EXPECT_EQ(d.text(kPlanTol), QStringLiteral("0.010"));
        EXPECT_EQ(d.text(kHeightTol), QStringLiteral("0.040"));
        EXPECT_EQ(d.check(kHeightTest), 0);
        d.click(IDOK);
    });
    KxEqualPointDialog dialog(&store);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.GetPlanTolerance(), 0.01);
    // With the height test off the getter gives -1 and not the 0.040 shown in the field, so a
    // caller can tell "heights ignored" from a real tolerance.
    EXPECT_EQ(dialog.GetHeightTolerance(), -1.0);
    EXPECT_EQ(dialog.IsSelectedOnly(), 0);
    EXPECT_EQ(dialog.IsSameTypeOnly(), 0);
}

TEST_F(KxPointEqualDlgTest, SelectedPointsAreOfferedFirstAndTheSwitchesAreKept)
{
    // Marks the first two points as selected; the count in the dialog's caption for the scope,
    // "(2)", comes from these.
    store.SetUserData(0, 1, 1);
    store.SetUserData(1, 1, 1);
    modal.onModal(kEqual, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(kSelected), QStringLiteral("&Selektierte Punkte (2)"));
        EXPECT_EQ(d.check(kSelected), 1);
        d.click(kAll);
        d.type(kPlanTol, QStringLiteral("0,02"));
        d.click(kHeightTest);
        d.type(kHeightTol, QStringLiteral("0.05"));
        d.click(kSameType);
        d.click(IDOK);
    });
    KxEqualPointDialog first(&store);
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(first.GetPlanTolerance(), 0.02);
    EXPECT_DOUBLE_EQ(first.GetHeightTolerance(), 0.05);
    EXPECT_EQ(first.IsSelectedOnly(), 0);
    EXPECT_EQ(first.IsSameTypeOnly(), 1);

    // The tolerances and switches come back; the scope starts at the selection again.
    modal.onModal(kEqual, [](kxw::test::UiProbe& d) {
        // The kept text is the one typed, comma included, although the getter above returned it as
        // the number 0.02.
        EXPECT_EQ(d.text(kPlanTol), QStringLiteral("0,02"));
        EXPECT_EQ(d.check(kHeightTest), 1);
        EXPECT_EQ(d.check(kSameType), 1);
        EXPECT_EQ(d.check(kSelected), 1);
        d.click(IDCANCEL);
    });
    KxEqualPointDialog second(&store);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    QString kept;
    app.GetPersist()->LoadKey(1, QStringLiteral("PointArrayEqualPos"), QStringLiteral("VTTOL"), &kept);
    EXPECT_EQ(kept, QStringLiteral("0.05"));
}

TEST_F(KxPointEqualDlgTest, ToleranceThatIsNoNumberAboveZeroIsRefused)
{
    struct Case
    {
        int field;
        const char* text;
        const char* message;
    } const cases[] = {{kPlanTol, "", "keine gültige Zahl"},
                       {kPlanTol, "1 cm", "keine gültige Zahl"},
                       {kPlanTol, "0", "größer als 0"},
                       {kPlanTol, "-0.01", "größer als 0"},
                       {kHeightTol, "x", "keine gültige Zahl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        modal.onBoxContaining(QString::fromUtf8(c.message), 1);
        modal.onModal(kEqual, [&c](kxw::test::UiProbe& d) {
            // The height test starts switched off, so one click turns it on and the height
            // tolerance counts. Each case ends with Cancel, which keeps the switch from being
            // saved; after an OK the next case's click would turn it off again.
            d.click(kHeightTest);
            d.type(c.field, QString::fromUtf8(c.text));
            d.click(IDOK);
            EXPECT_TRUE(d.window()->IsWindowVisible());
            EXPECT_EQ(d.focusId(), c.field);
            d.click(IDCANCEL);
        });
        KxEqualPointDialog dialog(&store);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // The driver belongs to the fixture and gathers boxes over the whole loop: five cases with one
    // message each.
    EXPECT_EQ(modal.boxes().size(), 5);
}

TEST_F(KxPointEqualDlgTest, TheStoreSearchesWithTheAnswers)
{
    // 5 mm apart in plan: one group with the default 1 cm; the heights 3 cm apart part them at 2 cm.
    struct Case
    {
        bool heightTest;
        const char* heightTol;
        std::int64_t groups;
    } const cases[] = {{false, "0.040", 1}, {true, "0.040", 1}, {true, "0.020", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heightTol);
        modal.onModal(kEqual, [&c](kxw::test::UiProbe& d) {
            // The switch comes back as the previous case left it, so it is clicked only when it
            // differs. The third case finds it on already; a plain click there would turn it off,
            // and the group would be found after all.
            if (c.heightTest != (d.check(kHeightTest) == 1))
                d.click(kHeightTest);
            d.type(kHeightTol, QString::fromUtf8(c.heightTol));
            d.click(IDOK);
        });
        KxPointArray result(1000, 0);
        EXPECT_EQ(KxPointReports(store).GetNearPosPoints(&result), c.groups);
        // A group puts both its points, A and B, into the result. In the third case 0.03 exceeds
        // 0.020, which leaves no group and no points.
        EXPECT_EQ(result.GetCount(), 2 * c.groups);
    }
    modal.onModal(kEqual, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    KxPointArray result(1000, 0);
    // A cancelled dialog gives -1, distinct from the 0 of a search that found nothing.
    EXPECT_EQ(KxPointReports(store).GetNearPosPoints(&result), -1);
}
