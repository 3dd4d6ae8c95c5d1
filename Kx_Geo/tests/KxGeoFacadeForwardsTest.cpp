// KxGeoFacade: the interactive commands the project forwards run the user interface's dialog family as direct
// commands (their result is the family's) and answer -1 without a family; the stations question asks through the
// feedback the project hands over.

#include "facade/KxGeoFacade.h"

#include "api/KxTaskCall.h"
#include "testsupport/KxRecordingFeedback.h"
#include "KxGeoDialogFamilyRestore.h"
#include "KxGeoFacadeTestProject.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxgeofacadeforwardstest
{
QStringList g_calls;

/// Records the function and whether the call carries the forward's feedback; answers 5 for the three commands.
KxTaskDialog* RecordFamily(KxTaskCall& call, KxGeoFacade&)
{
    g_calls.append(call.function + (call.feedback ? QStringLiteral(" fed") : QString()));
    call.result = 5;
    return nullptr;
}

const struct
{
    const char* function;
    std::function<int(KxGeo&, KxFeedback&)> run;
} kFamilyCommands[] = {
    {"LoadRawData", [](KxGeo& g, KxFeedback& f) { return g.LoadRawData(f); }},
    {"SaveRawDataToNxo", [](KxGeo& g, KxFeedback& f) { return g.SaveRawDataToNxo(f); }},
    {"SaveNivDataToNxo", [](KxGeo& g, KxFeedback& f) { return g.SaveNivDataToNxo(f); }},
};

TEST(KxGeoFacadeForwards, CommandsRunTheirFunctionOfTheDialogFamily)
{
    const KxGeoDialogFamilyRestore restoreFamily;
    KxGeoFacadeTestProject project;
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    for (const auto& c : kFamilyCommands) {
        SCOPED_TRACE(c.function);
        KxGeoFacade::SetDialogFamily(nullptr);
        g_calls.clear();
        EXPECT_EQ(c.run(geo, feedback), -1) << "no family: not offered";
        KxGeoFacade::SetDialogFamily(RecordFamily);
        EXPECT_EQ(c.run(geo, feedback), 5);
        EXPECT_EQ(g_calls, QStringList{QString::fromLatin1(c.function) + QStringLiteral(" fed")});
    }
}

TEST(KxGeoFacadeForwards, TheStationsQuestionGoesThroughTheGivenFeedback)
{
    KxGeoFacadeTestProject project;
    project.Add("S", 0, 0);
    project.Add("N", 0, 100);
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    KxGeo& face = geo;
    EXPECT_EQ(face.NeedUnitedStations(feedback), 1) << "no store";
    for (int i = 0; i < 2; ++i)
        geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("S"), QString(),
                                                     {KxGeoFacadeTestTarget("N", kxObsDirection, 0, 10.0 * i)}},
                              -1, 0);
    feedback.AnswerNext(-2);
    EXPECT_EQ(face.NeedUnitedStations(feedback), 1) << "went on without uniting";
    feedback.AnswerNext(2);
    EXPECT_EQ(face.NeedUnitedStations(feedback), 0) << "closed";
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21261u);
}

} // namespace kxgeofacadeforwardstest
