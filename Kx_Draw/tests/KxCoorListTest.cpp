// Tests of the point list of a project window: rows in name order asked for only when read, a refill of a large
// project without row texts, check boxes and selection both ways, and clicks (message 1030) that show the point.

#include "project/ui/KxCoorList.h"
#include "KxCoorDisplayTestSupport.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
/// The point list counting the rows it is asked for (message 1032).
class CountingCoorList : public KxCoorList
{
public:
    int requests = 0;
    // Counts before passing the message on; the base class still has to handle it, or the rows
    // would have no text.
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        if (message == kxm::ListRowRequest) ++requests;
        return KxCoorList::WindowProc(message, wParam, lParam);
    }
};

class KxCoorListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(new QWidget));
        // The small height keeps the number of visible rows low, which the test with the large
        // project relies on.
        parent.GetWidget()->resize(200, 300);
    }
    // The key state is shared by the whole process, so a Ctrl key left down would reach the next
    // test.
    void TearDown() override { kxw::KeyState::Instance().Reset(); }

    void Make(const std::vector<PointSpec>& points)
    {
        // The points go in before the view is created, so the list is filled from a complete
        // project.
        project.AddPoints(points);
        list = std::make_unique<CountingCoorList>();
        ASSERT_TRUE(list->CreateView(&parent, 59648, &project));
    }

    // Turns a name into its row by way of the point index, as rows follow the name order and not
    // the order of adding.
    int RowOf(const char* name) { return int(project.GetSortPointIndex(project.PointIndex(name), 0)); }

    // The list is declared after the parent and the project it points to, so it is destroyed
    // before them.
    kxw::Wnd parent;
    KxTestProject project;
    std::unique_ptr<CountingCoorList> list;
    const std::vector<PointSpec> points{{"17", 130.0, 215.0, 51.0, "B"},
                                        {"1", 100.0, 200.0, 50.0, "A"},
                                        {"41", 105.0, 240.0, 49.5, "A"},
                                        {"2", 160.0, 230.0, 1e100, "A"},
                                        {"40", 190.0, 205.0, 1e100, "B"}};
};
} // namespace

TEST_F(KxCoorListTest, RowsShowTheNamesInNameOrder)
{
    Make(points);
    ASSERT_EQ(list->GetItemCount(), 5);
    // Shorter names come first, so "2" stands before "17".
    const std::vector<QString> names{"1", "2", "17", "40", "41"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(list->GetItemText(row, 0), names[size_t(row)]) << row;
        // The key of a row is the point index, which links a row back to its point whatever the
        // sorting.
        EXPECT_EQ(std::int64_t(list->GetKey(row)), project.PointIndex(names[size_t(row)].toUtf8().constData()));
    }
}

TEST_F(KxCoorListTest, LargeProjectFillsWithoutAskingForRows)
{
    std::vector<std::string> names;
    std::vector<PointSpec> many;
    constexpr int count = 100000;
    names.reserve(count);
    // Names run from 100000 down to 1, so the order of adding is the reverse of the row order.
    for (int i = 0; i < count; ++i)
        names.push_back(std::to_string(count - i));
    // The specs hold bare pointers into names, so names must be complete before this loop and must
    // outlive many.
    for (int i = 0; i < count; ++i)
        many.push_back({names[size_t(i)].c_str(), 1000.0 + i, 2000.0 + i, 0.0, "A"});
    Make(many);
    ASSERT_EQ(list->GetItemCount(), count);
    const int painted = list->requests;
    EXPECT_LT(painted, 200) << "only the rows of the window are asked for";
    EXPECT_EQ(list->GetItemText(count - 1, 0), QStringLiteral("100000"));
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("1"));
    // Each text read from outside costs exactly one request, hence two more after the two reads
    // above.
    EXPECT_EQ(list->requests, painted + 2);
}

TEST_F(KxCoorListTest, ChecksFollowTheProjectSelection)
{
    Make(points);
    project.SetPointSel(project.PointIndex("17"), 1);
    // The change was made in the project, so the list has to be told before its check boxes can
    // follow.
    list->OnUpdate(nullptr, 4, nullptr);
    for (const char* name : {"1", "2", "17", "40", "41"})
        EXPECT_EQ(list->GetCheck(RowOf(name)), QString(name) == "17" ? 1 : 0) << name;

    // Ticking the row of "40" selects the point and activates it; a code ending in 2 only repaints.
    const int row = RowOf("40");
    list->SendMessage(kxm::ListCheck, kxw::ListCheck{row, 1, 1}.encode(), 0);
    EXPECT_EQ(project.IsSelPoint(project.PointIndex("40")), 1);
    EXPECT_EQ(project.GetActivePoint(), project.PointIndex("40"));
    // Points "17" and "40" stay selected, so the count is still 2.
    list->SendMessage(kxm::ListCheck, kxw::ListCheck::RangeEnd, 0);
    EXPECT_EQ(project.GetSelPointCount(), 2);
    list->SendMessage(kxm::ListCheck, kxw::ListCheck{row, 0, 1}.encode(), 0);
    EXPECT_EQ(project.IsSelPoint(project.PointIndex("40")), 0);
}

TEST_F(KxCoorListTest, ClicksShowTheRowsPoint)
{
    Make(points);
    struct Case
    {
        const char* name;
        int kind;
        bool ctrl;
        bool shows;
    };
    // No case uses "17", the point made active before each click, so a click that shows its point
    // is told apart from one that does not.
    const Case cases[] = {{"2", kxw::ListClick::Left, false, true},
                          {"40", kxw::ListClick::DoubleClick, false, true},
                          {"41", kxw::ListClick::FocusMove, false, true},
                          {"1", kxw::ListClick::Left, true, false},
                          {"2", kxw::ListClick::Right, false, false}};
    for (const Case& c : cases) {
        project.ActivatePoint(project.PointIndex("17"));
        // Set in every round, so the Ctrl key of one case does not carry over to the next.
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, c.ctrl);
        list->SendMessage(kxm::ListClick, kxw::ListClick{RowOf(c.name), 0, c.kind}.encode(), 0);
        EXPECT_EQ(project.GetActivePoint(), project.PointIndex(c.shows ? c.name : "17")) << c.name;
    }
}

TEST_F(KxCoorListTest, RefillChoosesTheActivePointsRow)
{
    Make(points);
    project.ActivatePoint(project.PointIndex("40"));
    // The list is filled before "40" becomes active, so the row can only be chosen by this refill.
    list->OnUpdate(nullptr, 6, nullptr);
    EXPECT_EQ(list->GetCurSel(), RowOf("40"));
    // GotoPoint moves the chosen row by itself, without another update; "1" is first in name order
    // and so has row 0.
    list->GotoPoint(project.PointIndex("1"));
    EXPECT_EQ(list->GetCurSel(), 0);
}
