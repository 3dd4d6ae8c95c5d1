// Profile levelling: the profile points named in the order of axis, station and offset (P-001.01 ...), their
// sights renamed in the levelling data, their heights from the section's levelling against numpy
// (data/niv/profile/profile_oracle.py), the misclosure beyond the tolerance (22413) left undistributed, and the
// cross sections and longitudinal profiles built from the table.

#include "niv/KxNivProfile.h"
#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "niv/KxNivData.h"
#include "points/KxPointArray.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxnivprofiletest
{
// For a profile sight the arguments change their meaning: name is the axis, distance the station
// along it and reading2 the offset from it. ProfilePointHeightsEqualNumpy reads them back in just
// that way when it builds its table.
NIVSIGHT NivProfSight(int kind, const char* name, double distance, double reading, double reading2 = 0)
{
    NIVSIGHT s;
    s.kind = kind;
    // Names are padded on the left to 16 characters, the same width as the table's names such as "
    // P-001.01".
    s.name = QString::fromLatin1(name).rightJustified(16);
    s.distance = distance;
    s.reading = reading;
    s.reading2 = reading2;
    // An unnamed profile sight holds its axis in both fields; once the data has named it, the axis
    // is blank, as TheDataRenamesItsProfileSights checks.
    if (kind == NIVSIGHT::kProfile) s.axis = s.name;
    return s;
}

/// Back A, the profile points of the oracle on AX1, fore B.
std::unique_ptr<KxNivPart> NivProfSection()
{
    // With A at 100.0 the line of sight lies at 101.5, so B comes out at 100.1 and the profile
    // points at 100.3, 100.2, 100.4 and 100.25. The expected heights of the tests below rest on
    // these readings, so changing one of them shifts several tests.
    auto part = std::make_unique<KxNivPart>();
    part->AddSight(NivProfSight(NIVSIGHT::kBack, "A", 30.0, 1.5));
    part->AddSight(NivProfSight(NIVSIGHT::kProfile, "AX1", 100.0, 1.2, -5.0));
    part->AddSight(NivProfSight(NIVSIGHT::kProfile, "AX1", 100.0, 1.3, 3.0));
    // Station 100.0004 lies 0.4 mm beyond the two sights before it and has to count to the same
    // cross section, as P-001.03 and not as the start of P-002.
    part->AddSight(NivProfSight(NIVSIGHT::kProfile, "AX1", 100.0004, 1.1, 0.0));
    part->AddSight(NivProfSight(NIVSIGHT::kProfile, "AX1", 120.0, 1.25, 0.0));
    part->AddSight(NivProfSight(NIVSIGHT::kFore, "B", 30.0, 1.4));
    return part;
}

// The name is left empty because the table gives it, and kNoHeight marks a point that has not been
// evaluated yet.
KxNivProfilePoint NivProfPoint(const char* axis, double station, double offset)
{
    return {QString(), QString::fromLatin1(axis).leftJustified(16), station, offset, KxNivProfileTable::kNoHeight, {}};
}
} // namespace kxnivprofiletest

using namespace kxnivprofiletest;

TEST(KxNivProfileTable, PointsAreNamedByAxisStationAndOffset)
{
    // The points go in out of order, so the expected sequence can only come from the sorting in
    // the table's constructor.
    const KxNivProfileTable table({NivProfPoint("AX1", 120.0, 0.0), NivProfPoint("AX1", 100.0004, 0.0),
                                   NivProfPoint("AX1", 100.0, 3.0), NivProfPoint("AX1", 100.0, -5.0)});
    // Sorting goes by the station as it stands, while numbering treats stations 0.4 mm apart as
    // one. The point at 100.0004 with offset 0 therefore follows offset 3.0 and gets P-001.03,
    // although by offset alone it would stand between -5.0 and 3.0; station 120 opens P-002.
    const std::pair<double, const char*> expected[] = {
        {-5.0, "        P-001.01"}, {3.0, "        P-001.02"}, {0.0, "        P-001.03"}, {0.0, "        P-002.01"}};
    ASSERT_EQ(table.GetCount(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table.GetPoints()[i].name, QString::fromLatin1(expected[i].second)) << i;
        EXPECT_EQ(table.GetPoints()[i].offset, expected[i].first) << i;
    }
    // Find answers with the index in sorted order, not in the order of the constructor's argument,
    // and with -1 for an unknown name.
    EXPECT_EQ(table.Find(QStringLiteral("        P-001.03")), 2);
    EXPECT_EQ(table.Find(QStringLiteral("        P-003.01")), -1);
}

TEST(KxNivProfileTable, TheDataRenamesItsProfileSights)
{
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    auto line = std::make_unique<KxNivLine>();
    line->AddPart(NivProfSection());
    // Sight 0 is the back sight, so the info goes to the first profile sight, the one at offset
    // -5.0. After the renaming it must be found under P-001.01, which shows that info stays with
    // its sight.
    line->GetPart(0)->GetSightPtr(1)->info = QStringLiteral("BOE|");
    data.SetLine(-1, std::move(line));
    ASSERT_EQ(data.GetProfileSightCount(), 4);
    ASSERT_EQ(data.NameProfileSights(nullptr, 0, 0), 1);
    const KxNivPart& part = *data.GetLine(0)->GetPart(0);
    const char* names[] = {"        P-001.01", "        P-001.02", "        P-001.03", "        P-002.01"};
    // The section lists its profile sights in table order already, so name i belongs to sight i +
    // 1, behind the back sight.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(part.GetSights()[i + 1].name, QString::fromLatin1(names[i]));
        EXPECT_EQ(part.GetSights()[i + 1].axis.trimmed(), QString()) << "a named profile sight has no axis left";
    }
    QString info;
    EXPECT_EQ(part.GetProfileSightInfo(QStringLiteral("        P-001.01"), &info), 1);
    EXPECT_EQ(info, QStringLiteral("BOE|"));
    // A name that no profile sight carries gives 0, which the caller can tell from a sight that
    // was found.
    EXPECT_EQ(part.GetProfileSightInfo(QStringLiteral("        P-009.01"), &info), 0);
}

TEST(KxNivProfiles, ProfilePointHeightsEqualNumpy)
{
    struct Case
    {
        // Given height of B. The section itself leads to 100.100, so the two cases misclose by 4
        // mm and by 10 mm.
        double endHeight;
        double heights[4];
        bool warned;
    };
    // profile_oracle.py: B = 100.104 closes within 6.049 mm, B = 100.110 does not.
    const Case cases[] = {{100.104, {100.302, 100.202, 100.402, 100.252}, false},
                          {100.110, {100.300, 100.200, 100.400, 100.250}, true}};
    // At 100.104 the 4 mm lie within the tolerance and are spread by distance. The set-up stands
    // at 30 of 60 m, so each profile point gets half, 2 mm: 100.300 becomes 100.302. At 100.110
    // the 10 mm exceed it and the heights stay as observed from A.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endHeight);
        std::unique_ptr<KxNivPart> part = NivProfSection();
        std::vector<KxNivProfilePoint> points;
        for (const NIVSIGHT& s : part->GetSights())
            if (s.kind == NIVSIGHT::kProfile) points.push_back({s.name, s.axis, s.distance, s.reading2, 0, {}});
        KxNivProfileTable table(std::move(points));
        // The table was built from copies, so its names have to be carried back to the section;
        // axis, station and offset together identify the sight. Without this step the sights would
        // keep the axis as their name.
        for (std::int64_t i = 0; i < table.GetCount(); ++i) {
            const KxNivProfilePoint& p = table.GetPoint(i);
            part->NameProfileSight(p.axis, p.station, p.offset, p.name);
        }
        KxRecordingReports reports;
        part->SetReports(&reports);
        // The end heights and their states are variables because Evaluate may write to them, as
        // the next test shows for an unknown end.
        double hs = 100.0, he = c.endHeight;
        int ls = KxNivPart::kProject, le = KxNivPart::kProject;
        // The return value is 1 in both cases: a misclosure beyond the tolerance is reported but
        // does not make the evaluation fail.
        ASSERT_EQ(KxNivProfiles::Evaluate(*part, reports, &table, hs, ls, he, le, 0.006049), 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(table.GetPoints()[std::size_t(i)].height, c.heights[i], 1e-9) << i;
        // Exactly one message counts as warned, so a message written twice would fail the second
        // case.
        const bool warned = reports.log.filter(QStringLiteral("Error 2 NivData: Die Niv-Strecke von")).size() == 1;
        EXPECT_EQ(warned, c.warned) << reports.log.join(u'\n').toStdString();
        EXPECT_TRUE(reports.log.contains(QStringLiteral("Load Niv.EvaluateProf4 0")));
    }
}

TEST(KxNivProfiles, AnEndHangingOnTheOtherIsComputed)
{
    std::unique_ptr<KxNivPart> part = NivProfSection();
    KxRecordingReports reports;
    part->SetReports(&reports);
    double hs = 100.0, he = 0;
    // Only A is known. The end state goes in as kUnknown and has to come back as kComputed,
    // together with the height 100.0 + 1.5 - 1.4 = 100.1.
    int ls = KxNivPart::kProject, le = KxNivPart::kUnknown;
    // A null table is accepted: the section still hands on its end height. With one end open there
    // is no misclosure either, so the tolerance of 0 does not matter.
    ASSERT_EQ(KxNivProfiles::Evaluate(*part, reports, nullptr, hs, ls, he, le, 0), 1);
    EXPECT_NEAR(he, 100.1, 1e-12);
    EXPECT_EQ(le, KxNivPart::kComputed);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Load Niv.EvaluateProf3 0")));
}

TEST(KxNivProfiles, SinglePointsAreDroppedAndNearAxisPointsFormTheLongitudinalProfile)
{
    // Station 10 has four points, station 20 three and station 30 a single one, which is too few
    // for a cross section. Offsets -0.3 and 0.2 occur at the first two stations and lie within 0.5
    // of the axis, whereas the 1.0 at station 30 does not.
    const KxNivProfileTable table({NivProfPoint("AX1", 10.0, -5.0), NivProfPoint("AX1", 10.0, -0.3),
                                   NivProfPoint("AX1", 10.0, 0.2), NivProfPoint("AX1", 10.0, 4.0),
                                   NivProfPoint("AX1", 20.0, -0.3), NivProfPoint("AX1", 20.0, 0.2),
                                   NivProfPoint("AX1", 20.0, 6.0), NivProfPoint("AX1", 30.0, 1.0)});
    struct Expected
    {
        unsigned type;
        double station;
        std::int64_t points;
    };
    // With 0.5 the four near-axis points form a longitudinal profile, listed after the cross
    // sections. They stay in their cross sections as well, which keep 4 and 3 points. With 0.0 no
    // longitudinal profile is built.
    const struct
    {
        double axisDist;
        std::vector<Expected> profiles;
    } cases[] = {
        {0.5,
         {{KxProfile::kCrossSection, 10.0, 4}, {KxProfile::kCrossSection, 20.0, 3}, {KxProfile::kLongSection, 0.0, 4}}},
        {0.0, {{KxProfile::kCrossSection, 10.0, 4}, {KxProfile::kCrossSection, 20.0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axisDist);
        const std::vector<std::unique_ptr<KxProfile>> built = KxNivProfiles::Build(table, nullptr, c.axisDist);
        ASSERT_EQ(built.size(), c.profiles.size());
        for (std::size_t i = 0; i < built.size(); ++i) {
            EXPECT_EQ(built[i]->GetType(), c.profiles[i].type) << i;
            // For a cross section GetAxisDist gives its station along the axis; the longitudinal
            // profile has 0.0 here.
            EXPECT_EQ(built[i]->GetAxisDist(), c.profiles[i].station) << i;
            EXPECT_EQ(built[i]->GetPointCount(), c.profiles[i].points) << i;
        }
    }
}

namespace kxnivprofiletest
{
/// A line of sections From[i] -> From[i+1], each with one profile point on AX1 at station 10 i.
std::unique_ptr<KxNivLine> NivProfChain(const QStringList& points)
{
    auto line = std::make_unique<KxNivLine>();
    // Four names give three sections. The signed comparison i + 1 < size also gives an empty line
    // for a list of no or one name.
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        auto part = std::make_unique<KxNivPart>();
        // The temporary byte array lives until the end of the statement, and NivProfSight makes a
        // QString of it before that, so the pointer is not kept beyond its life.
        part->AddSight(NivProfSight(NIVSIGHT::kBack, points[i].toLatin1().constData(), 30.0, 1.5));
        part->AddSight(NivProfSight(NIVSIGHT::kProfile, "AX1", 10.0 * double(i), 1.2, -2.0));
        part->AddSight(NivProfSight(NIVSIGHT::kProfile, "AX1", 10.0 * double(i), 1.3, 2.0));
        part->AddSight(NivProfSight(NIVSIGHT::kFore, points[i + 1].toLatin1().constData(), 30.0, 1.4));
        line->AddPart(std::move(part));
    }
    return line;
}

class NivProfStubAxes : public KxAxes
{
};
/// Files every profile it is handed, noting the mode it was given; answers -1 for the one at `refuseAt`.
class NivProfStubProfiles : public KxProfiles
{
public:
    struct Filed
    {
        unsigned type;
        double station;
        std::int64_t points;
        int mode;
    };
    // An accepted profile is moved out of the caller's pointer, a refused one stays with the
    // caller. Returning mode + 1 lets a test see whether each call is handed the result of the one
    // before.
    int MergeProfile(std::unique_ptr<KxProfile>& profile, int mode, int /*undo*/, KxFeedback& /*feedback*/) override
    {
        // The count of filed profiles serves as the index of the next one. A refusal does not
        // raise it, so every later call is refused too; -1 never equals a count and switches
        // refusing off.
        if (std::int64_t(filed.size()) == refuseAt) return -1;
        // The figures are noted before the move in the next statement, which leaves the caller's
        // pointer null.
        filed.push_back({profile->GetType(), profile->GetStation(), profile->GetPointCount(), mode});
        kept.push_back(std::move(profile));
        return mode + 1;
    }

    std::int64_t refuseAt = -1;
    std::vector<Filed> filed;
    std::vector<std::unique_ptr<KxProfile>> kept;
};

/// A project with alignments and profiles: where the program installed no maker of them, plain faces are
/// installed for the test and removed afterwards.
class KxNivProfileImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A maker that is already there is left alone, and the flag remembers whether TearDown has
        // one to take away.
        if (!KxProject::HasFacadeMaker(KxCoorFacadeKind::Axes)) {
            KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, [](KxProject&) -> std::unique_ptr<KxCoorFacade> {
                return std::make_unique<NivProfStubAxes>();
            });
            m_axesInstalled = true;
        }
        if (!KxProject::HasFacadeMaker(KxCoorFacadeKind::Profiles)) {
            KxProject::SetFacadeMaker(KxCoorFacadeKind::Profiles, [](KxProject&) -> std::unique_ptr<KxCoorFacade> {
                return std::make_unique<NivProfStubProfiles>();
            });
            m_profilesInstalled = true;
        }
        // The project is created after the makers, so that they are in place whenever it asks for
        // its alignments or profiles.
        project = std::make_unique<KxTestProject>();
    }
    void TearDown() override
    {
        // The project goes before the makers do. Makers are set on the class and not on one
        // project, so one left behind would reach into other tests of the same run.
        project.reset();
        if (m_axesInstalled) KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
        if (m_profilesInstalled) KxProject::SetFacadeMaker(KxCoorFacadeKind::Profiles, nullptr);
    }
    std::unique_ptr<KxTestProject> project;
    bool m_axesInstalled = false;
    bool m_profilesInstalled = false;
};
} // namespace kxnivprofiletest

TEST_F(KxNivProfileImport, SectionsWithoutKnownEndsAreNamedAndNothingIsImported)
{
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxNivData data(project->get(), feedback, KxCoreServices::Get().GetReports(1));
    QStringList names;
    // Thirteen names give twelve sections, one more than the question lists: after X11 - X12 it
    // breaks off with "...". No point of the chain has a height in the project.
    for (int i = 1; i <= 13; ++i)
        names << QStringLiteral("X%1").arg(i);
    data.SetLine(-1, NivProfChain(names));
    data.SetReports(&reports);
    ASSERT_EQ(data.NameProfileSights(nullptr, 0, 0), 1);
    EXPECT_FALSE(data.ImportProfiles(0.5, false, nullptr, 0, 0));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString text = feedback.Questions()[0].question.Formatted();
    EXPECT_TRUE(text.contains(QStringLiteral("\nX1 - X2\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nX11 - X12\n...")));
    EXPECT_FALSE(text.contains(QStringLiteral("X12 - X13")));
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Load Niv.EvaluateProf1 0")));
}

TEST_F(KxNivProfileImport, AChainKnownAtItsStartIsEvaluatedSectionBySection)
{
    // The local reference hides the fixture's unique_ptr, so project-> below goes through the test
    // project to the project it holds, where this->project-> would reach the test project itself.
    KxTestProject& project = *this->project;
    int mode = 0;
    const QString a = QStringLiteral("A");
    // The name is passed as a pointer into a, which has to outlive the call.
    project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(a.utf16()), 7, 0, 0, 100.0, nullptr, nullptr,
                                       -1, &mode, 1);
    project.CountStorePoints();
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxNivData data(project.get(), feedback, KxCoreServices::Get().GetReports(1));
    data.SetLine(-1,
                 NivProfChain({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    data.SetReports(&reports);
    ASSERT_EQ(data.NameProfileSights(nullptr, 0, 0), 1);
    double known = 0;
    // Checked ahead of the import, so that a start height that cannot be found shows up here and
    // not as sections that are never reached.
    ASSERT_EQ(data.GetKnownHeight(QStringLiteral("A"), nullptr, &known), KxNivPart::kProject);
    // The cast gives null where the program's own maker of profiles was installed, because SetUp
    // then leaves out the stub.
    auto* profiles =
        dynamic_cast<kxnivprofiletest::NivProfStubProfiles*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(data.ImportProfiles(0.5, false, nullptr, 0, 0));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "every section was reached";
    // The cross sections at stations 0, 10 and 20 with their two points each, filed in order, each call handed
    // the mode the one before returned.
    ASSERT_EQ(profiles->filed.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(profiles->filed[i].type, unsigned(KxProfile::kCrossSection)) << i;
        EXPECT_DOUBLE_EQ(profiles->filed[i].station, 10.0 * double(i)) << i;
        EXPECT_EQ(profiles->filed[i].points, 2) << i;
        EXPECT_EQ(profiles->filed[i].mode, int(i)) << i;
    }
    // A-B starts from the project height, B-C from the computed B and C-D from the computed C.
    // Each has one open end, hence three Prof3 entries.
    EXPECT_EQ(reports.log.filter(QStringLiteral("Load Niv.EvaluateProf3 0")).size(), 3)
        << "each section hangs on the end computed before it";
    // Heights of the end points handed on: 100 + 0.1 per section (each rises by 1.5 - 1.4).
    const QStringList heights = reports.log.filter(QStringLiteral("HEIGHT=100.3"));
    EXPECT_FALSE(heights.isEmpty()) << feedback.Messages().join(u'\n').toStdString()
                                    << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivProfileImport, ACancelWhileFilingStopsTheImport)
{
    KxTestProject& project = *this->project;
    int mode = 0;
    const QString a = QStringLiteral("A");
    project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(a.utf16()), 7, 0, 0, 100.0, nullptr, nullptr,
                                       -1, &mode, 1);
    project.CountStorePoints();
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxNivData data(project.get(), feedback, KxCoreServices::Get().GetReports(1));
    data.SetLine(-1,
                 NivProfChain({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    data.SetReports(&reports);
    ASSERT_EQ(data.NameProfileSights(nullptr, 0, 0), 1);
    auto* profiles =
        dynamic_cast<kxnivprofiletest::NivProfStubProfiles*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_NE(profiles, nullptr);
    // The first cross section, at station 0, is filed and the second is refused with -1. The
    // import then reports failure, and the profile already filed stays where it is.
    profiles->refuseAt = 1;
    EXPECT_FALSE(data.ImportProfiles(0.5, false, nullptr, 0, 0));
    EXPECT_EQ(profiles->filed.size(), 1u) << "nothing is filed after the cancel";
}
