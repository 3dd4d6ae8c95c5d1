// The task "Neues DGM aufbauen" offscreen on small projects: the point choice with the count of selected points,
// the refusal of tolerances under 1 mm, the question above 10 m, the group list of near points with its first
// member checked, the refusal of points left under 1 mm apart, the settings stored only after a build, and a cancel
// in either stage that leaves the model before as it was.

#include "KxDtmNewModelProject.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tasks/KxDtmNewModel.h"
#include "tasks/ui/KxNewDtmDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "tests/KxTestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxnewdtmdialogtest
{
using D = KxNewDtmDialog;

// Runs the dialog on a small project inside a temporary installation, so that settings are read
// and written there and not in the user's own files. A run goes through up to two stages: OK in
// the first takes the points and the tolerance and either builds at once or lists groups of near
// points, and OK in the second builds from the checked rows. Tests press the buttons by message,
// script the expected boxes beforehand and read the outcome from the stage, host.ended, the model
// and the undo records.
class KxNewDtmDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        // The boxes of the task are shown over the main window.
        app.SetMainWnd(&host);
    }
    // The task goes first, while the host and the project it works on still exist. The working
    // folder is set back here because the temporary folder is removed later, when the members are
    // destroyed.
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QDir::setCurrent(previousFolder);
    }

    // Can be called repeatedly in one test, and each call ends the dialog before it, so pointers
    // to the old one are invalid afterwards. The ended flag is cleared so that a test cannot take
    // the end of an earlier run for that of the new one.
    D* Start()
    {
        delete host.task;
        host.task = nullptr;
        // An ended task is deleted after its end message: before the next one registers its settings.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        host.ended = false;
        auto* dialog = new D(&host, nullptr, *project.Dtm());
        host.task = dialog;
        return dialog;
    }
    // The command is handled before the call returns, so results can be checked on the next line.
    // A box that the command opens must be scripted before the press.
    static void Press(D& dialog, int id) { dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    /// The user's settings file as written so far.
    QString UserSettings() const
    {
        // A file that does not exist yet reads as an empty text, so "nothing stored" holds both
        // before the first write and when the key is absent.
        QFile file(temp.path() + QStringLiteral("/usr/KxUser.INI"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    /// Three points of which the first two lie 5 cm apart.
    void AddThreePoints()
    {
        project.Add(QStringLiteral("A"), 100.0, 200.0, 50.0);
        // B lies 0.05 m from A, inside the default tolerance of 0.1 m, and 0.4 m higher. C is more
        // than 11 m away and stays out of the group.
        project.Add(QStringLiteral("B"), 100.05, 200.0, 50.4);
        project.Add(QStringLiteral("C"), 110.0, 205.0, 51.0);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    KxDtmTaskHost host;
    KxDtmNewModelProject project;
    kxw::test::ModalDriver modal;
};

TEST_F(KxNewDtmDialogTest, TheSecondChoiceCountsTheSelectedPointsAndIsDisabledWithoutThem)
{
    // The inner block ends the first probe before the second Start() deletes the dialog that it
    // looks at.
    project.AddGrid();
    {
        kxw::test::UiProbe d(Start());
        EXPECT_EQ(d.caption(), QStringLiteral("Neues DGM aufbauen"));
        EXPECT_EQ(d.check(D::kAllPoints), 1);
        EXPECT_EQ(d.check(D::kSelectedPoints), 0);
        EXPECT_FALSE(d.enabled(D::kSelectedPoints));
        EXPECT_EQ(d.text(D::kTolerance), QStringLiteral("0.1"));
        EXPECT_EQ(d.comboItems(D::kMethod),
                  (QStringList{"Kürzeste Diagonale", "Maximale Dreiecksgüte", "Vermittelnd"}));
        EXPECT_EQ(d.comboSel(D::kMethod), 1);
        EXPECT_FALSE(d.visible(D::kHint));
    }
    // With points selected when the dialog opens, the second choice is not just enabled but also
    // preset.
    for (int k = 1; k <= 7; ++k)
        project.selected.insert(project.Index(QStringLiteral("G%1").arg(k)));
    kxw::test::UiProbe d(Start());
    EXPECT_EQ(d.text(D::kSelectedPoints), QStringLiteral("&Selektierte Punkte (7)"));
    EXPECT_TRUE(d.enabled(D::kSelectedPoints));
    EXPECT_EQ(d.check(D::kSelectedPoints), 1);
    EXPECT_EQ(d.check(D::kAllPoints), 0);
}

TEST_F(KxNewDtmDialogTest, TolerancesAreTakenWithoutSignRefusedUnderAMillimetreAndAskedForAboveTenMetres)
{
    project.AddGrid();
    // The pair is 4 cm apart, so a tolerance of 5 cm finds it and gives two rows.
    project.Add(QStringLiteral("N1"), 25.0, 25.0, 100.8);
    project.Add(QStringLiteral("N2"), 25.04, 25.0, 100.9);
    const QString tooClose = QStringLiteral("Lagegleiche Punkte können nicht vermascht werden.\n\nBeachten Sie bitte, "
                                            "dass DGM-Punkte einen Mindestabstand von 1.0 mm benötigen.");
    const QString daring = QStringLiteral("Die Annahme lagegleicher Punkte innerhalb von 12.000 m erscheint sehr "
                                          "gewagt. Sind Sie sich wirklich sicher?");
    struct Case
    {
        const char* tolerance;
        const QString* box; ///< the box that must come; null: none
        std::int64_t answer;
        int stage;
        int rows; ///< rows of the group list in stage 2 (-1: some)
    };
    // A sign is dropped, so -0.05 works as 0.05. The 0.9 mm are refused and leave the dialog in
    // stage 1. For 12 m the answer decides: 2 stays in stage 1, 1 goes on, and the list then holds
    // more than the close pair.
    const Case cases[] = {
        {"-0.05", nullptr, 0, 2, 2},
        {"0.0009", &tooClose, 1, 1, 0},
        {"12", &daring, 2, 1, 0},
        {"12", &daring, 1, 2, -1},
    };
    for (const Case& c : cases) {
        D* dialog = Start();
        kxw::test::UiProbe d(dialog);
        d.type(D::kTolerance, QString::fromLatin1(c.tolerance));
        if (c.box) modal.onBoxContaining(*c.box, c.answer);
        // The driver keeps the boxes of all cases, so the ones of this press are counted from
        // here.
        const qsizetype seen = modal.boxes().size();
        Press(*dialog, IDOK);
        EXPECT_EQ(modal.boxes().size() - seen, c.box ? 1 : 0) << c.tolerance;
        EXPECT_EQ(dialog->GetStage(), c.stage) << c.tolerance;
        EXPECT_FALSE(host.ended) << c.tolerance;
        // The list exists only once stage 2 is reached, so a case with 0 rows expects none.
        ASSERT_EQ(dialog->GetGroupList() != nullptr, c.rows != 0) << c.tolerance;
        if (c.rows > 0) {
            EXPECT_EQ(dialog->GetGroupList()->GetItemCount(), c.rows) << c.tolerance;
        }
        if (c.rows < 0) {
            EXPECT_GT(dialog->GetGroupList()->GetItemCount(), 2) << c.tolerance;
        }
        EXPECT_EQ(project.ModelPoints().size(), 0u) << c.tolerance << ": nothing is built before the list is done";
    }
}

TEST_F(KxNewDtmDialogTest, TwoPointsFiveCentimetresApartAreOneGroupAndBothMayStay)
{
    AddThreePoints();
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    Press(*dialog, IDOK);
    ASSERT_EQ(dialog->GetStage(), 2);
    KxListCtrl* list = dialog->GetGroupList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    const QStringList first{list->GetItemText(0, 0), list->GetItemText(0, 1), list->GetItemText(0, 3),
                            list->GetItemText(0, 4)};
    const QStringList second{list->GetItemText(1, 0), list->GetItemText(1, 1), list->GetItemText(1, 3),
                             list->GetItemText(1, 4)};
    // Distances and heights are measured from the mean of the group. The middle of A and B is
    // (100.025, 200) at height 50.2, so both lie 0.025 m away, A 0.2 m below and B 0.2 m above.
    EXPECT_EQ(first, (QStringList{"1", "A", "0.025", "-0.200"}));
    EXPECT_EQ(second, (QStringList{"1", "B", "0.025", "0.200"}));
    EXPECT_EQ(list->GetCheck(0), 1);
    EXPECT_EQ(list->GetCheck(1), 0);
    EXPECT_EQ(static_cast<std::int64_t>(list->GetKey(1)), project.Index(QStringLiteral("B")));
    EXPECT_TRUE(d.visible(D::kHint));
    EXPECT_FALSE(d.visible(D::kTolerance));
    EXPECT_FALSE(d.visible(D::kAllPoints));
    EXPECT_EQ(project.ModelPoints().size(), 0u);
    dialog->OnListClick(kxw::ListClick{1, 1, kxw::ListClick::Left}.encode(), 0);
    EXPECT_EQ(dialog->GetHotPoint(), project.Index(QStringLiteral("B"))) << "the clicked row's point is the task's";

    // The tolerance merely proposes what to leave out. With both rows checked all three points
    // enter the model, since 5 cm is well over the required millimetre, and the whole build makes
    // a single undo record.
    list->SetCheck(1, 1);
    Press(*dialog, IDOK);
    EXPECT_TRUE(host.ended) << "5 cm are enough for a model";
    EXPECT_EQ(project.ModelPoints().size(), 3u);
    EXPECT_GT(project.Lines().size(), 0u);
    ASSERT_EQ(project.undo.GetCount(), 1);
    EXPECT_EQ(project.undo.GetRecord(0)->nType, 18u);
}

TEST_F(KxNewDtmDialogTest, PointsUnderAMillimetreLeftCheckedAreRefusedAndTheListStays)
{
    AddThreePoints();
    project.Add(QStringLiteral("D"), 120.0, 190.0, 52.0);
    // D and E are 0.4 mm apart, under the minimum, while A and B at 5 cm may both stay. Checking
    // all four rows therefore fails because of the second pair alone.
    project.Add(QStringLiteral("E"), 120.0004, 190.0, 52.1);
    D* dialog = Start();
    Press(*dialog, IDOK);
    ASSERT_EQ(dialog->GetStage(), 2);
    KxListCtrl* list = dialog->GetGroupList();
    ASSERT_EQ(list->GetItemCount(), 4);
    for (int row = 0; row < 4; ++row)
        list->SetCheck(row, 1);
    modal.onBoxContaining(QStringLiteral("Mindestabstand von 1.0 mm"), 1);
    Press(*dialog, IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(dialog->GetGroupList(), list) << "the list stays for further choices";
    EXPECT_EQ(project.ModelPoints().size(), 0u);

    // The row is looked up by the point's index, which the list keeps as key, so the order of the
    // groups does not matter. Without E four of the five points remain.
    const int rowOfE = list->SeekIndexOfKey(static_cast<std::uint64_t>(project.Index(QStringLiteral("E"))));
    ASSERT_GE(rowOfE, 0);
    list->SetCheck(rowOfE, 0);
    Press(*dialog, IDOK);
    EXPECT_TRUE(host.ended);
    const std::vector<std::int64_t> model = project.ModelPoints();
    EXPECT_EQ(model.size(), 4u);
    EXPECT_EQ(std::count(model.begin(), model.end(), project.Index(QStringLiteral("E"))), 0);
}

TEST_F(KxNewDtmDialogTest, TheSettingsAreStoredOnlyAfterABuild)
{
    project.AddGrid();
    {
        D* dialog = Start();
        kxw::test::UiProbe d(dialog);
        d.type(D::kTolerance, QStringLiteral("0.2"));
        d.select(D::kMethod, 2);
        Press(*dialog, IDCANCEL);
        EXPECT_TRUE(host.ended);
        EXPECT_FALSE(UserSettings().contains(QStringLiteral("HZTOL"))) << UserSettings().toStdString();
    }
    {
        D* dialog = Start();
        kxw::test::UiProbe d(dialog);
        EXPECT_EQ(d.text(D::kTolerance), QStringLiteral("0.1")) << "nothing kept of the cancelled run";
        d.type(D::kTolerance, QStringLiteral("0.2"));
        d.select(D::kMethod, 2);
        // Starts recording after the dialog is open, so that the trace covers the press. The grid
        // has no near points, which is why one OK runs through stage 2 and ends the task.
        KxRecordingTrace trace;
        Press(*dialog, IDOK);
        EXPECT_TRUE(host.ended) << "no near points: the model is built at once";
        EXPECT_TRUE(trace.Lines().contains(QStringLiteral("DtmSetup.OnOK stage=2")))
            << trace.Lines().join(u'\n').toStdString();
        EXPECT_EQ(project.ModelPoints().size(), 36u);
        EXPECT_EQ(project.undo.GetRecord(0)->nBefore, 2) << "the method chosen";
    }
    const QString stored = UserSettings();
    EXPECT_TRUE(stored.contains(QStringLiteral("[NewDtmDialog]"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("HZTOL=0.2"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("METHOD=2"))) << stored.toStdString();
    // A third dialog has to start with the stored values, which shows that they are read back and
    // not merely written.
    kxw::test::UiProbe d(Start());
    EXPECT_EQ(d.text(D::kTolerance), QStringLiteral("0.2"));
    EXPECT_EQ(d.comboSel(D::kMethod), 2);
}

TEST_F(KxNewDtmDialogTest, ACancelInEitherStageLeavesTheModelBefore)
{
    AddThreePoints();
    project.Add(QStringLiteral("F"), 95.0, 210.0, 49.0);
    KxRecordingFeedback feedback;
    // A, C and F leave out B, so the earlier model has no near pair and can be built directly. It
    // also differs from what the dialog would build from all four points, so an unwanted build
    // would show in the comparison.
    project.selected = {project.Index(QStringLiteral("A")), project.Index(QStringLiteral("C")),
                        project.Index(QStringLiteral("F"))};
    KxDtmNewModel before(*project.Dtm());
    ASSERT_EQ(before.ChoosePoints(1, feedback), 3);
    before.FindGroups(0.1);
    ASSERT_EQ(before.Build(1, feedback), 1);
    // Without a selection the dialog takes all points again. A and B then form a group, which is
    // needed to reach stage 2 in the second round.
    project.selected.clear();
    const std::vector<std::int64_t> pointsBefore = project.ModelPoints();
    const std::vector<std::int64_t> linesBefore = project.Lines();
    for (const int stage : {1, 2}) {
        D* dialog = Start();
        if (stage == 2) {
            Press(*dialog, IDOK);
            ASSERT_EQ(dialog->GetStage(), 2);
        }
        Press(*dialog, IDCANCEL);
        EXPECT_TRUE(host.ended) << stage;
        EXPECT_EQ(project.ModelPoints(), pointsBefore) << stage;
        EXPECT_EQ(project.Lines(), linesBefore) << stage;
    }
}
} // namespace kxnewdtmdialogtest
