// The task "Export nach VIS-All" offscreen over the fixture project "Bau-Los-3" and the recording VIS-All: the rows
// enabled as the project allows with their summaries, the target offering the open document only while VIS-All has
// one, the sub-dialogs' OK (terrain-model choices, buildings stored with two decimals, options ticking no row), and
// a run on OK that sends the points, ends the task and hands its questions to the feedback given. The sub-dialogs
// offscreen: hidden object types listed only while their check is ticked, the kept window sizes and the least ones,
// the options' own symbol of the object type, their colour field and colour picker, and the template previews.

#include "KxDtmRegisterResources.h"
#include "KxDtmSmallGrid.h"
#include "KxDtmTaskHost.h"
#include "KxVisAllBauLos3.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "testsupport/KxVisAllRecorder.h"
#include "visall/ui/KxVISAllBuildingsDlg.h"
#include "visall/ui/KxVISAllDTMDlg.h"
#include "visall/ui/KxVISAllDialog.h"
#include "visall/ui/KxVISAllOptionsDlg.h"
#include "visall/ui/KxVISAllLinesDlg.h"
#include "visall/ui/KxVISAllPointsDlg.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxModalLoop.h"
#include "platform/KxMsg.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kxvisalldialogtest
{
using VisDialog = KxVISAllDialog;

// Runs the export dialog and its sub-dialogs without a screen or a running VIS-All and compares
// what they display, store and send. A test first lays down its script: canned answers go to the
// recorder, and handlers for modal dialogs, message boxes and colour pickers go to the modal
// driver. A click or DoModal then enters the modal loop, the handler works on the open window
// through a probe and ends it, and the checks that follow read the results. The task dialog hangs
// on the host and works with the project, the recorder and the feedback, so it has to be deleted
// while those still exist. Settings stored by one dialog are read by the next, and each test
// starts on a temporary installation of its own.
class KxVISAllDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so TearDown has
        // to cope with a set-up that stopped half-way.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        kxvisallbaulos::FillProject(project);
        vis.UseInterfaceNames();
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, the main window before the application. Without
        // this line the application would be left pointing to a window that is gone.
        app.SetMainWnd(nullptr);
        // The host is declared before the project, the recorder and the feedback and so outlives
        // them. The task is deleted here, while everything it was constructed with is still alive.
        delete host.task;
        host.task = nullptr;
        // Handling one queued event can queue another, so a single round might leave some behind
        // for the next test.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The working folder belongs to the whole process. It is put back for the tests that
        // follow, and before the temporary folder is removed.
        QDir::setCurrent(previousFolder);
    }
    // Opens the task on the given terrain model with the fixture's recorder and feedback. The host
    // keeps the dialog, so the caller must not delete it, and the pointer is good only until the
    // next Start or the end of the test.
    VisDialog* Start(KxDtmFacade& dtm)
    {
        // The former task goes first, so that a test can open the dialog a second time and see
        // what was stored. The ended flag is reset because it would otherwise still tell of the
        // run before.
        delete host.task;
        host.ended = false;
        auto* dialog = new VisDialog(&host, project, dtm, vis, &feedback);
        host.task = dialog;
        return dialog;
    }
    // Sends the command straight to the dialog, as a button press would arrive. SendMessage
    // returns after the handling, so a check may follow on the next line.
    static void Press(VisDialog& dialog, int id) { dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    /// The offscreen face keeps six bits per colour channel.
    static bool IsNear(const QColor& a, const QColor& b)
    {
        // Six bits give steps of four: 255 is kept as 252, which is 3 off and passes, while a
        // colour of another kind is far outside.
        return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 &&
               std::abs(a.blue() - b.blue()) <= 4;
    }
    // Reads the first column from top to bottom, so a comparison with the result checks the order
    // of the rows as well as their codes.
    static QStringList Codes(KxListCtrl& list)
    {
        QStringList codes;
        for (int row = 0; row < list.GetItemCount(); ++row)
            codes << list.GetItemText(row, 0);
        return codes;
    }
    // Stores a window size the way a closed dialog would have left it, so it must run before the
    // dialog opens. A failing ASSERT leaves only this helper, and the test calling it goes on.
    void Keep(const char* section, int width, int height)
    {
        ASSERT_EQ(app.GetPersist()->SaveKey(1, QString::fromLatin1(section), QStringLiteral("WIDTH"), &width), 1);
        ASSERT_EQ(app.GetPersist()->SaveKey(1, QString::fromLatin1(section), QStringLiteral("HEIGHT"), &height), 1);
    }

    // Initialised before the other members, so it holds the folder from before the installation is
    // set up.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxVisAllFixtureProject project;
    KxVisAllRecorder vis;
    KxRecordingFeedback feedback;
    // Declared ahead of the facade that takes its address, so that it is built earlier and
    // destroyed later. With no points in it the facade has no valid terrain model, which is what
    // the tests using it rely on.
    KxPointArray noPoints{100, 0};
    KxDtmFacade noModel{&noPoints};
};
} // namespace kxvisalldialogtest

using namespace kxvisalldialogtest;

TEST_F(KxVISAllDialogTest, TheRowsFollowTheProjectAndTheOpenDocumentIsOfferedOnlyWhileVisAllHasOne)
{
    for (int open : {0, 1})
    {
        SCOPED_TRACE(open);
        // Set before Start, because the target list is read right after the dialog is constructed.
        vis.SetOpenDocument(open);
        VisDialog* dialog = Start(noModel);
        kxw::test::UiProbe d(dialog);
        QStringList targets{QStringLiteral("Neues Dokument")};
        if (open)
            targets << QStringLiteral("Bestehendes Dokument");
        EXPECT_EQ(d.comboItems(VisDialog::kTarget), targets);
        EXPECT_EQ(d.comboSel(VisDialog::kTarget), 0);
        EXPECT_FALSE(d.enabled(VisDialog::kDtmCheck)) << "no valid terrain model";
        EXPECT_FALSE(d.enabled(VisDialog::kDtmButton));
        for (int id : {VisDialog::kPointsCheck, VisDialog::kPointsButton, VisDialog::kLinesCheck, VisDialog::kLinesButton, VisDialog::kBuildingsCheck,
                       VisDialog::kBuildingsButton})
            EXPECT_TRUE(d.enabled(id)) << id;
        // Enabled and ticked are separate things: a row the project can fill still waits for the
        // user's tick.
        for (int id : {VisDialog::kPointsCheck, VisDialog::kLinesCheck, VisDialog::kBuildingsCheck, VisDialog::kDtmCheck})
            EXPECT_EQ(d.check(id), 0) << id;
        // The expected counts come from the project itself, so the texts stay right when the
        // sample data grow.
        EXPECT_EQ(d.text(VisDialog::kPointsLabel), QStringLiteral("  %1 Punkte").arg(project.points.size()));
        EXPECT_EQ(d.text(VisDialog::kLinesLabel), QStringLiteral("  %1 Linien, davon 0 Flächen").arg(project.lines.size()));
        EXPECT_EQ(d.text(VisDialog::kDtmLabel), QStringLiteral("  Nur Oberfläche"));
        // No building code has been chosen yet, so the code stays blank in the text and the count
        // is 0.
        EXPECT_EQ(d.text(VisDialog::kBuildingsLabel), QStringLiteral("  Code: , Gebäudeanzahl: 0"));
        EXPECT_EQ(d.text(VisDialog::kStatus), QStringLiteral("Status: Bereit."));
    }
}

TEST_F(KxVISAllDialogTest, OkWithoutATickedRowStaysAndOkWithPointsRunsTheExportAndEndsTheTask)
{
    VisDialog* dialog = Start(noModel);
    kxw::test::UiProbe d(dialog);
    // Opening asked VIS-All's template store for its lists, and nothing else.
    const QStringList opened = vis.Log();
    EXPECT_EQ(opened.value(0), QStringLiteral("provider.CreateObject {1674949A-41D1-4B13-9D93-6487C40D74C1} "
                                              "{787D9107-B5B7-42E8-8B4F-4BF03D3E7D5F}"));
    Press(*dialog, IDOK);
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(vis.Log(), opened) << "nothing ticked: nothing happens";

    vis.Answer(QStringLiteral("VisVersion.GetVersion"), {2, 5, 0, 0});
    d.click(VisDialog::kPointsCheck);
    Press(*dialog, IDOK);
    // Lets whatever the run has queued be handled before the ended flag is read.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(vis.Log().contains(QStringLiteral("VisPointGeometry.SetZ 101.5")));
    EXPECT_FALSE(vis.Log().contains(QStringLiteral("VisPolyline.SetSwitch false"))) << "lines were not ticked";
    // The recorder counts the references still held, so zero means that the run gave back what it
    // took from VIS-All.
    EXPECT_EQ(vis.OpenReferences(), 0);
    // The points of every code were selected: the one without height is an error line, told at the end.
    EXPECT_TRUE(feedback.Notes().contains(QStringLiteral(
        "VIS-All: Der Punkt P2 hat keine gültige Höhe und konnte nicht nach VIS-All exportiert werden.")));
    // Stops the test when no question was asked, since back() on an empty list is undefined.
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, 18677u);
}

TEST_F(KxVISAllDialogTest, TheSubDialogsTakeTheirChoicesBackAndTheOptionsTickNoRow)
{
    // A plane rising by 0.1 per unit of x, which is enough for a valid terrain model: its row and
    // button are enabled, unlike with the empty facade of the other tests.
    KxDtmSmallGrid grid(3, 10.0, [](double x, double) { return 100.0 + 0.1 * x; });
    ASSERT_TRUE(grid.built);
    VisDialog* dialog = Start(grid.facade);
    kxw::test::UiProbe d(dialog);
    ASSERT_TRUE(d.enabled(VisDialog::kDtmButton));
    // The handler is registered before the click, because the click does not return until the
    // sub-dialog has closed. Registered later it would come too late for the open window.
    modal.onModal(KxVISAllDTMDlg::kTemplateId, [](kxw::test::UiProbe& sub) {
        EXPECT_FALSE(sub.enabled(KxVISAllDTMDlg::kBreaklines)) << "the grid has no breaklines";
        sub.click(KxVISAllDTMDlg::kContours);
        sub.click(KxVISAllDTMDlg::kTriangles);
        sub.click(IDOK);
    });
    d.click(VisDialog::kDtmButton);
    // The two choices replace the text "Nur Oberfläche" of an untouched dialog. The row's check
    // was never clicked here: OK in the sub-dialog ticked it.
    EXPECT_EQ(d.text(VisDialog::kDtmLabel), QStringLiteral("  Höhenlinien, Dreiecksseiten"));
    EXPECT_EQ(d.check(VisDialog::kDtmCheck), 1);

    modal.onModal(KxVISAllBuildingsDlg::kTemplateId, [](kxw::test::UiProbe& sub) {
        // The entries read "code - name", and GEB has no name in this project, which leaves the
        // trailing dash. The position is looked up, so the test does not depend on the order of
        // the codes.
        const int geb = static_cast<int>(sub.comboItems(KxVISAllBuildingsDlg::kCode).indexOf(QStringLiteral("GEB - ")));
        ASSERT_GE(geb, 0);
        sub.select(KxVISAllBuildingsDlg::kCode, geb);
        sub.type(KxVISAllBuildingsDlg::kHeight, QStringLiteral("7"));
        sub.click(IDOK);
    });
    d.click(VisDialog::kBuildingsButton);
    // The 7 that was typed comes back as 7.00 behind the code. The fields the handler left alone
    // keep their start values.
    EXPECT_EQ(dialog->GetBuildingSettings(), QStringLiteral("GEB|7.00|2.50|4.00|0|-1"));
    EXPECT_EQ(d.text(VisDialog::kBuildingsLabel), QStringLiteral("  Code: GEB, Gebäudeanzahl: 3"));
    EXPECT_EQ(d.check(VisDialog::kBuildingsCheck), 1);

    // Noted beforehand, because the options are the exception: OK in the other two sub-dialogs
    // ticks a row, here both checks must stay as they were.
    const int points = d.check(VisDialog::kPointsCheck);
    const int lines = d.check(VisDialog::kLinesCheck);
    modal.onModal(KxVISAllOptionsDlg::kTemplateId, [](kxw::test::UiProbe& sub) { sub.click(IDOK); });
    d.click(VisDialog::kOptionsButton);
    EXPECT_EQ(d.check(VisDialog::kPointsCheck), points);
    EXPECT_EQ(d.check(VisDialog::kLinesCheck), lines);
    // One each for the terrain model, the buildings and the options; a dialog that opened twice or
    // not at all would change the number.
    EXPECT_EQ(modal.dialogs().size(), 3);

    // A new task loads the stored building settings, rewritten with two decimals, and the terrain-model choices.
    VisDialog* again = Start(grid.facade);
    kxw::test::UiProbe a(again);
    EXPECT_EQ(again->GetBuildingSettings(), QStringLiteral("GEB|7.00|2.50|4.00|0|-1"));
    EXPECT_EQ(a.text(VisDialog::kDtmLabel), QStringLiteral("  Höhenlinien, Dreiecksseiten"));
    EXPECT_EQ(a.check(VisDialog::kDtmCheck), 0) << "no row is ticked when the task opens";
}

TEST_F(KxVISAllDialogTest, TheOptionsRewriteTheRowAtEveryKeystrokeAndNoToTheStandardValuesChangesNothing)
{
    // Each row holds a code, a name and a colour word; the last field of the mapping table at the
    // end of the test is that word again.
    KxVisAllMapping mapping({{QStringLiteral("K1"), QStringLiteral("Kanal"), 255u},
                             {QStringLiteral("ZAUN"), QStringLiteral("Zaun"), 0u}});
    // A template is written as name, key and file with bars between them, and the lists display
    // the name. The first list feeds the symbol column, the second the column where "Rund-Kreis"
    // appears.
    mapping.SetTemplates({QStringLiteral("Baum-Laub|B1|/vis/b.x"), QStringLiteral("Topo-Kataster-Polygonpunkt|S1|/s.x")},
                         {QStringLiteral("Rund-Kreis|R1|/vis/r.x")});
    KxVISAllOptionsDlg options(&mainWindow, project, vis, &mapping);
    // Answers the question of the defaults button with no. It is registered before the dialog
    // opens, as the box appears while the dialog's own loop is running.
    modal.onBoxContaining(QStringLiteral("Standardwerte zurückgesetzt"), -2);
    modal.onModal(KxVISAllOptionsDlg::kTemplateId, [&](kxw::test::UiProbe& sub) {
        KxListCtrl* list = options.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("K1"));
        // Nothing has been selected yet, so the field displaying a height shows that the first row
        // is loaded on opening.
        EXPECT_EQ(sub.text(KxVISAllOptionsDlg::kSymbolHeight), QStringLiteral("3.0"));
        sub.type(KxVISAllOptionsDlg::kSymbolHeight, QStringLiteral("2.46"));
        EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("2.5")) << "one decimal in the list";
        sub.select(KxVISAllOptionsDlg::kSymbol, 0);
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("Baum-Laub"));
        // Opens the question answered above. The height edited before must survive it, or the
        // values would have been reset in spite of the no.
        sub.click(KxVISAllOptionsDlg::kDefaults);
        EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("2.5")) << "answered no: nothing changed";
        sub.click(IDOK);
    });
    ASSERT_EQ(options.DoModal(), IDOK);
    // The question came exactly once, so typing and choosing a symbol asked nothing.
    EXPECT_EQ(modal.boxes().size(), 1);
    // The table takes the height as the list has it, 2.5, and not the 2.46 that was typed. The
    // remaining fields are the row's start values.
    EXPECT_EQ(mapping.GetMappingTable().value(0), QStringLiteral("K1|Baum-Laub|2.5|0.0|Rund-Kreis|0.05|255"));
    // The untouched row shows the start values by themselves. Its symbol is the second of the
    // list, so the default goes by the symbol and not by the first entry.
    EXPECT_EQ(mapping.GetMappingTable().value(1),
              QStringLiteral("ZAUN|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|0"));
}

TEST_F(KxVISAllDialogTest, TheRunsMessagesReachTheFeedbackTheDialogWasGiven)
{
    struct Case
    {
        const char* what;
        // The answer to the version query, one number for each part.
        QVariantList version;
        int openDocument;
        // The extent reported for the open document; empty means that no such answer is set.
        QVariantList running;
        // The text numbers of the questions expected, in the order they are asked.
        QList<unsigned> asked;
    };
    // The sample's extent is about x 100..230, y 200..300: 1200 m east of its centre lies no object of it.
    const QVariantList farExtent{0, 1355.0, 0.0, 240.0, 1375.0, 20.0, 260.0};
    const Case cases[] = {
        {"1.9.9.9: 2.0 needed, not started", {1, 9, 9, 9}, 0, {}, {18673u, 18505u}},
        {"2.0.1 with points: only the surface", {2, 0, 1, 0}, 0, {}, {18589u}},
        {"the open document chosen, none open in VIS-All", {2, 5, 0, 0}, 1, {}, {18665u, 18677u}},
        {"the open document 1200 m away", {2, 5, 0, 0}, 1, farExtent, {18664u, 18677u}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case gets its own feedback and recorder, so the questions and answers of one case
        // cannot reach the next.
        KxRecordingFeedback told;
        KxVisAllRecorder visAll;
        visAll.UseInterfaceNames();
        visAll.SetOpenDocument(c.openDocument);
        visAll.Answer(QStringLiteral("VisVersion.GetVersion"), c.version);
        // VIS-All reports an open document, so the target is offered and can be chosen, yet the
        // run then finds no running application. Without the first half the second entry could not
        // be selected.
        if (c.openDocument && c.running.isEmpty())
            visAll.Answer(QStringLiteral("VisConnector.GetRunningApplication"), {});
        if (!c.running.isEmpty())
            visAll.Answer(QStringLiteral("VisDocumentExtent.GetExtent"), c.running);
        // Does by hand what Start does, because Start would pass the fixture's recorder and
        // feedback instead of those of the case.
        delete host.task;
        host.ended = false;
        auto* dialog = new VisDialog(&host, project, noModel, visAll, &told);
        host.task = dialog;
        kxw::test::UiProbe d(dialog);
        d.click(VisDialog::kPointsCheck);
        // The second entry exists only while a document is open, so the choice depends on the same
        // condition.
        if (c.openDocument)
            d.select(VisDialog::kTarget, 1);
        Press(*dialog, IDOK);
        QList<unsigned> asked;
        for (const auto& question : told.Questions())
            asked << question.question.textId;
        EXPECT_EQ(asked, c.asked);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The recorder and the feedback end with this pass of the loop, so the dialog that works
        // with them is deleted here and not left to TearDown. The pointer is cleared so that it is
        // not deleted a second time.
        delete host.task;
        host.task = nullptr;
    }
}

TEST_F(KxVISAllDialogTest, TheSelectionDialogsTickAllForAnEmptySelectionAndHandOutOneAreaCodePerClosedPolyline)
{
    KxVISAllPointsDlg points(&mainWindow, project);
    // An empty selection stands for everything, not for nothing: all five rows must come up
    // ticked.
    points.SetSelection({});
    modal.onModal(KxVISAllPointsDlg::kTemplateId, [&](kxw::test::UiProbe& sub) {
        KxListCtrl* list = points.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 5) << "GEB, K1, K2, WEG, ZAUN";
        for (int row = 0; row < list->GetItemCount(); ++row)
            EXPECT_EQ(list->GetCheck(row), 1) << row;
        EXPECT_EQ(list->GetItemText(1, 2), QStringLiteral("2")) << "K1 has two points";
        list->SetCheck(1, 0);
        sub.click(IDOK);
    });
    ASSERT_EQ(points.DoModal(), IDOK);
    EXPECT_EQ(points.GetSelection(), (QStringList{QStringLiteral("GEB"), QStringLiteral("K2"), QStringLiteral("WEG"),
                                                  QStringLiteral("ZAUN")}));
    // K1 was unticked, and its two points are exactly what is missing from the total.
    EXPECT_EQ(points.CountSelected(), static_cast<std::int64_t>(project.points.size()) - 2);

    KxVISAllLinesDlg lines(&mainWindow, project);
    // WEG is left out of the selection, so its polylines must not appear in the counts below. The
    // areas start switched off and the handler ticks them.
    lines.SetSelection({QStringLiteral("GEB"), QStringLiteral("ZAUN")}, 0);
    modal.onModal(KxVISAllLinesDlg::kTemplateId, [](kxw::test::UiProbe& sub) {
        sub.click(KxVISAllLinesDlg::kAreas);
        sub.click(IDOK);
    });
    ASSERT_EQ(lines.DoModal(), IDOK);
    ASSERT_TRUE(lines.HasAreaCodes());
    // A code is repeated for each closed polyline that carries it, three times for GEB and twice
    // for ZAUN, so the length of the list is the number of areas.
    EXPECT_EQ(lines.GetAreaCodes(), (QStringList{QStringLiteral("GEB"), QStringLiteral("GEB"), QStringLiteral("GEB"),
                                                 QStringLiteral("ZAUN"), QStringLiteral("ZAUN")}));
    std::int64_t areas = 0;
    // Closed polylines count as lines too: the 9 include the 5 areas, and the 4 open ones all
    // belong to GEB (7 - 3).
    EXPECT_EQ(lines.CountSelected(&areas), 9) << "seven polylines of GEB, two of ZAUN";
    EXPECT_EQ(areas, 5);
}

TEST_F(KxVISAllDialogTest, HiddenObjectTypesAreListedAndCountedOnlyWhileTheInvisibleCheckIsTicked)
{
    struct Case
    {
        const char* what;
        // Chooses the dialog under test: 1 for the lines, 0 for the points.
        int lines;
        // The code hidden in the project; an empty text hides nothing.
        const char* hidden;
        // The rows expected while the check is off, in the order of the list.
        QStringList shown;
        // The first count is expected before the dialog opens, the second covers the hidden type
        // as well.
        std::int64_t visibleCount, allCount;
        /// The points (polylines) of GEB, the first row, which the test unticks.
        std::int64_t firstCount;
    };
    const QStringList pointTypes{QStringLiteral("GEB"), QStringLiteral("K1"), QStringLiteral("K2"),
                                 QStringLiteral("WEG"), QStringLiteral("ZAUN")};
    const std::int64_t points = static_cast<std::int64_t>(project.points.size());
    // In the last case 12 polylines less the 3 of WEG give 9 at first. With WEG added and GEB
    // unticked the final count is 12 - 7 = 5, made of 3 for WEG and 2 for ZAUN.
    const Case cases[] = {
        {"points, nothing hidden: the check is off", 0, "", pointTypes, points, points, 23},
        {"points, K2 hidden (one point)", 0, "K2",
         {QStringLiteral("GEB"), QStringLiteral("K1"), QStringLiteral("WEG"), QStringLiteral("ZAUN")}, points - 1,
         points, 23},
        {"lines, WEG hidden (three polylines)", 1, "WEG", {QStringLiteral("GEB"), QStringLiteral("ZAUN")}, 9, 12, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QString hidden = QString::fromLatin1(c.hidden);
        // The cases share one project, so the type hidden by the case before is removed first.
        project.hiddenCodes.clear();
        if (!hidden.isEmpty())
            project.hiddenCodes.insert(hidden);
        std::unique_ptr<KxVISAllSelectionDlg> dialog;
        if (c.lines)
            dialog = std::make_unique<KxVISAllLinesDlg>(&mainWindow, project);
        else
            dialog = std::make_unique<KxVISAllPointsDlg>(&mainWindow, project);
        // Fills the counts without opening the window, so a summary can be had before the user has
        // seen the dialog.
        dialog->InitCounts();
        EXPECT_EQ(dialog->CountSelected(), c.visibleCount) << "the export dialog's first summary: visible types";
        const unsigned templateId = c.lines ? KxVISAllLinesDlg::kTemplateId : KxVISAllPointsDlg::kTemplateId;
        modal.onModal(templateId, [&](kxw::test::UiProbe& sub) {
            KxListCtrl* list = dialog->GetList();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(Codes(*list), c.shown);
            EXPECT_EQ(sub.enabled(KxVISAllSelectionDlg::kInvisible), !hidden.isEmpty());
            // With nothing hidden the check is disabled and there is nothing to toggle, so this
            // case only confirms with OK.
            if (hidden.isEmpty())
            {
                sub.click(IDOK);
                return;
            }
            // Unticked before the list changes, to show that the state of the visible rows
            // survives each adding and removing: the final selection must still lack this code.
            list->SetCheck(0, 0);
            sub.click(KxVISAllSelectionDlg::kInvisible);
            QStringList all = c.shown;
            all << hidden;
            // Sorting puts K2 at index 2, between K1 and WEG, and WEG at index 1, between GEB and
            // ZAUN. The new row is therefore looked up and not expected at the end.
            all.sort();
            EXPECT_EQ(Codes(*list), all) << "added and sorted by code";
            const int added = static_cast<int>(all.indexOf(hidden));
            EXPECT_EQ(list->GetCheck(added), 1) << "ticked: it is in the selection";
            // The untick does not outlast the removal: when the check brings the row back, it is
            // ticked again and so part of the result.
            list->SetCheck(added, 0);
            sub.click(KxVISAllSelectionDlg::kInvisible);
            EXPECT_EQ(Codes(*list), c.shown) << "removed although unticked";
            sub.click(KxVISAllSelectionDlg::kInvisible);
            EXPECT_EQ(list->GetCheck(static_cast<int>(all.indexOf(hidden))), 1);
            sub.click(IDOK);
        });
        ASSERT_EQ(dialog->DoModal(), IDOK);
        if (hidden.isEmpty())
        {
            EXPECT_EQ(dialog->GetSelection(), c.shown);
            continue;
        }
        EXPECT_TRUE(dialog->GetSelection().contains(hidden));
        EXPECT_FALSE(dialog->GetSelection().contains(c.shown.first())) << "the first row was unticked";
        EXPECT_EQ(dialog->GetInvisible(), 1);
        EXPECT_EQ(dialog->CountSelected(), c.allCount - c.firstCount) << "every selected type counts, hidden ones too";
    }
}

TEST_F(KxVISAllDialogTest, TheSubDialogsOpenAtTheirKeptSizeWithTheListTakingTheGrowthAndNeverBelowTheLeastSize)
{
    struct Case
    {
        const char* section;
        unsigned templateId;
        // In dialog units; the comparison needs them turned into pixels.
        int leastWidth, leastHeight;
    };
    const Case cases[] = {
        {"VISAllPointsDialogSize", KxVISAllPointsDlg::kTemplateId, 200, 150},
        {"VISAllLinesDialogSize", KxVISAllLinesDlg::kTemplateId, 220, 200},
        {"VISAllOptionDialogSize", KxVISAllOptionsDlg::kTemplateId, 420, 305},
    };
    // A dialog unit is 6 / 4 pixels wide and 13 / 8 pixels high here; the fractions are cut off.
    kxw::DialogUnits::Scoped units{6, 13};
    // For the points dialog 200 x 150 units become 300 x 243 pixels, as 150 * 13 / 8 = 243.75
    // loses its fraction.
    const auto pixels = [](int width, int height) {
        return QSize(int(std::floor(width * 6 / 4.0)), int(std::floor(height * 13 / 8.0)));
    };
    KxVisAllMapping mapping({{QStringLiteral("K1"), QStringLiteral("Kanal"), 255u}});
    mapping.SetTemplates({}, {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.section);
        const QSize least = pixels(c.leastWidth, c.leastHeight);
        // Carried from the first size to the second, so the small size has to come first: the list
        // measured there is what the growth is compared with.
        QSize leastList;
        for (const QSize kept : {QSize(40, 30), least + QSize(150, 100)})
        {
            Keep(c.section, kept.width(), kept.height());
            std::unique_ptr<KxDialog> dialog;
            // The common base used here does not hand out the list, so each branch wraps the call
            // of its own class. The wrapped pointer belongs to the dialog and is good as long as
            // the dialog is.
            std::function<KxListCtrl*()> list;
            if (c.templateId == KxVISAllPointsDlg::kTemplateId)
            {
                auto* points = new KxVISAllPointsDlg(&mainWindow, project);
                list = [points] { return points->GetList(); };
                dialog.reset(points);
            }
            else if (c.templateId == KxVISAllLinesDlg::kTemplateId)
            {
                auto* lines = new KxVISAllLinesDlg(&mainWindow, project);
                list = [lines] { return lines->GetList(); };
                dialog.reset(lines);
            }
            else
            {
                auto* options = new KxVISAllOptionsDlg(&mainWindow, project, vis, &mapping);
                list = [options] { return options->GetList(); };
                dialog.reset(options);
            }
            modal.onModal(c.templateId, [&](kxw::test::UiProbe& sub) {
                QWidget* window = dialog->GetWidget();
                ASSERT_NE(list(), nullptr);
                // Measured before the window is resized below, so it is the size the list had on
                // opening.
                const QSize listSize = list()->GetWidget()->size();
                // Tells the two passes apart: 40 is below each least width, while the second size
                // is 150 above it.
                if (kept.width() < least.width())
                {
                    EXPECT_EQ(window->size(), least) << "a kept size below the least one opens at the least one";
                    window->resize(10, 10);
                    EXPECT_EQ(window->size(), least) << "the window does not shrink below the least size";
                    leastList = listSize;
                }
                else
                {
                    EXPECT_EQ(window->size(), kept);
                    EXPECT_EQ(listSize, leastList + QSize(150, 100)) << "the list takes the growth";
                }
                sub.close();
            });
            dialog->DoModal();
        }
    }
}

TEST_F(KxVISAllDialogTest, TheOptionsShowTheSuitesSymbolTheColourFieldAndThePreviewsAndTakeAPickedColour)
{
    // VIS-All's pictures lie in "Images" beside the templates' files; the second symbol has none.
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("vis/Images")));
    QImage red(8, 8, QImage::Format_RGB32);
    // The picture is named after the key in the template's second field, B1, and not after the
    // symbol or the model file.
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(temp.path() + QStringLiteral("/vis/Images/B1.jpg")));
    const QString folder = temp.path() + QStringLiteral("/vis/");
    KxVisAllMapping mapping({{QStringLiteral("GEB"), QStringLiteral("Gebäude"), 255u},
                             {QStringLiteral("ZAUN"), QStringLiteral("Zaun"), 0u}});
    mapping.SetTemplates({QStringLiteral("Baum-Laub|B1|") + folder + QStringLiteral("b.x"),
                          QStringLiteral("Topo-Kataster-Polygonpunkt|S1|") + folder + QStringLiteral("s.x")},
                         {QStringLiteral("Rund-Kreis|R1|") + folder + QStringLiteral("r.x")});
    // The suite's own symbol of GEB, as its object type holds it (size in cm, rotation in degrees).
    KxObjectType* geb = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("GEB"), 1, 0);
    ASSERT_NE(geb, nullptr);
    // The object type comes from the common services and not from this test's mapping, so its
    // values are noted and put back after the dialog has closed.
    double oldSize = 0, oldRotation = 0;
    const QString oldSymbol = geb->GetSymbol(&oldSize, &oldRotation);
    geb->SetSymbol(QStringLiteral("1"), 0.25, 30.0);
    KxVISAllOptionsDlg options(&mainWindow, project, vis, &mapping);
    // The two handlers answer the pickers in turn. The first chooses green, 0x00FF00 = 65280, the
    // second cancels.
    modal.onFileDialog([](kxw::FileDialogRecord& r) {
        EXPECT_EQ(r.colour, 255u) << "the picker starts on the row's colour";
        r.colour = 0x00FF00u;
        return true;
    });
    modal.onFileDialog([](kxw::FileDialogRecord&) { return false; });
    // Takes a new picture of the window at each call, so a colour changed in between is seen.
    const auto pixelAt = [&options](QPoint at) { return options.GetWidget()->grab().toImage().pixelColor(at); };
    const auto preview = [&options](int id) {
        return qobject_cast<QLabel*>(options.GetDlgItem(id)->GetWidget())->pixmap().toImage();
    };
    modal.onModal(KxVISAllOptionsDlg::kTemplateId, [&](kxw::test::UiProbe& sub) {
        KxListCtrl* list = options.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemText(0, 0), QStringLiteral("GEB"));
        EXPECT_EQ(sub.text(KxVISAllOptionsDlg::kGroup), QStringLiteral("Eigenschaft der Objektart GEB"));
        EXPECT_EQ(sub.text(KxVISAllOptionsDlg::kSuiteSymbol), QStringLiteral("1"));
        EXPECT_EQ(sub.text(KxVISAllOptionsDlg::kSuiteSize), QStringLiteral("2.5")) << "ten times the size";
        EXPECT_EQ(sub.text(KxVISAllOptionsDlg::kSuiteRotation), QStringLiteral("30.00"));
        // The same point serves the pixel checks and the mouse click further down, both in the
        // dialog's own coordinates.
        const QPoint field = sub.rect(KxVISAllOptionsDlg::kColorField).center();
        EXPECT_TRUE(IsNear(pixelAt(field), QColor(255, 0, 0))) << "colour word 255 is red";

        EXPECT_TRUE(preview(KxVISAllOptionsDlg::kSymbolPreview).isNull()) << "no symbol of the list chosen yet";
        sub.select(KxVISAllOptionsDlg::kSymbol, 0);
        const QImage shown = preview(KxVISAllOptionsDlg::kSymbolPreview);
        ASSERT_EQ(shown.size(), QSize(KxVISAllOptionsDlg::kPreviewWidth, KxVISAllOptionsDlg::kPreviewHeight));
        // JPEG does not keep colours exactly, so the red is checked with limits and not for
        // equality.
        EXPECT_GT(shown.pixelColor(40, 42).red(), 200);
        EXPECT_LT(shown.pixelColor(40, 42).green(), 60);
        sub.select(KxVISAllOptionsDlg::kSymbol, 1);
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("Topo-Kataster-Polygonpunkt"));
        EXPECT_EQ(preview(KxVISAllOptionsDlg::kSymbolPreview).size(), shown.size()) << "no picture: the last stays";

        // A list click carries row, column and kind. A double click in column 7, the colour
        // column, opens the picker, and the result must reach the list, the dialog's colour and
        // the painted field alike.
        options.SendMessage(kxm::ListClick, kxw::ListClick{0, 7, kxw::ListClick::DoubleClick}.encode(), 0);
        EXPECT_EQ(list->GetItemText(0, 7), QStringLiteral("65280"));
        EXPECT_EQ(options.GetColor(), 0x00FF00u);
        EXPECT_TRUE(IsNear(pixelAt(field), QColor(0, 255, 0)));
        options.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(field.x(), field.y()));
        EXPECT_EQ(list->GetItemText(0, 7), QStringLiteral("65280")) << "the picker cancelled: nothing changes";
        // The selection is moved by hand because the message only reports the click. The dialog
        // then loads row 1, and in column 2 it does no more than that.
        list->SetCurSel(1);
        options.SendMessage(kxm::ListClick, kxw::ListClick{1, 2, kxw::ListClick::DoubleClick}.encode(), 0);
        EXPECT_EQ(modal.fileDialogs().size(), 2) << "a double click in another column opens no picker";
        EXPECT_EQ(sub.text(KxVISAllOptionsDlg::kGroup), QStringLiteral("Eigenschaft der Objektart ZAUN"));
        EXPECT_TRUE(IsNear(pixelAt(field), QColor(0, 0, 0))) << "ZAUN's colour word 0";
        sub.click(IDOK);
    });
    ASSERT_EQ(options.DoModal(), IDOK);
    geb->SetSymbol(oldSymbol, oldSize, oldRotation);
    EXPECT_EQ(modal.fileDialogs().size(), 2) << "the double click and the click on the colour field";
    // The suite's size 2.5 and rotation 30 are there to be read and do not enter the mapping,
    // which keeps 3.0 and 0.0. Of the two symbols chosen the last one counts.
    EXPECT_EQ(mapping.GetMappingTable().value(0),
              QStringLiteral("GEB|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|65280"));
}

TEST_F(KxVISAllDialogTest, OnlyUsedObjectTypesRebuildTheOptionsListFromTheStoredRowsAndLoseUnconfirmedEdits)
{
    // BAUM does not occur in the project, GEB and ZAUN do, so one row must go when the list is
    // limited to used types.
    KxVisAllMapping mapping({{QStringLiteral("BAUM"), QStringLiteral("Baum"), 0u},
                             {QStringLiteral("GEB"), QStringLiteral("Gebäude"), 255u},
                             {QStringLiteral("ZAUN"), QStringLiteral("Zaun"), 0u}});
    mapping.SetTemplates({QStringLiteral("Topo-Kataster-Polygonpunkt|S1|/s.x")},
                         {QStringLiteral("Rund-Kreis|R1|/r.x")});
    KxVISAllOptionsDlg options(&mainWindow, project, vis, &mapping);
    modal.onModal(KxVISAllOptionsDlg::kTemplateId, [&](kxw::test::UiProbe& sub) {
        KxListCtrl* list = options.GetList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Codes(*list), (QStringList{QStringLiteral("BAUM"), QStringLiteral("GEB"), QStringLiteral("ZAUN")}));
        // Selecting the row alone is not enough for the edit fields; the click message makes the
        // dialog load GEB, so the height typed next goes to that row.
        list->SetCurSel(1);
        options.SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), 0);
        sub.type(KxVISAllOptionsDlg::kSymbolHeight, QStringLiteral("7"));
        EXPECT_EQ(list->GetItemText(1, 3), QStringLiteral("7.0"));
        // The list is built anew from the mapping, which takes edits over with OK and not before.
        // GEB moves from row 1 to row 0 and has its stored 3.0 again in place of 7.0.
        sub.click(KxVISAllOptionsDlg::kOnlyUsed);
        EXPECT_EQ(Codes(*list), (QStringList{QStringLiteral("GEB"), QStringLiteral("ZAUN")})) << "BAUM is not used";
        EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("3.0")) << "the edit not confirmed with OK is lost";
        sub.click(KxVISAllOptionsDlg::kOnlyUsed);
        EXPECT_EQ(list->GetItemCount(), 3);
        // Leaves without OK, so the result tells the caller that there is nothing to take over.
        sub.click(IDCANCEL);
    });
    EXPECT_EQ(options.DoModal(), IDCANCEL);
}
