// Moving profile lines between projects: the lines listed with their point counts, checked horizons and Elling
// positions moved out of the cross sections into another project in one undo group of each project, the question
// when the target already holds profiles at those stations (cancel changes nothing, "Ergänzen" completes them),
// and the bin removing the lines without any question.

#include "profile/KxProfLineMove.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "profile/KxProfilesFacade.h"
#include "profile/ui/KxMoveHorizonDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace kxproflinemovetest
{
// Plays the part of the dialog's list for KxProfLineMove::Move: each pair is a line's key and its
// check state, so the move can be tested without a window.
class Rows : public KxProfile::LineRows
{
public:
    explicit Rows(std::vector<std::pair<int, int>> rows) : m_rows(std::move(rows)) {}
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    // at() throws on a row outside the list, so a wrong row index fails the test instead of
    // reading foreign memory.
    int GetKey(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).first; }
    int GetCheck(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).second; }

private:
    std::vector<std::pair<int, int>> m_rows;
};

/// "alignment@station" -> codes of the points (in profile order) of every profile of the collection.
using Content = std::map<QString, std::vector<QString>>;

// Holds two projects, the source of the moves and a target, under object type services of its own.
// The dialog tests further down build on it.
class KxProfLineMoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // Install returns the services that were active before. TearDown must put them back,
        // because m_services dies with the fixture.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        source = Profiles(here);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    static KxProfilesFacade* Profiles(KxTestProject& project)
    {
        // Tests call this again after a move or an undo and expect the project's current profiles,
        // whichever facade they were changed through.
        return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }

    /// A cross section of the alignment with one point per code, 1 m apart from -2 m.
    void AddCross(KxProfilesFacade& profiles, const QString& axis, double station, const std::vector<QString>& codes)
    {
        auto profile = std::make_unique<KxProfile>(nullptr, axis, KxProfile::kCrossSection, station);
        // Three codes thus lie at -2, -1 and 0 m, in the order given, which is the order ContentOf
        // reads them back.
        double offset = -2.0;
        for (const QString& code : codes) {
            tag_OBJINFO info;
            // The type comes from the fixture's own services, so profiles can be added only after
            // SetUp has installed them.
            info.pObjType = m_services.GetObjectTypes()->GetObjectType(code, 1, 0);
            if (code.startsWith(QStringLiteral("EP"))) info.attributes = QStringLiteral("1");
            profile->AddPoint(QString(), offset, station, 10.0, &info, 7);
            offset += 1.0;
        }
        // Index -1 adds a profile instead of replacing one: three calls in FillSource leave three
        // profiles.
        profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
    }

    // Turns the profiles into a value that can be compared, for example "A1@10" -> HZ01, HZ02,
    // HZ01. Two profiles at the same alignment and station would fall into one entry, and a
    // profile without points still gets an entry.
    static Content ContentOf(const KxProfilesFacade& profiles)
    {
        Content content;
        for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
            const KxProfile* profile = profiles.GetProfile(i);
            std::vector<QString>& codes =
                content[profile->GetAxisName() + QLatin1Char('@') + QString::number(profile->GetStation())];
            for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
                codes.push_back(KxObjectTypes::CodeFromObjInfo(profile->GetPoint(p).objInfo));
        }
        return content;
    }

    // The counts in the tests follow from this data: HZ01 has 2 + 1 = 3 points, HZ02 has 1 + 1 + 2
    // = 4 and EP03 has one. B2 holds nothing but HZ02, so moving that line empties its profile.
    void FillSource()
    {
        const QString hz1 = QStringLiteral("HZ01"), hz2 = QStringLiteral("HZ02"), ep = QStringLiteral("EP03");
        AddCross(*source, QStringLiteral("A1"), 10.0, {hz1, hz2, hz1});
        AddCross(*source, QStringLiteral("A1"), 20.0, {hz2, ep, hz1});
        AddCross(*source, QStringLiteral("B2"), 10.0, {hz2, hz2});
    }

    // Declared before the projects and so destroyed after them.
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    KxTestProject here;
    KxTestProject target;
    KxProfilesFacade* source = nullptr;
};

TEST_F(KxProfLineMoveTest, TheRowsCountThePointsOfEachLineOfTheFilteredCrossSections)
{
    FillSource();
    struct Case
    {
        const char* filter;
        std::vector<std::pair<int, int>> keysAndCounts;
    };
    // The key is the horizon number, or the negated number for an Elling position, so EP03 is -3.
    // Horizons come first, then Elling positions. An empty filter takes every alignment. With A1
    // the two HZ02 points of B2 drop out, which turns 4 into 2.
    const Case cases[] = {{"", {{1, 3}, {2, 4}, {-3, 1}}}, {"A1", {{1, 3}, {2, 2}, {-3, 1}}}, {"B2", {{2, 2}}}};
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const KxProfLineMove::Row& row : KxProfLineMove::Rows(*source, QString::fromLatin1(c.filter), nullptr))
            got.emplace_back(row.key, row.count);
        EXPECT_EQ(got, c.keysAndCounts) << c.filter;
    }
    const std::vector<KxProfLineMove::Row> rows = KxProfLineMove::Rows(*source, QString(), nullptr);
    EXPECT_EQ(rows[0].code, QStringLiteral("HZ01"));
    EXPECT_EQ(rows[2].code, QStringLiteral("EP03"));
}

TEST_F(KxProfLineMoveTest, CheckedLinesMoveIntoAnotherProjectWithOneUndoGroupInEach)
{
    FillSource();
    const Content before = ContentOf(*source);
    KxRecordingFeedback feedback;
    // Key 1 is listed but unchecked, so HZ01 must stay where it is.
    const Rows rows({{1, 0}, {2, 1}, {-3, 1}});
    ASSERT_TRUE(KxProfLineMove::Move(*source, rows, target.get(), QStringLiteral("A1"), feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "the target has no profiles there";
    const QString hz1 = QStringLiteral("HZ01"), hz2 = QStringLiteral("HZ02");
    EXPECT_EQ(ContentOf(*source), (Content{{"A1@10", {hz1, hz1}}, {"A1@20", {hz1}}, {"B2@10", {hz2, hz2}}}))
        << "B2 is not filtered in, so it keeps its HZ02";
    // A station's moved points share one new profile and keep their order: HZ02 before EP03 at
    // station 20.
    EXPECT_EQ(ContentOf(*Profiles(target)), (Content{{"A1@10", {hz2}}, {"A1@20", {hz2, QStringLiteral("EP03")}}}));

    // The move created two profiles in the target. A single undo removes both, and the source is
    // undone separately because each project keeps its own undo.
    target.Undo();
    EXPECT_EQ(Profiles(target)->GetCount(), 0) << "one group in the target";
    here.Undo();
    EXPECT_EQ(ContentOf(*source), before) << "one group in the source";
}

TEST_F(KxProfLineMoveTest, OccupiedStationsAskAndCancelChangesNothingWhileCompletingKeepsTheTargetsPoints)
{
    FillSource();
    KxProfilesFacade* aim = Profiles(target);
    // Station 20 is now taken in the target while station 10 is free, so one move meets both
    // cases.
    AddCross(*aim, QStringLiteral("A1"), 20.0, {QStringLiteral("HZ05")});
    const Content sourceBefore = ContentOf(*source);
    const Content targetBefore = ContentOf(*aim);
    const Rows rows({{2, 1}});

    KxRecordingFeedback cancel;
    // The answer must be queued before the move asks. -3 cancels, -2 further down is "Ergänzen".
    cancel.AnswerNext(-3);
    EXPECT_FALSE(KxProfLineMove::Move(*source, rows, target.get(), QStringLiteral("A1"), cancel));
    ASSERT_EQ(cancel.Questions().size(), 1);
    EXPECT_TRUE(cancel.Messages().join(QString()).contains(QStringLiteral("besitzt das Zielprojekt bereits Profile")));
    EXPECT_EQ(ContentOf(*source), sourceBefore);
    EXPECT_EQ(ContentOf(*aim), targetBefore);

    KxRecordingFeedback complete;
    complete.AnswerNext(-2);
    // The cancelled move left both projects as they were, so the same rows can be moved again
    // without refilling.
    EXPECT_TRUE(KxProfLineMove::Move(*source, rows, target.get(), QStringLiteral("A1"), complete));
    const Content moved = ContentOf(*aim);
    // HZ05 was there and HZ02 came in. Only the number is checked, not the order of the two
    // points.
    ASSERT_EQ(moved.at(QStringLiteral("A1@20")).size(), 2u) << "completed: its own point and the moved one";
    EXPECT_EQ(moved.at(QStringLiteral("A1@10")), (std::vector<QString>{QStringLiteral("HZ02")}));
}

TEST_F(KxProfLineMoveTest, TheBinRemovesTheLinesWithoutAQuestion)
{
    FillSource();
    KxRecordingFeedback feedback;
    // A null target is the bin, and the empty filter lets the move reach B2 as well.
    ASSERT_TRUE(KxProfLineMove::Move(*source, Rows({{2, 1}, {1, 0}, {-3, 0}}), nullptr, QString(), feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const QString hz1 = QStringLiteral("HZ01");
    EXPECT_EQ(ContentOf(*source), (Content{{"A1@10", {hz1, hz1}}, {"A1@20", {QStringLiteral("EP03"), hz1}}}))
        << "B2 at 10 held only HZ02 and is gone";
    // A profile that loses its last point is removed as a whole, and the undo below has to bring
    // it back along with the points.
    EXPECT_EQ(source->GetCount(), 2);
    here.Undo();
    EXPECT_EQ(source->GetCount(), 3);
}

// ---- The moving task --------------------------------------------------------------------------------------------

using D = KxMoveHorizonDialog;

/// The project the program makes for "Neues Projekt".
KxTestProject* g_fresh = nullptr;
// The maker is registered as a plain function pointer, which cannot reach the fixture. It
// therefore takes the project from g_fresh, and gives null while no test has set it.
KxProject* MakeFresh()
{
    return g_fresh ? g_fresh->get() : nullptr;
}

class KxMoveHorizonDialogTest : public KxProfLineMoveTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it installs the services and fills `source`, which the dialog
        // tests depend on.
        KxProfLineMoveTest::SetUp();
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The dialog offers the open projects other than its own as targets, so `target` becomes
        // the third entry of the target box.
        KxTestProject::SetOpenProjects({&here, &target});
        g_fresh = &fresh;
        KxProject::SetEmptyProjectMaker(&MakeFresh);
    }
    void TearDown() override
    {
        // The maker and the list of open projects are global and point into this fixture, so they
        // are cleared before its members go.
        KxProject::SetEmptyProjectMaker(nullptr);
        g_fresh = nullptr;
        KxTestProject::SetOpenProjects({});
        app.SetMainWnd(nullptr);
        // The dialog is deleted while its projects still exist, and the event passes let what it
        // queued run out before the base restores the services.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxProfLineMoveTest::TearDown();
    }

    D* Start()
    {
        // The dialog is owned through host.task and deleted in TearDown. The recording feedback
        // takes its questions, so a test can queue answers and count them.
        auto* dialog = new D(here.base(), &host);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        return dialog;
    }

    /// Checks the row of the key as a click into its check box does.
    static void CheckKey(D& dialog, int key)
    {
        KxListCtrl* list = dialog.GetList();
        // Keys are searched as unsigned 64-bit values, so -3 for EP03 is looked up as 2^64 - 3.
        const int row = list->SeekIndexOfKey(static_cast<std::uint64_t>(static_cast<std::int64_t>(key)));
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_GE(row, 0) << key;
        list->SetCheck(row, 1);
        // Setting the check mark is followed by the list's message, through which the dialog
        // learns of the change and can enable OK.
        dialog.SendMessage(kxm::ListCheck, kxw::ListCheck{row, 1, 1}.encode(), 0);
    }

    static QStringList Codes(D& dialog)
    {
        QStringList codes;
        for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
            codes << dialog.GetList()->GetItemText(row, 0);
        return codes;
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject fresh;
};

TEST_F(KxMoveHorizonDialogTest, TheFilterListsTheLinesOfItsAlignmentAndTheBinRemovesCheckedOnesWithoutAQuestion)
{
    FillSource();
    // No alignment GONE is added to the project. Its points are of horizon 0, which tests the key
    // between the positive horizons and the negative Elling positions.
    AddCross(*source, QStringLiteral("GONE"), 5.0, {QStringLiteral("HZ00"), QStringLiteral("HZ00")});
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("Profillinien organisieren"));
    EXPECT_EQ(d.comboItems(D::kAxisBox), (QStringList{"Alle Achsen", "A1", "B2", "GONE"}))
        << "a profile's alignment that the project does not hold is offered too";
    EXPECT_EQ(d.comboItems(D::kTargetBox).mid(0, 2), (QStringList{"Papierkorb", "Neues Projekt"}));
    EXPECT_EQ(d.comboItems(D::kTargetBox).size(), 3) << "the other open project";
    EXPECT_EQ(Codes(*dialog), (QStringList{KxObjectTypes::GetHorizonCode(0, 1), "HZ01", "HZ02", "EP03"}));
    EXPECT_EQ(dialog->GetList()->GetItemText(0, 1), dialog->GetList()->GetItemText(0, 0))
        << "horizon 0: its code describes it";
    EXPECT_FALSE(d.enabled(IDOK)) << "nothing checked";

    // Entry 1 is A1. The line of horizon 0 occurs only at GONE and disappears from the list.
    d.select(D::kAxisBox, 1);
    EXPECT_EQ(dialog->Filter(), QStringLiteral("A1"));
    EXPECT_EQ(Codes(*dialog), (QStringList{"HZ01", "HZ02", "EP03"}));
    // Row 1 is HZ02 and column 2 its count: one point at each of the two A1 stations.
    EXPECT_EQ(dialog->GetList()->GetItemText(1, 2), QStringLiteral("2"));
    CheckKey(*dialog, 2);
    CheckKey(*dialog, -3);
    EXPECT_TRUE(d.enabled(IDOK));
    // The target box was never touched, so its first entry, the bin, is the target.
    d.click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "the bin asks nothing";
    EXPECT_EQ(Codes(*dialog), (QStringList{"HZ01"})) << "the lines that remain";
    const QString hz1 = QStringLiteral("HZ01"), hz2 = QStringLiteral("HZ02");
    // B2 keeps its HZ02 although that line was checked, because the move stays within the filter.
    EXPECT_EQ(ContentOf(*source),
              (Content{{"A1@10", {hz1, hz1}}, {"A1@20", {hz1}}, {"B2@10", {hz2, hz2}}, {"GONE@5", {"HZ00", "HZ00"}}}));
    EXPECT_FALSE(host.ended) << "the dialog stays open";
}

TEST_F(KxMoveHorizonDialogTest, TheFilterActivatesItsAlignmentWhenTheProjectHoldsOne)
{
    FillSource();
    auto* axes = dynamic_cast<KxAxesFacade*>(here->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("B2"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(50.0, 0.0)}), 0);
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    // B2 is known both as an alignment and from a profile but is offered once.
    ASSERT_EQ(d.comboItems(D::kAxisBox), (QStringList{"Alle Achsen", "A1", "B2"}));
    d.select(D::kAxisBox, 2);
    EXPECT_EQ(here->GetActiveAxis(), 0) << "B2 is the project's alignment";
    d.select(D::kAxisBox, 1);
    EXPECT_EQ(here->GetActiveAxis(), -1) << "the project holds no alignment A1: the activation is cleared";
}

TEST_F(KxMoveHorizonDialogTest, IntoANewProjectWhichThenStaysTheTarget)
{
    FillSource();
    const Content before = ContentOf(*source);
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    // Entry 1 is "Neues Projekt". The alignment filter is left at all alignments, so B2 is moved
    // too.
    d.select(D::kTargetBox, 1);
    CheckKey(*dialog, 2);
    // The box asking for the name opens inside the click on OK, so its script has to be in place
    // before that click.
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniDialog::kEditId, QStringLiteral("Horizonte"));
        box.click(IDOK);
    });
    d.click(IDOK);
    // The bin, "Neues Projekt", the other open project and now the new one, which is last at index
    // 3.
    EXPECT_EQ(d.comboItems(D::kTargetBox).size(), 4);
    EXPECT_EQ(d.comboSel(D::kTargetBox), 3) << "the new project is the target now";
    const QString hz2 = QStringLiteral("HZ02");
    EXPECT_EQ(ContentOf(*Profiles(fresh)), (Content{{"A1@10", {hz2}}, {"A1@20", {hz2}}, {"B2@10", {hz2, hz2}}}));

    CheckKey(*dialog, 1);
    feedback.AnswerNext(-2);
    d.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1) << "the new project holds those stations now";
    // The first move emptied B2 at 10, this one takes the two HZ01 left in A1 at 10. Both profiles
    // are gone, and A1 at 20 is left with EP03.
    EXPECT_EQ(source->GetCount(), 1) << "only A1 at 20 keeps its Elling point";
    // One HZ02 from the first move and two HZ01 from the second.
    EXPECT_EQ(ContentOf(*Profiles(fresh)).at(QStringLiteral("A1@10")).size(), 3u) << "completed";

    // Two moves need two undos in each project, newest first.
    fresh.Undo();
    fresh.Undo();
    EXPECT_EQ(Profiles(fresh)->GetCount(), 0) << "one undo group per move in the new project";
    here.Undo();
    here.Undo();
    EXPECT_EQ(ContentOf(*source), before) << "and one per move in the source";
}
} // namespace kxproflinemovetest
