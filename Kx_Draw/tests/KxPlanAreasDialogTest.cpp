// The sheet-cut table "Blattschnittverwaltung" on a plan at 1 : 500, started by the plan view's command 33089: a new
// table is one empty row "Blatt 1" with the plan's scale and no frame parameters; ">>" appends "Blatt 2" and only
// moves on a middle row; a duplicate to the right continues the cut by its width less the overlap; negative and
// overlapping indentations are refused with 12612 and 12613; nothing is deleted while the table is locked; the
// table goes to a ".PA" file and comes back in front of the rows present, locked, and saves again to the same
// lines; a file without valid cuts leaves the table and offers the choice again; clicks in the plan define a cut
// and pick one in the locked table; the overview's outlines and the plan's corners are the cuts' trapezoids of
// numpy's corner formula, compared in OGR (tests/data/sheet/sheet_cut_corners_oracle.py); closing a changed table
// asks 11048.

#include "sheet/ui/KxPlanAreasDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "engine/ui/KxSheetTasks.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "sheet/KxPlanAreasFile.h"
#include "sheet/ui/KxPAreasOverviewDlg.h"
#include "platform/KxCmdUI.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace kxplanareasdialogtest
{
using D = KxPlanAreasDialog;

class KxPlanAreasDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        areas.Reset();
        plan = AddSheet(QStringLiteral("Lageplan"));
        OpenView(plan);
        view.SetElementFeedback(&feedback);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        view.SetElementFeedback(nullptr);
        Pump();
        areas.Restore();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The task as the plan view's menu item "Rahmen > Blattschnitte..." starts it (command 33089).
    D* Start()
    {
        kxw::TestCmdUI update;
        update.m_nID = D::kTaskId;
        view.OnCmdMsg(D::kTaskId, kxw::CN_UPDATE_COMMAND_UI, &update);
        EXPECT_TRUE(update.enabled);
        view.OnCmdMsg(D::kTaskId, kxw::CN_COMMAND);
        Pump();
        auto* dialog = dynamic_cast<D*>(view.GetTaskDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    /// The next file dialog chooses `path` (or is cancelled when empty).
    void ChooseFile(const QString& path)
    {
        modal.onModal(KxFileDialog::kTemplateId, [path](kxw::test::UiProbe& ui) {
            auto* dialog = dynamic_cast<KxFileDialog*>(ui.dialog());
            ASSERT_NE(dialog, nullptr);
            if (path.isEmpty()) {
                dialog->EndDialog(IDCANCEL);
                return;
            }
            dialog->m_Selection = path + QChar(0);
            dialog->m_nSelected = 1;
            dialog->EndDialog(IDOK);
        });
    }
    QString Write(const QString& name, const QByteArray& text) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    static QStringList Lines(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    }
    /// A complete cut typed into the editor: width and height (cm), rotation (degrees).
    static void TypeCut(kxw::test::UiProbe& ui, double width, double height, double rotation)
    {
        ui.type(D::kWidthId, QString::number(width));
        ui.type(D::kHeightId, QString::number(height));
        ui.type(D::kRotationId, QString::number(rotation));
    }

    KxStoredSettings settings{QStringLiteral("PlanAreasDialog"),
                              {{"FACTOR", "1.1"}, {"OVERNAME", "Blattschnitte"}, {"OVERSCALE", "1000"},
                               {"OVERTSIZE", "15"}},
                              {{"GRAB", 0}}};
    KxStoredSettings areas{QStringLiteral("PlanAreas"), {{"LASTFILE", ""}}, {}};
    KxDrawSheet* plan = nullptr;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    QTemporaryDir dir;
};

TEST_F(KxPlanAreasDialogTest, ANewTableIsOneEmptyRowBlatt1WithThePlansScale)
{
    D* t = Start();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTaskID(), 33089u);
    kxw::test::UiProbe ui(t);
    EXPECT_EQ(ui.caption(), QStringLiteral("Blattschnittverwaltung"));
    ASSERT_EQ(t->GetRowCount(), 1);
    EXPECT_EQ(t->GetRow(0), QStringLiteral("||||||||||||"));
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("Blatt 1"));
    EXPECT_EQ(ui.check(D::kFromPlanRadio), 1);
    EXPECT_EQ(ui.text(D::kScaleId), QStringLiteral("500"));
    EXPECT_FALSE(ui.enabled(D::kScaleId));
    EXPECT_EQ(ui.check(D::kNoParamsRadio), 1);
    EXPECT_EQ(ui.text(D::kWidthId), QString());
    for (int id : {int(D::kSaveButton), int(D::kOverviewButton), int(D::kUpButton), int(D::kLeftButton),
                   int(D::kRightButton), int(D::kDownButton)})
        EXPECT_FALSE(ui.enabled(id)) << id;
    EXPECT_EQ(ui.text(D::kPromptId),
              QStringLiteral("Freie Definition der Blattschnitte: Rechteck mit drei Mausklicks aufziehen"));
    EXPECT_FALSE(t->IsModified());
}

TEST_F(KxPlanAreasDialogTest, NextAppendsACountedNameAndOnAMiddleRowOnlyMovesOn)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    ui.click(D::kNextButton);
    EXPECT_EQ(t->GetRowCount(), 1) << "an incomplete row appends nothing";
    TypeCut(ui, 40.0, 30.0, 0.0);
    EXPECT_TRUE(KxPlanAreasFile::IsCompleteRow(t->GetRow(0))) << t->GetRow(0).toStdString();
    EXPECT_TRUE(ui.enabled(D::kRightButton));
    EXPECT_TRUE(ui.enabled(D::kSaveButton));
    ui.click(D::kNextButton);
    ASSERT_EQ(t->GetRowCount(), 2);
    EXPECT_EQ(t->GetCurrentRow(), 1);
    EXPECT_EQ(t->GetRow(1), QStringLiteral("||||||||||||")) << "the new row stays empty until the next edit";
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("Blatt 2"));
    EXPECT_FALSE(ui.enabled(D::kRightButton));
    ui.type(D::kNameId, QStringLiteral("Blatt 9"));
    EXPECT_TRUE(t->GetRow(1).startsWith(QStringLiteral("Blatt 9|500|0.000|0.000|0.0000|40.000|30.000|")))
        << "the new row takes the editor's values";
    ui.click(D::kNextButton);
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("Blatt10"));
    ui.type(D::kNameId, QStringLiteral("Blatt10"));
    ASSERT_EQ(t->GetRowCount(), 3);

    t->CatchCoords(0.0, 0.0, 0.0, 0, nullptr, 0.0, nullptr); // a move changes nothing
    ui.click(D::kLockButton);
    t->CatchCoords(0.2, 3.0, 0.5, 1, nullptr, 0.0, nullptr); // the first cut's left edge
    EXPECT_EQ(t->GetCurrentRow(), 0);
    ui.click(D::kNextButton);
    EXPECT_EQ(t->GetRowCount(), 3) << "on a middle row \">>\" only moves on";
    EXPECT_EQ(t->GetCurrentRow(), 1);
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("Blatt 9"));
}

TEST_F(KxPlanAreasDialogTest, ADuplicateToTheRightContinuesTheCutLessTheOverlap)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    ui.type(D::kEastId, QStringLiteral("1000"));
    TypeCut(ui, 40.0, 30.0, 0.0);
    ui.type(D::kOverlapId, QStringLiteral("2"));
    ui.click(D::kRightButton);
    ASSERT_EQ(t->GetRowCount(), 2);
    EXPECT_EQ(t->GetRow(1), QStringLiteral("Blatt 1 (Kopie)|500|1190.000|0.000|0.0000|40.000|30.000|0.000|0.000|"
                                           "0.000|0.000|0|0"));
    EXPECT_EQ(ui.text(D::kEastId), QStringLiteral("1190.000"));
    EXPECT_TRUE(ui.enabled(D::kRightButton));
}

TEST_F(KxPlanAreasDialogTest, NegativeAndOverlappingIndentationsAreRefused)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 10.0, 5.0, 0.0);
    ui.type(D::kLoId, QStringLiteral("-1"));
    ASSERT_EQ(feedback.Messages(), QStringList{QStringLiteral("Es sind keine negativen Einrückungswerte erlaubt!")});
    EXPECT_EQ(ui.text(D::kLoId), QStringLiteral("0.000"));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("FrameDlg"));
    ui.type(D::kLoId, QStringLiteral("4"));
    ui.type(D::kRoId, QStringLiteral("7"));
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[1], QStringLiteral("Die Trapezeinrückungen des Blattschnitts überlappen sich. Die "
                                                     "Werte werden zurückgesetzt."));
    EXPECT_EQ(ui.text(D::kRoId), QStringLiteral("0.000"));
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("10.000"));
    EXPECT_TRUE(t->GetRow(0).contains(QStringLiteral("|10.000|5.000|4.000|0.000|0.000|0.000|")))
        << t->GetRow(0).toStdString();
}

TEST_F(KxPlanAreasDialogTest, NothingIsDeletedWhileTheTableIsLocked)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 10.0, 5.0, 0.0);
    ui.click(D::kNextButton);
    ui.type(D::kNameId, QStringLiteral("B"));
    ASSERT_EQ(t->GetRowCount(), 2);
    ui.click(D::kLockButton);
    EXPECT_TRUE(t->IsLocked());
    EXPECT_EQ(ui.text(D::kPromptId), QStringLiteral("Erzeugung der Blattschnitte ist gesperrt"));
    ui.click(D::kDeleteButton);
    ui.click(D::kDeleteAllButton);
    ui.click(D::kRightButton);
    EXPECT_EQ(t->GetRowCount(), 2);
    ui.click(D::kLockButton);
    ui.click(D::kDeleteButton);
    ASSERT_EQ(t->GetRowCount(), 1);
    EXPECT_TRUE(t->GetRow(0).startsWith(QStringLiteral("Blatt 1|")));
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("Blatt 1"));
    ui.click(D::kDeleteAllButton);
    ASSERT_EQ(t->GetRowCount(), 1);
    EXPECT_EQ(t->GetRow(0), QStringLiteral("||||||||||||"));
    EXPECT_FALSE(t->IsModified());
}

TEST_F(KxPlanAreasDialogTest, TheTableGoesToAFileAndComesBackInFrontLockedAndSavesAgainAlike)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    ui.type(D::kEastId, QStringLiteral("1000"));
    ui.type(D::kNorthId, QStringLiteral("2000"));
    TypeCut(ui, 40.0, 30.0, 90.0);
    ui.click(D::kNextButton);
    const QString first = dir.filePath(QStringLiteral("ERSTE.PA"));
    ChooseFile(first);
    ui.click(D::kSaveButton);
    EXPECT_FALSE(t->IsModified());
    const QStringList lines = Lines(first);
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString(); // three header lines, one record, the end
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("!") + QString(85, u'-')));
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_EQ(lines[3],
              QStringLiteral("Blatt 1|500|1000.000|2000.000|100.0000|40.000|30.000|0.000|0.000|0.000|0.000|0|0"));

    ui.type(D::kNameId, QStringLiteral("Zweites"));
    ChooseFile(first);
    feedback.AnswerNext(-2); // 11048: "&Nein"
    ui.click(D::kLoadButton);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Die Tabelle wurde verändert. Möchten Sie die Änderungen speichern?"));
    ASSERT_EQ(t->GetRowCount(), 3);
    EXPECT_EQ(t->GetRow(0),
              QStringLiteral("Blatt 1|500|1000.000|2000.000|90.0000|40.000|30.000|0.000|0.000|0.000|0.000|0|0"));
    EXPECT_TRUE(t->GetRow(1).startsWith(QStringLiteral("Blatt 1|")));
    EXPECT_TRUE(t->GetRow(2).startsWith(QStringLiteral("Zweites|"))) << "the rows present follow the file's";
    EXPECT_EQ(t->GetCurrentRow(), 0);
    EXPECT_EQ(ui.text(D::kRotationId), QStringLiteral("90.0000"));
    EXPECT_TRUE(t->IsLocked());
    EXPECT_EQ(ui.check(D::kLockButton), 1);
    EXPECT_FALSE(t->IsModified());

    ui.click(D::kLockButton);
    ui.click(D::kDeleteButton);
    ui.click(D::kDeleteButton);
    ASSERT_EQ(t->GetRowCount(), 1);
    const QString second = dir.filePath(QStringLiteral("ZWEITE.PA"));
    ASSERT_EQ(t->SaveTo(second), 1);
    const QStringList again = Lines(second);
    ASSERT_EQ(again.size(), lines.size());
    EXPECT_EQ(again.mid(2), lines.mid(2).replaceInStrings(QStringLiteral("Blatt 1|"), QStringLiteral("Zweites|")))
        << "the same record lines";
}

TEST_F(KxPlanAreasDialogTest, AFileWithoutValidCutsLeavesTheTableAndOffersTheChoiceAgain)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 10.0, 5.0, 0.0);
    const QString before = t->GetRow(0);
    const QString comments = Write(QStringLiteral("LEER.PA"), "! nur Kommentare\r\n\r\n!---\r\n");
    ChooseFile(comments);
    feedback.AnswerNext(-2); // 11048: "&Nein"
    ChooseFile(QString());   // the second choice is cancelled
    ui.click(D::kLoadButton);
    ui.pumpPosted();
    Pump();
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[1], QStringLiteral("Die Datei %1 enthält keine gültigen Blattschnitte.\n\nWählen Sie "
                                                     "bitte eine andere Datei.")
                                          .arg(comments));
    EXPECT_EQ(modal.dialogs().count(KxFileDialog::kTemplateId), 2) << "the file choice came again";
    ASSERT_EQ(t->GetRowCount(), 1);
    EXPECT_EQ(t->GetRow(0), before);
    EXPECT_FALSE(t->IsLocked());

    const QString broken = Write(QStringLiteral("FEHLER.PA"), "B|500|1|2|0|10|10|0|0|0|0|0|0\r\n"
                                                              "A|500|1|2|0|10||0|0|0|0|0|0\r\n");
    feedback.AnswerNext(-2); // 12618: "andere &Datei"
    ChooseFile(QString());
    EXPECT_EQ(t->LoadFrom(broken), 0);
    ui.pumpPosted();
    Pump();
    EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("Zeile 2:  A")))
        << feedback.Messages().back().toStdString();
    EXPECT_EQ(modal.dialogs().count(KxFileDialog::kTemplateId), 3);
    ASSERT_EQ(t->GetRowCount(), 1);
    EXPECT_EQ(t->GetRow(0), before);
}

TEST_F(KxPlanAreasDialogTest, AnOldLayoutRowLoadsAtThePlansScaleWithAWarning)
{
    D* t = Start();
    const QString old = Write(QStringLiteral("ALT.PA"), "A|10|20|100|30|40|0|0|0|0\r\n");
    feedback.AnswerNext(1); // 12626: "&Weiter"
    ASSERT_EQ(t->LoadFrom(old), 1);
    EXPECT_EQ(t->GetRow(0), QStringLiteral("A|500|10|20|90.0000|6.000|8.000|0.000|0.000|0.000|0.000|0|0"));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("Zeile 1 in Datei"))) << feedback.Notes()[0].toStdString();
}

TEST_F(KxPlanAreasDialogTest, ARowWhoseFrameFileIsMissingIsShownAndKeepsItsFile)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    const QString missing = dir.filePath(QStringLiteral("FEHLT.FRM"));
    const QString table = Write(QStringLiteral("RAHMEN.PA"),
                                "A|500|0.000|0.000|0.0000|12.000|10.000|0.000|0.000|0.000|0.000|" +
                                    missing.toUtf8() +
                                    "|0\r\nB|500|1000.000|0.000|0.0000|20.000|20.000|0.000|0.000|0.000|0.000|0|0\r\n");
    ASSERT_EQ(t->LoadFrom(table), 2);
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("B"));
    t->CatchCoords(0.0, 5.0, 0.1, 1, nullptr, 0.0, nullptr);
    ASSERT_EQ(t->GetCurrentRow(), 0);
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("A"));
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("12.000")) << "the row's own values, not the previous row's";
    EXPECT_EQ(ui.check(D::kFileParamsRadio), 1);
    ui.click(D::kLockButton);
    ui.type(D::kNameId, QStringLiteral("A2"));
    EXPECT_EQ(t->GetRow(0), QStringLiteral("A2|500|0.000|0.000|0.0000|12.000|10.000|0.000|0.000|0.000|0.000|") +
                                missing + QStringLiteral("|0"));
}

TEST_F(KxPlanAreasDialogTest, ThreeClicksInThePlanDefineTheCut)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    const QImage empty = Picture();
    // The plan at 1 : 500 has its origin at world (0, 0): a world metre is 0.2 plan cm.
    t->CatchCoords(0.0, 0.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_FALSE(ui.enabled(D::kFoldButton));
    t->CatchCoords(2.0, 0.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_TRUE(ui.enabled(D::kFoldButton)) << "the fold button after the second click";
    t->CatchCoords(1.0, 0.5, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kHeightId), QStringLiteral("0.500")) << "the height follows the pointer";
    t->CatchCoords(1.0, 0.8, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetRow(0), QStringLiteral("Blatt 1|500|0.000|0.000|0.0000|2.000|0.800|0.000|0.000|0.000|0.000|0|0"));
    EXPECT_EQ(t->GetClickMode(), 0);
    EXPECT_TRUE(t->IsModified());
    EXPECT_NE(Picture(), empty) << "the preview shows the new cut's outline";

    // Locked: a click far from every outline changes nothing.
    ui.click(D::kNextButton);
    ui.type(D::kEastId, QStringLiteral("100"));
    ASSERT_EQ(t->GetRowCount(), 2);
    ui.click(D::kLockButton);
    const QString second = t->GetRow(1);
    t->CatchCoords(50.0, 40.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetCurrentRow(), 1);
    EXPECT_EQ(t->GetRow(1), second);
    t->CatchCoords(0.05, 0.4, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetCurrentRow(), 0) << "a click on the first outline makes it current";
    EXPECT_EQ(ui.text(D::kNameId), QStringLiteral("Blatt 1"));
    t->CatchCoords(20.05, 0.4, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetCurrentRow(), 1);
    EXPECT_EQ(t->FindSheetCutAt(10.0, 10.0, 0.1), -1);
}

TEST_F(KxPlanAreasDialogTest, TakingOverAPolylineGivesItsTrapezoid)
{
    // At 1 : 500 the world quadrilateral (0, 0), (50, 0), (40, 25), (5, 25) is 10 x 5 cm with LO 1 and RO 2 cm.
    kxviewtest::RedLine(plan, {{0.0, 0.0}, {10.0, 0.0}, {8.0, 5.0}, {1.0, 5.0}, {0.0, 0.0}});
    D* t = Start();
    kxw::test::UiProbe ui(t);
    ui.click(D::kTakeOverButton);
    EXPECT_EQ(ui.text(D::kPromptId),
              QStringLiteral("Existierende Linien in Blattschnitte umwandeln: Klicken Sie die Linie"));
    EXPECT_EQ(t->GetClickMode(), 50);
    t->CatchCoords(50.0, 50.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetRow(0), QStringLiteral("||||||||||||")) << "a click beside every line changes nothing";
    t->CatchCoords(5.0, 0.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetRow(0), QStringLiteral("Blatt 1|500|0.000|0.000|0.0000|10.000|5.000|1.000|0.000|2.000|0.000|0|0"));

    ui.click(D::kAutoParamsRadio);
    feedback.AnswerNext(-2); // 12629 not confirmed
    t->CatchCoords(5.0, 0.0, 0.1, 1, nullptr, 0.0, nullptr);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Beim Umwandeln der Linie in einen Blattschnitt")));
    EXPECT_EQ(ui.check(D::kAutoParamsRadio), 1) << "unconfirmed, the frame parameters stay";
    feedback.AnswerNext(1);
    t->CatchCoords(5.0, 0.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.check(D::kNoParamsRadio), 1);
    EXPECT_TRUE(t->GetRow(0).endsWith(QStringLiteral("|0|0")));
}

TEST_F(KxPlanAreasDialogTest, AClickAndReleaseInWidthModeKeepsTheWidthFollowing)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 10.0, 5.0, 0.0);
    ui.focus(D::kWidthId);
    ASSERT_EQ(t->GetClickMode(), 110);
    t->CatchCoords(2.0, 1.0, 0.1, 1, nullptr, 0.0, nullptr);
    t->CatchCoords(2.0, 1.0, 0.1, 2, nullptr, 0.0, nullptr);
    t->CatchCoords(8.0, 3.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("8.000")) << "the drag runs on after a plain click";
    t->CatchCoords(6.0, 3.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetClickMode(), 0);
    t->CatchCoords(3.0, 3.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("8.000")) << "the second click ended it";

    ui.focus(D::kLoId);
    t->CatchCoords(1.0, 5.0, 0.1, 1, nullptr, 0.0, nullptr);
    t->CatchCoords(9.0, 5.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kLoId), QStringLiteral("8.000")) << "LO is limited to the width less RO";
    t->CatchCoords(9.0, 5.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetClickMode(), 0) << "a release beyond the pick distance ends the drag";
}

TEST_F(KxPlanAreasDialogTest, TheOverviewPlanShowsEveryCutOnItsOwnLayers)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    // Two cuts side by side at 1 : 500: 40 x 40 cm are 200 x 200 m each, 400 x 200 m together.
    TypeCut(ui, 40.0, 40.0, 0.0);
    ui.type(D::kOverlapId, QStringLiteral("0"));
    ui.click(D::kRightButton);
    ASSERT_EQ(t->GetRowCount(), 2);
    const int sheets = doc.GetSheetCount(-1);
    modal.onModal(KxPAreasOverviewDlg::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxPAreasOverviewDlg::kNameId), QStringLiteral("Blattschnitte"));
        d.type(KxPAreasOverviewDlg::kNameId, QStringLiteral("Übersicht"));
        d.click(IDOK);
    });
    ui.click(D::kOverviewButton);
    ASSERT_EQ(doc.GetSheetCount(-1), sheets + 1);
    KxDrawSheet* made = doc.GetSheet(sheets);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), QStringLiteral("Übersicht"));
    double params[8];
    doc.GetSheetTransParams(params, sheets);
    EXPECT_NEAR(params[6], 41.0, 1e-4);
    EXPECT_NEAR(params[7], 21.0, 1e-4);
    EXPECT_NEAR(params[0], -5.0, 1e-9) << "half a centimetre at 1 : 1000";
    std::vector<const tagDRAWDESC*> texts;
    std::vector<const tagDRAWDESC*> lines;
    for (const tagDRAWDESC* e = made->GetElements(); e; e = e->pNext)
        (e->nType == kDrawText ? texts : lines).push_back(e);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(KxDrawDesc::Slots(texts[0])[KxDrawDesc::kTextHeight], 1.5, 1e-12);
    ASSERT_NE(texts[0]->pLayer, nullptr);
    ASSERT_NE(lines[0]->pLayer, nullptr);
    EXPECT_EQ(texts[0]->pLayer->GetName(), QStringLiteral("Blattschnitt-Namen"));
    EXPECT_EQ(lines[0]->pLayer->GetName(), QStringLiteral("Blattschnitte"));
    EXPECT_TRUE(texts[0]->pLayer->GetVisible() != 0);
    EXPECT_TRUE(lines[0]->pLayer->GetVisible() != 0);
    // The second outline runs from x = 200 m: 20.5 cm on the overview.
    EXPECT_NEAR(KxDrawDesc::Slots(lines[1])[0], 20.5, 1e-9);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("'Übersicht' in der Planliste")));
}

TEST_F(KxPlanAreasDialogTest, TheOverviewsOutlinesAndThePlansCornersAreTheTrapezoidsOfTheCornerFormula)
{
    // Cuts of the file (rotation in gon) and their fields for the formula (rotation in degrees, "%.4f" as the table's
    // rows hold it).
    struct Case
    {
        double x, y, gon, scale, width, height, lo, lu, ro, ru;
    };
    const Case cases[] = {
        {100, 200, 0, 500, 40, 30, 1, 2, 3, 4},
        {350, -120, 50, 500, 20, 10, 0, 0, 5, 5},
        {-80, 40, 137.5, 1000, 30, 20, 10, 0, 0, 10},
        {600, 600, 333.3333, 250, 12, 8, 0.5, 0.25, 1.5, 0.75},
    };
    QByteArray text;
    QStringList formula{QStringLiteral("corners")};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const auto number = [](double v) { return QString::number(v, 'g', 17); };
        text += QStringLiteral("C%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                    .arg(i + 1)
                    .arg(number(c.scale), number(c.x), number(c.y), number(c.gon), number(c.width),
                         number(c.height), number(c.lo), number(c.lu))
                    .toUtf8() +
                QStringLiteral("%1|%2|0|0\r\n").arg(number(c.ro), number(c.ru)).toUtf8();
        formula << QStringList{number(c.x),     number(c.y),      QString::number(c.gon * 0.9, 'f', 4), number(c.scale),
                               number(c.width), number(c.height), number(c.lo),        number(c.lu),
                               number(c.ro),    number(c.ru)}
                       .join(u' ');
    }
    QString missing;
    QString error;
    const QString script = kxtest::DataPath(QStringLiteral("sheet/sheet_cut_corners_oracle.py"));
    const QStringList trapezoids = kxtest::RunPythonOracle(script, formula, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(trapezoids.size(), qsizetype(std::size(cases)));

    D* t = Start();
    kxw::test::UiProbe ui(t);
    ASSERT_EQ(t->LoadFrom(Write(QStringLiteral("TRAPEZE.PA"), text)), int(std::size(cases)));
    const int sheets = doc.GetSheetCount(-1);
    modal.onModal(KxPAreasOverviewDlg::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    ui.click(D::kOverviewButton);
    ASSERT_EQ(doc.GetSheetCount(-1), sheets + 1);
    KxDrawSheet* overview = doc.GetSheet(sheets);
    std::vector<const tagDRAWDESC*> outlines;
    for (const tagDRAWDESC* e = overview->GetElements(); e; e = e->pNext)
        if (e->nType != kDrawText) outlines.push_back(e);
    ASSERT_EQ(outlines.size(), std::size(cases));

    // Each outline of the overview, taken back to world metres, with the formula's trapezoid.
    QStringList pairs{QStringLiteral("symdifference")};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const double* d = KxDrawDesc::Slots(outlines[i]);
        QStringList numbers;
        for (int k = 0; k < 5; ++k) {
            const KxPoint p = overview->PlanToUtm(d[4 * k], d[4 * k + 1]);
            numbers << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
        }
        pairs << numbers.join(u' ') << trapezoids[qsizetype(i)];
    }
    const QStringList areas = kxtest::RunPythonOracle(script, pairs, missing, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(areas.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < areas.size(); ++i)
        EXPECT_LT(areas[i].toDouble(), 1e-6) << "outline of cut " << i;

    // The corners in the plan (those of the preview and the picking), taken back to the world: the plan's turn of
    // 100 gon comes through the suite's gon constant of ten digits, a turn of 2e-10 rad, well below a micrometre.
    const std::vector<KxPlanAreasTable::Cut> cuts = t->Cuts();
    ASSERT_EQ(cuts.size(), std::size(cases));
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const QStringList expected = trapezoids[qsizetype(i)].split(u' ');
        const std::array<KxPoint, 4> corners = t->PlanCorners(cuts[i]);
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const KxPoint p = plan->PlanToUtm(corners[k].x, corners[k].y);
            EXPECT_NEAR(p.x, expected[qsizetype(2 * k)].toDouble(), 1e-6) << "cut " << i << " corner " << k;
            EXPECT_NEAR(p.y, expected[qsizetype(2 * k + 1)].toDouble(), 1e-6) << "cut " << i << " corner " << k;
        }
    }
}

TEST_F(KxPlanAreasDialogTest, AFrameFileFixesTheWidthAndItsFoldsAdaptIt)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 50.0, 20.0, 0.0);
    const QString fixed = Write(QStringLiteral("FEST.FRM"), "R021    -30\r\n");
    ChooseFile(fixed);
    ui.click(D::kParamsFileButton);
    EXPECT_EQ(ui.check(D::kFileParamsRadio), 1);
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("30.000"));
    EXPECT_FALSE(ui.enabled(D::kWidthId));
    EXPECT_TRUE(ui.enabled(D::kHeightId));
    EXPECT_FALSE(ui.enabled(D::kOuterFormatCheck));
    EXPECT_FALSE(ui.enabled(D::kFoldButton));
    EXPECT_EQ(ui.text(D::kParamsPathId), fixed);
    EXPECT_TRUE(t->GetRow(0).endsWith(u'|' + fixed + QStringLiteral("|0"))) << t->GetRow(0).toStdString();

    // The punch margin 2.5 and three folds of 18.5 cm: the paper 1 + 50 + 2.5 cm becomes 58 cm.
    const QString folds =
        Write(QStringLiteral("FALTEN.FRM"), "R001      1\r\nR002    2.5\r\nR008   18.5\r\nR011    2.5\r\n");
    ChooseFile(folds);
    ui.click(D::kParamsFileButton);
    ASSERT_TRUE(ui.enabled(D::kWidthId));
    ui.type(D::kWidthId, QStringLiteral("50"));
    ASSERT_TRUE(ui.enabled(D::kFoldButton));
    ui.click(D::kFoldButton);
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("54.500"));

    const QString noFolds = Write(QStringLiteral("OHNE.FRM"), "R008      0\r\n");
    ChooseFile(noFolds);
    ui.click(D::kParamsFileButton);
    EXPECT_FALSE(ui.enabled(D::kFoldButton)) << "a fold length of 0 would never reach the paper";
}

TEST_F(KxPlanAreasDialogTest, WithTheWidthFixedTheFirstClickPlacesTheCutAndItTurnsWithThePointerUntilTheNext)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 50.0, 20.0, 0.0);
    ChooseFile(Write(QStringLiteral("FEST.FRM"), "R021    -30\r\n"));
    ui.click(D::kParamsFileButton);
    ASSERT_FALSE(ui.enabled(D::kWidthId));
    // Plan cm at 1 : 500: the click at (2, 1) is world (10, 5).
    t->CatchCoords(2.0, 1.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kEastId), QStringLiteral("10.000"));
    EXPECT_EQ(ui.text(D::kNorthId), QStringLiteral("5.000"));
    EXPECT_EQ(ui.text(D::kRotationId), QStringLiteral("0.0000")) << "the first click turns nothing";
    t->CatchCoords(3.0, 2.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kRotationId), QStringLiteral("45.0000")) << "the cut turns towards the pointer";
    t->CatchCoords(1.0, 2.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kRotationId), QStringLiteral("135.0000"));
    t->CatchCoords(2.0, 3.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kRotationId), QStringLiteral("90.0000")) << "the second click fixes the direction";
    t->CatchCoords(3.0, 1.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(ui.text(D::kRotationId), QStringLiteral("90.0000")) << "after it the pointer turns nothing";
    EXPECT_EQ(ui.text(D::kEastId), QStringLiteral("10.000"));
    EXPECT_EQ(ui.text(D::kWidthId), QStringLiteral("30.000")) << "the fixed width stays";
    EXPECT_TRUE(t->GetRow(0).startsWith(QStringLiteral("Blatt 1|500|10.000|5.000|90.0000|30.000|20.000|")))
        << t->GetRow(0).toStdString();
}

TEST_F(KxPlanAreasDialogTest, ClosingAChangedTableAsksWhetherToSave)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 10.0, 5.0, 0.0);
    ui.click(D::kNextButton);
    ui.type(D::kNameId, QStringLiteral("B"));
    ui.click(D::kLockButton);
    t->CatchCoords(0.0, 2.0, 0.1, 1, nullptr, 0.0, nullptr);
    ASSERT_EQ(t->GetCurrentRow(), 0);
    ui.click(D::kLockButton);
    ui.type(D::kNameId, QString()); // an incomplete row before the last
    feedback.AnswerNext(1); // 11048: "&Ja"
    ui.click(D::kCloseButton);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].startsWith(
        QStringLiteral("In der Tabelle wurden bei folgenden Blattschnitten Fehler entdeckt:")));
    Pump();
    EXPECT_NE(view.m_pTaskDialog, nullptr) << "a refused save keeps the dialog open";
    feedback.AnswerNext(-2); // "&Nein"
    ui.click(D::kCloseButton);
    Pump();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
}
TEST_F(KxPlanAreasDialogTest, AChangedTableIsNotDroppedWhenThePlanViewEndsTheTask)
{
    D* t = Start();
    kxw::test::UiProbe ui(t);
    TypeCut(ui, 10.0, 5.0, 0.0);
    ui.click(D::kNextButton);
    const QString path = dir.filePath(QStringLiteral("ENDE.PA"));
    feedback.AnswerNext(1); // the running task is to end
    feedback.AnswerNext(1); // 11048: the changed table is saved, "&Ja"
    ChooseFile(path);
    EXPECT_EQ(view.CloseTaskDialog(feedback), 1);
    Pump();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    QStringList rows;
    KxPlanAreasFile::LoadContext context;
    ASSERT_EQ(KxPlanAreasFile::LoadTable(path, rows, context, feedback).valid, 1) << "the cut is in the file";
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Blatt 1|"))) << rows[0].toStdString();

    // A save that is not made keeps the task with its table.
    t = Start();
    kxw::test::UiProbe again(t);
    TypeCut(again, 10.0, 5.0, 0.0);
    again.click(D::kNextButton);
    feedback.AnswerNext(1);
    feedback.AnswerNext(1);
    ChooseFile(QString());
    EXPECT_EQ(view.CloseTaskDialog(feedback), 0);
    EXPECT_EQ(view.m_pTaskDialog.get(), static_cast<KxDrawDialogLink*>(t));
}
} // namespace kxplanareasdialogtest
