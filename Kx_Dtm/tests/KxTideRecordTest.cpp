// The record of the points the tide correction corrected, on a real project with its undo memory: one undo gives
// the heights back exactly (also where subtracting the correction again would not), a redo the corrected ones; a
// list with corrected points asks before correcting them again, and the answers decide which points change; an
// undone correction takes its points out of the record, a redo puts them back, and undoing a second correction
// leaves the points corrected once.

#include "facade/KxDtmFacade.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "facade/KxDtmTideDecision.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "tide/KxTideRecord.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace kxtiderecordtest
{
/// A project of soundings E1, E2, ... at the heights given.
class Soundings
{
public:
    ~Soundings() { KxTideRecord::Forget(*project); }

    void Add(const std::vector<double>& heights)
    {
        for (const double z : heights) {
            const std::u16string name =
                QStringLiteral("E%1").arg(project->GetPointArray()->GetCount() + 1).toStdU16String();
            project->GetPointArray()->AddPoint(name.c_str(), 7, 100.0, 200.0, z, nullptr, nullptr, -1, nullptr, 1);
        }
        project.CountStorePoints();
    }
    /// The tide dialog's answer given to the terrain model's correction; its result.
    int Correct(KxRecordingFeedback& feedback, std::vector<std::int64_t> points, std::vector<double> corrections)
    {
        feedback.DecideWith([points, corrections](KxDecision& decision) {
            auto* tide = dynamic_cast<KxDtmTideDecision*>(&decision);
            if (!tide) return false;
            tide->accepted = true;
            tide->points = points;
            tide->corrections = corrections;
            return true;
        });
        KxDtmFacade dtm(*project);
        return dtm.CorrectTidalEffect(0, feedback);
    }
    std::vector<double> Heights() const
    {
        std::vector<double> heights;
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            heights.push_back(project->GetPoint3D(i).z);
        return heights;
    }

    KxTestProject project;
};

class KxTideRecordTest : public ::testing::Test, public Soundings
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }
};

TEST_F(KxTideRecordTest, OneUndoRestoresTheHeightsExactlyAndRedoCorrectsThemAgain)
{
    // Heights and tides for which (z + d) - d is not z in floating point.
    const std::vector<double> heights{-9.873, -2.967, -22.48};
    const std::vector<double> tides{1.757625, 0.872323, 1.054532};
    for (std::size_t k = 0; k < heights.size(); ++k)
        ASSERT_NE((heights[k] + tides[k]) - tides[k], heights[k]);
    Add(heights);
    KxRecordingFeedback feedback;
    ASSERT_EQ(Correct(feedback, {0, 1, 2}, tides), 1);
    const std::vector<double> corrected{heights[0] + tides[0], heights[1] + tides[1], heights[2] + tides[2]};
    EXPECT_EQ(Heights(), corrected);
    project.Undo();
    EXPECT_EQ(Heights(), heights) << "bit for bit";
    project.Redo();
    EXPECT_EQ(Heights(), corrected);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxTideRecordTest, CorrectingPointsAgainAsksFirstAndTheAnswerDecidesWhichChange)
{
    struct Case
    {
        const char* name;
        std::int64_t answer;
        int result;
        std::vector<double> heights; // after the second correction
    };
    const Case cases[] = {
        {"Ja: all again", 1, 1, {-4.5, -4.5, -5.0}},
        {"Nein: only the other", -2, 1, {-5.0, -5.0, -5.0}},
        {"Abbrechen", -3, 0, {-5.0, -5.0, -5.5}},
        {"closed", 2, 0, {-5.0, -5.0, -5.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Soundings local;
        local.Add({-5.5, -5.5, -5.5});
        KxRecordingFeedback feedback;
        ASSERT_EQ(local.Correct(feedback, {0, 1}, {0.5, 0.5}), 1);
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(local.Correct(feedback, {0, 1, 2}, {0.5, 0.5, 0.5}), c.result);
        EXPECT_EQ(local.Heights(), c.heights);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Sonar"));
        EXPECT_TRUE(feedback.Messages().front().startsWith(
            QString::fromUtf8("2 der gewählten Punkte wurden bereits mit Pegelständen beschickt.")))
            << feedback.Messages().front().toStdString();
    }
}

TEST_F(KxTideRecordTest, TheRecordFollowsUndoAndRedo)
{
    Add({-5.5, -6.0});
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(-3);
    ASSERT_EQ(Correct(feedback, {0, 1}, {0.25, 0.0}), 1);
    const KxPointArray& store = *project->GetPointArray();
    KxTideRecord& record = KxTideRecord::Of(*project);
    EXPECT_EQ(record.Corrected(store, {0, 1}), (std::vector<std::int64_t>{0})) << "a correction of 0 changes nothing";
    project.Undo();
    EXPECT_TRUE(record.Corrected(store, {0, 1}).empty());
    EXPECT_EQ(Correct(feedback, {0}, {0.25}), 1) << "undone: no question";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    feedback.AnswerNext(1);
    ASSERT_EQ(Correct(feedback, {0}, {0.5}), 1);
    EXPECT_EQ(Heights().front(), -4.75);
    project.Undo();
    EXPECT_EQ(Heights().front(), -5.25);
    EXPECT_EQ(record.Corrected(store, {0}), (std::vector<std::int64_t>{0})) << "still corrected once";
    project.Undo();
    EXPECT_TRUE(record.Corrected(store, {0}).empty());
    project.Redo();
    EXPECT_EQ(record.Corrected(store, {0}), (std::vector<std::int64_t>{0}));
}
} // namespace kxtiderecordtest
