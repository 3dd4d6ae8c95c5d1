// KxGeoFacade: the fore/back check of the observations starts only when no station has a target of its own name;
// otherwise the names are reported (21273) and the check gives 0 without running.

#include "facade/KxGeoFacade.h"

#include "KxGeoFacadeTestProject.h"
#include "KxGeoDialogFamilyRestore.h"
#include "api/KxTaskCall.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxgeocheckpolartest
{
int g_checks = 0;

KxTaskDialog* CountCheck(KxTaskCall& call, KxGeoFacade&)
{
    g_checks += call.function == QLatin1String("CheckPolar") ? 1 : 0;
    call.result = 1;
    return nullptr;
}

KxObsTarget Sight(const char* name, double direction)
{
    return KxGeoFacadeTestTarget(name, kxObsDistance | kxObsDirection, 100, direction);
}
} // namespace kxgeocheckpolartest

TEST(KxGeoFacadeCheckPolar, StartsOnlyWithoutATargetNamedLikeItsStation)
{
    const KxGeoDialogFamilyRestore restoreFamily;
    using kxgeocheckpolartest::Sight;
    KxGeoFacadeTestProject project;
    project.Add("S", 0, 0);
    project.Add("N", 0, 100);
    KxGeoFacade geo(project);
    KxGeoFacade::SetDialogFamily(kxgeocheckpolartest::CountCheck);
    KxRecordingFeedback feedback;
    const auto run = [&] {
        KxTaskCall call;
        call.function = QStringLiteral("CheckPolar");
        call.feedback = &feedback;
        geo.RunTask(call);
        return call.result;
    };
    geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("S"), QString(), {Sight("N", 0)}}, -1, 0);
    kxgeocheckpolartest::g_checks = 0;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(kxgeocheckpolartest::g_checks, 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("N"), QString(), {Sight("N", 0), Sight("S", 200)}}, -1,
                          0);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(kxgeocheckpolartest::g_checks, 1) << "the check did not run";
    KxGeoFacade::SetDialogFamily(nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21273u);
}
