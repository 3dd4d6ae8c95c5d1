// The code checks before volumes are computed from several projects: a horizon or Elling position in the cross
// section of one station of an alignment may come from one open project only. Each duplicate gives one error line
// naming both projects, inside a summary report that closes with the refusal, and the check answers 0.

#include "profile_plans/KxProfileCodeCheck.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxTestProject.h"
#include "tests/KxRecordingReports.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofilecodechecktest
{
// Core services whose report writer keeps its lines in a log in memory. The fixture installs them
// in place of the program's own, so that what a check writes through GetReports(1) can be read
// back by the tests through Reports().
class Services : public KxCoreServices
{
public:
    // The cast is unchecked and holds only because CreateReports below makes this very type.
    // Change the two together.
    KxRecordingReports& Reports() { return *static_cast<KxRecordingReports*>(GetReports(1)); }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxRecordingReports>(); }
};

// Three open projects and a set of recording services. The tests fill the projects through
// AddCross, run a check on chosen codes and stations, and read the outcome from the return value
// and the log.
class KxProfileCodeCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before anything else, so that the calls below already find these services. The
        // previous ones are kept for TearDown.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        // The aliases appear in the error lines, so the two projects need different ones to be
        // told apart there.
        m_first.SetAlias(QStringLiteral("Nord"));
        m_second.SetAlias(QStringLiteral("Süd"));
        KxTestProject::SetOpenProjects({&m_first, &m_second, &m_third});
    }
    // The list of open projects holds pointers to members of this fixture, and the installed
    // services are a member too. Both are taken back here, before the members are destroyed.
    void TearDown() override
    {
        KxTestProject::SetOpenProjects({});
        KxCoreServices::Install(m_previous);
    }

    // Gives the project its alignment A1, a straight line of 500 m, on the first call. The count
    // keeps later calls from adding it again, so AddCross can be used several times on one
    // project.
    static KxProfilesFacade* Profiles(KxTestProject& project)
    {
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        if (axes->GetCount() == 0)
            axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0.0, 0.0),
                                                                                             KxPoint(500.0, 0.0)}),
                          0);
        return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }
    /// A cross section of A1 at the station with two points of each horizon and Elling position given.
    static void AddCross(KxTestProject& project, double station, const std::vector<int>& horizons,
                         const std::vector<int>& ellingPositions, const QString& axisName = QStringLiteral("A1"))
    {
        // Fetching the facade through Profiles also makes sure that A1 exists. Another axis name,
        // such as B7, is only written into the profile; no alignment is added for it.
        KxProfilesFacade* profiles = Profiles(project);
        auto profile = std::make_unique<KxProfile>(profiles->GetAxes(), axisName, KxProfile::kCrossSection, station);
        // Raised by 1 before each use, so the first point lies at -9. The horizons {3, 4} take -9
        // to -6, and Elling positions continue from there, which keeps the offsets rising and free
        // of duplicates.
        double offset = -10.0;
        for (int horizon : horizons) {
            tag_OBJINFO info;
            KxObjectTypes::GetHorizonCode(horizon, &info, 1);
            for (int k = 0; k < 2; ++k)
                profile->AddPoint(QString(), offset += 1.0, station, 100.0, &info, 7);
        }
        for (int position : ellingPositions) {
            tag_OBJINFO info;
            for (int k = 0; k < 2; ++k) {
                // The two points of a position get different codes, numbered 1 and 2 by k + 1,
                // whereas both points of a horizon share one code.
                KxObjectTypes::GetEllingCode(position, 1, k + 1, &info);
                profile->AddPoint(QString(), offset += 1.0, station, 99.0, &info, 7);
            }
        }
        // The profile is moved into the project. With -1 it is added beside those already there:
        // one test puts stations 100 and 120 into the same project and needs both.
        profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
    }
    static KxIntArray Codes(std::initializer_list<int> values)
    {
        KxIntArray codes;
        for (int value : values)
            codes.Add(value);
        return codes;
    }
    static KxDoubleArray Stations(std::initializer_list<double> values)
    {
        KxDoubleArray stations;
        for (double value : values)
            stations.Add(value);
        return stations;
    }
    // Picks the lines that contain "Error ", which leaves out the StartSum and EndSum lines around
    // them.
    QStringList Errors() { return m_services.Reports().log.filter(QStringLiteral("Error ")); }
    // The name as the messages quote it; expected texts are built with it and not with the bare
    // alias.
    QString Name(const KxTestProject& project) const { return project->GetNameAlias(); }

    // Declared before the projects and so destroyed after them.
    Services m_services;
    KxCoreServices* m_previous = nullptr;
    KxTestProject m_first;
    KxTestProject m_second;
    KxTestProject m_third;
};
} // namespace kxprofilecodechecktest

using namespace kxprofilecodechecktest;

// Stations 100.0 and 100.00004 must count as the same one. Together with the 0.0002 m of the next
// test this brackets the tolerance.
TEST_F(KxProfileCodeCheckTest, AHorizonInTwoProjectsGivesOneErrorLineNamingBoth)
{
    AddCross(m_first, 100.0, {3}, {});
    AddCross(m_second, 100.00004, {3, 4}, {});
    AddCross(m_third, 100.0, {4}, {}, QStringLiteral("B7"));
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueHzCodes(Codes({3, 4}), Stations({100.0}), QStringLiteral("A1"),
                                                     KxCoreServices::Get().GetReports(1)),
              0);
    // Both names are put in by a single arg call, so a percent sign inside the first name could
    // not be taken for a placeholder. Station 100.0 is written as 0+100.000 and horizon 3 as HZ03.
    const QString expected = QStringLiteral("Error 2 ProfSet: In der Station 0+100.000 kommt der Horizont HZ03 in den "
                                            "beiden Projekten '%1' und '%2' vor.")
                                 .arg(Name(m_first), Name(m_second));
    EXPECT_EQ(Errors(), QStringList{expected}) << "HZ04 stands at another alignment in the third project";
    const QStringList& log = m_services.Reports().log;
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("StartSum"));
    EXPECT_EQ(log.last(), QStringLiteral("EndSum Es wurden identische Horizonte HZxx in verschiedenen Projekten "
                                         "gefunden. Die Aufgabe kann daher nicht ausgeführt werden."));
}

// Runs two checks on the same projects: one with two duplicates at station 100, one without any.
TEST_F(KxProfileCodeCheckTest, EveryDuplicateIsReportedAndUniqueCodesPass)
{
    AddCross(m_first, 100.0, {3, 5}, {});
    AddCross(m_second, 100.0, {3, 5}, {});
    AddCross(m_first, 120.0, {6}, {});
    AddCross(m_second, 120.0002, {6}, {});
    // The code 0 in the list must add no error. HZ06 is not asked for, so exactly HZ03 and HZ05
    // are reported.
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueHzCodes(Codes({3, 5, 0}), Stations({100.0}), QStringLiteral("A1"),
                                                     KxCoreServices::Get().GetReports(1)),
              0);
    EXPECT_EQ(Errors().size(), 2) << m_services.Reports().log.join(u'\n').toStdString();
    // The count above does not stop the test, so value(1) is used: it gives an empty string when
    // there is no second line, where an index would be out of range.
    EXPECT_TRUE(Errors().value(1).contains(QStringLiteral("HZ05")));

    // Emptied so that the lines of the second check can be judged on their own.
    m_services.Reports().log.clear();
    // HZ06 stands at 120.0 in one project and at 120.0002 in the other, and neither has it at 100.
    // No pair is left, and the answer is 1.
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueHzCodes(Codes({6, 7}), Stations({120.0, 100.0}), QStringLiteral("A1"),
                                                     KxCoreServices::Get().GetReports(1)),
              1)
        << "0.0002 m off is another station; HZ07 is nowhere";
    EXPECT_EQ(Errors(), QStringList());
    // The summary is closed after a passed check as well, with an empty text in place of the
    // refusal.
    EXPECT_EQ(m_services.Reports().log.last(), QStringLiteral("EndSum "));
}

// The third call asks for a horizon that is nowhere and gets 1, which shows that the two zeros
// come from the duplicates and not from the null pointer.
TEST_F(KxProfileCodeCheckTest, WithoutReportsTheDuplicatesAreCountedButNothingIsWritten)
{
    AddCross(m_first, 100.0, {3}, {2});
    AddCross(m_second, 100.0, {3}, {2});
    // The program's report writer is installed: a check that is handed none must not write into it.
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueHzCodes(Codes({3}), Stations({100.0}), QStringLiteral("A1"), nullptr), 0);
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueEpCodes(Codes({2}), Stations({100.0}), QStringLiteral("A1"), nullptr), 0);
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueHzCodes(Codes({4}), Stations({100.0}), QStringLiteral("A1"), nullptr), 1);
    EXPECT_TRUE(m_services.Reports().log.isEmpty()) << m_services.Reports().log.join(u'\n').toStdString();
}

TEST_F(KxProfileCodeCheckTest, EllingPositionsAreCheckedLikeHorizons)
{
    // HZ03 is in the first and the third project as well. The Elling check must not report it, nor
    // EP01, which stands in the third project alone.
    AddCross(m_first, 100.0, {3}, {2, 4});
    AddCross(m_second, 100.0, {}, {2, 4});
    AddCross(m_third, 100.0, {3}, {1});
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueEpCodes(Codes({1, 2, 4}), Stations({100.0}), QStringLiteral("A1"),
                                                     KxCoreServices::Get().GetReports(1)),
              0);
    const QStringList errors = Errors();
    // Must stop the test when it fails, because both lines are read by index below.
    ASSERT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
    EXPECT_EQ(errors[0], QStringLiteral("Error 2 ProfSet: In der Station 0+100.000 kommt die Elling-Position EP02 in "
                                        "den beiden Projekten '%1' und '%2' vor.")
                             .arg(Name(m_first), Name(m_second)));
    EXPECT_TRUE(errors[1].contains(QStringLiteral("EP04")));
    EXPECT_TRUE(m_services.Reports().log.last().contains(QStringLiteral("Elling-Positionen EPxx")));
    m_services.Reports().log.clear();
    // Asked for alone, EP01 passes: the refusal above came from EP02 and EP04.
    EXPECT_EQ(KxProfileCodeCheck::CheckUniqueEpCodes(Codes({1}), Stations({100.0}), QStringLiteral("A1"),
                                                     KxCoreServices::Get().GetReports(1)),
              1);
}
