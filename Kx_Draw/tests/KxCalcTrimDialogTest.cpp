// The trim and extend tasks on a plan view: started only on one selected polyline of a sheet with more lines;
// clicked lines become rows; OK writes the parts as one undo step, two trims of one line in span order; repeats,
// lines touching the edge at an end and locked lines are refused with their messages; an extension ends at the
// crossing on the line's prolongation; a fence makes an operation at every line it crosses. Crossings and heights
// are those of tests/data/measure/trim_oracle.py (shapely, numpy), as in KxTrimCutTest.

#include "measure/ui/KxCalcTrimDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxTrimCut.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace kxcalctrimdialogtest
{
using D = KxCalcTrimDialog;
using Points = std::vector<std::array<double, 3>>;

// trim_oracle.py: x and y of the three crossings of the trim line, with the line's heights there.
constexpr double kC[3][3] = {{2.29787234042553, 0.574468085106383, 2.14893617021307},
                             {3.70909090909091, 0.927272727272727, 2.85454545454515},
                             {11.5555555555556, 0.333333333333333, 5.5555555555564}};
// trim_oracle.py, "extend of the short line": the crossing before its start.
constexpr double kBeforeStart[2] = {2.23728813559322, -0.152542372881356};
// Fits the constants above, which carry about 15 significant digits.
constexpr double kOracle = 1e-9;

// Reads an element back as plain points, so results can be compared with the same kind of list
// that AddLine takes.
Points VerticesOf(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(e, list, 1);
    Points points;
    for (const tagPOLYVERTEX& v : list)
        points.push_back({v.x, v.y, v.z});
    return points;
}

// Compares x and y only. The heights in the expected points are ignored, which is why many calls
// put 0 there; tests that care about a height check it separately. A failed ASSERT leaves this
// function but not the calling test, so later lines there still run.
void ExpectLine(const tagDRAWDESC* e, const Points& want, const char* what)
{
    ASSERT_NE(e, nullptr) << what;
    const Points got = VerticesOf(e);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i][0], want[i][0], kOracle) << what << " vertex " << i;
        EXPECT_NEAR(got[i][1], want[i][1], kOracle) << what << " vertex " << i;
    }
}

// Drives both tasks, trim and extend, through one dialog class; the command given to Start decides
// which one runs. Clicks and keys go straight to the task's handlers, and results are read back
// from the sheet's element list after OK.
class KxCalcTrimDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        // Trim and extend keep their settings in separate sections and one test starts both, so
        // both are reset here and restored in TearDown.
        trimSettings.Reset();
        extendSettings.Reset();

        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        layer = kxviewtest::ViewLayer(sheet);
    }
    void TearDown() override
    {
        // Ends the task while the sheet, the view and the feedback it works with still exist.
        // Tests that finish with OK and reset the pointer themselves skip this.
        if (task) task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        if (sheet) sheet->ClearSelection();
        trimSettings.Restore();
        extendSettings.Restore();
        KxPlanViewTest::TearDown();
    }

    tagDRAWDESC* AddLine(const Points& points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0];
            v.y = p[1];
            v.z = p[2];
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        // Puts the line on the view's layer. A test that needs another layer changes it after this
        // call.
        e->pLayer = layer;
        e->dwPen = kxviewtest::kRedPen;
        sheet->AddElement(e, 0);
        return e;
    }
    // The three crossings with the edge divide this line into spans 0 to 3. The first two lie on
    // the first segment, at x = 2.298 and 3.709, the third on the last segment at x = 11.556, so
    // the vertices (4, 1) and (8, -1) both belong to span 2.
    tagDRAWDESC* AddTrimLine() { return AddLine({{0, 0, 1}, {4, 1, 3}, {8, -1, 2}, {12, 0.5, 6}}); }
    // The last segment ends at x = 9, yet the third crossing is at x = 11.556: it lies on the
    // prolongation of that segment, since -3 + 0.6 * 5.556 = 0.333.
    tagDRAWDESC* AddEdge() { return AddLine({{2, -3, 10}, {2.5, 3, 12}, {6, -3, 14}, {9, -1.2, 18}}); }

    // Selects the edge alone, or nothing for null, and returns null when the task does not start.
    // The fixture owns the task, so the pointer is good until task.reset().
    D* Start(tagDRAWDESC* edge, unsigned command)
    {
        sheet->ClearSelection();
        if (edge) sheet->SelectElement(edge);
        std::unique_ptr<KxDrawDialog> started = D::Start(&view, sheet, command, feedback);
        task.reset(dynamic_cast<D*>(started.release()));
        return task.get();
    }
    // The clicked element is handed in rather than searched for, so the point decides which span
    // is meant. Without an element the click falls on empty ground and sets a fence point.
    void Click(double x, double y, tagDRAWDESC* element = nullptr)
    {
        task->CatchCoords(x, y, 0.05, 1, nullptr, 0.0, element);
    }
    // Sends the key through PreTranslateMessage, where the task handles Enter and Escape for the
    // fence.
    void Key(int key)
    {
        kxw::Msg msg;
        msg.message = kxm::WM_KEYDOWN;
        msg.wParam = key;
        task->PreTranslateMessage(msg);
    }
    // Polylines in sheet order. The edge is added first in the tests and so stands at index 0. The
    // sheet must have at least one element, because the walk starts behind the head.
    std::vector<const tagDRAWDESC*> Lines() const
    {
        std::vector<const tagDRAWDESC*> list;
        // The first element is the dot that keeps the sheet listed.
        for (const tagDRAWDESC* e = sheet->GetElements()->pNext; e; e = e->pNext)
            if (e->nType == kDrawPolyline) list.push_back(e);
        return list;
    }
    // Makes a single undo call. It brings back the state before OK because OK writes all its
    // changes as one step.
    void UndoAll()
    {
        double x = 0.0;
        double y = 0.0;
        sheet->EditUndo(&x, &y);
    }

    // Everything starts at 0, so cuts get height 0 unless a test switches interpolation on itself.
    KxStoredSettings trimSettings{QStringLiteral("LineTrimDialog"),
                                  {},
                                  {{QStringLiteral("HEIGHT"), 0},
                                   {QStringLiteral("IHTYPE"), 0},
                                   {QStringLiteral("WINWIDTH"), 0},
                                   {QStringLiteral("WINHEIGHT"), 0},
                                   {QStringLiteral("PLANCOR"), 0}}};
    KxStoredSettings extendSettings{QStringLiteral("LineExtendDialog"),
                                    {},
                                    {{QStringLiteral("HEIGHT"), 0},
                                     {QStringLiteral("IHTYPE"), 0},
                                     {QStringLiteral("WINWIDTH"), 0},
                                     {QStringLiteral("WINHEIGHT"), 0},
                                     {QStringLiteral("PLANCOR"), 0}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* layer = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxCalcTrimDialogTest, StartsOnlyOnOneSelectedPolylineOfASheetWithMoreLines)
{
    tagDRAWDESC* edge = AddEdge();
    tagDRAWDESC* line = AddTrimLine();
    EXPECT_EQ(Start(nullptr, D::kTrimTaskId), nullptr) << "nothing selected";
    // Start clears the selection and selects one element at most, so the case with two lines
    // selects them itself and calls D::Start directly.
    sheet->SelectElement(line);
    sheet->SelectElement(edge);
    std::unique_ptr<KxDrawDialog> two = D::Start(&view, sheet, D::kTrimTaskId, feedback);
    EXPECT_EQ(two, nullptr) << "two selected";
    // The selection is valid this time, so the command alone is the reason for the refusal.
    EXPECT_EQ(Start(edge, 33000), nullptr) << "another command";

    const struct
    {
        unsigned command;
        int trim;
        const char* caption;
    } cases[] = {{D::kTrimTaskId, 1, "Auf Linie stutzen"}, {D::kExtendTaskId, 0, "Auf Linie verlängern"}};
    for (const auto& c : cases) {
        ASSERT_NE(Start(edge, c.command), nullptr) << c.command;
        EXPECT_EQ(task->GetTaskID(), c.command);
        EXPECT_EQ(task->IsTrim(), c.trim);
        EXPECT_EQ(task->GetEdge(), edge);
        EXPECT_EQ(task->GetWindowText(), QString::fromUtf8(c.caption));
        EXPECT_EQ(task->GetDlgItemText(D::kInfoLine), QStringLiteral("Linien auswählen durch anklicken"));
        // The first task has to be gone before the loop starts the next, as Start replaces the
        // held task only after the new one is built.
        task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(KxCalcTrimDialogTest, TrimmingBetweenTheSecondAndThirdCrossingWritesTwoPartsAsOneUndoStep)
{
    tagDRAWDESC* edge = AddEdge();
    tagDRAWDESC* line = AddTrimLine();
    ASSERT_NE(Start(edge, D::kTrimTaskId), nullptr);
    // x = 8 lies between the second crossing at 3.709 and the third at 11.556, which makes it span
    // 2.
    Click(8.0, -0.9, line);
    ASSERT_EQ(task->GetOperations().size(), 1u);
    EXPECT_EQ(task->GetOperations()[0]->GetSpan(), 2);
    EXPECT_EQ(task->GetList()->GetItemCount(), 1);
    EXPECT_EQ(task->GetList()->GetItemText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(task->GetList()->GetItemText(0, 1), QStringLiteral("ANSICHT"));
    // Read after the click, so the difference below covers what OK writes and nothing before it.
    const std::int64_t events = sheet->GetUndoEventCount();
    task->OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), events + 1) << "one undo step";
    const std::vector<const tagDRAWDESC*> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The edge itself must stay untouched and in its place.
    EXPECT_EQ(lines[0], edge);
    // The stretches before the second crossing stay one element in the line's place, the rest after the third
    // crossing is a new element at the end; heights 0 at the cuts without interpolation.
    ExpectLine(lines[1], {{0, 0, 0}, {kC[0][0], kC[0][1], 0}, {kC[1][0], kC[1][1], 0}}, "kept before");
    ExpectLine(lines[2], {{kC[2][0], kC[2][1], 0}, {12, 0.5, 0}}, "kept after");
    EXPECT_DOUBLE_EQ(VerticesOf(lines[1]).back()[2], 0.0);
    EXPECT_DOUBLE_EQ(VerticesOf(lines[2]).front()[2], 0.0);
    // The new element has to take over pen and layer from the line it was cut from.
    EXPECT_EQ(lines[2]->dwPen, kxviewtest::kRedPen);
    EXPECT_EQ(lines[2]->pLayer, layer);
    // The task goes first, so that undo does not change elements under a running task.
    task.reset();
    UndoAll();
    const std::vector<const tagDRAWDESC*> back = Lines();
    ASSERT_EQ(back.size(), 2u);
    ExpectLine(back[1], {{0, 0, 0}, {4, 1, 0}, {8, -1, 0}, {12, 0.5, 0}}, "the line again");
}

TEST_F(KxCalcTrimDialogTest, TwoTrimsOfOneLineApplyInSpanOrderWithInterpolatedHeights)
{
    tagDRAWDESC* edge = AddEdge();
    tagDRAWDESC* line = AddTrimLine();
    ASSERT_NE(Start(edge, D::kTrimTaskId), nullptr);
    // Switched on before the clicks, so the rows show interpolated heights from the start.
    task->CheckDlgButton(D::kHeightCheck, 1);
    task->OnHeightsChanged();
    // Clicked in reverse: span 2 first, then span 0. The rows keep the order of the clicks, while
    // OK applies the spans in ascending order.
    Click(8.0, -0.9, line);
    Click(1.0, 0.2, line);
    ASSERT_EQ(task->GetOperations().size(), 2u);
    // A span between two crossings shows a height for each cut; span 0 begins at the line's own
    // start and has one cut, at height 1 + 2 * 2.298 / 4 = 2.149.
    EXPECT_EQ(task->GetList()->GetItemText(0, 2), QStringLiteral("2.855 / 5.556"));
    EXPECT_EQ(task->GetList()->GetItemText(1, 2), QStringLiteral("2.149"));
    const std::int64_t events = sheet->GetUndoEventCount();
    task->OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), events + 1);
    // The first trim replaces the line that the second was clicked on. No message means that the
    // second still found its part.
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(QLatin1Char('\n')).toStdString();
    const std::vector<const tagDRAWDESC*> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Span 0 first: the line goes, the part after the first crossing is appended; then the trim between the second
    // and third crossing works on that part.
    ExpectLine(lines[1], {{kC[0][0], kC[0][1], 0}, {kC[1][0], kC[1][1], 0}}, "between the first two crossings");
    ExpectLine(lines[2], {{kC[2][0], kC[2][1], 0}, {12, 0.5, 0}}, "after the third crossing");
    EXPECT_NEAR(VerticesOf(lines[1]).back()[2], kC[1][2], kOracle);
    EXPECT_NEAR(VerticesOf(lines[2]).front()[2], kC[2][2], kOracle);
    // The line's own end vertex keeps its height; the interpolated ones are at the cuts.
    EXPECT_DOUBLE_EQ(VerticesOf(lines[2]).back()[2], 6.0);
    task.reset();
    UndoAll();
    EXPECT_EQ(Lines().size(), 2u) << "one undo step reverts both trims";
}

TEST_F(KxCalcTrimDialogTest, RepeatsImpossibleAndLockedLinesAddNoRow)
{
    tagDRAWDESC* edge = AddEdge();
    tagDRAWDESC* line = AddTrimLine();
    // Its start lies exactly on the edge: at x = 4.25 the second edge segment has y = 3 - 1.75 *
    // 12 / 7 = 0. Meeting the edge at its own end leaves nothing to cut off.
    tagDRAWDESC* touching = AddLine({{4.25, 0, 0}, {7, 1, 0}});
    auto lockedLayer = std::make_unique<KxLayer>(QStringLiteral("GESPERRT"), 0);
    lockedLayer->SetVisible(1);
    lockedLayer->SetLock(1);
    KxLayers* layers = sheet->GetLayers();
    // The layer is moved into the sheet's layers, which leaves lockedLayer empty. The pointer is
    // therefore fetched again by the index that AddLayer returns.
    KxLayer* locked = layers->GetLayer(layers->AddLayer(std::move(lockedLayer), -1), 0);
    tagDRAWDESC* lockedLine = AddLine({{0, 0.3, 0}, {12, 0.3, 0}});
    // AddLine has put the line on the visible view layer, so it is moved to the locked one
    // afterwards.
    lockedLine->pLayer = locked;
    ASSERT_NE(Start(edge, D::kTrimTaskId), nullptr);
    Click(3.0, 0.8, line);
    Click(8.0, -0.9, line);
    // Row 1 is selected on purpose: only then does the repeated click show that it moves the
    // selection back to row 0. Both x = 3.0 and x = 3.1 lie in span 1, between 2.298 and 3.709.
    task->GetList()->SetCurSel(1);
    Click(3.1, 0.8, line);
    EXPECT_EQ(task->GetOperations().size(), 2u) << "the same span again";
    EXPECT_EQ(task->GetList()->GetCurSel(), 0) << "the existing row is selected";
    Click(6.0, 0.7, touching);
    Click(1.0, 0.3, lockedLine);
    // A click on the edge itself is passed over without a message, as is the repeat above, so just
    // two messages are expected.
    Click(3.0, 0.0, edge);
    EXPECT_EQ(task->GetOperations().size(), 2u);
    const QStringList messages = feedback.Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Stutzen ist nicht möglich."))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Gesperrte Zeichenelemente"))) << messages[1].toStdString();
    task->RemoveOperation(0);
    EXPECT_EQ(task->GetList()->GetItemCount(), 1);
    // Serials count from 0 and are not renumbered: the remaining operation keeps its 1 after the
    // first is removed. With no operation left the result is -1.
    EXPECT_EQ(task->GetLastSerial(), 1);
    task->RemoveAll();
    EXPECT_EQ(task->GetLastSerial(), -1);
}

TEST_F(KxCalcTrimDialogTest, ExtendingNearTheStartEndsAtTheCrossingBeforeTheStart)
{
    tagDRAWDESC* edge = AddEdge();
    // The line also crosses the edge between its own ends, near (4.12, 0.22). That crossing must
    // not count: the extension runs from the clicked end outwards, back to x = 2.237 on the first
    // edge segment.
    tagDRAWDESC* shortLine = AddLine({{3, 0, 5}, {5, 0.4, 7}});
    ASSERT_NE(Start(edge, D::kExtendTaskId), nullptr);
    Click(3.1, 0.0, shortLine);
    ASSERT_EQ(task->GetOperations().size(), 1u);
    task->OnOK();
    const std::vector<const tagDRAWDESC*> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The crossing becomes a new first vertex and the old vertices follow unchanged in plan; the 5
    // and 7 are not compared here.
    ExpectLine(lines[1], {{kBeforeStart[0], kBeforeStart[1], 0}, {3, 0, 5}, {5, 0.4, 7}}, "extended at the start");
    EXPECT_DOUBLE_EQ(VerticesOf(lines[1]).front()[2], 0.0) << "no interpolation";
}

TEST_F(KxCalcTrimDialogTest, AFenceMakesAnOperationAtEveryLineItCrosses)
{
    tagDRAWDESC* edge = AddEdge();
    AddTrimLine();
    // A second line for the fence, level at y = 0.3. It first meets the edge at x = 2.275.
    AddLine({{0, 0.3, 0}, {12, 0.3, 0}});
    ASSERT_NE(Start(edge, D::kTrimTaskId), nullptr);
    // No element is given, so this click opens a fence instead of adding a row.
    Click(0.5, 5.0);
    EXPECT_EQ(task->IsFenceOpen(), 1);
    EXPECT_EQ(task->GetDlgItemText(D::kInfoLine), QStringLiteral("Zaun-Modus: Bestätigen=ENTER, Abbrechen=ESC"));
    Key(kxm::VK_RETURN);
    EXPECT_EQ(task->IsFenceOpen(), 0) << "a fence of one point only ends";
    EXPECT_TRUE(task->GetOperations().empty());
    Click(0.5, 5.0);
    // The fence now runs down x = 0.5 and crosses the trim line at y = 0.125 and the level line at
    // y = 0.3. The edge begins at x = 2 and is not touched.
    Click(0.5, -5.0);
    Key(kxm::VK_RETURN);
    EXPECT_EQ(task->IsFenceOpen(), 0);
    ASSERT_EQ(task->GetOperations().size(), 2u);
    for (const auto& cut : task->GetOperations())
        EXPECT_EQ(cut->GetSpan(), 0) << "crossed before the first crossing";
    EXPECT_TRUE(feedback.Messages().isEmpty());
    Click(20.0, 20.0);
    // Escape drops the open fence alone; the operations already made stay.
    Key(kxm::VK_ESCAPE);
    EXPECT_EQ(task->IsFenceOpen(), 0);
    EXPECT_EQ(task->GetOperations().size(), 2u);
}

TEST_F(KxCalcTrimDialogTest, ThePreviewShowsEachRemovedSpanWithItsNumberTheSelectedOneInTheSelectionColour)
{
    tagDRAWDESC* edge = AddEdge();
    tagDRAWDESC* line = AddTrimLine();
    ASSERT_NE(Start(edge, D::kTrimTaskId), nullptr);
    Click(3.0, 0.8, line);
    // x = 11.9 lies behind the third crossing at 11.556, so this is span 3, from that crossing to
    // the line's end.
    Click(11.9, 0.5, line);
    task->GetList()->SetCurSel(0);
    const double view[5] = {0.0, 0.0, 10.0, -10.0, 0.0};
    const QPoint origin(-100, -100);
    const std::uint32_t drawing = 0x00FF00u;
    kxw::RecordingDC dc;
    task->Draw(&dc, view, origin, drawing, nullptr);
    const QList<kxw::RecordingDC::Op> spans = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
    ASSERT_EQ(spans.size(), 2);
    // Expected points use the task's own mapping with the same view and origin, so they can be
    // compared exactly.
    const auto at = [&](double x, double y) { return D::GetDrawPoint(x, y, view) - origin; };
    EXPECT_EQ(spans[0].points.front(), at(kC[0][0], kC[0][1]));
    // Span 1 has no vertex of the line inside it, as the next one is at x = 4, so its second point
    // is already the second crossing.
    EXPECT_EQ(spans[0].points[1], at(kC[1][0], kC[1][1]));
    EXPECT_EQ(spans[1].points.front(), at(kC[2][0], kC[2][1]));
    EXPECT_EQ(spans[0].color, kxw::ColorFromRef(sheet->GetLayers()->GetSelColor())) << "the selected row";
    EXPECT_EQ(spans[1].color, kxw::ColorFromRef(drawing));
    // The labels carry the row numbers, which count from 1.
    const QList<kxw::RecordingDC::Op> labels = dc.OpsOf(kxw::RecordingDC::Op::Text);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].text, QStringLiteral("1"));
    EXPECT_EQ(labels[1].text, QStringLiteral("2"));
}

TEST_F(KxCalcTrimDialogTest, TheListStretchesWithTheWindowAndTheHeightRowAndOkFollowItsFoot)
{
    tagDRAWDESC* edge = AddEdge();
    ASSERT_NE(Start(edge, D::kTrimTaskId), nullptr);
    QWidget* window = task->GetWidget();
    ASSERT_NE(window, nullptr);
    // Geometry is relative to the parent, so a moved window does not change these values.
    const auto rect = [this](int id) { return task->GetDlgItem(id)->GetWidget()->geometry(); };
    const QSize before = window->size();
    const QRect info = rect(D::kInfoLine), list = rect(D::kList), check = rect(D::kHeightCheck),
                box = rect(D::kHeightSourceBox), ok = rect(IDOK);
    window->resize(before + QSize(80, 60));
    // Handling one round of events may post more, so a few rounds run before the controls are
    // measured.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(window->size(), before + QSize(80, 60));
    EXPECT_EQ(rect(D::kInfoLine).top(), info.top());
    // Widths may differ by up to two pixels, while tops and heights have to match exactly.
    EXPECT_NEAR(rect(D::kInfoLine).width(), info.width() + 80, 2);
    EXPECT_EQ(rect(D::kList).top(), list.top());
    EXPECT_EQ(rect(D::kList).height(), list.height() + 60);
    EXPECT_NEAR(rect(D::kList).width(), list.width() + 80, 2);
    // The list takes up the 60 pixels of added height, so what stands below it moves down by 60
    // and keeps its size.
    EXPECT_EQ(rect(D::kHeightCheck).top(), check.top() + 60);
    EXPECT_EQ(rect(D::kHeightSourceBox).top(), box.top() + 60);
    EXPECT_EQ(rect(D::kHeightSourceBox).size(), box.size());
    EXPECT_EQ(rect(IDOK).top(), ok.top() + 60);
    EXPECT_EQ(rect(IDOK).size(), ok.size());
    // Asks for 40 pixels less than the first size in both directions. The window's minimum has to
    // stop it at exactly that first size.
    window->resize(before - QSize(40, 40));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), before) << "not smaller than the template";
}
} // namespace kxcalctrimdialogtest
