// "Rahmen > Von Blattschnitten..." on a plan of 100 x 50 cm at 1:500 (world = plan cm x 5 m): the task offers the
// cuts of the last sheet-cut table that name a frame parameter file and have the plan's scale, OK makes one frame
// sheet per checked cut from the cut's own parameter file, each viewport's border taken to the world being the cut's
// trapezoid of the corner formula (numpy and OGR, tests/data/sheet/sheet_cut_corners_oracle.py), and bad input gets
// its German message without leaving a frame sheet of the cut that failed.

#include "sheet/ui/KxFramePlanAreasDialog.h"

#include "KxFrameTaskTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxSheetTasks.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "sheet/KxParams.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace kxframeplanareasdialogtest
{
using D = KxFramePlanAreasDialog;

/// A table line of the current layout: name, N, x, y, rotation (gon), width, height (cm at 1 : N), LO, LU, RO, RU,
/// frame file, format.
QString Line(const QString& name, int scale, double width, const QString& frameFile)
{
    // Position (10, 10), rotation 0, height 10 and zero insets are fixed, so tests that need other
    // values write their lines out. A frame file of "0" means that the cut has none. The name must
    // not contain a percent sign with a digit, because the later arg calls would replace it.
    return QStringLiteral("%1|%2|10|10|0|%3|10|0|0|0|0|%4|0\n").arg(name).arg(scale).arg(width).arg(frameFile);
}

/// A device context that records the pen style of every polyline.
class PenStyleDC : public kxw::RecordingDC
{
public:
    // One entry per polyline in drawing order, so an index here matches the order in which the
    // outlines are drawn.
    std::vector<Qt::PenStyle> styles;

protected:
    void DrawShapePolyline(const QPolygon& points) override
    {
        // The style is read while the pen is still selected; the base class then records the
        // polyline as usual.
        styles.push_back(SelectedPen().style());
        RecordingDC::DrawShapePolyline(points);
    }
};

class KxFramePlanAreasDialogTest : public kxframetasktest::FrameTaskFixture
{
protected:
    void SetUp() override
    {
        // Both groups of stored settings are reset before the base fixture is set up, so that a
        // task started later finds the values listed at the fields below and not those of an
        // earlier test.
        settings.Reset();
        areas.Reset();
        FrameTaskFixture::SetUp();
        // The two files differ in R2 alone, the left margin of 2 or 4 cm. A test can tell from
        // that value, or from the width of a frame, which file was used.
        frameA = WriteFile(QStringLiteral("A.FRM"), "! Rahmen\nR0|V1.0\nR2|2.0\n");
        frameB = WriteFile(QStringLiteral("B.FRM"), "! Rahmen\nR0|V1.0\nR2|4.0\n");
    }
    void TearDown() override
    {
        // The task ends first, while its settings and the base fixture's document still exist; the
        // base fixture goes last.
        EndTask();
        areas.Restore();
        settings.Restore();
        FrameTaskFixture::TearDown();
    }
    /// The table as the last one loaded by the sheet-cut dialogs.
    QString WriteTable(const QString& lines)
    {
        QString path = WriteFile(QStringLiteral("Blatt.PA"), (QStringLiteral("! Planausschnitte\n") + lines).toUtf8());
        // The task takes its table from this key when it starts, so WriteTable has to be called
        // before StartTask.
        KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("PlanAreas"), QStringLiteral("LASTFILE"), &path,
                                                feedback);
        return path;
    }
    D* StartTask() { return StartTaskOf<D>(); }
    // Rows are positions in the list, from 0. They equal table lines only when no cut was left out
    // on loading.
    void Check(D* t, const std::vector<int>& rows)
    {
        for (int row : rows)
            t->GetList()->SetCheck(row, 1);
    }
    /// The user picks the frame's own layer "RAHMEN" as the stamp layer.
    void ChooseFrameLayer(D* t)
    {
        KxLayers* layers = plan->GetLayers();
        ASSERT_NE(layers, nullptr);
        // The layer must already exist in the plan; the assertions stop here with a clear failure
        // instead of passing a null layer on.
        KxLayer* frameLayer = layers->GetLayer(layers->GetLayerIndex(QStringLiteral("RAHMEN"), 1), 0);
        ASSERT_NE(frameLayer, nullptr);
        // OnLayer asks for the layer through the feedback, so the answer has to be in place before
        // the call. Decisions of another kind are declined with false.
        feedback.DecideWith([frameLayer](KxDecision& decision) {
            auto* choice = dynamic_cast<KxLayerSelectDecision*>(&decision);
            if (!choice) return false;
            choice->layer = frameLayer;
            return true;
        });
        t->OnLayer();
        // Without this the handler would stay in place for the decisions that follow in the same
        // test.
        feedback.DecideWith(nullptr);
    }
    // Counts from the end: Sheet(0) is the last sheet and Sheet(1) the one before it. With five
    // sheets Sheet(1) is index 3. New frames are appended, so after two frames Sheet(1) is the
    // first of them.
    KxDrawSheet* Sheet(int fromEnd) { return doc.GetSheet(doc.GetSheetCount(-1) - 1 - fromEnd); }

    /// The application whose settings the task reads.
    KxProjectTestApp app;
    // Start values of the task's settings, text keys first and whole numbers second. NAME appears
    // again in the plan's comment after OK.
    KxStoredSettings settings{
        QStringLiteral("PlanFrameDialog"),
        {{"PANAME", ""}, {"TOLOAD", ""}, {"LAYER", "STEMPEL"}, {"NAME", "Planrahmen"}, {"FACTOR", "1.25"}},
        {{"WIDTH", 0}, {"HEIGHT", 0}}};
    // An empty LASTFILE means that no table is known until WriteTable stores one.
    KxStoredSettings areas{QStringLiteral("PlanAreas"), {{"LASTFILE", ""}}, {}};
    QString frameA;
    QString frameB;
};

TEST_F(KxFramePlanAreasDialogTest, TheMenuCommandOffersTheCutsThatCanBeFramedOnThisPlan)
{
    // Two lines that are offered and two that are not. Blatt 2 has scale 0 and is still accepted,
    // Fremd has another scale, and Ohne names "0" as its frame file.
    const QString table = WriteTable(
        Line(QStringLiteral("Blatt 1"), 500, 20, frameA) + Line(QStringLiteral("Blatt 2"), 0, 20, frameB) +
        Line(QStringLiteral("Fremd"), 1000, 20, frameA) + Line(QStringLiteral("Ohne"), 500, 20, QStringLiteral("0")));
    kxw::TestCmdUI ui;
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled) << "\"Rahmen > Von Blattschnitten...\" is enabled on a site plan";
    // The task is opened through the menu command here and not by StartTask, so the view is given
    // the feedback for the duration of the command, to catch the message on loading.
    view.SetElementFeedback(&feedback);
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_COMMAND));
    view.SetElementFeedback(nullptr);
    auto* t = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetWindowText(), QStringLiteral("Rahmen von Blattschnitten"));
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    EXPECT_EQ(t->GetDlgItemText(D::kCutFileEdit), table);
    ASSERT_NE(t->GetList(), nullptr);
    ASSERT_EQ(t->GetList()->GetItemCount(), 2) << "another scale and no frame file are not offered";
    EXPECT_EQ(t->GetList()->GetItemText(0, 0), QStringLiteral("Blatt 1"));
    // Column 1 shows the frame file. Blatt 2 in row 1 also shows that scale 0 did not lead to its
    // being dropped.
    EXPECT_EQ(t->GetList()->GetItemText(1, 1), frameB);
    // Both reasons for leaving a cut out are told in one message with a common count, here 1 + 1 =
    // 2.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(
        feedback.Messages().first(),
        QStringLiteral("Bitte beachten Sie, dass 2 Blattschnitt(e) nicht geladen werden konnten, weil dazu keine "
                       "FRM-Datei hinterlegt wurde oder der Maßstab nicht mit dem aktuellen Plan übereinstimmt."));
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("FrameDlg"));
    EXPECT_EQ(t->GetCurrentKey(), 0);
    // World (10, 10) is plan (2, 2); 20 cm at 1:500 are 100 m, 20 cm on the plan.
    EXPECT_NEAR(t->GetPlacement().place[KxFramePlacement::kX], 2.0, 1e-9);
    EXPECT_NEAR(t->GetPlacement().place[KxFramePlacement::kWidth], 20.0, 1e-9);
    EXPECT_NEAR(t->GetPlacement().place[KxFramePlacement::kHeight], 10.0, 1e-9);
    double leftMargin = 0.0;
    // Index 1 is R2, which is 2.0 in A.FRM.
    t->GetParams()->GetValue(1, &leftMargin);
    EXPECT_DOUBLE_EQ(leftMargin, 2.0) << "the parameters of the first cut's frame file";
    ASSERT_NE(t->GetPreview(), nullptr);
    EXPECT_NE(t->GetPreview()->GetElements(), nullptr) << "the frame of the shown cut is previewed";
}

TEST_F(KxFramePlanAreasDialogTest, OkFramesEveryCheckedCutOnASheetOfItsOwn)
{
    const QString table =
        WriteTable(Line(QStringLiteral("Blatt 1"), 500, 20, frameA) + Line(QStringLiteral("Blatt 2"), 500, 20, frameB) +
                   Line(QStringLiteral("Blatt 3"), 500, 20, frameA));
    // The sheets are counted before the task starts, so that the difference after OK is what the
    // task has made.
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    // Blatt 3 stays unchecked, so two more sheets and not three are expected.
    Check(t, {0, 1});
    Ok(t);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "the task ended";
    ASSERT_EQ(doc.GetSheetCount(-1), sheets + 2) << "one sheet per checked cut";
    // The frames are appended in the order of the list, so the first cut is the last sheet but
    // one.
    KxDrawSheet* first = Sheet(1);
    KxDrawSheet* second = Sheet(0);
    EXPECT_EQ(first->GetName(), QStringLiteral("Blatt 1"));
    EXPECT_EQ(second->GetName(), QStringLiteral("Blatt 2"));
    for (KxDrawSheet* frame : {first, second}) {
        EXPECT_EQ(frame->GetType(), unsigned(kSheetPlanFrame));
        ASSERT_EQ(frame->GetPeepholeCount(), 1);
        // The viewport has to show the plan itself, not a copy of it.
        EXPECT_EQ(frame->GetPeephole(0)->GetChildSheet(), plan);
    }
    double width1 = 0.0, width2 = 0.0, height = 0.0;
    first->GetSize(&width1, &height);
    second->GetSize(&width2, &height);
    // Both cuts are 20 cm wide and the files differ in R2 alone, so the sheets differ by 4 - 2 = 2
    // cm. Had one file served for both, the difference would be 0.
    EXPECT_NEAR(width2 - width1, 2.0, 1e-6) << "each frame from its own file (left margin 2 and 4 cm)";
    EXPECT_EQ(doc.GetSheet(-1), second) << "the last frame is current";
    // The plan remembers the table's path, the name of the cut framed last and the frame name from
    // the settings, parted by bars.
    EXPECT_EQ(plan->GetComment(), table + QStringLiteral("|Blatt 2|Planrahmen"));
}

TEST_F(KxFramePlanAreasDialogTest, EachFramesViewportBorderIsItsCutsTrapezoidInTheWorld)
{
    // Two turned cuts with indentations at the plan's scale: the file's rotation in gon, the formula's in degrees.
    const QString table = WriteTable(
        QStringLiteral("Blatt 1|500|20|30|50|30|20|2|0|4|0|%1|0\n"
                       "Blatt 2|500|200|-40|337.5|24|16|0|1.5|0|3|%2|0\n")
            .arg(frameA, frameB));
    QString missing;
    QString error;
    const QString script = kxtest::DataPath(QStringLiteral("sheet/sheet_cut_corners_oracle.py"));
    // The same two cuts in the order the script takes: x, y, degrees, scale, width, height and the
    // insets. The angles are converted by hand, 50 gon x 0.9 = 45 degrees and 337.5 gon x 0.9 =
    // 303.75 degrees.
    const QStringList trapezoids = kxtest::RunPythonOracle(
        script, {QStringLiteral("corners"), QStringLiteral("20 30 45 500 30 20 2 0 4 0"),
                 QStringLiteral("200 -40 303.75 500 24 16 0 1.5 0 3")},
        missing, error);
    // Without Python or its modules there is nothing to compare with, so the test is skipped
    // before a task is started.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(trapezoids.size(), 2);

    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    Check(t, {0, 1});
    Ok(t);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(doc.GetSheetCount(-1), sheets + 2);
    QStringList pairs{QStringLiteral("symdifference")};
    for (int i = 0; i < 2; ++i) {
        // Sheet counts from the end, so 1 - i gives Blatt 1 for i = 0 and matches trapezoids[i].
        KxDrawSheet* frame = Sheet(1 - i);
        ASSERT_EQ(frame->GetPeepholeCount(), 1);
        KxPeephole* viewport = frame->GetPeephole(0);
        const tagDRAWDESC* border = viewport->GetBorder(0);
        ASSERT_NE(border, nullptr);
        const double* d = KxDrawDesc::Slots(border);
        QStringList numbers;
        // A vertex takes four numbers in the slots, and x and y are the first two; hence the step
        // of 4.
        for (std::int64_t k = 0; k < KxDrawDesc::VertexCount(border); ++k) {
            double x = 0.0;
            double y = 0.0;
            // Two steps lead to the world: the viewport takes the border from the frame sheet to
            // the plan, then the plan takes it on to world coordinates.
            viewport->FrameToPlan(d[4 * k], d[4 * k + 1], &x, &y);
            const KxPoint world = plan->PlanToUtm(x, y);
            // Seventeen significant digits carry a double through text unchanged. Fewer would add
            // rounding errors to an area that is compared with 1e-4.
            numbers << QString::number(world.x, 'g', 17) << QString::number(world.y, 'g', 17);
        }
        // Border and trapezoid go in as neighbouring arguments, and the script answers with one
        // area for each such pair.
        pairs << numbers.join(u' ') << trapezoids[i];
    }
    const QStringList areas = kxtest::RunPythonOracle(script, pairs, missing, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(areas.size(), 2);
    // The frame builder turns the viewport with the suite's angle constants of ten digits (57.2957795 degrees and
    // 63.66197723 gon to the radian), a turn of about 1e-9 rad: a fifth of a micrometre 200 m from the plan's origin,
    // some 1e-5 m² between these cuts' trapezoids. A frame shifted by an indentation would differ by hundreds.
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(areas[i].toDouble(), 1e-4) << "the viewport of Blatt " << i + 1 << " (m²)";
}

TEST_F(KxFramePlanAreasDialogTest, AnotherTableChosenWithDateiReplacesTheCutsAndShowsItsFirst)
{
    // The task starts with a table of its own, so that the second one has something to replace.
    WriteTable(Line(QStringLiteral("Blatt 1"), 500, 20, frameA));
    // This table has no heading line, which is allowed. Its first cut differs from the old one in
    // name, width and frame file, so leftovers of the old cut would be noticed.
    const QString other = WriteFile(
        QStringLiteral("Andere.PA"),
        (Line(QStringLiteral("Nord"), 500, 30, frameB) + Line(QStringLiteral("Süd"), 500, 20, frameA)).toUtf8());
    D* t = StartTask();
    QString title;
    // OnFile runs the file dialog and returns after it is closed, so the handler that fills it in
    // has to be registered first.
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        auto* dialog = dynamic_cast<KxFileDialog*>(ui.dialog());
        ASSERT_NE(dialog, nullptr);
        title = dialog->GetWindowText();
        // The selection is a list whose entries end with a null character, so a single path needs
        // one after it too.
        dialog->m_Selection = other + QChar(0);
        dialog->m_nSelected = 1;
        dialog->EndDialog(IDOK);
    });
    t->OnFile();
    EXPECT_EQ(title, QStringLiteral("Blattschnitte laden"));
    ASSERT_EQ(t->GetList()->GetItemCount(), 2);
    EXPECT_EQ(t->GetList()->GetItemText(0, 0), QStringLiteral("Nord"));
    EXPECT_EQ(t->GetDlgItemText(D::kCutFileEdit), other);
    // The key is 0 as before, but it now stands for a cut of the new table; the width of 30 and
    // the margin of 4 below prove that the cut was really shown again.
    EXPECT_EQ(t->GetCurrentKey(), 0);
    EXPECT_NEAR(t->GetPlacement().place[KxFramePlacement::kWidth], 30.0, 1e-9) << "the first cut of the new table";
    double leftMargin = 0.0;
    t->GetParams()->GetValue(1, &leftMargin);
    EXPECT_DOUBLE_EQ(leftMargin, 4.0) << "with the parameters of its own frame file";
    QString stored;
    // Reading the key back shows that the choice is stored at once, before OK, so that the next
    // start would offer this table.
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("PlanAreas"), QStringLiteral("LASTFILE"), &stored);
    EXPECT_EQ(stored, other) << "the table is the last one loaded";
}

TEST_F(KxFramePlanAreasDialogTest, ADrawingOfTwoScalesIsToldOnceAndFramedWithoutGrid)
{
    WriteTable(Line(QStringLiteral("Blatt 1"), 500, 20, frameA));
    // Centimetres on the sheet per metre: 100 / 500 = 0.2 in x and 100 / 250 = 0.4 in y. The two
    // differ, which rules out a square coordinate grid.
    const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 250, 100.0, 50.0};
    KxDrawSheet* drawing = doc.StartSheet(params, 0, kSheetDrawing, QStringLiteral("Schnitt"), -1);
    kxviewtest::RedLine(drawing, {{0.1, 0.1}, {0.1, 0.1}});
    doc.EndSheet();
    // The drawing takes the place of the fixture's plan, in the member as well as in the view,
    // because the task works on the sheet the view shows.
    plan = doc.GetSheet(doc.GetSheetCount(-1) - 1);
    view.SetSheet(plan);
    // Counted after the drawing was added, so that the one extra sheet at the end is the frame.
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    // The hint comes when the task starts, before anything is checked or confirmed.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Hinweis: Für diesen Plan kann kein Koordinatengitter erzeugt werden, da die Skalierung "
                             "in X- und Y-Richtung unterschiedlich ist."));
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("FrameDlg"));
    EXPECT_EQ(t->HasNoGrid(), 1);
    // The cut at 1:500 is offered although just the x direction of this drawing has that scale.
    ASSERT_EQ(t->GetList()->GetItemCount(), 1);
    Check(t, {0});
    Ok(t);
    // Still the single message from the start: making the frame neither repeats the hint nor
    // reports a fault.
    EXPECT_EQ(feedback.Messages().size(), 1) << "told once";
    ASSERT_EQ(doc.GetSheetCount(-1), sheets + 1);
    EXPECT_EQ(Sheet(0)->GetName(), QStringLiteral("Blatt 1"));
}

TEST_F(KxFramePlanAreasDialogTest, ThePreviewOutlinesTheOtherCutsSolidWhenCheckedAndDottedWhenNot)
{
    WriteTable(Line(QStringLiteral("Blatt 1"), 500, 20, frameA) + Line(QStringLiteral("Blatt 2"), 500, 20, frameA) +
               Line(QStringLiteral("Blatt 3"), 500, 20, frameA));
    D* t = StartTask();
    ASSERT_EQ(t->GetCurrentKey(), 0);
    // Row 1 is Blatt 2. Blatt 3 stays unchecked, and Blatt 1 is the cut being shown, which gets no
    // outline of this kind.
    Check(t, {1});
    double view5[5];
    QPoint origin;
    std::uint32_t colour = 0;
    // Draw needs the view, origin and colour that the task works out for its preview, so they are
    // fetched first and handed on.
    t->GetTransformation(view5, origin, &colour);
    PenStyleDC dc;
    t->Draw(&dc, view5, origin, colour, nullptr);
    // At least two, since other polylines may follow. The outlines are drawn first and in list
    // order, which is why indices 0 and 1 are the two cuts.
    ASSERT_GE(dc.styles.size(), 2u) << "the outlines of the two cuts not shown";
    EXPECT_EQ(dc.styles[0], Qt::SolidLine) << "Blatt 2, checked";
    EXPECT_EQ(dc.styles[1], Qt::DotLine) << "Blatt 3, not checked";
}

TEST_F(KxFramePlanAreasDialogTest, ThePreviewShowsTheOtherCutsAsTheirTrapezoidsWithTheirNames)
{
    // Blatt 2 is indented by LO = 4 cm at its upper left corner; at 1 : 500 the plan's centimetres are the paper's.
    WriteTable(Line(QStringLiteral("Blatt 1"), 500, 20, frameA) +
               QStringLiteral("Blatt 2|500|200|10|0|20|10|4|0|0|0|%1|0\n").arg(frameA) +
               Line(QStringLiteral("Blatt 3"), 500, 20, frameA));
    D* t = StartTask();
    ASSERT_EQ(t->GetCurrentKey(), 0);
    double view5[5];
    QPoint origin;
    std::uint32_t colour = 0;
    t->GetTransformation(view5, origin, &colour);
    // The scale is overwritten after GetTransformation, so the expected pixel counts do not depend
    // on the size of the preview.
    view5[2] = view5[3] = 10.0; // ten pixels a plan centimetre: names of 15 pixels
    kxw::RecordingDC dc;
    t->Draw(&dc, view5, origin, colour, nullptr);
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
    // Text and lines are recorded together; here the polylines are taken out, and the first one
    // belongs to Blatt 2.
    ASSERT_GE(lines.size(), 2);
    const QPolygon second = lines[0].points;
    // The outline is a closed ring of five points from the lower left corner: lower right, upper
    // right, upper left and back to the start.
    ASSERT_EQ(second.size(), 5);
    EXPECT_EQ(second[0], second[4]);
    // Ten pixels to the centimetre turn 20 cm into 200 pixels. One pixel of tolerance covers the
    // rounding to whole pixels.
    EXPECT_NEAR(second[1].x() - second[0].x(), 200, 1) << "the bottom edge, 20 cm";
    // LO moves the upper left corner alone: 4 cm x 10 = 40 pixels to the right of the lower left
    // one.
    EXPECT_NEAR(second[3].x() - second[0].x(), 40, 1) << "the upper left corner 4 cm in";
    EXPECT_NEAR(second[2].x() - second[3].x(), 160, 1) << "the top edge, 20 - 4 cm";
    EXPECT_NEAR(second[0].y() - second[3].y(), 100, 1) << "10 cm high, y down on the screen";
    QStringList names;
    for (const auto& text : dc.OpsOf(kxw::RecordingDC::Op::Text))
        names << text.text;
    EXPECT_TRUE(names.contains(QStringLiteral("Blatt 2"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Blatt 3")));
    EXPECT_FALSE(names.contains(QStringLiteral("Blatt 1"))) << "the shown cut is previewed as its frame";
}

// One kind of bad input for a table of two cuts. Blatt 1 is good in every row, so a fault in a cut
// comes from Blatt 2.
struct RefusalCase
{
    const char* what;
    bool frameLayer;        ///< the frame's own layer chosen as the stamp layer
    double secondWidth;     ///< width of the second cut (cm)
    bool secondFileMissing; ///< the second cut names a file that is not there
    std::vector<int> checked;
    // Frames that remain after the refusal. Cuts handled before the failing one keep their sheets,
    // so a good first cut counts 1.
    int sheetsMade;
    // May contain {file}, which the test replaces by the path of the second cut's frame file.
    const char* message;
};

// The dialog fixture carries no parameter of its own, so the parameter interface is added beside
// it and the helpers stay usable.
class KxFramePlanAreasRefusalTest : public KxFramePlanAreasDialogTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(KxFramePlanAreasRefusalTest, BadInputIsToldAndTheCutThatFailedLeavesNoSheet)
{
    const RefusalCase c = GetParam();
    // This path lies in the test's own folder and is not written, so reading it has to fail.
    const QString second = c.secondFileMissing ? dir.filePath(QStringLiteral("FEHLT.FRM")) : frameB;
    WriteTable(Line(QStringLiteral("Blatt 1"), 500, 20, frameA) +
               Line(QStringLiteral("Blatt 2"), 500, c.secondWidth, second));
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    // The layer is chosen before OK because the task uses the layer set at that moment.
    if (c.frameLayer) ChooseFrameLayer(t);
    Check(t, c.checked);
    Ok(t);
    ASSERT_FALSE(feedback.Messages().isEmpty()) << c.what;
    // The first message is what counts here, as the reason has to be told before anything else.
    EXPECT_EQ(feedback.Messages().first(), QString::fromUtf8(c.message).replace(QStringLiteral("{file}"), second))
        << c.what;
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("FrameDlg")) << c.what;
    EXPECT_EQ(doc.GetSheetCount(-1), sheets + c.sheetsMade) << c.what;
    // The same dialog object must still be there, so that the user can correct the input and press
    // OK again.
    EXPECT_EQ(view.GetTaskDialog(), t) << "the task stays open: " << c.what;
}

// The first two rows fail before a frame is made and leave 0 sheets. In the last two Blatt 1 is
// framed and Blatt 2 then fails, by its width of 0 or its missing file, which leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Refusals, KxFramePlanAreasRefusalTest,
    ::testing::Values(
        RefusalCase{"no cut checked", false, 20.0, false, {}, 0, "Bitte wählen sie mindestens einen Blattschnitt aus."},
        RefusalCase{"the stamp layer is the frame's layer",
                    true,
                    20.0,
                    false,
                    {0},
                    0,
                    "Aus den R-Parametern werden Zeichenelemente auf den Layern RAHMEN und GITTER erzeugt. Alle "
                    "zusätzlichen Zeichenelemente (wie Stempel usw.) werden durch einen dritten Layer von den übrigen "
                    "Elementen unterschieden. Der Layername muss daher verschieden sein."},
        RefusalCase{"a cut without width after a good one",
                    false,
                    0.0,
                    false,
                    {0, 1},
                    1,
                    "Die Breite und/oder Höhe des Plans sind zu klein gewählt. Der Rahmen kann deshalb nicht erzeugt "
                    "werden."},
        RefusalCase{"a cut whose frame file is missing",
                    false,
                    20.0,
                    true,
                    {0, 1},
                    1,
                    "Die Rahmenparameter {file} des Blattschnitts Blatt 2 konnten nicht geladen werden."}));

// One table file to load over a table that already shows one cut, with the outcome expected.
struct TableCase
{
    const char* what;
    const char* name;
    // FRM stands for the path of a real frame file and is replaced by the test.
    const char* text;
    std::int64_t answer; ///< to a question about faulty lines
    // What LoadSheetCuts returns: 1 when the table was taken over, even if no cut of it can be
    // offered, and 0 when the old table stays.
    int loaded;
    // Rows in the list afterwards. After a refusal this is 1, the cut that was there before.
    int rows;
    const char* message;
};

class KxFramePlanAreasTableTest : public KxFramePlanAreasDialogTest, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(KxFramePlanAreasTableTest, ATableIsLoadedOrToldAsItIs)
{
    const TableCase c = GetParam();
    // One cut is loaded beforehand, so that a refused table can be seen to leave the list as it
    // was.
    WriteTable(Line(QStringLiteral("Vorher"), 500, 20, frameA));
    D* t = StartTask();
    ASSERT_EQ(t->GetList()->GetItemCount(), 1);
    // Each FRM in the text becomes the path of A.FRM. The inserted path contains FRM itself, but
    // replace does not search inserted text again.
    const QString path = WriteFile(QString::fromUtf8(c.name), QByteArray(c.text).replace("FRM", frameA.toUtf8()));
    // The answer has to be waiting before the load, because the question about faulty lines is
    // asked during it.
    feedback.AnswerNext(c.answer);
    EXPECT_EQ(t->LoadSheetCuts(path, 1), c.loaded) << c.what;
    EXPECT_EQ(t->GetList()->GetItemCount(), c.rows) << c.what;
    ASSERT_FALSE(feedback.Messages().isEmpty()) << c.what;
    EXPECT_EQ(feedback.Messages().first(), QString::fromUtf8(c.message).replace(QStringLiteral("{path}"), path))
        << c.what;
}

// The line in Blatt.TXT is the same as the good line in Fehler.PA, so it is the file's name that
// gets it refused. In Fehler.PA line B has an empty x. Both rows for that file end with one cut,
// but after the answer -2 it is the old one and after 1 it is A from the new table.
INSTANTIATE_TEST_SUITE_P(
    Tables, KxFramePlanAreasTableTest,
    ::testing::Values(
        TableCase{"every line without frame file", "Leer.PA",
                  "A|500|10|10|0|20|10|0|0|0|0|0|0\nB|0|10|10|0|20|10|0|0|0|0|0|0\n", 1, 1, 0,
                  "Bitte beachten Sie, dass 2 Blattschnitt(e) nicht geladen werden konnten, weil dazu keine FRM-Datei "
                  "hinterlegt wurde oder der Maßstab nicht mit dem aktuellen Plan übereinstimmt."},
        TableCase{"not a sheet-cut table", "Blatt.TXT", "A|500|10|10|0|20|10|0|0|0|0|FRM|0\n", 1, 0, 1,
                  "Die Datei {path} enthält keine gültigen Einträge.\n\nWählen Sie eine andere Datei."},
        TableCase{"faulty lines, another file wanted", "Fehler.PA",
                  "A|500|10|10|0|20|10|0|0|0|0|FRM|0\nB|500||10|0|20|10|0|0|0|0|FRM|0\n", -2, 0, 1,
                  "In der Datei wurden Fehler in folgenden Blattschnitten entdeckt:\n\nZeile 2:  B\n\nDie Datei wird "
                  "ohne die fehlerhaften Blattschnitte geladen."},
        TableCase{"faulty lines, loaded without them", "Fehler.PA",
                  "A|500|10|10|0|20|10|0|0|0|0|FRM|0\nB|500||10|0|20|10|0|0|0|0|FRM|0\n", 1, 1, 1,
                  "In der Datei wurden Fehler in folgenden Blattschnitten entdeckt:\n\nZeile 2:  B\n\nDie Datei wird "
                  "ohne die fehlerhaften Blattschnitte geladen."}));
} // namespace kxframeplanareasdialogtest
