// KxProfile line editing: copying and moving profile lines, shifting and covering them, splitting off lines,
// merging, level and station shifts, interpolation between two profiles and trimming a cross section. The trimmed
// horizons, shifted levels and interpolated profiles are compared with tests/data/profile/edit_reference.txt,
// written by edit_reference.py there (numpy.interp over the same points); the other values follow by hand.

#include "api/KxProfile.h"

#include "KxDtmRegisterComputationResources.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kxprofileedittest
{
/// The lines of the reference file whose first field is the tag, split into fields.
std::vector<QStringList> ReferenceLines(const QString& tag)
{
    std::vector<QStringList> lines;
    QFile file(kxtest::DataPath(QStringLiteral("profile/edit_reference.txt")));
    // A missing file gives an empty list. The callers assert the number of lines they expect, so
    // they fail then instead of looping over nothing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    while (!file.atEnd()) {
        // simplified() drops the line end and folds runs of blanks, so the split yields no empty
        // fields between values. An empty line still gives one empty field, which keeps first()
        // valid.
        const QStringList fields = QString::fromUtf8(file.readLine()).simplified().split(u' ');
        if (fields.first() == tag) lines.push_back(fields);
    }
    return lines;
}

/// The (offset, elevation) pairs of the fields from the first one on.
std::vector<KxPoint> Pairs(const QStringList& fields, int first)
{
    std::vector<KxPoint> pairs;
    // Testing k + 1 leaves out a single trailing field instead of reading past the end. With first
    // = 2, the fields 2 and 3 form the first pair.
    for (int k = first; k + 1 < fields.size(); k += 2)
        pairs.emplace_back(fields[k].toDouble(), fields[k + 1].toDouble());
    return pairs;
}

/// Rows of a line list as a dialog fills them: (key, checked).
class Rows : public KxProfile::LineRows
{
public:
    explicit Rows(std::vector<std::pair<int, int>> rows) : m_rows(std::move(rows)) {}
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    // Keys follow the line numbers of KxProfile: 1 stands for horizon HZ01, -2 for Elling position
    // 2 and 0 for points without a line. A row out of range throws, because at() checks it.
    int GetKey(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).first; }
    int GetCheck(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).second; }

private:
    std::vector<std::pair<int, int>> m_rows;
};

// Gives each test its own services with object types, installed in place of the current ones, and
// helpers that build small sections from (offset, elevation) pairs.
class KxProfileEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // Install hands back the services in force until now. They are kept for TearDown, since
        // m_services dies with the fixture and must not stay installed.
        m_previous = KxCoreServices::Install(&m_services);
        // Has to come before the first Info() call, which looks up its codes among these types.
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    tag_OBJINFO Info(const QString& code, const QString& attributes = QString())
    {
        tag_OBJINFO info;
        // An empty code leaves the type unset, which makes a point without a horizon. The type
        // pointer comes from m_services, so it is valid only as long as the fixture.
        if (!code.isEmpty()) info.pObjType = m_services.GetObjectTypes()->GetObjectType(code, 1, 0);
        info.attributes = attributes;
        return info;
    }
    /// A cross section at station 100 of alignment "A" (not present).
    static std::unique_ptr<KxProfile> Section()
    {
        // No alignment is handed over, so these tests work on offsets, stations and elevations
        // alone. The 100.0 is the station, and GetAxisDist() returns it for a cross section.
        return std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 100.0);
    }
    /// Adds complete points of the code at the (offset, elevation) pairs, named from the prefix.
    void AddLine(KxProfile& profile, const QString& code, const std::vector<KxPoint>& points,
                 const QString& prefix = QStringLiteral("P"))
    {
        // One info serves the whole line. Numbering starts at 1 in each call, so a test with
        // several lines gives each its own prefix: with "H", the second pair becomes H2.
        const tag_OBJINFO info = Info(code);
        int number = 1;
        for (const KxPoint& p : points)
            profile.AddPoint(prefix + QString::number(number++), p.x, 100.0, p.y, &info, 7);
    }
    /// Adds the points of Elling position and line in that order, with sequence numbers from the first one on.
    void AddElling(KxProfile& profile, int position, int line, const std::vector<KxPoint>& points, int first = 1)
    {
        int sequence = first;
        for (const KxPoint& p : points) {
            // The sequence number is part of the code, so unlike in AddLine each point needs an
            // info of its own. Name and code share the number, which is raised only after both
            // have used it: first = 5 gives E5, then E6.
            tag_OBJINFO info;
            KxObjectTypes::GetEllingCode(position, line, sequence, &info);
            profile.AddPoint(QStringLiteral("E%1").arg(sequence++), p.x, 100.0, p.y, &info, 7);
        }
    }
    /// The Elling line and sequence number of every point of the position, by point index.
    static std::map<int, KxPoint> EllingPoints(const KxProfile& profile, int position, int line)
    {
        // The key is the sequence number, so the map lists the line in its own order whatever the
        // order in the profile. Two points with the same number would fall together and show up as
        // a wrong size in the tests.
        std::map<int, KxPoint> points;
        for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
            // Reset for each point, so that no number of the previous point can pass the
            // comparison.
            int number = 0, sequence = 0;
            if (profile.GetPointEllingPos(i, &number, &sequence) != position || number != line) continue;
            points[sequence] = KxPoint(profile.GetPoint(i).offset, profile.GetPoint(i).elevation);
        }
        return points;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};

// ---- Trimming ------------------------------------------------------------------------------------------------------

TEST_F(KxProfileEditTest, TrimKeepsTheAxisSideAndAddsThePointAtTheCutAsNumpyInterpolates)
{
    const auto profile = Section();
    // The cut falls between two points and its elevation comes from the leg there. At offset 4, on
    // the leg from (3, 12) to (8, 14), it is 12 + 2 / 5 = 12.4.
    AddLine(*profile, QString(), {{-6.0, 10.0}, {0.0, 12.0}, {3.0, 12.0}, {8.0, 14.0}});
    const std::vector<QStringList> cases = ReferenceLines(QStringLiteral("TRIM"));
    ASSERT_EQ(cases.size(), 3u);
    // The new point takes the name of the neighbour that is cut away: at 4 that is P4 at offset 8,
    // at -3 it is P1 at offset -6. The keys are exactly representable as doubles, so the lookup by
    // value works.
    const std::map<double, QString> namedLike = {
        {4.0, QStringLiteral("P4")}, {-3.0, QStringLiteral("P1")}, {0.5, QStringLiteral("P3")}};
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const double x = c[1].toDouble();
        const auto trimmed = profile->Trim(x, -1);
        ASSERT_NE(trimmed, nullptr);
        EXPECT_EQ(trimmed->GetType(), static_cast<unsigned>(KxProfile::kCrossSection));
        EXPECT_EQ(trimmed->GetAxisDist(), 100.0);
        const std::vector<KxPoint> expected = Pairs(c, 2);
        ASSERT_EQ(trimmed->GetPointCount(), static_cast<std::int64_t>(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const PTPROF& point = trimmed->GetPoint(static_cast<std::int64_t>(k));
            EXPECT_NEAR(point.offset, expected[k].x, 1e-9);
            EXPECT_NEAR(point.elevation, expected[k].y, 1e-9);
            EXPECT_EQ(point.station, 100.0);
            // No source point lies at one of the cut offsets, so equality picks out the added
            // point.
            if (point.offset == x) {
                EXPECT_EQ(point.name.trimmed(), namedLike.at(x));
            }
        }
    }
    EXPECT_EQ(profile->GetPointCount(), 4); // the source stays as it was
}

TEST_F(KxProfileEditTest, TrimOutsideTheProfileGivesNothing)
{
    const auto profile = Section();
    AddLine(*profile, QString(), {{-6.0, 10.0}, {8.0, 14.0}});
    // The first two values are the end points themselves: a cut exactly at an end counts as
    // outside too.
    for (const double x : {-6.0, 8.0, -7.0, 9.0})
        EXPECT_EQ(profile->Trim(x, -1), nullptr) << x;
    // An empty profile is a different case from a cut beyond the ends: it throws instead of
    // returning null.
    EXPECT_THROW(Section()->Trim(1.0, -1), std::invalid_argument);
}

TEST_F(KxProfileEditTest, TrimTreatsEveryHorizonOnItsOwn)
{
    const auto profile = Section();
    AddLine(*profile, QString(), {{-6.0, 10.0}, {6.0, 10.0}});
    // HZ02 is cut between (2, 8) and (5, 7), so at offset 3 its elevation is 8 - 1/3, while the
    // line without a horizon stays at 10. Were the lines mixed, the neighbours of the cut would
    // come from different lines.
    AddLine(*profile, QStringLiteral("HZ02"), {{-4.0, 9.0}, {2.0, 8.0}, {5.0, 7.0}}, QStringLiteral("H"));
    const auto trimmed = profile->Trim(3.0, -1);
    ASSERT_NE(trimmed, nullptr);
    std::vector<std::pair<int, KxPoint>> points;
    for (std::int64_t i = 0; i < trimmed->GetPointCount(); ++i)
        points.emplace_back(trimmed->GetPointHorizon(i),
                            KxPoint(trimmed->GetPoint(i).offset, trimmed->GetPoint(i).elevation));
    ASSERT_EQ(points.size(), 5u);
    // Listed by ascending offset over both lines, with horizon 0 for points without one. At offset
    // 3 the point of HZ02 comes first.
    const std::vector<std::pair<int, KxPoint>> expected = {
        {0, {-6.0, 10.0}}, {2, {-4.0, 9.0}}, {2, {2.0, 8.0}}, {2, {3.0, 8.0 - 1.0 / 3.0}}, {0, {3.0, 10.0}}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(points[k].first, expected[k].first) << k;
        EXPECT_NEAR(points[k].second.x, expected[k].second.x, 1e-12) << k;
        EXPECT_NEAR(points[k].second.y, expected[k].second.y, 1e-12) << k;
    }
}

TEST_F(KxProfileEditTest, TrimThroughAClosedEllingRingClosesTheKeptPart)
{
    // The ring starts and ends at (9, 10), on the side cut away at offset 7.
    const auto profile = Section();
    // This line reaches beyond the ring on both sides, so the cut at 7 goes through both lines.
    AddLine(*profile, QString(), {{-10.0, 12.0}, {12.0, 12.0}});
    AddElling(*profile, 1, 1, {{9.0, 10.0}, {9.0, 12.0}, {5.0, 12.0}, {5.0, 10.0}, {9.0, 10.0}});
    const auto trimmed = profile->Trim(7.0, -1);
    ASSERT_NE(trimmed, nullptr);
    const std::map<int, KxPoint> ring = EllingPoints(*trimmed, 1, 1);
    // The cut meets the upper edge at (7, 12) and the lower one at (7, 10). The kept part starts
    // at the first of these, runs around the left side and needs a repeated (7, 12) to be closed
    // again. Its numbers start at 1 once more.
    const std::map<int, KxPoint> expected = {
        {1, {7.0, 12.0}}, {2, {5.0, 12.0}}, {3, {5.0, 10.0}}, {4, {7.0, 10.0}}, {5, {7.0, 12.0}}};
    ASSERT_EQ(ring.size(), expected.size());
    for (const auto& [sequence, point] : expected) {
        EXPECT_NEAR(ring.at(sequence).x, point.x, 1e-12) << sequence;
        EXPECT_NEAR(ring.at(sequence).y, point.y, 1e-12) << sequence;
    }

    // A ring whose start is kept is not closed once more.
    const auto kept = Section();
    AddLine(*kept, QString(), {{-10.0, 12.0}, {12.0, 12.0}});
    // Start and end lie at offset 5 and are both kept. The result is (5, 10), (7, 10), (7, 12),
    // (5, 12), (5, 10), already closed, so another closing point would make six.
    AddElling(*kept, 1, 1, {{5.0, 10.0}, {9.0, 10.0}, {9.0, 12.0}, {5.0, 12.0}, {5.0, 10.0}});
    const auto cut = kept->Trim(7.0, -1);
    ASSERT_NE(cut, nullptr);
    const std::map<int, KxPoint> open = EllingPoints(*cut, 1, 1);
    ASSERT_EQ(open.size(), 5u);
    EXPECT_NEAR(open.at(5).x, 5.0, 1e-12);
    EXPECT_NEAR(open.at(5).y, 10.0, 1e-12);
    EXPECT_NEAR(open.at(2).x, 7.0, 1e-12);
}

// ---- Levels, stations and interpolation ----------------------------------------------------------------------------

TEST_F(KxProfileEditTest, ShiftLevelRaisesEveryElevationByMicrometres)
{
    const std::vector<QStringList> cases = ReferenceLines(QStringLiteral("LEVEL"));
    ASSERT_EQ(cases.size(), 3u);
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const auto profile = Section();
        // Zero and negative elevations are among the points, so neither may be passed over as
        // missing. The offsets ascend, so that point k belongs to field 2 + k of the reference
        // line.
        AddLine(*profile, QString(), {{-4.0, 101.25}, {-1.0, 99.9999}, {2.0, 0.0}, {5.0, -3.5}});
        // The shift is a whole number of micrometres: 1500 would raise 101.25 to 101.2515.
        profile->ShiftLevel(c[1].toLongLong());
        for (std::int64_t k = 0; k < 4; ++k)
            EXPECT_NEAR(profile->GetPoint(k).elevation, c[2 + static_cast<int>(k)].toDouble(), 1e-10) << k;
    }
}

TEST_F(KxProfileEditTest, InterpolateEqualsNumpyAndCopiesWhenTheStationsAreOne)
{
    const auto first = Section();
    AddLine(*first, QStringLiteral("HZ01"), {{-5.0, 100.0}, {0.0, 101.0}, {4.5, 100.2}}, QStringLiteral("F"));
    const auto second = Section();
    // Four points at other offsets and without a horizon. The result nevertheless has three points
    // with the names and horizon of the first profile, so the first one decides its make-up.
    AddLine(*second, QString(), {{-7.0, 102.0}, {0.5, 103.0}, {6.0, 101.0}, {9.0, 100.0}}, QStringLiteral("S"));
    const std::vector<QStringList> cases = ReferenceLines(QStringLiteral("INTERP"));
    ASSERT_EQ(cases.size(), 5u);
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const auto made = Section();
        // Field 1 is the leading argument, and fields 2 and 3 each follow the profile they belong
        // to. The expected pairs start at field 4.
        ASSERT_EQ(made->Interpolate(c[1].toDouble(), *first, c[2].toDouble(), *second, c[3].toDouble()), 1);
        const std::vector<KxPoint> expected = Pairs(c, 4);
        ASSERT_EQ(made->GetPointCount(), 3);
        for (std::int64_t k = 0; k < 3; ++k) {
            const PTPROF& point = made->GetPoint(k);
            EXPECT_NEAR(point.offset, expected[static_cast<std::size_t>(k)].x, 1e-9) << k;
            EXPECT_NEAR(point.elevation, expected[static_cast<std::size_t>(k)].y, 1e-9) << k;
            EXPECT_EQ(point.name, first->GetPoint(k).name);
            EXPECT_EQ(made->GetPointHorizon(k), 1);
        }
    }
}

TEST_F(KxProfileEditTest, ShiftStationsPullsThePointsOntoTheStationAndReportsTheDifferences)
{
    // In the first two cases the differences from station 100 are -0.01, 0 and 0.04, on average
    // 0.01, and each point moves back by that amount. In the third they cancel out and nothing
    // moves.
    struct Case
    {
        std::vector<double> stations;
        int report;
        std::vector<double> expected;
        QStringList errors;
        int questions;
    } const cases[] = {
        {{99.99, 100.0, 100.04},
         1,
         {99.98, 99.99, 100.03},
         {QStringLiteral("Error 2 Profile: Im Querprofil zur Achse A in Station 100.000 zeigt der Punkt P3 eine "
                         "Stationsdifferenz von 0.030 m.")},
         1},
        {{99.99, 100.0, 100.04}, 0, {99.98, 99.99, 100.03}, {}, 0},
        {{99.99, 100.0, 100.01}, 1, {99.99, 100.0, 100.01}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const auto profile = Section();
        for (std::size_t k = 0; k < c.stations.size(); ++k)
            profile->AddPoint(QStringLiteral("P%1").arg(k + 1), -1.0 + static_cast<double>(k), c.stations[k], 10.0,
                              nullptr, 7);
        KxRecordingReports reports;
        KxRecordingFeedback feedback;
        // With a tolerance of 0.025, P3 is reported because 0.03 remains after the shift, while
        // the 0.02 of P1 passes. With report 0 the points move all the same, but without message
        // or question.
        profile->ShiftStations(0.025, c.report, &reports, feedback);
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_NEAR(profile->GetPoint(static_cast<std::int64_t>(k)).station, c.expected[k], 1e-9) << k;
        EXPECT_EQ(reports.log.filter(QStringLiteral("Error")), c.errors);
        // Each opened sum has been closed again, also when there was nothing to report.
        EXPECT_EQ(reports.sumDepth, 0);
        EXPECT_EQ(reports.log.first(), QStringLiteral("StartSum"));
        ASSERT_EQ(feedback.Questions().size(), c.questions);
        if (c.questions) {
            const KxQuestion& question = feedback.Questions().first().question;
            EXPECT_EQ(question.module, QStringLiteral("Profile"));
            EXPECT_EQ(question.helpId, 17210u);
            EXPECT_EQ(question.picture, 1090u);
            EXPECT_EQ(question.Message(), QStringLiteral("Im Querprofil zur Achse A in Station 100.000 wurden "
                                                         "Stationsdifferenzen bis zu 0.030 m gefunden."));
        }
    }
    // A profile without points returns before even the sum is opened, so the log stays empty.
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    Section()->ShiftStations(0.025, 1, &reports, feedback);
    EXPECT_TRUE(reports.log.isEmpty());
}

// ---- Copying, shifting and covering lines --------------------------------------------------------------------------

TEST_F(KxProfileEditTest, CopyProfileLineNumbersTheCopiesOrKeepsTheirSequence)
{
    const auto profile = Section();
    AddLine(*profile, QStringLiteral("HZ01"), {{-4.0, 10.0}, {0.0, 11.0}, {4.0, 10.5}});
    // Starting at 5 makes a kept sequence distinguishable from a newly given one.
    AddElling(*profile, 3, 1, {{1.0, 8.0}, {2.0, 7.5}}, 5);
    // The first two numbers name the source line, the next two the target, and the 1 after the
    // masks asks for a copy instead of a move. A horizon has no sequence to take over, so its
    // copies are numbered from 2: 2, 3 and 4.
    ASSERT_EQ(profile->CopyProfileLine(1, 0, -2, 1, nullptr, 1, nullptr), 1);
    const std::map<int, KxPoint> copies = EllingPoints(*profile, 2, 1);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies.begin()->first, 2);
    EXPECT_EQ(copies.at(2).x, -4.0);
    EXPECT_EQ(copies.at(4).x, 4.0);
    EXPECT_EQ(profile->GetPointCount(0, 1, 0), 3); // the originals stay

    // From one Elling line to another the numbers 5 and 6 are taken over.
    ASSERT_EQ(profile->CopyProfileLine(-3, 1, -4, 2, nullptr, 1, nullptr), 1);
    const std::map<int, KxPoint> kept = EllingPoints(*profile, 4, 2);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.at(5).x, 1.0);
    EXPECT_EQ(kept.at(6).x, 2.0);

    ASSERT_EQ(profile->CopyProfileLine(-3, 1, 7, 0, nullptr, 1, nullptr), 1);
    EXPECT_EQ(profile->GetPointCount(0, 7, 0), 2);
    // Five points at the start, then three, two and two copies.
    EXPECT_EQ(profile->GetPointCount(), 12);
}

TEST_F(KxProfileEditTest, PointsMovedToNoLineTakeTheDefaultTypeOfTheTypesHandedIn)
{
    // A second set of types beside the installed one. Comparing pointers shows that the default
    // comes from the types handed in and not from the services in force.
    KxCoreServices handed;
    handed.GetObjectTypes()->EditNewObjectTypes(0);
    KxObjectType* standard = handed.GetObjectTypes()->GetDefObjectType(1);
    ASSERT_NE(standard, nullptr);
    const struct
    {
        KxObjectTypes* types;
        KxObjectType* expected;
    } cases[] = {{handed.GetObjectTypes(), standard}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        const auto profile = Section();
        AddLine(*profile, QStringLiteral("HZ01"), {{-4.0, 10.0}, {0.0, 11.0}, {4.0, 10.5}});
        // The target 100 stands for no line, and the 0 after the masks moves the points instead of
        // copying them. Without types the points are left with no type at all.
        ASSERT_EQ(profile->CopyProfileLine(1, 0, 100, 0, nullptr, 0, nullptr, c.types), 1);
        EXPECT_EQ(profile->HasHorizon(1), 0);
        ASSERT_EQ(profile->GetPointCount(), 3);
        for (std::int64_t i = 0; i < profile->GetPointCount(); ++i)
            EXPECT_EQ(profile->GetPoint(i).objInfo.pObjType, c.expected) << i << (c.types ? " handed" : " none");
    }
}

TEST_F(KxProfileEditTest, MovingAProfileLineRecodesThePointsInPlace)
{
    const auto profile = Section();
    AddLine(*profile, QStringLiteral("HZ01"), {{-4.0, 10.0}, {0.0, 11.0}, {4.0, 10.5}});
    AddElling(*profile, 2, 1, {{1.0, 8.0}});
    EXPECT_EQ(profile->GetPointCount(0, -2, 1), 1); // builds the Elling order before the move
    ASSERT_EQ(profile->CopyProfileLine(1, 0, -2, 1, nullptr, 0, nullptr), 1);
    EXPECT_EQ(profile->GetPointCount(), 4);
    EXPECT_EQ(profile->HasHorizon(1), 0);
    // The index passed here walks along the line, not through the profile. By offset the points
    // would come as -4, 0, 1, 4, but the expected order follows the sequence numbers.
    std::vector<double> walked;
    for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
        KxPoint point;
        if (profile->IsProfileLinePoint(i, -2, 1, &point, nullptr)) walked.push_back(point.x);
    }
    EXPECT_EQ(walked, (std::vector<double>{1.0, -4.0, 0.0, 4.0})); // sequence 1, then the moved 2, 3, 4
}

TEST_F(KxProfileEditTest, CopyProfileLineWithMasksWritesTheirMessagesToTheErrorFile)
{
    const auto profile = Section();
    AddLine(*profile, QStringLiteral("HZ01"), {{-4.0, 10.0}, {0.0, 11.0}, {4.0, 10.5}});
    KxRecordingReports reports;
    const QString masks = QStringLiteral("R1,L9");
    // One mask without a match does not make the call fail: R1 supplies the one copied point, L9
    // only a message.
    ASSERT_EQ(profile->CopyProfileLine(1, 0, 3, 0, &masks, 1, &reports), 1);
    EXPECT_EQ(profile->GetPointCount(0, 3, 0), 1);
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_TRUE(reports.log.first().startsWith(QStringLiteral("Error 2 Profile: Station ")));
    EXPECT_TRUE(reports.log.first().contains(QStringLiteral("L9")));
}

TEST_F(KxProfileEditTest, ShiftProfileLineMovesOnlyItsPointsWithElevation)
{
    const auto profile = Section();
    AddLine(*profile, QStringLiteral("HZ01"), {{-4.0, 10.0}, {4.0, 10.5}});
    AddLine(*profile, QString(), {{-2.0, 9.0}}, QStringLiteral("G"));
    const tag_OBJINFO info = Info(QStringLiteral("HZ01"));
    // Flags 3 mark a point without elevation. It carries the code of the shifted line, so only the
    // missing elevation keeps it at offset 6.
    profile->AddPoint(QStringLiteral("ohne Hoehe"), 6.0, 100.0, 0.0, &info, 3);
    // The elevation shift comes first, then the offset shift: P1 goes from (-4, 10) to (-3.75,
    // 10.5).
    ASSERT_EQ(profile->ShiftProfileLine(0.5, 0.25, 1, 0), 1);
    std::map<QString, KxPoint> points;
    for (std::int64_t i = 0; i < profile->GetPointCount(); ++i)
        points[profile->GetPoint(i).name.trimmed()] =
            KxPoint(profile->GetPoint(i).offset, profile->GetPoint(i).elevation);
    EXPECT_EQ(points.at(QStringLiteral("P1")).x, -3.75);
    EXPECT_EQ(points.at(QStringLiteral("P1")).y, 10.5);
    EXPECT_EQ(points.at(QStringLiteral("P2")).y, 11.0);
    EXPECT_EQ(points.at(QStringLiteral("G1")).y, 9.0);
    EXPECT_EQ(points.at(QStringLiteral("ohne Hoehe")).x, 6.0);
}

TEST_F(KxProfileEditTest, CoverProfileLineLaysTheParallelOverAHorizon)
{
    // A V of grades -0.5 and 0.5 covered by 1 m: the ends move along the normals of their legs, the bottom
    // rises by 1/cos of the grade angle.
    const auto profile = Section();
    AddLine(*profile, QStringLiteral("HZ01"), {{0.0, 10.0}, {4.0, 8.0}, {8.0, 10.0}});
    ASSERT_EQ(profile->CoverProfileLine(1.0, 1, 0), 1);
    ASSERT_EQ(profile->GetPointCount(), 3);
    // The component of the unit normal along the elevation, about 0.894, for a leg falling 2 over
    // 4. The left end therefore moves to about (0.447, 10.894) and the bottom from 8 to about
    // 9.118.
    const double n = 1.0 / std::sqrt(1.25);
    const std::vector<KxPoint> expected = {
        {0.5 * n, 10.0 + n}, {4.0, 8.0 + std::sqrt(1.25)}, {8.0 - 0.5 * n, 10.0 + n}};
    for (std::int64_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(profile->GetPoint(k).offset, expected[static_cast<std::size_t>(k)].x, 1e-12) << k;
        EXPECT_NEAR(profile->GetPoint(k).elevation, expected[static_cast<std::size_t>(k)].y, 1e-12) << k;
        EXPECT_EQ(profile->GetPointHorizon(k), 1);
    }
    // A narrow notch loses its bottom point: the parallel cuts out the leg that would run backwards, and the
    // others lie on the line 0.5 m above the ground.
    const auto notch = Section();
    // The notch is 0.4 m wide, less than twice the cover of 0.5 m, so the parallels of its two
    // sides cross before they reach the bottom.
    AddLine(*notch, QStringLiteral("HZ01"), {{0.0, 10.0}, {4.0, 10.0}, {4.2, 9.0}, {4.4, 10.0}, {8.0, 10.0}});
    ASSERT_EQ(notch->CoverProfileLine(0.5, 1, 0), 1);
    ASSERT_EQ(notch->GetPointCount(), 4);
    for (std::int64_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(notch->GetPoint(k).elevation, 10.5, 1e-9) << k;
        EXPECT_NE(notch->GetPoint(k).name.trimmed(), QStringLiteral("P3")) << k;
    }
    // One point forms no parallel.
    const auto single = Section();
    AddLine(*single, QStringLiteral("HZ01"), {{0.0, 10.0}});
    // The call reports 0 and leaves the point where it was.
    EXPECT_EQ(single->CoverProfileLine(1.0, 1, 0), 0);
    EXPECT_EQ(single->GetPoint(0).elevation, 10.0);
}

TEST_F(KxProfileEditTest, CoverProfileLineRebuildsAnEllingLine)
{
    const auto profile = Section();
    AddElling(*profile, 2, 1, {{0.0, 10.0}, {4.0, 10.0}});
    // Here the sign of the cover follows the direction of the line: it runs to the right, so its
    // right side is below and 10 becomes 9.5. A horizon is raised by the same positive value.
    ASSERT_EQ(profile->CoverProfileLine(0.5, -2, 1), 1);
    const std::map<int, KxPoint> line = EllingPoints(*profile, 2, 1);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line.at(1).y, 9.5, 1e-12); // an open line: to the right of its direction
    EXPECT_NEAR(line.at(2).x, 4.0, 1e-12);

    // A closed ring running clockwise (x right, y up) grows outward.
    const auto ring = Section();
    // The last point repeats the first, which is what closes the ring. Going up the left side
    // first makes it clockwise.
    AddElling(*ring, 1, 1, {{0.0, 0.0}, {0.0, 2.0}, {2.0, 2.0}, {2.0, 0.0}, {0.0, 0.0}});
    int clockwise = 0;
    ASSERT_EQ(ring->IsClosedProfileLine(-1, 1, &clockwise, nullptr), 1);
    // The outward growth checked below rests on this direction. Outside is then to the left of the
    // line, the opposite side from the open line above.
    ASSERT_EQ(clockwise, 1);
    ASSERT_EQ(ring->CoverProfileLine(0.5, -1, 1), 1);
    const std::map<int, KxPoint> grown = EllingPoints(*ring, 1, 1);
    // Five points again: the ring stays closed, with the corner (0, 0) moved to (-0.5, -0.5) and
    // (2, 2) to (2.5, 2.5).
    ASSERT_EQ(grown.size(), 5u);
    EXPECT_NEAR(grown.at(1).x, -0.5, 1e-12);
    EXPECT_NEAR(grown.at(1).y, -0.5, 1e-12);
    EXPECT_NEAR(grown.at(3).x, 2.5, 1e-12);
    EXPECT_NEAR(grown.at(3).y, 2.5, 1e-12);
}

// ---- Splitting and merging -----------------------------------------------------------------------------------------

TEST_F(KxProfileEditTest, DeboneProfileSplitsOffTheCheckedLines)
{
    const auto profile = Section();
    AddLine(*profile, QStringLiteral("HZ01"), {{-4.0, 10.0}, {4.0, 10.5}});
    AddLine(*profile, QString(), {{-2.0, 9.0}}, QStringLiteral("G"));
    AddElling(*profile, 2, 1, {{1.0, 8.0}});
    std::unique_ptr<KxProfile> rest, part;
    // Without a checked row there is nothing to split off and the result is null.
    EXPECT_EQ(profile->DeboneProfile(Rows({{1, 0}, {-2, 0}}), rest, part, 0), nullptr);
    // All rows are checked and the last argument is 0, so the profile itself comes back and no
    // copy is made. With 1, the full selection further down gives a separate part.
    EXPECT_EQ(profile->DeboneProfile(Rows({{1, 1}}), rest, part, 0), profile.get());
    EXPECT_EQ(rest, nullptr);

    KxProfile* result = profile->DeboneProfile(Rows({{1, 1}, {-2, 1}, {0, 0}}), rest, part, 1);
    ASSERT_NE(result, nullptr);
    // The returned pointer is the part, which the unique_ptr owns, so it must not be deleted or
    // used after the part is filled anew.
    EXPECT_EQ(result, part.get());
    EXPECT_EQ(part->GetPointCount(), 3);
    EXPECT_EQ(part->GetPointCount(0, 1, 0), 2);
    EXPECT_EQ(part->GetPointCount(0, -2, 1), 1);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->GetPointCount(), 1);
    EXPECT_EQ(rest->GetPoint(0).name.trimmed(), QStringLiteral("G1"));
    // The source keeps all its points, since rest and part hold copies.
    EXPECT_EQ(profile->GetPointCount(), 4);

    result = profile->DeboneProfile(Rows({{1, 1}, {-2, 1}, {0, 1}}), rest, part, 1);
    EXPECT_EQ(result, part.get());
    EXPECT_EQ(part->GetPointCount(), 4);
    EXPECT_EQ(rest, nullptr); // nothing left
    // The key 5 names a line the profile does not have: there is no part, and the rest receives
    // all four points.
    EXPECT_EQ(profile->DeboneProfile(Rows({{5, 1}}), rest, part, 1), nullptr);
    EXPECT_EQ(rest->GetPointCount(), 4);
}

TEST_F(KxProfileEditTest, MergeLetsThisProfilesLineWinWithinItsRange)
{
    const auto other = Section();
    AddLine(*other, QStringLiteral("HZ01"), {{-4.0, 10.0}, {0.0, 11.0}, {5.0, 10.5}}, QStringLiteral("O"));
    AddLine(*other, QString(), {{1.0, 9.0}}, QStringLiteral("G"));
    struct Case
    {
        std::vector<KxPoint> own;
        int restrict;
        std::int64_t count;
    } const cases[] = {
        {{{-2.0, 10.2}, {3.0, 10.4}}, 1, 5}, // the other's point at 0 lies within -2 to 3
        {{{-2.0, 10.2}, {3.0, 10.4}}, 0, 6},
        {{}, 1, 4}, // no line of its own: nothing is left out, not even the point at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto profile = Section();
        // An empty list adds no point, so the third case merges into an empty profile.
        AddLine(*profile, QStringLiteral("HZ01"), c.own);
        ASSERT_EQ(profile->Merge(*other, c.restrict, 1), 1);
        EXPECT_EQ(profile->GetPointCount(), c.count);
        // G1 at offset 1 also lies between -2 and 3, but it belongs to no horizon, so the range of
        // HZ01 must not remove it in any of the cases.
        EXPECT_EQ(profile->GetPointAt(100.0, 1.0, 0.0, 0.0) >= 0, true);
    }
}
} // namespace kxprofileedittest
