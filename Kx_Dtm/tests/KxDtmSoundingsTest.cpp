// The tide correction and the point filter of a project's echo soundings through the terrain model: when the dialogs
// are asked (only for points with heights, only for points), what reaches the project's height correction (the
// dialog's list, added with undo), which lists are refused, and the filter's user slot 2 cleared before its dialog.

#include "facade/KxDtmFacade.h"

#include "KxDtmTargetProject.h"
#include "facade/KxDtmSonarFilterDecision.h"
#include "facade/KxDtmTideDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{
/// A project that records the height corrections handed to it and answers as told.
class KxSoundingsProject : public KxDtmTargetProject
{
public:
    // Copies both arrays into the record, so the checks do not depend on the caller's buffers
    // after the call. The points stay unchanged, and the result is whatever the test has set.
    int CorrectZvalues(const std::int64_t* indices, const double* values, std::int64_t count, int apply,
                       int undo) override
    {
        calls.push_back(Call{std::vector<std::int64_t>(indices, indices + count),
                             std::vector<double>(values, values + count), apply, undo});
        return answer;
    }
    struct Call
    {
        std::vector<std::int64_t> points;
        std::vector<double> corrections;
        int apply;
        int undo;
    };
    std::vector<Call> calls;
    // A test sets 0 to play a project that refuses the correction.
    int answer = 1;
};

/// Adds the points (x, y, z, validity) to the project's store.
void AddSoundings(KxSoundingsProject& project, const std::vector<std::array<double, 4>>& points)
{
    // The fourth number is the validity: the cases use 7 for a point with a height and 3 for one
    // without. Names continue from the number of points already stored.
    for (const auto& p : points) {
        const std::u16string name = QString::number(project.points.GetCount() + 1).toStdU16String();
        project.points.AddPoint(name.c_str(), static_cast<std::uint32_t>(p[3]), p[0], p[1], p[2], nullptr, nullptr, -1,
                                nullptr, 1);
    }
}

/// The tide dialog's answer: confirmed with the points and corrections given.
std::function<bool(KxDecision&)> TideAnswer(bool accepted, std::vector<std::int64_t> points,
                                            std::vector<double> corrections, KxProject** seen = nullptr)
{
    // The lists are captured by value because the function outlives the parameters; seen is a bare
    // pointer, so its target must live until the dialog has been asked. Any other kind of decision
    // is declined.
    return [accepted, points, corrections, seen](KxDecision& decision) {
        auto* tide = dynamic_cast<KxDtmTideDecision*>(&decision);
        if (!tide) return false;
        if (seen) *seen = &tide->project;
        // The lists are filled in even when the answer is a refusal, so a cancelled dialog shows
        // that they are then ignored.
        tide->accepted = accepted;
        tide->points = points;
        tide->corrections = corrections;
        return accepted;
    };
}
} // namespace

TEST(KxDtmSoundingsTest, TheTideDialogsCorrectionsAreAddedWithUndo)
{
    KxSoundingsProject project;
    AddSoundings(project, {{10.0, 20.0, -3.5, 7}, {11.0, 21.0, -4.25, 7}, {12.0, 22.0, -5.0, 7}});
    KxDtmFacade dtm(project);
    KxRecordingFeedback feedback;
    KxProject* seen = nullptr;
    // The points are deliberately out of order, 2 before 0: the list has to arrive as the dialog
    // gave it, each correction still beside its point.
    feedback.DecideWith(TideAnswer(true, {2, 0}, {0.35, -0.125}, &seen));
    EXPECT_EQ(dtm.CorrectTidalEffect(0, feedback), 1);
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("17470: Pegelbeschickung")});
    // Compares addresses: the dialog works on the project itself and not on a copy.
    EXPECT_EQ(seen, &project);
    ASSERT_EQ(project.calls.size(), 1u);
    EXPECT_EQ(project.calls[0].points, (std::vector<std::int64_t>{2, 0}));
    EXPECT_EQ(project.calls[0].corrections, (std::vector<double>{0.35, -0.125}));
    EXPECT_EQ(project.calls[0].apply, 1);
    EXPECT_EQ(project.calls[0].undo, 1);
}

TEST(KxDtmSoundingsTest, NoTideCorrectionWithoutAFittingList)
{
    struct Case
    {
        const char* name;
        std::vector<std::array<double, 4>> points;
        bool accepted;
        std::vector<std::int64_t> indices;
        std::vector<double> corrections;
        // How many dialogs are expected: 0 where the points alone already rule out a correction.
        int asked;
        // What the project returns. It is 0 only in the last case, which is also the only one
        // whose list reaches the project.
        int answer;
    };
    // The cases follow the order in which a correction can fail: before the dialog, at its answer,
    // at the check of its list, and in the project. With two points and one correction nothing is
    // applied, not even to the first point.
    const Case cases[] = {
        {"no points", {}, true, {0}, {0.5}, 0, 1},
        {"no point with a height", {{1.0, 1.0, 0.0, 3}, {2.0, 2.0, 0.0, 3}}, true, {0}, {0.5}, 0, 1},
        {"cancelled", {{1.0, 1.0, 5.0, 7}}, false, {0}, {0.5}, 1, 1},
        {"no corrections", {{1.0, 1.0, 5.0, 7}}, true, {}, {}, 1, 1},
        {"fewer corrections than points", {{1.0, 1.0, 5.0, 7}, {2.0, 2.0, 6.0, 7}}, true, {0, 1}, {0.5}, 1, 1},
        {"refused by the project", {{1.0, 1.0, 5.0, 7}}, true, {0}, {0.5}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxSoundingsProject project;
        project.answer = c.answer;
        AddSoundings(project, c.points);
        KxDtmFacade dtm(project);
        KxRecordingFeedback feedback;
        feedback.DecideWith(TideAnswer(c.accepted, c.indices, c.corrections));
        EXPECT_EQ(dtm.CorrectTidalEffect(1, feedback), 0);
        EXPECT_EQ(feedback.Decisions().size(), c.asked);
        // A refused list was still handed over once; in the other cases the project must not be
        // called at all.
        EXPECT_EQ(project.calls.size(), c.answer == 0 ? 1u : 0u);
    }
}

TEST(KxDtmSoundingsTest, TheFilterFindsSlotTwoClearedAndAnswersItsOk)
{
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        KxSoundingsProject project;
        AddSoundings(project, {{10.0, 20.0, -3.5, 7}, {11.0, 21.0, -4.25, 7}});
        // Slot 2 gets 9, which has to be gone when the dialog opens, and slot 1 gets 5, which has
        // to survive.
        for (std::int64_t k = 0; k < 2; ++k) {
            project.points.SetUserData(k, 9, 2);
            project.points.SetUserData(k, 5, 1);
        }
        KxDtmFacade dtm(project);
        KxRecordingFeedback feedback;
        std::vector<std::uint64_t> slotsSeen;
        int slot = -1;
        KxProject* seen = nullptr;
        feedback.DecideWith([&](KxDecision& decision) {
            auto* filter = dynamic_cast<KxDtmSonarFilterDecision*>(&decision);
            if (!filter) return false;
            slot = filter->slot;
            seen = &filter->project;
            // Read while the dialog is being asked, since a look afterwards could not tell whether
            // the clearing came before or after it.
            for (std::int64_t k = 0; k < 2; ++k)
                slotsSeen.push_back(project.points.GetUserData(k, 2));
            filter->accepted = accepted;
            return accepted;
        });
        // The result follows the dialog's answer, but slot 2 is found cleared in both rounds, so
        // cancelling comes too late to keep its old values.
        EXPECT_EQ(dtm.FilterPoints(feedback), accepted ? 1 : 0);
        EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("17450: Punkte filtern")});
        EXPECT_EQ(slot, 2);
        EXPECT_EQ(seen, &project);
        EXPECT_EQ(slotsSeen, (std::vector<std::uint64_t>{0, 0}));
        // Clearing slot 2 leaves its neighbour, slot 1, as it was.
        EXPECT_EQ(project.points.GetUserData(1, 1), 5u);
    }
}

TEST(KxDtmSoundingsTest, NeitherDialogWithoutPointsOrWithoutAProject)
{
    KxSoundingsProject empty;
    KxDtmFacade dtm(empty);
    KxRecordingFeedback feedback;
    // Would accept any dialog, so a result of 0 cannot come from a refusal.
    feedback.DecideWith([](KxDecision&) { return true; });
    EXPECT_EQ(dtm.FilterPoints(feedback), 0);

    KxPointArray store(1000, 0);
    // The point has a height (validity 7), so only the lack of a project is left as the reason for
    // the zeros below.
    store.AddPoint(u"1", 7, 1.0, 2.0, 3.0, nullptr, nullptr, -1, nullptr, 1);
    KxDtmFacade geoid(&store);
    EXPECT_EQ(geoid.FilterPoints(feedback), 0);
    EXPECT_EQ(geoid.CorrectTidalEffect(0, feedback), 0);
    // The same feedback served all three calls, so this covers the empty project as well as the
    // bare store.
    EXPECT_TRUE(feedback.Decisions().isEmpty());
}
