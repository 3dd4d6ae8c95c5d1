// The relative coordinates and the line import of the polyline task on a plan view: F10 opens the entry at the current
// vertex with the direction of the segment ending there, each confirmed step (ENTER in the entry or OK of the task)
// adds the target after the current vertex and moves the entry's base there, and OK of the task after closing the entry
// puts the line into the sheet as one undo step. While the entry runs it takes the clicks; it closes when its own
// cancel ends it and when the task ends.
//
// Expected vertices by hand: relative to the last segment DL runs along it and DQ across it to the right, so from
// (100, 0) after a segment heading east DL 30, DQ 40 gives (130, -40); the next segment heads along (0.6, -0.8),
// whose right is (-0.8, -0.6), and the same step gives (130 + 18 - 32, -40 - 24 - 24) = (116, -88).
// A clockwise half circle from (0, 0) to (100, 0) arrives heading south, so DL 10 from (100, 0) gives (100, -10).
// Inserting a line (Ctrl+I) takes the vertices the child lists; a first one on the last vertex takes its place.

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxDrawLineVertices.h"
#include "elements/ui/KxEditLineDialog.h"
#include "elements/ui/KxEnterCoordsDialog.h"
#include "elements/ui/KxImportLineDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <cmath>
#include <memory>
#include <vector>

namespace kxdrawlinecoordstest
{
using D = KxEditLineDialog;
using E = KxEnterCoordsDialog;
using V = KxDrawLineVertices;
using kxviewtest::KxPlanViewTest;

class KxDrawLineCoordsTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        Settle();
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The task in plan coordinates with the vertices clicked, its opening guard passed.
    D* Start(const std::vector<KxPoint>& clicks)
    {
        auto dialog = std::make_unique<D>(&view, sheet, 0.0, 0.0, nullptr);
        D* raw = dialog.get();
        raw->SetFeedback(&feedback);
        view.m_pTaskDialog = std::move(dialog);
        if (!raw->GetVertices().IsPlanCoordinates()) kxw::test::UiProbe(raw).click(KxDrawDialog::kPlanCorCheck);
        clock.Advance(D::kOpeningGuard);
        for (const KxPoint& p : clicks)
            Click(raw, p.x, p.y);
        return raw;
    }
    static void Click(D* dialog, double x, double y)
    {
        dialog->CatchCoords(x, y, 0.5, 1, nullptr, 0.0, nullptr);
        dialog->CatchCoords(x, y, 0.5, 2, nullptr, 0.0, nullptr);
    }
    static QAction* Button(D* dialog, unsigned command) { return dialog->GetToolBar().FindButton(command); }
    /// DL and DQ typed into the running entry.
    static void TypeStep(D* dialog, const QString& along, const QString& across)
    {
        kxw::test::UiProbe probe(dialog->GetCoordsDialog());
        probe.type(E::kFirstEdit, along);
        probe.type(E::kSecondEdit, across);
    }
    static std::vector<KxPoint> ListPoints(D* dialog)
    {
        std::vector<KxPoint> points;
        for (int i = 0; i < dialog->GetVertices().VertexRowCount(); ++i)
            points.push_back(dialog->GetVertices().GetListVertex(i));
        return points;
    }
    static void ExpectPoints(const std::vector<KxPoint>& actual, const std::vector<KxPoint>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << i;
        }
    }
    /// A line of the rows (plan x, y, radius) on the view layer, in the sheet.
    tagDRAWDESC* PutLine(const std::vector<QStringList>& rows)
    {
        V list(sheet, true);
        for (const QStringList& r : rows)
            list.InsertRow(list.RowCount() - 1, QStringList{QString(), r[0], r[1], QString(), r[2], QString()});
        tagDRAWDESC* e = list.ToElement(kDrawPolyline, QString(), 1.0, nullptr);
        e->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
        return e;
    }
    static std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        return vertices;
    }
    std::vector<tagDRAWDESC*> Lines() const
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawPolyline && KxDrawBase::GetVertexCount(e) > 2) found.push_back(e);
        return found;
    }

    kxw::ManualClock clock;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    // rectangular values relative to the last segment
    KxStoredSettings settings{QStringLiteral("EnterCoordsDialog"), {}, {{"MODE", 1}, {"RELATIVE", 1}}};
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxDrawLineCoordsTest, TypedStepsAppendVerticesAndOkCommitsThemAsOneUndoStep)
{
    D* dialog = Start({});
    EXPECT_FALSE(Button(dialog, D::kRelativeCoordsCommand)->isEnabled()) << "no vertex to start from";
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    ASSERT_TRUE(Button(dialog, D::kRelativeCoordsCommand)->isEnabled());
    Button(dialog, D::kRelativeCoordsCommand)->trigger();
    E* entry = dialog->GetCoordsDialog();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Button(dialog, D::kRelativeCoordsCommand)->isChecked());
    EXPECT_EQ(entry->IsRelative(), 1) << "the segment into (100, 0) gives the direction";

    TypeStep(dialog, QStringLiteral("30"), QStringLiteral("40"));
    dialog->OnOK(); // confirms the entry's point, the task stays open
    ASSERT_EQ(dialog->GetCoordsDialog(), entry);
    entry->OnOK(); // ENTER in the entry repeats the step from the new vertex along the new segment
    ExpectPoints(ListPoints(dialog), {{0, 0}, {100, 0}, {130, -40}, {116, -88}});
    EXPECT_EQ(dialog->GetVertices().Cell(2, V::kX), QStringLiteral("130.00000"));
    EXPECT_EQ(dialog->GetVertices().Cell(3, V::kY), QStringLiteral("-88.00000"));
    EXPECT_EQ(dialog->GetCurrentRow(), 4) << "the trailing row stays current";
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 5);
    EXPECT_EQ(view.IsTaskRunning(), 1);
    EXPECT_TRUE(Lines().empty()) << "nothing is written while the entry runs";

    Button(dialog, D::kRelativeCoordsCommand)->trigger(); // F10 again closes the entry
    EXPECT_EQ(dialog->GetCoordsDialog(), nullptr);
    EXPECT_FALSE(Button(dialog, D::kRelativeCoordsCommand)->isChecked());

    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(lines[0], vertices, 1);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_NEAR(vertices[3].x, 116.0, 1e-9);
    EXPECT_NEAR(vertices[3].y, -88.0, 1e-9);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxDrawLineCoordsTest, AStepFromAnInnerVertexIsInsertedAfterItAndBecomesTheNewBase)
{
    D* dialog = Start({{0, 0}, {100, 0}, {100, 100}});
    // the finished mode selects the vertex at (100, 0)
    dialog->OnFinish();
    Click(dialog, 100.0, 0.0);
    dialog->OnFinish();
    ASSERT_EQ(dialog->GetCurrentRow(), 1);
    dialog->OnRelativeCoords();
    ASSERT_NE(dialog->GetCoordsDialog(), nullptr);
    // DQ negative: to the left of the segment heading east, that is north
    TypeStep(dialog, QStringLiteral("0"), QStringLiteral("-50"));
    dialog->GetCoordsDialog()->OnOK();
    ExpectPoints(ListPoints(dialog), {{0, 0}, {100, 0}, {100, 50}, {100, 100}});
    EXPECT_EQ(dialog->GetCurrentRow(), 2) << "the new vertex is current";
    // the same step now runs from (100, 50) after a segment heading north: to the west
    dialog->GetCoordsDialog()->OnOK();
    ExpectPoints(ListPoints(dialog), {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {100, 100}});
    EXPECT_EQ(dialog->GetCurrentRow(), 3);
}

TEST_F(KxDrawLineCoordsTest, AfterAnArcTheStepFollowsTheArcsTangentAtTheCurrentVertex)
{
    D* dialog = Start({{0, 0}, {100, 0}});
    // a clockwise half circle over (50, 50) arrives at (100, 0) heading south
    dialog->GetList()->SetItemText(0, V::kRadius, QStringLiteral("50"));
    dialog->OnListItemChanged();
    dialog->OnRelativeCoords();
    ASSERT_NE(dialog->GetCoordsDialog(), nullptr);
    TypeStep(dialog, QStringLiteral("10"), QStringLiteral("0"));
    dialog->GetCoordsDialog()->OnOK();
    ExpectPoints(ListPoints(dialog), {{0, 0}, {100, 0}, {100, -10}});
    EXPECT_EQ(dialog->GetVertices().Cell(0, V::kRadius).toDouble(), 50.0) << "the arc stays";
}

TEST_F(KxDrawLineCoordsTest, TheEntryTakesTheClicksAndEndsWithItsCancelOrWithTheTask)
{
    D* dialog = Start({{0, 0}, {100, 0}, {100, 100}});
    dialog->OnTangentialMode();
    ASSERT_TRUE(dialog->IsTangential());
    dialog->OnRelativeCoords();
    E* entry = dialog->GetCoordsDialog();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(Button(dialog, D::kTangentialCommand)->isEnabled()) << "no tangential arcs while the entry runs";
    EXPECT_EQ(dialog->IsTangential(), 0);

    Click(dialog, 300.0, 300.0);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 3) << "a click goes to the entry";
    EXPECT_EQ(entry->IsFollowing(), 1);
    Click(dialog, 300.0, 300.0);
    EXPECT_EQ(entry->IsFollowing(), 0);

    // the entry's own cancel: the task forgets it and runs on
    entry->OnCancel();
    EXPECT_EQ(dialog->GetCoordsDialog(), nullptr);
    EXPECT_FALSE(Button(dialog, D::kRelativeCoordsCommand)->isChecked());
    EXPECT_TRUE(Button(dialog, D::kTangentialCommand)->isEnabled());
    Settle();
    EXPECT_EQ(view.IsTaskRunning(), 1);
    Click(dialog, 300.0, 300.0);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 4) << "clicks are the task's again";

    // opened again, it closes with the task's cancel and gives the sheet's lock back
    dialog->OnRelativeCoords();
    ASSERT_NE(dialog->GetCoordsDialog(), nullptr);
    QPointer<QWidget> window = dialog->GetCoordsDialog()->GetWidget();
    ASSERT_FALSE(window.isNull());
    dialog->OnCancel();
    Settle();
    // a destroyed window's widget goes with the deferred deletions
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(sheet->IsLocked(), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(KxDrawLineCoordsTest, DeletingAllVerticesClosesTheEntryAndSwitchingToWorldRewritesItsValues)
{
    D* dialog = Start({{0, 0}, {100, 0}});
    dialog->OnRelativeCoords();
    ASSERT_NE(dialog->GetCoordsDialog(), nullptr);
    TypeStep(dialog, QStringLiteral("30"), QStringLiteral("40"));
    kxw::test::UiProbe probe(dialog->GetCoordsDialog());
    EXPECT_EQ(probe.text(E::kDistanceEdit), QStringLiteral("50.000"));
    // in world coordinates the same target lies the world distance away
    kxw::test::UiProbe(dialog).click(KxDrawDialog::kPlanCorCheck);
    ASSERT_FALSE(dialog->GetVertices().IsPlanCoordinates());
    const KxPoint a = sheet->PlanToUtm(100.0, 0.0);
    const KxPoint b = sheet->PlanToUtm(130.0, -40.0);
    EXPECT_NEAR(probe.text(E::kDistanceEdit).toDouble(), std::hypot(b.x - a.x, b.y - a.y), 1e-3);

    dialog->OnDeleteAll();
    EXPECT_EQ(dialog->GetCoordsDialog(), nullptr);
    EXPECT_FALSE(Button(dialog, D::kRelativeCoordsCommand)->isEnabled());
}
TEST_F(KxDrawLineCoordsTest, AnInsertedLineJoinsAtTheLastVertexWithItsArc)
{
    D* dialog = Start({});
    // the sheet's lines lie on hidden layers only
    std::vector<KxLayer*> hidden;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->pLayer && e->pLayer->GetVisible() == 1) {
            e->pLayer->SetVisible(0);
            hidden.push_back(e->pLayer);
        }
    Button(dialog, D::kInsertLineCommand)->trigger();
    EXPECT_EQ(dialog->GetImportLineDialog(), nullptr) << "no line on a visible layer";
    ASSERT_EQ(feedback.Messages().size(), 1);
    for (KxLayer* layer : hidden)
        layer->SetVisible(1);

    // a half circle from (100, 0) to (150, 0), then straight to (150, 50)
    tagDRAWDESC* source = PutLine({{"100", "0", "25"}, {"150", "0", ""}, {"150", "50", ""}});
    const double bulge = RealVertices(source)[0].bulge;
    ASSERT_NEAR(std::abs(bulge), 1.0, 1e-12);
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    sheet->SelectElement(source);
    Button(dialog, D::kInsertLineCommand)->trigger();
    KxImportLineDialog* child = dialog->GetImportLineDialog();
    ASSERT_NE(child, nullptr) << feedback.Messages().join(u'/').toStdString();
    ASSERT_EQ(child->GetVertexCount(), 3) << "the selected line is listed at once";
    Click(dialog, 300.0, 300.0);
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 2) << "clicks go to the child";

    child->OnOK();
    EXPECT_EQ(dialog->GetImportLineDialog(), nullptr);
    // the first imported vertex lies on (100, 0) and takes its place
    ExpectPoints(ListPoints(dialog), {{0, 0}, {100, 0}, {150, 0}, {150, 50}});
    EXPECT_EQ(dialog->GetCurrentRow(), 4);
    const std::vector<tagPOLYVERTEX> v = RealVertices(dialog->GetWorkingElement());
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].bulge, 0.0);
    EXPECT_NEAR(v[1].bulge, bulge, 1e-9) << "the arc keeps its side";
    EXPECT_EQ(v[2].bulge, 0.0);
    Settle();
    EXPECT_EQ(view.IsTaskRunning(), 1);
}
} // namespace kxdrawlinecoordstest
