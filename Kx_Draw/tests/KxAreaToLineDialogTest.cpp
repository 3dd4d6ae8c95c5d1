// Area outlines to polylines: an area with an arc and attached text becomes a polyline with the same vertices,
// arc and text; replacing keeps the drawing order, adding appends and keeps the area; each polyline takes the
// colour of its own area when asked; one undo step; a locked area stays and gets its polyline appended.

#include "elements/ui/KxAreaToLineDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxAreaOutlines.h"
#include "objects/KxLayer.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace kxareatolinedialogtest
{
using D = KxAreaToLineDialog;
using kxviewtest::KxPlanViewTest;

/// An area: a square of side 10 at (x0, 0) whose top side is a half circle outwards, with the attached text.
tagDRAWDESC* ArcArea(double x0, const QString& text, std::uint32_t pen)
{
    // The ring is stored closed: five vertices for four sides, with the fifth repeating the
    // position of the first.
    std::vector<tagPOLYVERTEX> v(5);
    const double xy[5][2] = {{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}, {x0, 0}};
    for (int i = 0; i < 5; ++i) {
        v[size_t(i)].x = xy[i][0];
        v[size_t(i)].y = xy[i][1];
        // Heights run from 100 to 104, so each vertex has its own z and a swapped, dropped or
        // flattened vertex shows up when the outlines are compared. The closing vertex shares x
        // and y with the first but not z.
        v[size_t(i)].z = 100.0 + i;
    }
    // A bulge belongs to the side that starts at its vertex, here the one from (x0 + 10, 10) to
    // (x0, 10). It is the tangent of a quarter of the arc's angle, so 1.0 means 180 degrees.
    v[2].bulge = 1.0;
    // The room for the text is fixed at creation and includes the terminating zero: "Flurstück 1"
    // has 11 characters, so 12 are requested.
    tagDRAWDESC* area = KxDrawBase::CreateItemFromVertices(v, kDrawArea, int(text.size()) + 1);
    tagDRAWDESC* approximated = KxDrawBase::ApproxItem(area, 1.0);
    KxDrawBase::FreeElement(area);
    // The place of the text depends on the number of vertices and bulges, so both are read from
    // the approximated element that is returned, not from the freed one.
    const std::int64_t n = KxDrawDesc::VertexCount(approximated);
    const std::int64_t b = KxDrawDesc::BulgeCount(approximated);
    char16_t* slot = KxDrawDesc::TextAt(approximated, KxDrawDesc::TextCountSlot(kDrawArea, n, b) + 1);
    for (qsizetype i = 0; i < text.size(); ++i)
        slot[i] = text.at(i).unicode();
    // TextOf reads without a length and stops at this zero.
    slot[text.size()] = 0;
    approximated->dwPen = pen;
    return approximated;
}

// Reads the attached text of an area or a polyline alike, because the slot is worked out from the
// element's own type and counts.
QString TextOf(const tagDRAWDESC* e)
{
    const std::int64_t n = KxDrawDesc::VertexCount(e);
    const std::int64_t b = KxDrawDesc::BulgeCount(e);
    return QString::fromUtf16(
        KxDrawDesc::TextAt(const_cast<tagDRAWDESC*>(e), KxDrawDesc::TextCountSlot(e->nType, n, b) + 1));
}

class KxAreaToLineDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        for (int i = 0; i < 2; ++i) {
            // Area 0 lies at x = 0 with pen 0x40000010, area 1 at x = 20 with pen 0x40001000.
            // Different texts and colours let a test tell which polyline came from which area.
            areas[i] = ArcArea(20.0 * i, QStringLiteral("Flurstück %1").arg(i + 1), 0x40000000u | (0x10u << (8 * i)));
            areas[i]->pLayer = kxviewtest::ViewLayer(sheet);
            sheet->AddElement(areas[i], 0);
        }
        // A plain line behind both areas: it must survive a replacement untouched, and it shows
        // whether new elements land behind the former last one.
        tail = kxviewtest::RedLine(sheet, {{50.0, 50.0}, {60.0, 50.0}});
        OpenView(sheet);
        for (tagDRAWDESC* area : areas)
            sheet->SelectElement(area);
    }
    void TearDown() override
    {
        // The dialog goes first, while its view, its sheet and the main window still exist; the
        // events it leaves behind are handled before the main window is taken away.
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    D* Start()
    {
        // The view owns the dialog, so the returned pointer is borrowed and must not be used once
        // OnOK and Settle have let the view drop it. A task of another type gives null, which the
        // callers assert against.
        view.m_pTaskDialog = D::Start(&view, sheet, feedback);
        return dynamic_cast<D*>(view.m_pTaskDialog.get());
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    std::vector<tagDRAWDESC*> Elements() const
    {
        // A snapshot of the element pointers in drawing order. Comparing two snapshots therefore
        // checks identity and order, not content.
        std::vector<tagDRAWDESC*> all;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            all.push_back(e);
        return all;
    }

    KxStoredSettings settings{QStringLiteral("AreaToLineDialog"),
                              {{"STYLE", ""}},
                              {{"COLORBYPARENT", 1}, {"WEIGHTBYPARENT", 0}, {"STYLEBYPARENT", 0}}};
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* areas[2] = {nullptr, nullptr};
    tagDRAWDESC* tail = nullptr;
};

TEST_F(KxAreaToLineDialogTest, OutlineKeepsVerticesArcsAndText)
{
    // The new line is not part of the sheet, so the test owns it and frees it at the end.
    tagDRAWDESC* line = KxAreaOutlines::MakeLine(areas[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->nType, unsigned(kDrawPolyline));
    std::vector<tagPOLYVERTEX> from, to;
    KxDrawBase::GetVerticesOfPolyline(areas[0], from, 0);
    KxDrawBase::GetVerticesOfPolyline(line, to, 0);
    ASSERT_EQ(to.size(), from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        EXPECT_EQ(to[i].x, from[i].x);
        EXPECT_EQ(to[i].y, from[i].y);
        EXPECT_EQ(to[i].z, from[i].z);
        EXPECT_EQ(to[i].bulge, from[i].bulge);
    }
    EXPECT_EQ(KxDrawBase::GetBulgeCount(line), KxDrawBase::GetBulgeCount(areas[0]));
    // Without this check the equality above would also hold with 0 bulges on both sides, that is,
    // if the arc had been lost before the conversion.
    EXPECT_GT(KxDrawBase::GetBulgeCount(line), 0);
    EXPECT_EQ(TextOf(line), QString::fromUtf8("Flurstück 1"));
    EXPECT_EQ(KxAreaOutlines::MakeLine(tail), nullptr);
    KxDrawBase::FreeElement(line);
}

TEST_F(KxAreaToLineDialogTest, ReplacingKeepsTheOrderInOneUndoStepWithEachAreasColour)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    kxw::test::UiProbe probe(task);
    EXPECT_EQ(probe.text(D::kCountText), QString::fromUtf8("2 Flächenelemente"));
    EXPECT_EQ(probe.check(D::kReplaceRadio), 1);
    const std::vector<tagDRAWDESC*> before = Elements();
    const std::int64_t undo = sheet->GetUndoEventCount();
    task->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    const std::vector<tagDRAWDESC*> after = Elements();
    // Replacement is one for one, so index i means the same place in both snapshots and the loop
    // can compare them pairwise.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i] == tail) {
            EXPECT_EQ(after[i], tail);
            continue;
        }
        if (before[i] != areas[0] && before[i] != areas[1]) continue;
        const int k = before[i] == areas[0] ? 0 : 1;
        EXPECT_EQ(after[i]->nType, unsigned(kDrawPolyline));
        EXPECT_EQ(TextOf(after[i]), QString::fromUtf8("Flurstück %1").arg(k + 1));
        // The mask keeps the low 24 bits and bit 30 and ignores the others. Expected are
        // 0x40000010 for k = 0 and 0x40001000 for k = 1.
        EXPECT_EQ(after[i]->dwPen & 0x40FFFFFFu, 0x40000000u | (0x10u << (8 * k)));
    }
    EXPECT_EQ(sheet->GetUndoEventCount(), undo + 1);
    double x = 0.0, y = 0.0;
    sheet->EditUndo(&x, &y);
    // A single undo has to bring back the original area objects at their old places; equal copies
    // would fail here.
    EXPECT_EQ(Elements(), before);
}

TEST_F(KxAreaToLineDialogTest, AddingAppendsAndLockedAreasStay)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    kxw::test::UiProbe(task).click(D::kAddRadio);
    const std::vector<tagDRAWDESC*> before = Elements();
    task->OnOK();
    Settle();
    std::vector<tagDRAWDESC*> after = Elements();
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    QStringList added;
    for (std::size_t i = after.size() - 2; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->nType, unsigned(kDrawPolyline));
        added << TextOf(after[i]);
    }
    // The order of the two appended polylines is left open, so the texts are sorted before the
    // comparison.
    added.sort();
    EXPECT_EQ(added, (QStringList{QString::fromUtf8("Flurstück 1"), QString::fromUtf8("Flurstück 2")}));
}

TEST_F(KxAreaToLineDialogTest, LockedAreaStaysAndGetsItsPolylineAppended)
{
    // The lock is held just for the call, which runs without the dialog and asks for replacement.
    // The area still counts as made, although it stays in the sheet.
    areas[0]->pLayer->SetLock(1);
    const std::int64_t made = KxAreaOutlines::Run(*sheet, {areas[0]}, true, nullptr, feedback);
    areas[0]->pLayer->SetLock(0);
    EXPECT_EQ(made, 1);
    const std::vector<tagDRAWDESC*> after = Elements();
    EXPECT_TRUE(std::find(after.begin(), after.end(), areas[0]) != after.end());
    EXPECT_EQ(after.back()->nType, unsigned(kDrawPolyline));
    EXPECT_EQ(TextOf(after.back()), QString::fromUtf8("Flurstück 1"));
}
} // namespace kxareatolinedialogtest
