// The slope-section task driven as the view drives it, over the plane terrain z = 100 + 0.05 y on a 5 m grid over
// 0..100 with the floor square 40..60 at 100.5: OK writes the section into the current project as one undo step or
// into a new project "Boeschung"; the column header reverses the polyline with each point keeping its slopes; the
// fixed height with an empty edit puts the elevation range to 0.

#include "linetasks/ui/KxSlopeSectionDialog.h"
#include "KxDtmTargetProject.h"
#include "KxSlopeTaskFixture.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"

#include <array>
#include <memory>
#include <vector>

namespace kxslopesectiondialogtest
{
/// The task with its point list open to the tests.
class SectionProbe : public KxSlopeSectionDialog
{
public:
    using KxSlopeSectionDialog::KxSlopeSectionDialog;
    KxListCtrl* Rows() { return m_pPointList.get(); }
};

/// A new project that takes the task's points and polylines, as the program's new projects do.
class SectionTargetProject : public KxDtmTargetProject
{
public:
    std::int64_t AddTaskPoint(const QString& pointName, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO& info, int*, KxFeedback&) override
    {
        return points.AddPoint(pointName.toStdU16String().c_str(), validity, point.x, point.y, point.z, &info, nullptr,
                               -1, nullptr, 1);
    }
    std::int64_t AddPolyline(const QString&, const std::int64_t*, std::int64_t) override { return ++lines; }
    std::int64_t lines = 0;
};

std::vector<std::unique_ptr<SectionTargetProject>> g_sectionMade;

KxProject* SectionMake()
{
    g_sectionMade.push_back(std::make_unique<SectionTargetProject>());
    return g_sectionMade.back().get();
}

class KxSlopeSectionDialogTest : public KxSlopeTaskFixture
{
protected:
    void SetUp() override
    {
        KxSlopeTaskFixture::SetUp();
        g_sectionMade.clear();
        KxProject::SetEmptyProjectMaker(&SectionMake);
        const std::array<std::array<double, 2>, 4> corners = {{{40, 40}, {60, 40}, {60, 60}, {40, 60}}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            Add(QStringLiteral("F%1").arg(i + 1), corners[i][0], corners[i][1], 100.5);
    }
    void TearDown() override
    {
        KxProject::SetEmptyProjectMaker(nullptr);
        KxSlopeTaskFixture::TearDown();
    }
    void Catch(SectionProbe* task, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_EQ(task->CatchPoint(P(name)), 1) << name;
    }
    void Choose(SectionProbe* task, int list, int item)
    {
        if (auto* combo = task->GetDlgItemAs<kxw::ComboBox>(list)) combo->SetCurSel(item);
    }
};

// "aktuelles Projekt": the daylight line and the four fall lines become polylines of the project, with new points,
// and the task ends; "neues Projekt": the project stays as it was and a new project "Boeschung" is made.
TEST_F(KxSlopeSectionDialogTest, SectionGoesIntoCurrentOrNewProject)
{
    for (const int target : {0, 1}) {
        const std::int64_t lines = project->GetLineCount(0), points = project->GetPointCount();
        auto* task = Start<SectionProbe>();
        Catch(task, {"F1", "F2", "F3", "F4", "F1"});
        Choose(task, KxSlopeSectionDialog::kTargetList, target);
        task->OnOK();
        EXPECT_TRUE(feedback.Questions().empty()) << feedback.Messages().join(u'\n').toStdString();
        Settle();
        EXPECT_TRUE(host.ended) << target;
        if (target == 0) {
            EXPECT_EQ(project->GetLineCount(0), lines + 5);
            EXPECT_GT(project->GetPointCount(), points);
            EXPECT_TRUE(g_sectionMade.empty());
            continue;
        }
        EXPECT_EQ(project->GetLineCount(0), lines);
        EXPECT_EQ(project->GetPointCount(), points);
        ASSERT_EQ(g_sectionMade.size(), 1u);
        EXPECT_EQ(g_sectionMade[0]->name, QStringLiteral("Boeschung"));
        EXPECT_EQ(g_sectionMade[0]->lines, 6);
        ASSERT_NE(g_sectionMade[0]->Dtm(), nullptr);
        EXPECT_TRUE(g_sectionMade[0]->Dtm()->IsValid());
    }
}

// The header of the point column reverses three points, each keeping its own cut and fill slope; two points stay.
TEST_F(KxSlopeSectionDialogTest, ColumnHeaderReversesThePointsWithTheirSlopes)
{
    auto* task = Start<SectionProbe>();
    Catch(task, {"F1", "F2"});
    task->ReverseLine();
    EXPECT_EQ(task->Rows()->GetItemText(0, 0), QStringLiteral("F1"));
    Catch(task, {"F3"});
    const std::array<std::array<const char*, 2>, 3> slopes = {
        {{"1 : 1", "1 : 4"}, {"2 : 1", "1 : 5"}, {"3 : 1", "1 : 6"}}};
    for (int row = 0; row < 3; ++row) {
        task->Rows()->SetItemText(row, 1, QString::fromUtf8(slopes[std::size_t(row)][0]));
        task->Rows()->SetItemText(row, 2, QString::fromUtf8(slopes[std::size_t(row)][1]));
    }
    task->ReverseLine();
    ASSERT_EQ(task->Rows()->GetItemCount(), 4);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(task->Rows()->GetItemText(row, 0), QStringLiteral("F%1").arg(3 - row));
        EXPECT_EQ(task->Rows()->GetItemText(row, 1), QString::fromUtf8(slopes[std::size_t(2 - row)][0])) << row;
        EXPECT_EQ(task->Rows()->GetItemText(row, 2), QString::fromUtf8(slopes[std::size_t(2 - row)][1])) << row;
    }
}

// "fester Höhe" with an empty edit: the elevation range is 0 at both ends; back to "DGM": the model's range.
TEST_F(KxSlopeSectionDialogTest, FixedHeightWithEmptyEditGivesRangeZero)
{
    auto* task = Start<SectionProbe>();
    Choose(task, KxSlopeSectionDialog::kHeightModeList, 1);
    task->OnHeightModeChosen();
    EXPECT_EQ(task->GetLowestHeight(), 0.0);
    EXPECT_EQ(task->GetHighestHeight(), 0.0);
    Choose(task, KxSlopeSectionDialog::kHeightModeList, 0);
    task->OnHeightModeChosen();
    EXPECT_DOUBLE_EQ(task->GetLowestHeight(), 100.0);
    EXPECT_DOUBLE_EQ(task->GetHighestHeight(), 105.0);
}
} // namespace kxslopesectiondialogtest
