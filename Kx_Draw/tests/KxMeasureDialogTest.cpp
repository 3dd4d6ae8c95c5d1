// The orthogonal dimensioning task on a plan view: the plan view's command starts it on a selected polyline only;
// clicks list world coordinates once per point; OK writes every point's ordinate line, labels and extension line
// in one undo step that one undo takes back, and closes also with an empty list; a refused undo group writes
// nothing and keeps the task with its points, the question reaching the task's feedback; point snapping is on
// while the task runs; a taken text height serves both label rows.
//
// Expected values: the test sheet maps a plan centimetre to 5 world metres (1 : 500, origin 0 / 0); the line runs
// (0, 0) (40, 0) (60, 30) (100, 30), so the point (20, -10) stands 50 m right of station 100 m and the point
// (-15, 5) 25 m left of station -75 m.

#include "measure/ui/KxMeasureDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "engine/KxImportedProperties.h"
#include "engine/ui/KxSheetTasks.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxImageStrip.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QColor>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kxmeasuredialogtest
{
using D = KxMeasureDialog;

// Names the dialog's stored keys with their starting values, the text keys first and the integer
// keys second. The tests lean on several of them: DECIMAL 3 gives the labels three digits, as in
// "152.543", and RMARK 0 is the first entry of the mark box, with which the radius field stays
// hidden. A changed value here therefore changes expected texts further down.
KxStoredSettings MeasureSettings()
{
    return KxStoredSettings(
        QStringLiteral("DrawMeasureDialog"),
        {{"TEXTSIZEA", "2.0"}, {"TEXTSIZE", "2.0"}, {"OFFSETA", "2.0"}, {"OFFSETO", "2.0"}, {"RSIZE", "0"}},
        {{"DECIMAL", 3},
         {"HYPHEN", 0},
         {"METER", 0},
         {"RMARK", 0},
         {"TRANSPAR", 0},
         {"SYMBFREE", 0},
         {"LINELEG", 0},
         {"COLORBYPARENT", 0},
         {"WEIGHTBYPARENT", 0},
         {"STYLEBYPARENT", 0}});
}

// Every test gets a fresh sheet "A" holding one polyline of three legs and an open view on it. The
// legs measure 40, 36.0555 and 40 plan cm, together 116.0555 cm or 580.2776 m at 5 m per cm.
// Open() selects that line and starts the task, Click() feeds it points in plan centimetres, and
// Texts() and Count() read the sheet's element list afterwards.
class KxMeasureDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    // The settings are reset before a task can start, because the dialog takes its fields from
    // them. The view is opened last, once the sheet already holds the line.
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        line = kxviewtest::RedLine(sheet, {{0, 0}, {40, 0}, {60, 30}, {100, 30}});
        OpenView(sheet);
    }
    // The task goes first, while the view, the sheet and the feedback it was started with still
    // exist. The event rounds then deliver what its closing has queued. The settings are restored
    // after that, so that a task storing its values while it ends cannot write over the restored
    // ones.
    void TearDown() override
    {
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        sheet->ClearSelection();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    // The selection is cleared first because a second selected polyline leaves no focus element,
    // and the start would then return null. The returned reference belongs to the member task and
    // ends with task.reset() or the next Open().
    D& Open()
    {
        sheet->ClearSelection();
        sheet->SelectElement(line);
        task = D::Start(&view, sheet, feedback);
        EXPECT_NE(task, nullptr);
        return *task;
    }
    // Passes button 1, the left one, and a fixed tolerance of 0.05. A height of 0.0 is listed as
    // an empty cell, so the default stands for a point without a height.
    void Click(double x, double y, double z = 0.0, const QString* name = nullptr)
    {
        task->CatchCoords(x, y, 0.05, 1, name, z, nullptr);
    }
    // Returns the texts in the order of the sheet's element chain, so a caller to whom that order
    // does not matter has to sort them.
    static std::vector<QString> Texts(const KxDrawSheet* s)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text);
        return texts;
    }
    // Counts the measured line too, which is why the tests compare with a count taken before OK
    // and not with a fixed number.
    static int Count(const KxDrawSheet* s)
    {
        int n = 0;
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            ++n;
        return n;
    }

    /// The application object holds the settings store.
    KxProjectTestApp app;
    // Members are built in the order of their declaration, so this one has to stay below the
    // application object.
    KxStoredSettings settings = MeasureSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* line = nullptr;
    // Declared last and so destroyed first, should it still be set when the fixture goes.
    std::unique_ptr<D> task;
};

// The task is started both through the task registry and directly, and both ways have to refuse
// when there is no single selected polyline.
TEST_F(KxMeasureDialogTest, TheCommandStartsTheTaskOnASelectedPolylineOnly)
{
    ASSERT_NE(KxSheetTasks::Find(D::kTaskId), nullptr);
    const KxSheetTaskCall call{&view, sheet, 0.0, 0.0, &feedback};
    sheet->ClearSelection();
    EXPECT_EQ(KxSheetTasks::Start(D::kTaskId, call), nullptr) << "nothing selected";
    EXPECT_EQ(D::Start(&view, sheet, feedback), nullptr);
    tagDRAWDESC* other = kxviewtest::RedLine(sheet, {{5, 5}, {6, 6}});
    sheet->SelectElement(line);
    sheet->SelectElement(other);
    EXPECT_EQ(D::Start(&view, sheet, feedback), nullptr) << "two polylines: no focus element";
    // Selecting an element a second time takes it out of the selection. After this call the first
    // line alone is left, which GetLine() confirms below.
    sheet->SelectElement(other);
    std::unique_ptr<KxDrawDialogLink> started = KxSheetTasks::Start(D::kTaskId, call);
    auto* measure = dynamic_cast<D*>(started.get());
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->GetTaskID(), D::kTaskId);
    EXPECT_EQ(measure->GetLine(), line);
    EXPECT_EQ(&measure->Feedback(), &feedback);
    // This task is held by a local pointer and not by the fixture, so the test ends it itself
    // before TearDown runs.
    measure->OnCancel();
}

// The row values follow from the foot of the perpendicular. For (20, -10) it lies 20 cm along the
// first leg, giving 20 * 5 = 100 m, and the point is 10 cm to the right, giving -50 m. Points to
// the right of the line are listed as negative and points to the left as positive.
TEST_F(KxMeasureDialogTest, ClicksListTheWorldCoordinatesOncePerPoint)
{
    D& t = Open();
    ASSERT_NE(t.GetList(), nullptr);
    EXPECT_FALSE(t.GetList()->IsWindowVisible()) << "the prompt stands in its place";
    EXPECT_TRUE(t.GetDlgItem(D::kPrompt)->IsWindowVisible());
    const QString name = QStringLiteral("P7");
    t.CatchCoords(20.0, -10.0, 0.05, 2, &name, 12.5, nullptr);
    EXPECT_EQ(t.GetRowCount(), 0) << "only a left-button press counts";
    Click(20.0, -10.0, 12.5, &name);
    // The shift of 0.00001 cm is 0.00005 m on both axes, about 0.00007 m in all. That is below the
    // 1e-4 m limit, so the click selects the first row and adds none.
    Click(20.00001, -10.00001);
    // This point lies before the line's start, so its station is negative: -15 * 5 = -75 m, with 5
    // * 5 = 25 m to the left.
    Click(-15.0, 5.0);
    ASSERT_EQ(t.GetRowCount(), 2) << "a click within 1e-4 m of a row selects it";
    const QStringList first{QStringLiteral("P7"), QStringLiteral("100.0000"), QStringLiteral("-50.0000"),
                            QStringLiteral("12.5000")};
    const QStringList second{QString(), QStringLiteral("-75.0000"), QStringLiteral("25.0000"), QString()};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(t.GetList()->GetItemText(0, c), first[c]) << c;
        EXPECT_EQ(t.GetList()->GetItemText(1, c), second[c]) << "no height: empty, column " << c;
    }
    EXPECT_EQ(t.GetList()->GetCurSel(), 1);
    // The repeated click carries neither name nor height. A row is found again by its position
    // alone.
    Click(20.0, -10.0);
    EXPECT_EQ(t.GetList()->GetCurSel(), 0) << "the listed point's row is selected again";
    EXPECT_TRUE(t.GetList()->IsWindowVisible());
    EXPECT_FALSE(t.GetDlgItem(D::kPrompt)->IsWindowVisible());
}

TEST_F(KxMeasureDialogTest, OkWritesAllDimensionsInOneUndoStep)
{
    D& t = Open();
    Click(20.0, -10.0);
    Click(-15.0, 5.0);
    const int before = Count(sheet);
    t.OnOK();
    std::vector<QString> texts = Texts(sheet);
    // Sorted as strings, not as numbers: the minus sign comes before the digits, then "100", "25"
    // and "50" follow by their first character. The ordinate label reads "50.000" without a sign
    // although the list shows -50.0000, whereas the station keeps its minus.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("-75.000"), QStringLiteral("100.000"),
                                           QStringLiteral("25.000"), QStringLiteral("50.000")}));
    // Two ordinate lines, one extension line before the start, four labels.
    EXPECT_EQ(Count(sheet), before + 7);
    // Elements refer to their line type by pointer, so the shared type object is fetched for the
    // comparison. The loop also tests the pointer itself; otherwise a null type would match
    // polylines that have no resource.
    KxLineType* extensionType = KxCoreServices::Get().GetLineTypes()->GetLineType(3, 0);
    int extensions = 0;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e != line && e->nType == kDrawPolyline && e->pResource == extensionType && extensionType) ++extensions;
    EXPECT_EQ(extensions, 1) << "the extension line in line type 3";
    EXPECT_EQ(t.GetRowCount(), 0) << "the task ended with its list emptied";
    // A single step has to remove all seven elements. If the lines and labels were recorded in
    // separate groups, the count would stay above the earlier one.
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(Count(sheet), before);
    EXPECT_TRUE(Texts(sheet).empty());
}

TEST_F(KxMeasureDialogTest, OkWithAnEmptyListWritesNothingAndCloses)
{
    D& t = Open();
    const int before = Count(sheet);
    t.OnOK();
    EXPECT_EQ(Count(sheet), before);
    EXPECT_TRUE(feedback.Messages().empty()) << "no question for nothing to write";
}

// A group size of 2 is too small for the seven elements the two points give, so OK has to ask. The
// answer is queued beforehand because the question comes up inside OnOK(). Afterwards neither the
// sheet nor the list may have changed.
TEST_F(KxMeasureDialogTest, ARefusedUndoGroupWritesNothingAndKeepsThePoints)
{
    D& t = Open();
    Click(20.0, -10.0);
    Click(-15.0, 5.0);
    KxDrawUndo* undo = sheet->GetUndo(1);
    ASSERT_NE(undo, nullptr);
    undo->SetGroupSize(2);
    feedback.AnswerNext(2);
    const int before = Count(sheet);
    t.OnOK();
    EXPECT_EQ(feedback.Messages().size(), 1) << "the group-size question reached the task's feedback";
    EXPECT_EQ(Count(sheet), before);
    EXPECT_EQ(t.GetRowCount(), 2) << "the task stays open with its points";
    // Lifts the small limit again, so that it does not outlast the question it was set for.
    undo->SetGroupSize(5000);
}

TEST_F(KxMeasureDialogTest, PointSnapIsOnWhileTheTaskRunsAndRestoredAfter)
{
    KxDrawData* data = sheet->GetData();
    ASSERT_NE(data, nullptr);
    // Snapping is switched off first; otherwise the 1 read while the task runs would prove
    // nothing. The task is then destroyed without OK or cancel, so giving the old mode back must
    // not depend on either button.
    data->SetSnapMode(0);
    Open();
    EXPECT_EQ(data->GetSnapMode(), 1);
    task.reset();
    EXPECT_EQ(data->GetSnapMode(), 0);
}

// The controls are set from code and the handlers are then called directly, as a user's choice
// would call them. Index 2 of the mark box stands for kTwoArcs. The side number can be chosen
// because the line's four points form three legs.
TEST_F(KxMeasureDialogTest, TheRadiusShowsOnlyForAMarkAndTheSideNumberFollowsItsCheckBox)
{
    D& t = Open();
    EXPECT_FALSE(t.GetDlgItem(D::kRadius)->IsWindowVisible());
    auto* marks = t.GetDlgItemAs<kxw::ComboBox>(D::kMarkBox);
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->GetCount(), 5);
    marks->SetCurSel(2);
    t.OnMarkChanged();
    EXPECT_TRUE(t.GetDlgItem(D::kRadius)->IsWindowVisible());
    EXPECT_TRUE(t.GetDlgItem(D::kRadiusText)->IsWindowVisible());
    EXPECT_EQ(t.CurrentOptions().mark, KxOrthogonalDimensions::kTwoArcs);
    EXPECT_FALSE(t.GetDlgItem(D::kSide)->IsWindowEnabled());
    t.CheckDlgButton(D::kOneSide, 1);
    t.OnOptionsChanged();
    EXPECT_TRUE(t.GetDlgItem(D::kSide)->IsWindowEnabled());
    EXPECT_TRUE(t.GetDlgItem(D::kSideSpin)->IsWindowEnabled()) << "three legs to choose from";
}

TEST_F(KxMeasureDialogTest, OneSideAndTheStartValueFromTheEndReachTheLabels)
{
    D& t = Open();
    Click(50.0, 30.0);
    t.CheckDlgButton(D::kOneSide, 1);
    t.SetDlgItemText(D::kSide, QStringLiteral("2"));
    t.OnOptionsChanged();
    // The caller owns the built elements. Nothing here puts them into the sheet, so the loop frees
    // them after reading their texts.
    std::vector<KxOrthogonalDimensions::Item> items = t.BuildItems();
    std::vector<QString> texts;
    for (const KxOrthogonalDimensions::Item& item : items) {
        if (item.element->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(item.element).text);
        KxDrawBase::FreeElement(item.element);
    }
    // orthogonal_oracle.py: station 70.5085 on the whole line, 30.5085 on the second leg, x 5 m.
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("152.543"), QStringLiteral("41.603")}));

    t.CheckDlgButton(D::kOneSide, 0);
    t.SetDlgItemText(D::kStartValue, QStringLiteral("10"));
    // Entry 1 counts from the line's end, so the whole length is subtracted and stations before
    // the end fall below the start value.
    t.GetDlgItemAs<kxw::ComboBox>(D::kReference)->SetCurSel(1);
    t.OnOptionsChanged();
    items = t.BuildItems();
    texts.clear();
    for (const KxOrthogonalDimensions::Item& item : items) {
        if (item.element->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(item.element).text);
        KxDrawBase::FreeElement(item.element);
    }
    // 10 - 580.2776 + 352.5426 m, and the start value 10 - 580.2776 m at the line's start.
    EXPECT_EQ(texts,
              (std::vector<QString>{QStringLiteral("-217.735"), QStringLiteral("41.603"), QStringLiteral("-570.278")}));
}

TEST_F(KxMeasureDialogTest, ATakenTextHeightServesBothLabelRows)
{
    D& t = Open();
    KxImportedProperties source;
    source.m_dSrcTextHeight = 3.5;
    t.TakeImportedValue(100, source);
    EXPECT_EQ(t.GetDlgItemText(D::kAbscissaHeight), QStringLiteral("3.500"));
    EXPECT_EQ(t.GetDlgItemText(D::kOrdinateHeight), QStringLiteral("3.500"));
    EXPECT_DOUBLE_EQ(t.CurrentOptions().abscissaHeightMm, 3.5);
    EXPECT_DOUBLE_EQ(t.CurrentOptions().ordinateHeightMm, 3.5);
}

// The view draws 10 pixels per plan centimetre, y upwards; the line's middle station 58.03 lies halfway along its
// second leg, at (50, 15), where the line heads along (20, 30).
TEST_F(KxMeasureDialogTest, ThePreviewShowsTheAxisWithItsDirectionAndTheSelectedRowHighlighted)
{
    D& t = Open();
    Click(20.0, -10.0);
    Click(-15.0, 5.0);
    ASSERT_EQ(t.GetList()->GetCurSel(), 1);
    const double view[5] = {0.0, 0.0, 10.0, -10.0, 0.0};
    // An origin other than zero shows whether the drawing subtracts it. With this view (60, 30)
    // becomes (600, -300), and less the origin (700, -200).
    const QPoint origin(-100, -100);
    kxw::RecordingDC dc;
    t.Draw(&dc, view, origin, 0x00FF00u, nullptr);
    const auto at = [&](double x, double y) { return D::GetDrawPoint(x, y, view) - origin; };
    // Accepts a segment in either direction, recorded as a line or as a polyline of two points,
    // because the test is about what is seen and not about which call drew it. The colour is that
    // of the first match.
    const auto drawn = [&](QPoint from, QPoint to, QColor* colour) {
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Line))
            if ((op.from == from && op.to == to) || (op.from == to && op.to == from)) {
                if (colour) *colour = op.color;
                return true;
            }
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Polyline))
            if (op.points.size() == 2 &&
                ((op.points[0] == from && op.points[1] == to) || (op.points[0] == to && op.points[1] == from))) {
                if (colour) *colour = op.color;
                return true;
            }
        return false;
    };
    QColor colour;
    ASSERT_TRUE(drawn(at(0, 0), at(40, 0), &colour)) << "the first leg of the axis";
    EXPECT_EQ(colour, QColor(0, 255, 0));
    EXPECT_TRUE(drawn(at(40, 0), at(60, 30), nullptr));
    EXPECT_TRUE(drawn(at(60, 30), at(100, 30), nullptr));
    const QList<kxw::RecordingDC::Op> arrows = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(arrows.size(), 1);
    const QPolygon arrow = arrows[0].points;
    ASSERT_EQ(arrow.size(), 3);
    // Half of 116.0555 is 58.0278, which lies 18.0278 cm into the second leg of 36.0555 cm and so
    // at its middle. The tolerance of one pixel allows for rounding to whole pixels.
    const QPoint middle = at(50, 15);
    EXPECT_NEAR(std::hypot(arrow[0].x() - middle.x(), arrow[0].y() - middle.y()), 7.5, 1.0) << "the tip";
    EXPECT_NEAR((arrow[1].x() + arrow[2].x()) / 2.0, middle.x(), 1.0) << "the base across the middle";
    EXPECT_NEAR((arrow[1].y() + arrow[2].y()) / 2.0, middle.y(), 1.0);
    // 7.5 pixels are 0.75 plan units along the line's direction (20, 30) / 36.06.
    const QPoint tip = at(50 + 0.75 * 20 / std::hypot(20.0, 30.0), 15 + 0.75 * 30 / std::hypot(20.0, 30.0));
    EXPECT_NEAR(arrow[0].x(), tip.x(), 1.0) << "pointing along the line";
    EXPECT_NEAR(arrow[0].y(), tip.y(), 1.0);
    const QColor selection = kxw::ColorFromRef(sheet->GetLayers()->GetSelColor());
    // Row 1 (selected): its extension line and ordinate line; row 0: its ordinate line.
    int selectedLines = 0, otherLines = 0;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Line))
        if (op.color != QColor(0, 255, 0)) ++(op.color == selection ? selectedLines : otherLines);
    EXPECT_EQ(selectedLines, 2);
    EXPECT_EQ(otherLines, 1);

    // Counted from the end: the axis goes on by a fifth of its length (23.21) and the arrow stands a tenth beyond.
    t.GetDlgItemAs<kxw::ComboBox>(D::kReference)->SetCurSel(1);
    t.OnOptionsChanged();
    // Without clearing, the arrow of the first drawing would be counted again and the test for a
    // single polygon would fail.
    dc.Clear();
    t.Draw(&dc, view, origin, 0x00FF00u, nullptr);
    const double fifth = 116.05551275463989 / 5.0;
    EXPECT_TRUE(drawn(at(100, 30), at(100 + fifth, 30), nullptr)) << "the continuation beyond the end";
    const QList<kxw::RecordingDC::Op> ends = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(ends.size(), 1);
    const QPoint beyond = at(100 + fifth / 2.0, 30);
    EXPECT_NEAR((ends[0].points[1].x() + ends[0].points[2].x()) / 2.0, beyond.x(), 1.0);
    EXPECT_NEAR((ends[0].points[1].y() + ends[0].points[2].y()) / 2.0, beyond.y(), 1.0);
}

TEST_F(KxMeasureDialogTest, EmptyingTheListShowsThePromptAgain)
{
    D& t = Open();
    Click(20.0, -10.0);
    ASSERT_TRUE(t.GetList()->IsWindowVisible());
    t.GetList()->EditDeleteAll();
    // The events are run before looking, so that a change of visibility which the list reports
    // through a queued message has taken place too.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.GetRowCount(), 0);
    EXPECT_FALSE(t.GetList()->IsWindowVisible());
    EXPECT_TRUE(t.GetDlgItem(D::kPrompt)->IsWindowVisible());
}

// Index 3 of the mark box is stored as RMARK 3 and comes back as kOneLine. The start value belongs
// to the measured line's task and begins at zero again.
TEST_F(KxMeasureDialogTest, OkAndCancelKeepTheSettingsButNotTheStartValue)
{
    D& t = Open();
    t.SetDlgItemText(D::kDecimals, QStringLiteral("2"));
    t.SetDlgItemText(D::kStartValue, QStringLiteral("12.5"));
    t.GetDlgItemAs<kxw::ComboBox>(D::kMarkBox)->SetCurSel(3);
    t.OnMarkChanged();
    t.OnCancel();
    // The first dialog is destroyed before the next Open(), so the second one can know the values
    // from the settings alone. The reference t must not be used from here on.
    task.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("DECIMAL")), 2);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("RMARK")), 3);
    D& again = Open();
    EXPECT_EQ(again.GetDlgItemText(D::kDecimals), QStringLiteral("2"));
    EXPECT_EQ(again.GetDlgItemText(D::kStartValue), QStringLiteral("0.000"));
    EXPECT_EQ(again.CurrentOptions().mark, KxOrthogonalDimensions::kOneLine);
}
// The point list takes what the window grows by; the fields below it keep their size and move down.
TEST_F(KxMeasureDialogTest, ThePointListStretchesWithTheWindow)
{
    D& t = Open();
    Click(20.0, -10.0);
    QWidget* window = t.GetWidget();
    ASSERT_NE(window, nullptr);
    const auto rect = [&t](int id) { return t.GetDlgItem(id)->GetWidget()->geometry(); };
    const QSize before = window->size();
    // The rectangles are taken before the resize and compared as differences, so the test does not
    // depend on the dialog's absolute layout.
    const QRect list = rect(D::kList), ok = rect(IDOK), start = rect(D::kStartValue);
    window->resize(before + QSize(60, 90));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Stops here if the window did not take the size asked for, since the differences below would
    // then say nothing about the layout.
    ASSERT_EQ(window->size(), before + QSize(60, 90));
    EXPECT_EQ(rect(D::kList).top(), list.top());
    EXPECT_EQ(rect(D::kList).height(), list.height() + 90);
    EXPECT_NEAR(rect(D::kList).width(), list.width() + 60, 2);
    EXPECT_EQ(rect(IDOK).top(), ok.top() + 90);
    EXPECT_EQ(rect(IDOK).size(), ok.size());
    EXPECT_EQ(rect(D::kStartValue).top(), start.top() + 90);
}
} // namespace kxmeasuredialogtest
