// The task "Kleinpunkte bezogen auf Achse %s" offscreen, made as the alignments' starter makes it (view, project,
// collection, current alignment): the first empty row, rows typed and moved on with ">>", the height texts of the
// reference-height mode, "&Übernehmen" as one undo step that ends the task (a row beyond the alignment asks 16845
// and is neither listed nor stored), cancelling with more than 10 rows (16844), clicks in both list modes, the list
// modes offered, and the rows exported to a file and imported unchanged. Positions of the alignments are those of
// data/axistasks/detail/make_detail.py.

#include "axistasks/ui/KxAxisPointsDialog.h"

#include "KxAxisListFixture.h"
#include "KxAxisTaskChainSettings.h"
#include "KxDtmRegisterResources.h"
#include "api/KxPointTypeDecision.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCommands.h"
#include "list/ui/KxListExportDialog.h"
#include "list/ui/KxListImportDialog.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "points/ui/KxPtListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxaxispointsdialogtest
{
using D = KxAxisPointsDialog;

// Fixture for tests that drive the dialog through its fields and its own calls. SetUp puts a
// straight alignment "G" with a gradient and a plain one "H" into the project, Open makes the
// dialog on one of them, and Type fills its fields. The tests then read the list, the project, the
// recorded questions and the reports. View, project and feedback are shared by all dialogs of one
// test, so counts taken from them add up across repeated Open calls.
class KxAxisPointsDialogTest : public ::testing::Test
{
protected:
    // The two vertical elements of "G" meet at station 1150, height 106, so the grades are 6 m in
    // 150 m, +4 % and -4 %. With R 2000 m the tangents are 2000 * 0.08 / 2 = 80 m long and the
    // parabola runs from 1070 to 1230. Below 1070 heights are linear: 1020 lies at 100 + 20 * 0.04
    // = 100.800, a value the import test relies on.
    void SetUp() override
    {
        KxDtmRegisterResources();
        settings.Reset();
        view.Create(new QWidget);
        // "G": due east from (500, 800), stations 1000..1300, +4 % / -4 % with a parabola of R 2000 m at 1150.
        auto g = std::make_unique<KxAxis>(QStringLiteral("G"), 500.0, 800.0, 800.0, 800.0, 1000.0, 0.0, 0);
        g->AddVtElement(100.0, 106.0, 1000.0, 1150.0, 0.0, 1.0 / 2000.0);
        g->AddVtElement(106.0, 100.0, 1150.0, 1300.0, 1.0 / 2000.0, 0.0);
        Axes()->AddAxis(std::move(g), 0);
        // "H" has two position points and no vertical element, which makes it the case without a
        // gradient.
        Axes()->AddAxis(
            std::make_unique<KxAxis>(QStringLiteral("H"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 100.0)}),
            0);
    }
    void TearDown() override
    {
        // The dialog goes first, then the event loop runs a few times, so that whatever it left
        // queued is handled while view, project and feedback still exist.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
    }
    KxAxesFacade* Axes() { return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)); }
    // The assignment builds the new dialog before it destroys the old one. A test that opens
    // several in turn therefore resets `dialog` first, so that two tasks do not exist on the same
    // view at once.
    D* Open(const char* axis = "G")
    {
        // As "RunPointsDialog" of the alignments' dialog family makes it.
        dialog = std::make_unique<D>(&view, project.base(), Axes(), Axes()->GetAxis(QString::fromLatin1(axis)));
        // Feedback and reports are attached before the caller gets the dialog, so each question or
        // listing a test causes is recorded.
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog.get();
    }
    // Overwrites all four fields at each call; leaving out `height` empties that field instead of
    // keeping the text of the previous row. The selected row follows the fields without a further
    // call, so a test can read Cell right after Type. Stations are typed both as "1+040.000" and
    // as "1100".
    void Type(const char* name, const char* station, const char* offset, const char* height = "")
    {
        dialog->SetDlgItemText(D::kName, QString::fromUtf8(name));
        dialog->SetDlgItemText(D::kStation, QString::fromUtf8(station));
        dialog->SetDlgItemText(D::kOffset, QString::fromUtf8(offset));
        dialog->SetDlgItemText(D::kHeight, QString::fromUtf8(height));
    }
    QString Text(int id) const { return dialog->GetDlgItemText(id); }
    bool Enabled(int id) const { return dialog->GetDlgItem(id)->IsWindowEnabled(); }
    int RowCount() const { return dialog->GetList()->GetItemCount(); }
    // Columns as the tests use them: 0 name, 1 station, 2 offset, 3 height.
    QString Cell(int row, int column) const { return dialog->GetList()->GetItemText(row, column); }
    // One string per row with its cells joined by "|", so that the whole list can be compared in
    // one step before and after an export and import.
    QStringList Cells() const
    {
        QStringList rows;
        KxPtListCtrl* list = dialog->GetList();
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                cells << list->GetItemText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }
    // Negative when the project has no point of that name, which is how the tests show that a row
    // was not stored.
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // Runs a list command directly, without a menu. Export and import open modal dialogs inside
    // this call, so their scripts have to be registered with a ModalDriver beforehand.
    void ListCommand(unsigned command)
    {
        dialog->GetList()->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(command, 0), 0);
    }
    /// Scripts the suite's file dialog captioned `caption`: the file `path` chosen, OK.
    static void ChooseFile(kxw::test::ModalDriver& modal, const QString& path, const QString& caption)
    {
        constexpr int kNameBox = 1156;
        constexpr int kFileList = 1154;
        // The script runs later, when the dialog opens, so path and caption are captured by value.
        // It goes in two steps: the folder is typed and confirmed first, then the bare file name.
        // At export the file does not exist yet, so the name is typed as well as selected in the
        // list.
        modal.onModal(KxFileDialog::kTemplateId, [path, caption](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.window()->GetWindowText(), caption);
            const QFileInfo file(path);
            d.type(kNameBox, file.absolutePath());
            d.click(IDOK);
            if (auto* files = dynamic_cast<KxFileDlgList*>(d.ctrl(kFileList))) files->SelectNames({file.fileName()});
            d.type(kNameBox, file.fileName());
            d.click(IDOK);
        });
    }

    // Reset in SetUp and restored in TearDown; the two calls belong together, so that settings
    // changed by one test do not reach the next.
    axistasksettings::ChainSettings settings{QStringLiteral("KxAxisPointsDialog"),
                                             {{"WIDTH", "700"}, {"HEIGHT", "500"}, {"FACTOR", "1.0"}}};
    KxTaskEndHost view;
    KxTestProject project;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    // Declared last and therefore destroyed first: the dialog is given pointers or references to
    // the members above and must not outlive them.
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisPointsDialogTest, ANewTaskShowsOneEmptySelectedRowAndWaitsForAName)
{
    D* d = Open();
    EXPECT_EQ(d->GetWindowText(), QStringLiteral("Kleinpunkte bezogen auf Achse G"));
    EXPECT_EQ(d->Wanted(), unsigned(KxTaskDialog::kWantPoint));
    ASSERT_TRUE(d->GetList());
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(d->GetList()->GetCurSel(), 0);
    EXPECT_EQ(Text(D::kName), QString());
    EXPECT_EQ(Text(D::kStation), QStringLiteral("1+000.000")) << "the alignment's start";
    EXPECT_FALSE(Enabled(D::kResult));
    EXPECT_FALSE(Enabled(IDOK));
    // An unnamed row cannot be left behind, so the count stays at 1. Once the row is named "7",
    // the same call adds a second row and proposes "8".
    d->NextEntry();
    EXPECT_EQ(RowCount(), 1) << "'>>' on the unnamed row only goes to the name";
    Type("7", "1+010.000", "2.5");
    EXPECT_EQ(Cell(0, 0), QStringLiteral("7"));
    EXPECT_TRUE(Enabled(D::kResult));
    EXPECT_TRUE(Enabled(IDOK));
    d->NextEntry();
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(d->GetList()->GetCurSel(), 1);
    EXPECT_EQ(Text(D::kName), QStringLiteral("8")) << "the name counted up";
    // The proposed name stands only in the field at this point; the cell stays empty until a field
    // changes.
    EXPECT_EQ(Cell(1, 0), QString()) << "the new row takes the fields at the next change";
}

TEST_F(KxAxisPointsDialogTest, TheListModesOfferThe3DModeOnlyWithAGradient)
{
    struct Case
    {
        const char* axis;
        int items;
    };
    for (const Case& c : {Case{"G", 2}, Case{"H", 1}}) {
        SCOPED_TRACE(c.axis);
        D* d = Open(c.axis);
        auto* box = d->GetDlgItemAs<kxw::ComboBox>(D::kMode);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetCount(), c.items);
        EXPECT_EQ(box->GetCurSel(), 0);
        // With a single row the task closes without the question about many points, so no answer
        // has to be prepared.
        d->OnCancel();
        dialog.reset();
        QCoreApplication::processEvents();
    }
    D* d = Open("G");
    kxw::test::UiProbe ui(d);
    ui.select(D::kMode, 1);
    EXPECT_EQ(d->ListMode(), 1);
    EXPECT_EQ(Text(D::kStationLabel), QStringLiteral("Lambda"));
    EXPECT_EQ(Text(D::kOffsetLabel), QStringLiteral("Mue"));
    EXPECT_FALSE(ui.visible(D::kHeightButton));
    EXPECT_TRUE(ui.visible(D::kNueLabel));
}

// Positive offsets lie to the right of the alignment. As "G" runs due east, P1 at 1040 with -5
// gives x = 500 + 40 = 540 and y = 800 + 5 = 805, while P2 at 1100 with 2.5 gives (600, 797.5). P3
// at 1300.5 is half a metre past the end at 1300.
TEST_F(KxAxisPointsDialogTest, TakingOverStoresTheRowsAsOneUndoStepAndEndsTheTask)
{
    Open();
    Type("P1", "1+040.000", "-5", "A=123.456");
    dialog->NextEntry();
    Type("P2", "1100", "2.5");
    dialog->NextEntry();
    Type("P3", "1+300.500", "0", "101");
    const std::int64_t before = project->GetPointCount();
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(dialog->StoredCount(), 2u);
    ASSERT_EQ(project->GetPointCount(), before + 2);
    struct Case
    {
        const char* name;
        double x, y, z;
        std::uint32_t validity;
    };
    for (const Case& c : {Case{"P1", 540.0, 805.0, 123.456, 7}, Case{"P2", 600.0, 797.5, 0.0, 3}}) {
        SCOPED_TRACE(c.name);
        const std::int64_t i = Index(c.name);
        ASSERT_GE(i, 0);
        EXPECT_NEAR(project->GetPoint3D(i).x, c.x, 1e-9);
        EXPECT_NEAR(project->GetPoint3D(i).y, c.y, 1e-9);
        // The low three bits tell which coordinates count: 3 is a position only, 7 a position with
        // height. The height is compared for 7 alone, since P2 was typed without one.
        EXPECT_EQ(project->GetPointValidity(i) & 7u, c.validity);
        if (c.validity == 7) {
            EXPECT_NEAR(project->GetPoint3D(i).z, c.z, 1e-9);
        }
    }
    EXPECT_LT(Index("P3"), 0) << "beyond the alignment: not stored";
    EXPECT_EQ(reports.Field(QStringLiteral("$NAME")), (QStringList{"P1", "P2"})) << "nor listed";
    ASSERT_EQ(feedback.Questions().size(), 2) << "listing and storing each report it";
    for (const auto& asked : feedback.Questions())
        EXPECT_TRUE(asked.question.Message().startsWith(QStringLiteral("Der Punkt P3 konnte nicht berechnet werden.")));
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 1);
    // A single Undo must bring the count back by both points; storing each point as a step of its
    // own would leave one behind.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before) << "one step";
}

TEST_F(KxAxisPointsDialogTest, TheReferenceHeightModeKeepsBaseAndDifferenceAndASmallDifferenceIsNoHeight)
{
    Open();
    // The base of 100 is set before the row is typed, so the height field takes only the
    // difference. 0.5 is listed as "100.000+0.500" and stored as 100.5. A difference of 0 leaves
    // the cell empty and the point without a height, not at height 100.
    dialog->ApplyHeightChoice(KxAxisDetailPoints::kReference, 100.0);
    Type("R1", "1020", "0", "0.5");
    EXPECT_EQ(Cell(0, 3), QStringLiteral("100.000+0.500"));
    dialog->NextEntry();
    Type("R2", "1030", "0", "0");
    EXPECT_EQ(Cell(1, 3), QString()) << "below 1e-5 m";
    // Selecting the first row again shows its difference and keeps its base.
    dialog->GetList()->SetCurSel(0);
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(), 0);
    EXPECT_EQ(Text(D::kName), QStringLiteral("R1"));
    EXPECT_EQ(Text(D::kHeight), QStringLiteral("0.500"));
    EXPECT_EQ(dialog->HeightMode(), KxAxisDetailPoints::kReference);
    EXPECT_DOUBLE_EQ(dialog->ReferenceHeight(), 100.0);
    // Taken over while the first row is selected; R2 has to be stored all the same.
    dialog->OnOK();
    const std::int64_t r1 = Index("R1"), r2 = Index("R2");
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_NEAR(project->GetPoint3D(r1).z, 100.5, 1e-9);
    EXPECT_EQ(project->GetPointValidity(r1) & 7u, 7u);
    EXPECT_EQ(project->GetPointValidity(r2) & 7u, 3u) << "a position only";
}

// The limit counts the empty last row too. Ten named rows make 11 and ask, nine make 10 and close
// at once.
TEST_F(KxAxisPointsDialogTest, CancellingMoreThanTenRowsAsksAndTenCloseAtOnce)
{
    struct Case
    {
        int named; // plus the empty last row
        bool asks;
    };
    for (const Case& c : {Case{10, true}, Case{9, false}}) {
        SCOPED_TRACE(c.named);
        // The view and the feedback serve both cases. The end counter is set back here, and
        // questions are counted from the number already asked.
        view.ended = 0;
        Open();
        for (int i = 1; i <= c.named; ++i) {
            // The text made by QByteArray::number lives until the end of this statement, which is
            // long enough because Type copies it into a QString. Typing also replaces the name
            // that ">>" counted up.
            Type(QByteArray::number(i).constData(), "1010", "1");
            dialog->NextEntry();
        }
        ASSERT_EQ(RowCount(), c.named + 1);
        const qsizetype asked = feedback.Questions().size();
        if (c.asks) {
            // Answers are queued before the call that asks: -2 stands for "Nein", 1 lets the task
            // end. The asking case thus cancels twice and records two questions.
            feedback.AnswerNext(-2);
            dialog->OnCancel();
            EXPECT_EQ(view.ended, 0) << "\"Nein\" keeps the task";
            ASSERT_EQ(feedback.Questions().size(), asked + 1);
            const KxQuestion& q = feedback.Questions().back().question;
            EXPECT_EQ(q.textId, KxAxisDetailPoints::kCancelText);
            EXPECT_EQ(q.picture, 1085u);
            EXPECT_EQ(q.flags, 11u);
            EXPECT_TRUE(q.Message().startsWith(QStringLiteral("Sie haben mehr als 10 Punkte eingegeben.")))
                << q.Message().toStdString();
            feedback.AnswerNext(1);
        }
        dialog->OnCancel();
        EXPECT_EQ(view.ended, 1);
        EXPECT_EQ(feedback.Questions().size(), asked + (c.asks ? 2 : 0));
        EXPECT_EQ(project->GetPointCount(), 0) << "nothing stored";
        dialog.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(KxAxisPointsDialogTest, ClicksFillStationOrLambdaAndOffsetAndWaitForNueZeroIn3D)
{
    Open();
    Type("C1", "", "");
    // The click is dropped onto the alignment: 540 - 500 gives station 1040, 800 - 795 gives
    // offset 5. The last argument is 1 for a click and 0 for a move, and the result tells whether
    // the dialog used it.
    ASSERT_EQ(dialog->CatchCoords(540.0, 795.0, 0.1, 1), 1);
    EXPECT_EQ(Text(D::kStation), QStringLiteral("1040.000"));
    EXPECT_EQ(Text(D::kOffset), QStringLiteral("5.000"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("1040.000")) << "the row follows";
    EXPECT_EQ(dialog->CatchCoords(540.0, 795.0, 0.1, 0), 0) << "a move is no click";
    EXPECT_EQ(dialog->CatchPoint(-1), 0);
    kxw::test::UiProbe ui(dialog.get());
    ui.select(D::kMode, 1);
    ASSERT_EQ(dialog->ListMode(), 1);
    // In the 3D mode a click is refused while Nue is not zero, whatever its sign; the same
    // position is accepted as soon as Nue is 0.
    for (const char* nue : {"0.5", "-0.5"}) {
        SCOPED_TRACE(nue);
        dialog->SetDlgItemText(D::kHeight, QString::fromLatin1(nue));
        EXPECT_EQ(dialog->CatchCoords(680.0, 810.0, 0.1, 1), 0);
    }
    dialog->SetDlgItemText(D::kHeight, QStringLiteral("0"));
    // Lambda is measured along the gradient, so it is longer than the 180 m in plan. The 70 m at 4
    // % add about 0.056 m and the parabola from 1070 to 1180 about 0.022 m, which gives 180.078.
    // The offset is 800 - 810 = -10.
    ASSERT_EQ(dialog->CatchCoords(680.0, 810.0, 0.1, 1), 1);
    // make_detail.py: the length in space to station 1180 is 180.078430796.
    EXPECT_EQ(Text(D::kStation), QStringLiteral("180.078"));
    EXPECT_EQ(Text(D::kOffset), QStringLiteral("-10.000"));
}

// The five rows cover the forms a height cell can take: empty, "A=" with an absolute height, base
// plus difference, "a=" from a height above the axis, and a plain number. Two names contain a
// space, which must not split them.
TEST_F(KxAxisPointsDialogTest, TheRowsExportedToAFileComeBackTheSameOnImport)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    Open();
    Type("P1", "1+010.000", "2.000");
    dialog->NextEntry();
    Type("P2", "1+020.500", "-3.250", "A=100.820");
    dialog->NextEntry();
    Type("P 3", "1+030.000", "1.000", "100.000+0.500");
    dialog->NextEntry();
    // The mode has to be chosen before the row is typed, as it decides how the height is read:
    // 0.25 above the axis becomes 100.800 + 0.25 = 101.050.
    dialog->ApplyHeightChoice(KxAxisDetailPoints::kAboveAxis, 0.0);
    Type("P4", "1+020.000", "0.000", "0.25");
    ASSERT_EQ(Cell(3, 3), QStringLiteral("a=101.050")) << "the gradient height at 1020 is 100.800";
    dialog->NextEntry();
    dialog->ApplyHeightChoice(KxAxisDetailPoints::kPlain, 0.0);
    Type("P 5", "1+035.000", "0.000", "100.25");
    // Taken without a further ">>", so the list ends with "P 5" and holds no empty row.
    const QStringList exported = Cells();
    ASSERT_EQ(exported.size(), 5);
    const int columns = dialog->GetList()->GetColumnCount();
    const QString path = temp.filePath(QStringLiteral("kleinpunkte.txt"));
    {
        kxw::test::ModalDriver modal;
        ChooseFile(modal, path, QStringLiteral("Export auf Datei"));
        // Scripts are found by the template of the dialog that opens, so the file dialog can be
        // scripted first although it opens from within this one. Each list column gets the entry
        // one past its own index, which puts the columns into the file in list order.
        modal.onModal(KxListExportDialog::kTemplateId, [columns](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.comboSel(KxListImExDialog::kSeparatorComboId), 0) << "the list offers \"|\" first";
            for (int column = 0; column < columns; ++column)
                d.select(KxListImExDialog::ComboId(column), column + 1);
            // A click toggles the box, so it is clicked only when ticked; this leaves comments off
            // in either case.
            if (d.check(KxListImExDialog::kCommentCheckId)) d.click(KxListImExDialog::kCommentCheckId);
            d.click(KxListImExDialog::kFileButtonId);
            d.click(IDOK);
        });
        ListCommand(kxlist::CmdExport);
        EXPECT_EQ(modal.dialogs().size(), 2);
    }
    ASSERT_TRUE(QFile::exists(path));
    // The list is emptied so that the comparison below can succeed only with rows read from the
    // file.
    dialog->GetList()->DeleteAllItems();
    ASSERT_TRUE(Cells().isEmpty());
    {
        kxw::test::ModalDriver modal;
        ChooseFile(modal, path, QStringLiteral("Import von Datei"));
        // No separator or columns are chosen here: the import has to fit the layout of the
        // exported file by itself.
        modal.onModal(KxListImportDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            d.click(KxListImExDialog::kFileButtonId);
            d.click(IDOK);
        });
        ListCommand(kxlist::CmdImport);
    }
    EXPECT_EQ(Cells(), exported);
    EXPECT_EQ(dialog->HeightMode(), KxAxisDetailPoints::kPlain) << "the last imported height is a plain number";
    EXPECT_TRUE(Enabled(IDOK)) << "the imported rows are named points";
}
TEST_F(KxAxisPointsDialogTest, ThePreviewDrawsEachNamedRowFromTheAlignmentWithItsName)
{
    using Op = kxw::RecordingDC::Op;
    Open();
    Type("V1", "1040", "-5");
    dialog->NextEntry();
    Type("V2", "1+400.000", "0");
    dialog->NextEntry();
    kxw::RecordingDC dc;
    // 1 pixel a metre, the top left corner at (500, 900).
    dialog->Draw(&dc, 1.0, 500.0, 1.0, 900.0, 0x0000ff, 1.0);
    // The line goes from the foot point on the alignment to the offset point. (540, 800) becomes
    // pixel (540 - 500, 900 - 800) = (40, 100) and (540, 805) becomes (40, 95), as y grows
    // downwards on the screen. The empty row after V2 draws nothing either.
    const QList<Op> lines = dc.OpsOf(Op::Line);
    ASSERT_EQ(lines.size(), 1) << "V2 lies beyond the alignment";
    EXPECT_EQ(lines[0].from, QPoint(40, 100));
    EXPECT_EQ(lines[0].to, QPoint(40, 95));
    const QList<Op> texts = dc.OpsOf(Op::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, QStringLiteral("V1"));

    // In the 3D mode the row runs on from the offset point to the point moved by Nue.
    kxw::test::UiProbe ui(dialog.get());
    ui.select(D::kMode, 1);
    // With the list emptied, ">>" starts a fresh first row for Type to fill.
    dialog->GetList()->DeleteAllItems();
    dialog->NextEntry();
    Type("W1", "150", "-3.5", "0.5");
    // Drops the operations of the first drawing, so that the counts below belong to W1 alone.
    dc.Clear();
    dialog->Draw(&dc, 1.0, 500.0, 1.0, 900.0, 0x0000ff, 1.0);
    EXPECT_EQ(dc.OpsOf(Op::Line).size(), 2);
    EXPECT_EQ(dc.OpsOf(Op::Text).size(), 1);
}
TEST_F(KxAxisPointsDialogTest, TheChosenObjectTypeShowsAsItsSymbolOnItsLabel)
{
    // The previews are drawn where the program's core application runs.
    KxCoreApp core;
    KxObjectType* type = KxCoreServices::Get().GetObjectTypes()->GetDefObjectType(1);
    ASSERT_NE(type, nullptr);
    double size = 0.0, rotation = 0.0;
    const QString symbol = type->GetSymbol(&size, &rotation);
    D* d = Open();
    d->GetWidget()->resize(700, 500);
    d->ShowWindow(kxm::SW_SHOW);
    // Grabs the dialog and cuts out the label. One fixed image format makes the pixels of two
    // grabs comparable.
    const auto label = [d] {
        const QRect box = kxw::test::UiProbe(d).rect(D::kObjTypeText);
        return d->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(box);
    };
    const QImage empty = label();
    // Answers the choice of the point type in place of the user; returning false leaves other
    // decisions unhandled here.
    feedback.DecideWith([](KxDecision& decision) {
        auto* choice = dynamic_cast<KxPointTypeDecision*>(&decision);
        if (!choice) return false;
        choice->row = 0; // the default type, which comes first
        return true;
    });
    struct Case
    {
        const char* symbol;
        bool drawn;
    };
    // The order matters: the second case starts with a symbol on the label and shows that an empty
    // one clears it again.
    for (const Case c : {Case{"1", true}, Case{"", false}}) {
        // Set before the click, because the click is what redraws the label.
        type->SetSymbol(QString::fromLatin1(c.symbol), 0.2, 0.0);
        kxw::test::UiProbe(d).click(D::kObjType);
        const QImage shown = label();
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                changed += shown.pixel(x, y) != empty.pixel(x, y) ? 1 : 0;
        // Up to 10 differing pixels still count as no symbol, which leaves room for small drawing
        // differences.
        EXPECT_EQ(changed > 10, c.drawn) << "symbol \"" << c.symbol << "\": " << changed << " pixels";
        EXPECT_TRUE(Text(D::kObjTypeText).isEmpty()) << "the symbol, not a text";
    }
    // Closed here and not left to TearDown, because `core` is local and ends with this test body.
    // The symbol of the shared default type is then put back for later tests.
    dialog.reset();
    type->SetSymbol(symbol, size, rotation);
}
} // namespace kxaxispointsdialogtest
