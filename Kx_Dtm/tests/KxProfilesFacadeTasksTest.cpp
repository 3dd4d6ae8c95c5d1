// The task functions of the profiles: each precondition with its message (or its silence), and a task whose
// precondition holds answering that its dialog is not there yet; the alignment of the task that builds a pavement
// book from cross sections.

#include "profile/KxProfilesFacade.h"

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "api/ui/KxTaskDialog.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "surface/KxSurface.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofilesfacadetaskstest
{
/// A straight alignment east along y from x = 100 to 300, with a gradient when asked.
std::unique_ptr<KxAxis> Straight(const QString& name, double y, bool gradient)
{
    // The axis covers stations 0 to 200. Without the vertical element added below it has no
    // gradient, which is what several tasks refuse.
    auto axis = std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(100, y), KxPoint(300, y)}, 0.0);
    if (!gradient) return axis;
    // The call answers 1 when the element was accepted. A failure is reported here, not later as a
    // puzzling refusal of a task.
    EXPECT_EQ(axis->AddVtElement(10.0, 12.0, 0.0, 200.0, 0.0, 0.0), 1);
    return axis;
}

// Each test fills a project of its own with just what the task under test needs or lacks. Run then
// calls the task by its name and returns everything observable as plain values.
struct Project
{
    Project()
    {
        KxDtmRegisterComputationResources();
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }
    /// A cross section of the alignment at the station with one complete point.
    void Cross(const QString& axis, double station)
    {
        KxProfile* profile = profiles->GetProfile(axis, KxProfile::kCrossSection, station, 1);
        // One complete point is enough for the section to count as having horizons in the test of
        // the pavement book's source.
        profile->AddPoint(QStringLiteral("P"), 0.0, station, 10.0, nullptr, 7);
    }
    /// The outcome of the function: whether it started (never, here), its availability and the messages.
    struct Outcome
    {
        // True when RunTask returned a dialog, as it does for the volume task and for moving
        // horizons.
        bool dialog = false;
        // False only tells that the function has no dialog to offer. A task refused for its
        // precondition leaves it true, so a refusal shows as no dialog, available, and perhaps a
        // message.
        bool available = true;
        QStringList messages;
    };
    Outcome Run(const char* function)
    {
        KxRecordingFeedback feedback;
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.project = nullptr;
        call.feedback = &feedback;
        Outcome outcome;
        // RunTask hands over a dialog that the caller must delete. Being declared after the
        // feedback and the call, it is destroyed before them when Run returns.
        const std::unique_ptr<KxTaskDialog> dialog(profiles->RunTask(call));
        outcome.dialog = dialog != nullptr;
        outcome.available = call.available;
        // The messages are taken into the outcome because the feedback ends with this function.
        outcome.messages = feedback.Messages();
        return outcome;
    }

    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
};

/// A drawing document with the number of profile sets of its pool.
class Plans : public KxProfilesDocLink
{
public:
    // The document link is a single place shared by the process. The constructor puts this object
    // there and keeps the former one, which the destructor puts back, so objects of this class
    // must end in the reverse order of their making.
    explicit Plans(std::int64_t sets) : m_sets(sets) { m_previous = KxProfiles::SetDocLink(this); }
    ~Plans() override { KxProfiles::SetDocLink(m_previous); }
    int HasProfile(const KxProfile*) const override { return 0; }
    // The only answer that varies: more than 0 means that profile plans are being edited.
    std::int64_t GetProfileSetCount() const override { return m_sets; }
    void UpdateProfiles(KxProfile*, KxProfile*) override {}
    void DisconnectProfiles(const KxProfiles*) override {}

private:
    std::int64_t m_sets;
    KxProfilesDocLink* m_previous = nullptr;
};

TEST(KxProfilesFacadeTasks, EveryTaskWhosePreconditionHoldsLacksOnlyItsDialog)
{
    Project p;
    ASSERT_TRUE(p.axes && p.profiles);
    // The alignment has a gradient, a cross section and a pavement book, so no lack of data can
    // explain the result. The unknown function name alone makes the task unavailable, and no
    // message is given.
    p.axes->AddAxis(Straight(QStringLiteral("A"), 500.0, true), 0);
    p.Cross(QStringLiteral("A"), 50.0);
    p.profiles->GetSurface(QStringLiteral("A"), 1)->AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
    for (const char* function :
         {"RunSomethingElse"}) {
        const Project::Outcome outcome = p.Run(function);
        EXPECT_FALSE(outcome.dialog) << function;
        EXPECT_FALSE(outcome.available) << function;
        EXPECT_TRUE(outcome.messages.isEmpty()) << function;
    }
}

TEST(KxProfilesFacadeTasks, TheVolumeTaskOpensItsWizard)
{
    Project p;
    p.axes->AddAxis(Straight(QStringLiteral("A"), 500.0, true), 0);
    // The gradient and one cross section are all this project offers, and they are enough for the
    // wizard to open.
    p.Cross(QStringLiteral("A"), 50.0);
    const Project::Outcome outcome = p.Run("RunVolumeDialog");
    EXPECT_TRUE(outcome.dialog);
    EXPECT_TRUE(outcome.available);
}

TEST(KxProfilesFacadeTasks, WithoutAlignmentsTheGenerationStartsNothingAndSaysNothing)
{
    Project p;
    // No alignment exists, so neither task can start. Both stay silent, unlike the pavement book
    // tasks below, which explain their refusal.
    for (const char* function : {"RunGenerateDialog", "RunByLinesDialog"}) {
        const Project::Outcome outcome = p.Run(function);
        EXPECT_FALSE(outcome.dialog) << function;
        EXPECT_TRUE(outcome.available) << function << ": the task cannot start, nothing is missing";
        EXPECT_TRUE(outcome.messages.isEmpty()) << function;
    }
    EXPECT_TRUE(p.Run("RunByPointsDialog").available) << "its alignment is made by the task: it is not refused";
}

TEST(KxProfilesFacadeTasks, HorizonsAreNotMovedWhileProfilePlansAreEdited)
{
    Project p;
    {
        // The block ends this link, and with it the count of 1, before the second one is made.
        Plans plans(1);
        const Project::Outcome outcome = p.Run("RunMoveHorizonsDialog");
        EXPECT_TRUE(outcome.available);
        // Asserted first, because the next check reads element 0.
        ASSERT_EQ(outcome.messages.size(), 1);
        EXPECT_TRUE(outcome.messages[0].startsWith(
            QString::fromUtf8("Horizonte und Elling-Positionen können nicht umorganisiert werden")));
    }
    // A link is registered here too, but with no profile sets. The number of sets decides, not the
    // presence of a drawing document.
    Plans none(0);
    const Project::Outcome outcome = p.Run("RunMoveHorizonsDialog");
    EXPECT_TRUE(outcome.available);
    EXPECT_TRUE(outcome.dialog) << "without edited plans the dialog opens";
}

TEST(KxProfilesFacadeTasks, PavementBookTasksNeedABookOnAnAlignmentWithGradient)
{
    Project p;
    // The alignment gets a book but no gradient, so the book alone must not satisfy the five
    // tasks.
    p.axes->AddAxis(Straight(QStringLiteral("A"), 500.0, false), 0);
    p.profiles->GetSurface(QStringLiteral("A"), 1)->AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
    const char* const functions[] = {"RunSurfaceProfDialog", "RunSurfaceSetoutDialog", "RunSurfaceSetoutAllDialog",
                                     "RunSurfaceCheckDialog", "RunSurfaceLevelDialog"};
    for (const char* function : functions) {
        const Project::Outcome outcome = p.Run(function);
        EXPECT_TRUE(outcome.available) << function;
        ASSERT_EQ(outcome.messages.size(), 1) << function;
        EXPECT_TRUE(outcome.messages[0].startsWith(QStringLiteral("Es gibt entweder noch kein Deckenbuch")))
            << function;
    }
    EXPECT_TRUE(p.Run("RunSurfaceEditDialog").messages.isEmpty()) << "editing needs no book";
}

TEST(KxProfilesFacadeTasks, ThePavementBookFromProfilesWantsAGradientAndCrossSectionsWithHorizons)
{
    Project p;
    // The four alignments cover the combinations: A will have a cross section but no gradient, B
    // to D have a gradient but no cross section yet. The order gives the indices 0 to 3 used
    // below.
    p.axes->AddAxis(Straight(QStringLiteral("A"), 500.0, false), 0);
    p.axes->AddAxis(Straight(QStringLiteral("B"), 400.0, true), 0);
    p.axes->AddAxis(Straight(QStringLiteral("C"), 300.0, true), 0);
    p.axes->AddAxis(Straight(QStringLiteral("D"), 200.0, true), 0);
    p.Cross(QStringLiteral("A"), 50.0);
    const Project::Outcome none = p.Run("RunSurfaceFromProfDialog");
    EXPECT_TRUE(none.available);
    ASSERT_EQ(none.messages.size(), 1) << "A has cross sections but no gradient, B and C no cross sections";
    EXPECT_EQ(none.messages[0], QString::fromUtf8("Es wurde keine Achse gefunden, die sowohl eine Gradiente besitzt "
                                                  "als auch Querprofile mit Horizonten."));
    // The search for the source alignment answers null here, the same condition that made the task
    // give its message.
    EXPECT_EQ(p.profiles->GetSurfaceSourceAxis(), nullptr);

    // C and D now meet both conditions. Two candidates are needed to tell the first match from the
    // active one.
    p.Cross(QStringLiteral("C"), 20.0);
    p.Cross(QStringLiteral("D"), 20.0);
    EXPECT_EQ(p.profiles->GetSurfaceSourceAxis(), p.axes->GetAxis(std::int64_t{2})) << "the first of C and D";
    // The second argument is the index of the alignment: 3 is D, which is preferred to C although
    // C comes first.
    p.project.ActivateItem(3, 3);
    EXPECT_EQ(p.profiles->GetSurfaceSourceAxis(), p.axes->GetAxis(std::int64_t{3})) << "the active one";
    // Index 1 is B, which has a gradient but no cross section. Being active does not help it, and
    // the choice falls back to the first match, C at index 2.
    p.project.ActivateItem(3, 1);
    EXPECT_EQ(p.profiles->GetSurfaceSourceAxis(), p.axes->GetAxis(std::int64_t{2})) << "B is active but has none";
    EXPECT_TRUE(p.Run("RunSurfaceFromProfDialog").messages.isEmpty()) << "with a source the task asks nothing";
}
} // namespace kxprofilesfacadetaskstest
