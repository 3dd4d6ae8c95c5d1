// Pasting an alignment of another open project: the copy keeps name, description, geometry and gradient, comes in
// one undo step, is shown and activated; an item that is none of the source's alignments, or a paste from the
// collection itself, changes nothing; a name already in the target is reported.

#include "axis/KxAxesFacade.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxesfacadepastetest
{
// The gradient spans the same stations as the line and climbs from 100 to 101. For a length of 50
// the line runs from (10, 20) to (60, 20) and rises 1 over stations 0 to 50.
std::unique_ptr<KxAxis> Straight(const QString& name, double length)
{
    auto axis = std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(10.0, 20.0), KxPoint(10.0 + length, 20.0)});
    axis->SetDescription(QStringLiteral("Ortsumgehung"));
    axis->AddVtElement(100.0, 101.0, 0.0, length, 0.0, 0.0);
    return axis;
}

// Asked anew for every access; the tests rely on getting the same collection back each time, since
// alignments added through one call are counted through the next.
KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

/// Two projects: the source with alignments A and B, the target with C and its alignments hidden.
struct TwoProjects
{
    // The alignments go in with undo flag 0, so the paste is the change that a following undo
    // takes back. Hiding the target's alignments lets a test see that the paste itself shows them.
    TwoProjects()
    {
        AxesOf(source)->AddAxis(Straight(QStringLiteral("A"), 100.0), 0);
        AxesOf(source)->AddAxis(Straight(QStringLiteral("B"), 50.0), 0);
        AxesOf(target)->AddAxis(Straight(QStringLiteral("C"), 30.0), 0);
        target->SetShowOfItem(12, 0);
    }
    /// Pastes the item in one undo group, as the project's paste of pointer text does.
    int Paste(const void* item)
    {
        target->StartUndoGroup(0, 0);
        const int result = AxesOf(target)->PasteAxis(*AxesOf(source), item, feedback);
        target->CloseUndoGroup();
        return result;
    }

    KxTestProject source;
    KxTestProject target;
    // Collects over all pastes of one fixture, so a question count covers everything since
    // construction.
    KxRecordingFeedback feedback;
};
} // namespace kxaxesfacadepastetest

TEST(KxAxesFacadePaste, TheCopyArrivesShownAndActiveInOneUndoStep)
{
    using namespace kxaxesfacadepastetest;
    TwoProjects projects;
    KxAxesFacade& target = *AxesOf(projects.target);
    // The typed index picks the lookup by position. GetAxis also takes an object pointer, and a
    // plain 0 would fit both overloads equally well and not compile.
    const KxAxis* original = AxesOf(projects.source)->GetAxis(std::int64_t{1});
    ASSERT_EQ(projects.Paste(original), 1);

    ASSERT_EQ(target.GetCount(), 2);
    const KxAxis* copy = target.GetAxis(std::int64_t{1});
    EXPECT_NE(copy, original) << "a copy, not the source's alignment";
    EXPECT_EQ(copy->GetName(), QStringLiteral("B"));
    EXPECT_EQ(copy->GetDescription(), QStringLiteral("Ortsumgehung"));
    EXPECT_EQ(copy->IsEqual(*original, 1, 1e-9, 1e-9, 1e-9), 1) << "same elements";
    EXPECT_EQ(copy->GetVtElementCount(), 1) << "with its gradient";
    EXPECT_EQ(projects.target->GetShowOfItem(12), 1);
    // The target held C at index 0, so the copy is appended at index 1 and becomes the active one.
    EXPECT_EQ(projects.target->GetActiveAxis(), 1);
    EXPECT_TRUE(projects.feedback.Questions().isEmpty());
    EXPECT_EQ(AxesOf(projects.source)->GetCount(), 2) << "the source keeps its alignments";

    projects.target.Undo();
    // Undoing once removes the copy, and the checks from here on go through count and names
    // instead of the copy's pointer.
    EXPECT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetName(0), QStringLiteral("C"));
    projects.target.Redo();
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetName(1), QStringLiteral("B"));
}

TEST(KxAxesFacadePaste, ItemsThatAreNoneOfTheSourcesAlignmentsChangeNothing)
{
    using namespace kxaxesfacadepastetest;
    TwoProjects projects;
    KxAxesFacade& target = *AxesOf(projects.target);
    const std::unique_ptr<KxAxis> loose = Straight(QStringLiteral("Lose"), 10.0);
    // Each item is refused for a different reason: a real alignment owned by no collection, one
    // owned by the wrong collection, and null.
    const struct
    {
        const char* what;
        const void* item;
    } cases[] = {
        {"an alignment of no project", loose.get()},
        {"an alignment of the target itself", target.GetAxis(std::int64_t{0})},
        {"no item", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(projects.Paste(c.item), 0) << c.what;
        EXPECT_EQ(target.GetCount(), 1) << c.what;
    }
    // Here the item does belong to the source, so the refusal has to come from source and target
    // being the same collection. The fixture's Paste cannot express this, as it takes the source
    // project's collection.
    EXPECT_EQ(target.PasteAxis(target, target.GetAxis(std::int64_t{0}), projects.feedback), 0)
        << "a paste from the collection itself";
    EXPECT_EQ(target.GetCount(), 1);
    EXPECT_EQ(projects.target->GetShowOfItem(12), 0) << "nothing pasted, nothing shown";
}

TEST(KxAxesFacadePaste, ANameAlreadyInTheTargetIsPastedAndReported)
{
    using namespace kxaxesfacadepastetest;
    TwoProjects projects;
    // The target then holds C and A, and the paste makes it C, A, A: the repeated name is
    // reported, yet the copy stays and the result is 1.
    AxesOf(projects.target)->AddAxis(Straight(QStringLiteral("A"), 5.0), 0);
    ASSERT_EQ(projects.Paste(AxesOf(projects.source)->GetAxis(std::int64_t{0})), 1);
    EXPECT_EQ(AxesOf(projects.target)->GetCount(), 3);
    ASSERT_EQ(projects.feedback.Questions().size(), 1);
    EXPECT_EQ(projects.feedback.Questions().front().question.textId, 18409u);
    EXPECT_TRUE(
        projects.feedback.Messages().front().startsWith(QStringLiteral("Es wurden gleiche Achsnamen A gefunden")))
        << projects.feedback.Messages().front().toStdString();
}
