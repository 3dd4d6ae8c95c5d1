// The project's comparison with a second open project: without a fitting second project it says so and changes
// nothing; the new names the comparison gave become one undo step that takes them back and gives them again
// exactly; the dialog shows the other projects with points and enables its options as the method and boxes say.

#include "KxCoorTestSupport.h"

#include "api/KxGeo.h"
#include "coorbase/KxComparePtDecision.h"
#include "coorbase/KxCoorUndo.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "ptcompare/KxPointComparison.h"
#include "platform/KxDataExchange.h"
#include "ptcompare/ui/KxComparePtDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <vector>

namespace kxcoorcomparepointstest
{
// Runs the point comparison of a project against a second one, first through ComparePoints with a
// scripted decision, then through the real dialog under a modal driver. The projects the code
// under test finds come from this global: OpenProjectsScope fills it and registers OpenProjects as
// the lister, so a scope has to exist before the comparison or dialog starts. New names travel
// from the comparison as a block with a count. ComparePoints turns them into an undo step, while
// the dialog hands them out through GetUndoData.
std::vector<KxCoorBase*> g_open;

std::vector<KxCoorBase*> OpenProjects()
{
    return g_open;
}

/// The open projects for the time of a test.
struct OpenProjectsScope
{
    // The pointers are not owned, so the projects must outlive the scope; the tests declare their
    // local projects before it for that reason.
    explicit OpenProjectsScope(std::vector<KxCoorBase*> projects)
    {
        g_open = std::move(projects);
        KxCoorBase::SetOpenProjectsLister(&OpenProjects);
    }
    ~OpenProjectsScope()
    {
        // The lister is taken away before the list is emptied. It is set to null and not to an
        // earlier lister, so scopes must follow one another and not nest.
        KxCoorBase::SetOpenProjectsLister(nullptr);
        g_open.clear();
    }
};

/// Names and positions of all points, to compare states exactly.
QString State(KxCoorBase& project)
{
    QStringList points;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
        const KxPoint3D p = project.GetPoint3D(i);
        // With 17 significant digits two different doubles never print alike, so equal strings
        // mean bit-exact coordinates and not merely close ones. Whole values stay short: 100.0
        // prints as 100.
        points << QStringLiteral("%1:%2,%3,%4").arg(project.GetPointName(i, 0)).arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17).arg(p.z, 0, 'g', 17);
    }
    return points.join(u' ');
}

class KxCoorComparePointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxcoortest::AddPoints(current, {{QStringLiteral("10"), 100.0, 200.0, 10.0, 7, {}, {}},
                                        {QStringLiteral("20"), 120.0, 200.0, 12.0, 7, {}, {}},
                                        {QStringLiteral("30"), 500.0, 200.0, 12.0, 7, {}, {}}});
        // The partners stand in the opposite order to the first project, so pairing by index would
        // give wrong names. "3" lies 1 mm from "20" and "1" lies 10 mm from "10"; "30" has no
        // partner near it.
        kxcoortest::AddPoints(second, {{QStringLiteral("3"), 120.001, 200.0, 12.0, 7, {}, {}},
                                       {QStringLiteral("1"), 100.01, 200.0, 10.0, 7, {}, {}}});
        current.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<KxGeo>());
    }
    /// Decides every comparison by renaming by position, as the dialog does on OK.
    void CompareByPosition()
    {
        // The handler only gets installed here; it runs later, inside ComparePoints. It captures
        // the fixture, whose members count the calls and keep the slot.
        feedback.DecideWith([this](KxDecision& decision) {
            auto* compare = dynamic_cast<KxComparePtDecision*>(&decision);
            // Any other kind of decision is left undecided and does not count in decided.
            if (!compare) return false;
            ++decided;
            slot = compare->slot;
            KxPointComparison comparison(compare->project, compare->geo, compare->slot);
            KxPointComparison::Options options;
            options.method = 1;
            // Renaming follows what the caller allows, so the handler cannot rename where
            // ComparePoints has ruled it out.
            options.rename = compare->renameAllowed;
            options.list = 0;
            comparison.Run(second, options, feedback);
            // The comparison is a local of this handler, so block and count must be moved into the
            // decision before it returns. A count of 0 leads to no undo step.
            compare->changes = comparison.GetChanges().MakeBlock();
            compare->count = comparison.GetChanges().GetCount();
            return true;
        });
    }
    KxCoorBase current;
    KxCoorBase second;
    KxRecordingFeedback feedback;
    int decided = 0;
    // Starts at a value no test expects, so a handler that never ran shows up in the check of the
    // slot.
    int slot = -1;
};

TEST_F(KxCoorComparePointsTest, NewNamesAreOneUndoStepReplayedExactly)
{
    OpenProjectsScope open({&current, &second});
    CompareByPosition();
    const QString before = State(current);
    ASSERT_EQ(current.ComparePoints(1, feedback), 1);
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(slot, 2);
    const QString renamed = State(current);
    // Only names change: "10" becomes "1" but stays at 100, not at 100.01. "30" keeps its name
    // because the nearest point of the second project is about 380 m away.
    EXPECT_EQ(renamed, QStringLiteral("1:100,200,10 3:120,200,12 30:500,200,12"));
    ASSERT_EQ(current.CanUndo(), 1);
    EXPECT_EQ(current.Undo(), 1) << "names changed";
    EXPECT_EQ(State(current), before);
    // State reads names by index and would miss a stale name lookup, so the search by name is
    // checked separately, here and after the redo.
    EXPECT_EQ(current.GetPointIndex(QStringLiteral("20")), 1) << "found by the old name again";
    EXPECT_EQ(current.CanUndo(), 0) << "one step only";
    ASSERT_EQ(current.CanRedo(), 1);
    EXPECT_EQ(current.Redo(), 1);
    EXPECT_EQ(State(current), renamed);
    EXPECT_EQ(current.GetPointIndex(QStringLiteral("3")), 1);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxCoorComparePointsTest, WithoutNewNamesOrWithoutUndoNoStepIsKept)
{
    OpenProjectsScope open({&current, &second});
    // Nobody deciding: no comparison.
    EXPECT_EQ(current.ComparePoints(1, feedback), 0);
    EXPECT_EQ(current.CanUndo(), 0);
    // Renamed without undo: the names stay changed, no step.
    CompareByPosition();
    // The first argument 0 asks for no undo; the result is still 1 because names were changed.
    EXPECT_EQ(current.ComparePoints(0, feedback), 1);
    EXPECT_EQ(current.GetPointName(0, 0), QStringLiteral("1"));
    EXPECT_EQ(current.CanUndo(), 0);
    // Compared again, the names are equal already: nothing to rename, no step.
    EXPECT_EQ(current.ComparePoints(1, feedback), 0);
    // Undo was requested this time, so the missing step comes from the count of 0 and not from the
    // switch.
    EXPECT_EQ(current.CanUndo(), 0);
}

TEST_F(KxCoorComparePointsTest, WithoutASecondProjectWithPointsItSaysSoAndChangesNothing)
{
    KxCoorBase empty;
    OpenProjectsScope open({&current, &empty});
    // A willing handler is installed on purpose: only then does decided staying 0 prove that the
    // search for a second project stops the task before any decision is asked for.
    CompareByPosition();
    const QString before = State(current);
    EXPECT_EQ(current.ComparePoints(1, feedback), 0);
    EXPECT_EQ(decided, 0) << "no dialog";
    EXPECT_EQ(State(current), before);
    EXPECT_EQ(current.CanUndo(), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0].toStdString(),
              std::string("Die Aufgabe benötigt ein zweites Projekt (mit Punkten).\n\nVersuchen Sie die Aufgabe noch "
                          "einmal nachdem Sie ein weiteres Projekt (mit Punkten) geöffnet haben."));
}

TEST(KxCoorNeedSecondDatabaseTest, EachKindAsksForItsOwnSecondProject)
{
    KxCoorBase project;
    KxCoorBase empty;
    KxCoorBase points;
    kxcoortest::AddPoints(points, {{QStringLiteral("1"), 1.0, 2.0, 3.0, 7, {}, {}}});
    // Kinds 0, 5 and 9 need no second project and fit even with an empty list. Kind 1 needs
    // points; kinds 2 to 4 need a net, so a project with mere points does not fit them.
    const struct
    {
        int kind;
        std::vector<KxCoorBase*> open;
        int fits;
        const char* part;
    } cases[] = {
        {0, {}, 1, ""},
        {5, {}, 1, ""},
        {9, {}, 1, ""},
        {1, {}, 0, " (mit Punkten)"},
        {1, {&project}, 0, " (mit Punkten)"},
        {1, {&project, &empty}, 0, " (mit Punkten)"},
        {1, {&project, &points}, 1, ""},
        {2, {&project, &points}, 0, " (mit einem Höhennetz)"},
        {3, {&project, &points}, 0, " (mit einem Lagenetz)"},
        {4, {&project, &points}, 0, " (mit einem Raumnetz)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new scope for each row ends with the pass, also on continue, so no row sees the
        // projects of the one before.
        OpenProjectsScope open(c.open);
        KxRecordingFeedback feedback;
        EXPECT_EQ(project.NeedSecondDatabase(c.kind, feedback), c.fits);
        if (c.fits) {
            EXPECT_TRUE(feedback.Messages().isEmpty());
            continue;
        }
        ASSERT_EQ(feedback.Messages().size(), 1);
        // The full stop belongs to the comparison: it ensures that nothing further follows the
        // bracket in the first sentence. The part goes through fromUtf8 because "Höhennetz" holds
        // an umlaut.
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Aufgabe benötigt ein zweites Projekt") +
                                                      QString::fromUtf8(c.part) + u'.'))
            << feedback.Messages()[0].toStdString();
    }
}

class KxComparePtDialogTest : public KxDataFoldersFixture
{
protected:
    kxw::test::ModalDriver modal;
};

TEST_F(KxComparePtDialogTest, OffersTheOtherProjectsAndEnablesByMethodAndBoxes)
{
    KxCoorBase current;
    KxCoorBase empty;
    KxCoorBase second;
    kxcoortest::AddPoints(current, {{QStringLiteral("10"), 100.0, 200.0, 10.0, 7, {}, {}}});
    kxcoortest::AddPoints(second, {{QStringLiteral("1"), 100.01, 200.0, 10.0, 7, {}, {}}});
    // The project itself stands between an empty one and one with points, so the dialog has to
    // leave out both itself and the empty one, wherever they are in the list.
    OpenProjectsScope open({&empty, &current, &second});
    std::vector<bool> states;
    QStringList sources;
    // Both flags start as the opposite of what is expected, so a dialog handler that never ran
    // fails the test.
    bool timeShown = true;
    bool timeShownForVelocity = false;
    // The handler runs inside DoModal below and writes to these locals by reference. It records
    // four enabled states before the clicks and the same four after them.
    modal.onModal(KxComparePtDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        sources = dialog.comboItems(KxComparePtDialog::kSource);
        // Names: no tolerances, no renaming; no vectors, no difference project.
        for (int id : {KxComparePtDialog::kHzTolerance, KxComparePtDialog::kRename, KxComparePtDialog::kHeightVectors,
                       KxComparePtDialog::kSource})
            states.push_back(dialog.enabled(id));
        timeShown = dialog.visible(KxComparePtDialog::kTimeUnit);
        // The method comes first because renaming is still disabled while pairing goes by names.
        dialog.click(KxComparePtDialog::kByPosition);
        dialog.click(KxComparePtDialog::kRename);
        dialog.click(KxComparePtDialog::kVectors);
        dialog.click(KxComparePtDialog::kDifferenceProject);
        dialog.select(KxComparePtDialog::kDimension, 1);
        timeShownForVelocity = dialog.visible(KxComparePtDialog::kTimeUnit);
        for (int id : {KxComparePtDialog::kHzTolerance, KxComparePtDialog::kRename, KxComparePtDialog::kHeightVectors,
                       KxComparePtDialog::kSource})
            states.push_back(dialog.enabled(id));
        // A second click clears the box again, so OK does not go on to a difference project.
        dialog.click(KxComparePtDialog::kDifferenceProject);
        dialog.click(KxComparePtDialog::kList);
        dialog.click(IDOK);
    });
    KxComparePtDialog dialog(current, nullptr, 2, 1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSecondProjects(), (std::vector<KxCoorBase*>{&second})) << "others with points only";
    // Six entries make 0 to 5 the valid selections; the test of stored values uses 6, the first
    // one outside.
    EXPECT_EQ(sources.size(), 6);
    EXPECT_EQ(states, (std::vector<bool>{false, false, false, false, true, true, true, true}));
    EXPECT_FALSE(timeShown);
    EXPECT_TRUE(timeShownForVelocity);
    // OK compared by position and renamed: the new name is handed out for the undo memory.
    std::int64_t count = 0;
    std::unique_ptr<std::uint64_t[]> block = dialog.GetUndoData(&count);
    ASSERT_TRUE(block);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(current.GetPointName(0, 0), QStringLiteral("1"));
    // The block passes to the caller with the first call. The second call returns null and also
    // sets count back from 1 to 0.
    EXPECT_FALSE(dialog.GetUndoData(&count)) << "handed out once";
    EXPECT_EQ(count, 0);
}
TEST_F(KxComparePtDialogTest, LettersInAToleranceOfThePairingByPositionAreRefusedBeforeAnyPairing)
{
    KxCoorBase current;
    KxCoorBase second;
    kxcoortest::AddPoints(current, {{QStringLiteral("10"), 100.0, 200.0, 10.0, 7, {}, {}}});
    kxcoortest::AddPoints(second, {{QStringLiteral("1"), 100.01, 200.0, 10.0, 7, {}, {}}});
    OpenProjectsScope open({&current, &second});
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    std::vector<int> focus;
    modal.onModal(KxComparePtDialog::kTemplateId, [&focus](kxw::test::UiProbe& dialog) {
        dialog.click(KxComparePtDialog::kByPosition);
        dialog.click(KxComparePtDialog::kRename);
        // A click toggles, so the state is asked first; the boxes end up as needed whatever they
        // started with.
        if (dialog.check(KxComparePtDialog::kList)) dialog.click(KxComparePtDialog::kList);
        if (!dialog.check(KxComparePtDialog::kUseVtTolerance)) dialog.click(KxComparePtDialog::kUseVtTolerance);
        // One field is spoiled at a time, since a refusal of the first would otherwise hide
        // whether the second is checked at all.
        for (const int id : {KxComparePtDialog::kHzTolerance, KxComparePtDialog::kVtTolerance}) {
            const QString kept = dialog.text(id);
            // The third character is a capital letter O in place of a zero. OK must then leave the
            // dialog open, or the following steps would have no dialog to work on.
            dialog.type(id, QStringLiteral("0.O2"));
            dialog.click(IDOK);
            focus.push_back(dialog.focusId());
            // The valid text is put back so that the next refusal comes from the other field alone
            // and the last OK can go through.
            dialog.type(id, kept);
        }
        dialog.click(IDOK);
    });
    KxComparePtDialog dialog(current, nullptr, 2, 1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(focus, (std::vector<int>{KxComparePtDialog::kHzTolerance, KxComparePtDialog::kVtTolerance}));
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[0].text, kxw::DataExchange::MsgNumber());
    // The points are 0.01 m apart, inside the restored tolerance; a value of 0 read from the bad
    // text would not have paired them.
    EXPECT_EQ(current.GetPointName(0, 0), QStringLiteral("1")) << "paired within the kept 0.020 m";
}

TEST_F(KxComparePtDialogTest, StoredListValuesOutsideTheirListsFallBack)
{
    KxCoorBase current;
    kxcoortest::AddPoints(current, {{QStringLiteral("10"), 100.0, 200.0, 10.0, 7, {}, {}}});
    const QString section = QStringLiteral("ComparePtDialog");
    KxPersistence* persist = app.GetPersist();
    ASSERT_NE(persist, nullptr);
    // Three values lie outside their lists; DIMEN 1 is valid and shows that stored values are read
    // at all. Only the first pair spells out its type, which the others take over.
    for (auto [key, stored] : {std::pair{"UNIT2", 9}, {"UNIT1", 8}, {"DSOURCE", 6}, {"DIMEN", 1}}) {
        int value = stored;
        persist->SaveKey(1, section, QString::fromLatin1(key), &value);
    }
    // None of the expected selections is -1, so a value the handler failed to read cannot pass.
    int time = -1, length = -1, source = -1, dimension = -1;
    modal.onModal(KxComparePtDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        time = dialog.comboSel(KxComparePtDialog::kTimeUnit);
        length = dialog.comboSel(KxComparePtDialog::kLengthUnit);
        source = dialog.comboSel(KxComparePtDialog::kSource);
        dimension = dialog.comboSel(KxComparePtDialog::kDimension);
        dialog.click(IDCANCEL);
    });
    KxComparePtDialog dialog(current, nullptr, 2, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(time, 5) << "Monat";
    EXPECT_EQ(length, 0);
    EXPECT_EQ(source, 0);
    EXPECT_EQ(dimension, 1) << "a value inside its list stays";
}
} // namespace kxcoorcomparepointstest
