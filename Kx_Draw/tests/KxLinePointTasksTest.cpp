// The line-point tasks: selecting the vertex points of lines, selecting inside line rings (the 0.001 m boundary),
// giving vertex points the line's object type as one undo step, and the three task dialogs on them.

#include "ptselect/KxLinePointTasks.h"
#include "KxCoorTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "ptselect/ui/KxCastLinePointsDialog.h"
#include "ptselect/ui/KxSelInLinesDialog.h"
#include "ptselect/ui/KxSelLinePointsDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kxlinepointtaskstest
{
/// The view of the task dialogs: it takes their redraw requests and counts their ends.
class TaskView : public kxw::Wnd
{
public:
    int ends = 0;
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(TaskView, kxw::Wnd).on(kxm::TaskDraw, &TaskView::OnTaskDraw).on(kxm::TaskEnded, &TaskView::OnTaskEnded);

class KxLinePointTasksTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
        // Inside the ring of L1, 0.5 mm outside its edge 3-5, and 2 mm outside it.
        kxcoortest::AddPoints(project,
                              {{QStringLiteral("IN"), 1015.0, 2012.0, 0.0, 3, QStringLiteral("GEB"), QString()},
                               {QStringLiteral("EDGE"), 1012.0, 2009.9995, 0.0, 3, QStringLiteral("GEB"), QString()},
                               {QStringLiteral("OUT"), 1012.0, 2009.998, 0.0, 3, QStringLiteral("GEB"), QString()}});
        kxcoortest::AddLine(project, QStringLiteral("L3"), QStringLiteral("ZAUN"),
                            {QStringLiteral("1"), QStringLiteral("2")});
        project.ClearActivated();
    }
    void TearDown() override
    {
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    std::int64_t P(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name)); }
    KxCoorLine* L(const char* name) const
    {
        return project.GetLine(project.GetLineIndex(QString::fromLatin1(name).rightJustified(16)));
    }
    QStringList Selected() const
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointArray()->GetCount(); ++i)
            if (project.IsSelPoint(i)) names << project.GetPointName(i, 0).trimmed();
        return names;
    }
    QString CodeOf(const char* name) const
    {
        tag_OBJINFO info;
        project.GetPointArray()->GetInfo(P(name), &info);
        return info.pObjType ? info.pObjType->GetCode() : QString();
    }
    QString AttributesOf(const char* name) const
    {
        tag_OBJINFO info;
        project.GetPointArray()->GetInfo(P(name), &info);
        return info.attributes;
    }

    TaskView view;
    mutable KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxlinepointtaskstest

using namespace kxlinepointtaskstest;

TEST_F(KxLinePointTasksTest, SelectsTheVertexPointsWithOrWithoutTheEnds)
{
    struct Case
    {
        const char* line;
        int withAll;
        QStringList selected;
    };
    const Case cases[] = {
        {"L2", 0, {"2"}},
        {"L2", 1, {"1", "2", "4"}},
        {"L1", 0, {"4", "5", "6"}},
        {"L3", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.withAll ? " all" : " inner"));
        project.ClearPointSel();
        KxRecordingFeedback feedback;
        KxLinePointTasks tasks(project, feedback);
        EXPECT_EQ(tasks.SelectOnLines({L(c.line)}, c.withAll, 1), 1);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_TRUE(feedback.Questions().isEmpty()) << "a ticked line counts even when it changes nothing";
    }
    KxRecordingFeedback feedback;
    KxLinePointTasks tasks(project, feedback);
    EXPECT_EQ(tasks.SelectOnLines({}, 1, 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorEdit"));
}

TEST_F(KxLinePointTasksTest, SelectsInsideARingWithItsBoundaryAndReportsEmptyRuns)
{
    KxRecordingFeedback feedback;
    KxLinePointTasks tasks(project, feedback, 11050);
    EXPECT_GT(tasks.SelectInLines({L("L1")}, 1), 0);
    EXPECT_EQ(Selected(), (QStringList{"3", "4", "5", "6", "IN", "EDGE"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Deselecting the last selected points is done work, not nothing.
    EXPECT_EQ(tasks.SelectInLines({L("L1")}, 0), 1);
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // A line of two vertices has no inside.
    EXPECT_EQ(tasks.SelectInLines({L("L3")}, 1), 0);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, 1004u);
    EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("CoorEdit"));

    KxRecordingFeedback none;
    KxLinePointTasks empty(project, none, 11050);
    EXPECT_EQ(empty.SelectInLines({}, 1), 0);
    ASSERT_EQ(none.Questions().size(), 1);
    EXPECT_EQ(none.Messages()[0], QString::fromUtf8("Bitte wählen Sie zumindest einen Eintrag in der Liste aus."));
    EXPECT_EQ(none.Questions()[0].question.picture, 1095u);
    EXPECT_EQ(none.Questions()[0].question.helpId, 11050u);
}

TEST_F(KxLinePointTasksTest, CastsTheLineTypeOntoItsPointsAsOneUndoStep)
{
    struct Case
    {
        std::vector<const char*> lines;
        int withAll;
        QStringList codes; // of the points 1, 2, 4, 5
    };
    const Case cases[] = {
        {{"L2", "L1"}, 1, {"ZAUN", "ZAUN", "GEB", "GEB"}},
        {{"L1", "L2"}, 1, {"ZAUN", "ZAUN", "ZAUN", "GEB"}},
        {{"L2"}, 0, {"BAUM", "ZAUN", "GEB", "GEB"}},
        {{"L3"}, 0, {"BAUM", "BAUM", "GEB", "GEB"}},
    };
    for (const Case& c : cases) {
        std::vector<KxCoorLine*> lines;
        for (const char* name : c.lines)
            lines.push_back(L(name));
        KxRecordingFeedback feedback;
        KxLinePointTasks tasks(project, feedback);
        tasks.CastLinePoints(lines, c.withAll);
        EXPECT_EQ((QStringList{CodeOf("1"), CodeOf("2"), CodeOf("4"), CodeOf("5")}), c.codes);
        EXPECT_EQ(AttributesOf("1"), QStringLiteral("Eiche|0.4|")) << "the attributes stay";
        project.Undo();
        EXPECT_EQ((QStringList{CodeOf("1"), CodeOf("2"), CodeOf("4"), CodeOf("5")}),
                  (QStringList{"BAUM", "BAUM", "GEB", "GEB"}))
            << "one undo takes the whole run back";
    }
}

TEST_F(KxLinePointTasksTest, TheSelectionDialogOpensOnTheActiveLineAndEndsAfterSelecting)
{
    project.ActivateLine(L("L2"));
    auto* dialog = new KxSelLinePointsDialog(&project, &view);
    kxw::test::UiProbe ui(dialog);
    ASSERT_TRUE(dialog->GetList());
    const int row = dialog->GetList()->GetCurSel();
    ASSERT_GE(row, 0);
    EXPECT_EQ(dialog->GetList()->GetItemText(row, 0), QStringLiteral("L2"));
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 1);
    EXPECT_EQ(dialog->GetList()->GetItemText(row, 3), QStringLiteral("3"));
    EXPECT_EQ(dialog->GetList()->GetItemText(row, 5), QStringLiteral("1"));
    EXPECT_FALSE(ui.enabled(KxLineTicksDialog::kDeselectId)) << "nothing selected yet";
    EXPECT_TRUE(ui.enabled(IDOK));
    ui.select(KxLineTicksDialog::kVertexChoice, 1);
    ui.click(IDOK);
    EXPECT_EQ(Selected(), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(view.ends, 1);
    delete dialog;
}

TEST_F(KxLinePointTasksTest, TheRingDialogWithoutATickedLineSaysSoAndStaysOpen)
{
    auto* dialog = new KxSelInLinesDialog(&project, &view);
    KxRecordingFeedback feedback;
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 11078u);
    EXPECT_EQ(view.ends, 0);
    const int row = dialog->GetList()->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(L("L1"))));
    ASSERT_GE(row, 0);
    dialog->GetList()->SetCheck(row, 1);
    ui.click(IDOK);
    EXPECT_EQ(Selected(), (QStringList{"3", "4", "5", "6", "IN", "EDGE"}));
    EXPECT_EQ(view.ends, 1);
    delete dialog;
}

TEST_F(KxLinePointTasksTest, TheCastDialogGivesTheTickedLineItsTypeAndEnds)
{
    project.ActivateLine(L("L2"));
    auto* dialog = new KxCastLinePointsDialog(&project, &view);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.comboSel(KxLineTicksDialog::kVertexChoice), 0);
    ui.select(KxLineTicksDialog::kVertexChoice, 1);
    ui.click(IDOK);
    EXPECT_EQ((QStringList{CodeOf("1"), CodeOf("2"), CodeOf("4")}), (QStringList{"ZAUN", "ZAUN", "ZAUN"}));
    EXPECT_EQ(view.ends, 1);
    EXPECT_FALSE(project.IsLocked());
    delete dialog;
}

TEST_F(KxLinePointTasksTest, APickMakesTheRowCurrentAndWithCtrlTogglesItsTick)
{
    auto* dialog = new KxSelLinePointsDialog(&project, &view);
    KxListCtrl* list = dialog->GetList();
    ASSERT_TRUE(list);
    const int l1 = list->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(L("L1"))));
    ASSERT_GE(l1, 0);
    EXPECT_EQ(dialog->CatchLine(-1), 0);
    EXPECT_EQ(dialog->CatchLine(project.GetLineIndex(L("L1"))), 1);
    EXPECT_EQ(list->GetCurSel(), l1);
    EXPECT_EQ(list->GetCheck(l1), 0) << "a plain pick leaves the tick";
    EXPECT_EQ(dialog->GetCurrentLine(), L("L1"));
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->CatchLine(project.GetLineIndex(L("L1")));
    EXPECT_EQ(list->GetCheck(l1), 1);
    dialog->CatchLine(project.GetLineIndex(L("L1")));
    EXPECT_EQ(list->GetCheck(l1), 0);
    delete dialog;
}
