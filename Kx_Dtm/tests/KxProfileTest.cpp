// KxProfile: the point list in profile order with its equal-point rule, point access and counts, point names and
// the name order, object-type upkeep, whole-profile copies and comparison.

#include "api/KxProfile.h"

#include "KxDtmRegisterComputationResources.h"
#include "api/KxAxes.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace kxprofiletest
{
/// The test's own core services (settings, object types) in place of the program's.
class KxProfileTest : public ::testing::Test
{
protected:
    // Installs the fixture's own services and keeps the pointer Install returns, which TearDown
    // needs to put the former ones back. GoogleTest builds a new fixture object for each test, so
    // settings and object types entered by one test are gone in the next.
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        m_previous = KxCoreServices::Install(&m_services);
        Types().EditNewObjectTypes(0);
    }
    // Must run before m_services is destroyed with the fixture. Without it the installed pointer
    // would refer to a dead member once the test has ended.
    void TearDown() override { KxCoreServices::Install(m_previous); }

    KxObjectTypes& Types() { return *m_services.GetObjectTypes(); }
    // Builds the object information for a code from the installed table. The tests pass 1 as the
    // second argument where the code may still be new to the table, and 0 where they only look up
    // a code that must already be there.
    tag_OBJINFO Info(const QString& code, const QString& attributes = QString())
    {
        tag_OBJINFO info;
        info.pObjType = Types().GetObjectType(code, 1, 0);
        info.attributes = attributes;
        return info;
    }
    // Sets whether names count in the equal-point rule. The tests call it before they create the
    // profiles concerned, so that a profile sees one value for its whole life.
    void SetUnique(int on) { m_services.SetSetting(on, KxCoreServices::kUnique); }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};

/// The offsets of a profile's points in list order.
std::vector<double> Offsets(const KxProfile& profile)
{
    // The results of this helper and of Elevations are compared with exact doubles. That works
    // because a stored point keeps the value it was added with, so 2.000005 stays distinguishable
    // from 2.0 even where the profile treats both as one offset.
    std::vector<double> offsets;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
        offsets.push_back(profile.GetPoint(k).offset);
    return offsets;
}

std::vector<double> Elevations(const KxProfile& profile)
{
    std::vector<double> elevations;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
        elevations.push_back(profile.GetPoint(k).elevation);
    return elevations;
}

// AddPoint returns the index at which the point stands, whether it was just inserted or was found
// as an equal one. The index alone does not tell the two apart, so the point count is checked with
// it.
TEST_F(KxProfileTest, AnEqualPointIsFoundWhereItStandsAndNotAddedAgain)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 10.0);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), -2.0, 10.0, 100.0, nullptr, 7), 0);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("2"), 3.0, 10.0, 101.0, nullptr, 7), 1);
    // The cases build on one another and must keep their order. The second one inserts at index 1
    // and pushes the point at offset 3 from index 1 to 2. The third then lands at index 3, and the
    // fourth finds the point at index 2, because 7 | 0x20 is reduced to 7 and so matches that
    // point and not the one with flags 3.
    struct Case
    {
        const char* name;
        double offset, elevation;
        unsigned flags;
        std::int64_t index, count;
    } const cases[] = {
        {"1", -2.00004, 100.00004, 7, 0, 2}, // within 5e-5: the existing point
        {"1", -2.0, 100.00006, 7, 1, 3},     // elevation beyond 5e-5: a new point above it on its offset
        {"2", 3.0, 101.0, 3, 3, 4},          // other validity bits: a new point behind it
        {"x", 3.0, 101.0, 7 | 0x20, 2, 4},   // other name, bits that are not kept: still the point at 3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile.AddPoint(QString::fromLatin1(c.name), c.offset, 10.0, c.elevation, nullptr, c.flags), c.index)
            << c.name << " " << c.offset;
        EXPECT_EQ(profile.GetPointCount(), c.count);
    }
}

// With the setting off, P2 at the place of P1 is taken for P1 and the count stays 1. With it on,
// P2 goes in behind P1 at index 1. Adding P1 again gives index 0 in both rounds, so the setting
// separates different names without turning repeats into new points.
TEST_F(KxProfileTest, UniqueNamesMakeAPointOfAnotherNameANewPoint)
{
    for (int unique : {0, 1}) {
        SetUnique(unique);
        KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 0.0);
        profile.AddPoint(QStringLiteral("P1"), 0.0, 5.0, 10.0, nullptr, 7);
        EXPECT_EQ(profile.AddPoint(QStringLiteral("P2"), 0.0, 5.0, 10.0, nullptr, 7), unique ? 1 : 0);
        EXPECT_EQ(profile.GetPointCount(), unique ? 2 : 1);
        EXPECT_EQ(profile.AddPoint(QStringLiteral("P1"), 0.0, 5.0, 10.0, nullptr, 7), 0) << "the same name is equal";
    }
}

// Offset, station, elevation, name and flags are the same in these calls, so the object code is
// the one thing that can separate the points. New points queue behind those already on the offset,
// which is why the expected indices rise from 0 to 4 in the order in which distinct lines first
// appear.
TEST_F(KxProfileTest, CodesSeparatePointsOnlyOnHorizonsAndEllingLines)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    const tag_OBJINFO tree = Info(QStringLiteral("BAUM"));
    const tag_OBJINFO wall = Info(QStringLiteral("MAUER"));
    const tag_OBJINFO hz1 = Info(QStringLiteral("HZ01"));
    const tag_OBJINFO hz2 = Info(QStringLiteral("HZ02"));
    tag_OBJINFO elling1;
    tag_OBJINFO elling2;
    KxObjectTypes::GetEllingCode(3, 1, 1, &elling1);
    KxObjectTypes::GetEllingCode(3, 1, 2, &elling2);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), 1.0, 0.0, 5.0, &tree, 7), 0);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), 1.0, 0.0, 5.0, &wall, 7), 0) << "plain codes do not count";
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), 1.0, 0.0, 5.0, &hz1, 7), 1);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), 1.0, 0.0, 5.0, &hz2, 7), 2);
    // Horizon 1 is found again at index 1 although two other points share its place, so the search
    // has to look at more than the first point on the offset.
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), 1.0, 0.0, 5.0, &hz1, 7), 1);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), 1.0, 0.0, 5.0, &elling1, 7), 3);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("1"), 1.0, 0.0, 5.0, &elling2, 7), 4) << "the sequence differs";
    EXPECT_EQ(profile.GetPointCount(), 5);
}

// Offsets 2.0 and 2.000005 are near enough to count as one offset, so elevation decides between
// them: the point at 2.000005 with elevation 3 comes before the one at 2.0 with elevation 9. The
// list is therefore not strictly sorted by the raw offset, and code that searches it must allow
// for that.
TEST_F(KxProfileTest, CrossSectionsRiseByOffsetAndOnOneOffsetByElevation)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    profile.AddPoint(QStringLiteral("a"), 4.0, 0.0, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("b"), -1.0, 0.0, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("c"), 2.0, 0.0, 9.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("d"), 2.000005, 0.0, 3.0, nullptr, 7);
    EXPECT_EQ(Offsets(profile), (std::vector<double>{-1.0, 2.000005, 2.0, 4.0}));
    // Without an elevation a point keeps the order of adding on its offset.
    profile.AddPoint(QStringLiteral("e"), 2.000005, 0.0, 0.5, nullptr, 3);
    EXPECT_EQ(Elevations(profile), (std::vector<double>{1.0, 3.0, 9.0, 0.5, 1.0}));
}

TEST_F(KxProfileTest, AddingARunOfRecordsFilesThemAsAddingThemOneByOne)
{
    // Runs mostly in profile order with steps back, repeats within the tolerance, points on one offset, a NaN and
    // names that only count with unique names: the run must give the points, their order and count of the walk.
    std::mt19937 random(7);
    // Steps between -0.4 and 1.0 average 0.3, so the run rises overall while about two in seven of
    // these steps go back. The generator has a fixed seed, which makes a failure repeatable with
    // the same standard library.
    std::uniform_real_distribution<double> step(-0.4, 1.0);
    std::uniform_int_distribution<int> pick(0, 9);
    for (const unsigned type : {unsigned{KxProfile::kCrossSection}, unsigned{KxProfile::kLongSection}})
        for (int unique : {0, 1}) {
            SetUnique(unique);
            KxProfile walked(nullptr, QStringLiteral("A1"), type, 3.0);
            KxProfile run(nullptr, QStringLiteral("A1"), type, 3.0);
            // Two points are in both profiles before the run starts. The run begins at -3 and
            // climbs past them, so it has to be merged into an existing list and not merely
            // appended to an empty one.
            for (const double value : {0.5, 2.0}) {
                PTPROF first;
                (type == KxProfile::kCrossSection ? first.offset : first.station) = value;
                first.flags = 7;
                // AddPoint takes the record by reference and clears the flag bits it does not
                // keep, so the second profile gets a copy taken before the first call.
                PTPROF copy = first;
                walked.AddPoint(first, KxProfile::kTolerance);
                run.AddPoint(copy, KxProfile::kTolerance);
            }
            std::vector<PTPROF> records;
            double value = -3.0;
            for (int k = 0; k < 400; ++k) {
                // Kind 2 leaves the value exactly as it was, so elevation, name and flags alone
                // decide whether the record repeats an earlier point. Kind 3 moves on like the
                // higher kinds, but its record gets flags 3 and so has no valid elevation.
                const int kind = pick(random);
                if (kind == 0)
                    value += 0.00003; // within the tolerance of the previous one
                else if (kind == 1)
                    value += 0.000007; // on the same offset, above the tolerance
                else if (kind != 2)
                    value += step(random); // mostly forward, sometimes back
                // One record in the middle of the run has NaN as its horizontal value. NaN
                // compares false with everything, so an insertion that sorts or searches
                // differently from the single AddPoint would show up here. The running value
                // itself is not touched, and record 201 continues from it.
                PTPROF record;
                (type == KxProfile::kCrossSection ? record.offset : record.station) = k == 200 ? std::nan("") : value;
                record.elevation = 100.0 + pick(random);
                // The bit 0x40 is not one of the three that a profile keeps. It goes in with the
                // complete points so that the run has to strip it just as the single calls do.
                record.flags = kind == 3 ? 3 : 7 | 0x40;
                record.name = QString::number(pick(random));
                records.push_back(record);
            }
            std::int64_t added = 0;
            // The loop takes copies because AddPoint changes the record it is given. The vector
            // must still hold the unaltered flags when it goes to AddPoints below.
            for (PTPROF record : records) {
                const std::int64_t count = walked.GetPointCount();
                walked.AddPoint(record, KxProfile::kTolerance);
                // AddPoint's index does not reveal whether a point is new, so the growth of the
                // count is summed. AddPoints has to return the same sum, leaving out the records
                // that matched an existing point.
                added += walked.GetPointCount() - count;
            }
            EXPECT_EQ(run.AddPoints(records, KxProfile::kTolerance), added);
            // This has to be an ASSERT: with different counts the loop below would ask for an
            // index outside one of the profiles, and GetPoint throws for that.
            ASSERT_EQ(run.GetPointCount(), walked.GetPointCount());
            for (std::int64_t k = 0; k < run.GetPointCount(); ++k) {
                const PTPROF& a = run.GetPoint(k);
                const PTPROF& b = walked.GetPoint(k);
                // Two NaN values are not equal under ==, so the pair is accepted when both are
                // NaN. The other values must agree exactly, since both profiles were fed the same
                // doubles.
                const bool same = (a.offset == b.offset || (std::isnan(a.offset) && std::isnan(b.offset))) &&
                                  (a.station == b.station || (std::isnan(a.station) && std::isnan(b.station))) &&
                                  a.elevation == b.elevation && a.flags == b.flags && a.name == b.name;
                EXPECT_TRUE(same) << "type " << type << " unique " << unique << " point " << k;
            }
        }
}

// The points at station 10 stay in the order 9, 3 in which they were added, where a cross section
// would sort them by elevation. The offset 5 of the last point has no influence either: station 15
// puts it between 10 and 20.
TEST_F(KxProfileTest, LongSectionsRiseByStationAndKeepTheOrderOfAddingOnOneStation)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 0.0);
    profile.AddPoint(QStringLiteral("a"), 0.0, 20.0, 7.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("b"), 0.0, 10.0, 9.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("c"), 0.0, 10.0, 3.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("d"), 5.0, 15.0, 1.0, nullptr, 7);
    EXPECT_EQ(Elevations(profile), (std::vector<double>{9.0, 3.0, 1.0, 7.0}));
}

// 0x27 is 0x20 plus the three validity bits, so 7 remains. The record overload writes the reduced
// flags back into the caller's record and takes over its base index. The overload with single
// values has no base index to take and stores -1.
TEST_F(KxProfileTest, AddedRecordsKeepOnlyTheirThreeValidityBitsAndTheirBaseIndex)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    PTPROF record;
    record.name = QStringLiteral("           P1   ");
    record.offset = 1.0;
    record.flags = 0x27;
    record.baseIndex = 42;
    EXPECT_EQ(profile.AddPoint(record, KxProfile::kTolerance), 0);
    EXPECT_EQ(record.flags, 7u);
    EXPECT_EQ(profile.GetPoint(0).flags, 7u);
    EXPECT_EQ(profile.GetPoint(0).baseIndex, 42);
    EXPECT_EQ(profile.AddPoint(QStringLiteral("P2"), 5.0, 0.0, 0.0, nullptr, 0x27), 1);
    EXPECT_EQ(profile.GetPoint(1).flags, 7u);
    EXPECT_EQ(profile.GetPoint(1).baseIndex, -1);
    // Names are padded with blanks on the left to 16 characters, so P2 gets 14 blanks. Expected
    // names in this file must be written out at that width.
    EXPECT_EQ(profile.GetPointName(1), QStringLiteral("              P2"));
    profile.ResetBaseIndex();
    EXPECT_EQ(profile.GetPoint(0).baseIndex, -1);
    profile.SetBaseIndex(1, 7);
    EXPECT_EQ(profile.GetPoint(1).baseIndex, 7);
}

// The last argument 1 asks for mirrored values. A cross section then returns its offset negated, a
// long section its station, and detail points are returned unchanged. The table lists what comes
// out for the stored point with offset 3 and station 12.
TEST_F(KxProfileTest, MirroringNegatesTheHorizontalValueOfTheProfileType)
{
    struct Case
    {
        unsigned type;
        double offset, station, x;
    } const cases[] = {
        {KxProfile::kCrossSection, -3.0, 12.0, -3.0},
        {KxProfile::kLongSection, 3.0, -12.0, 12.0},
        {KxProfile::kDetailPoints, 3.0, 12.0, 12.0},
    };
    const tag_OBJINFO hz = Info(QStringLiteral("HZ04"), QStringLiteral("a|b"));
    for (const Case& c : cases) {
        KxProfile profile(nullptr, QStringLiteral("A1"), c.type, 12.0);
        profile.AddPoint(QStringLiteral("P7"), 3.0, 12.0, 55.5, &hz, 7);
        double offset = 0.0, station = 0.0, elevation = 0.0;
        QString name;
        tag_OBJINFO info;
        // The overload with pointers returns the validity bits of the point as its result and
        // fills in the values through the arguments.
        EXPECT_EQ(profile.GetPoint(0, &offset, &station, &elevation, &name, &info, 1), 7u);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(station, c.station);
        EXPECT_EQ(elevation, 55.5);
        EXPECT_EQ(name, QStringLiteral("              P7"));
        EXPECT_EQ(info.pObjType, hz.pObjType);
        EXPECT_EQ(info.attributes, QStringLiteral("a|b"));
        PTPROF record;
        profile.GetPoint(0, record, 1);
        EXPECT_EQ(record.offset, c.offset);
        EXPECT_EQ(record.station, c.station);
        // This overload gives the point in the plane of the profile: x is the offset for a cross
        // section and the station for the other two types, and y is the elevation. It has no
        // mirror argument.
        const KxPoint point = profile.GetPoint(0, &name);
        EXPECT_EQ(point.x, c.type == KxProfile::kCrossSection ? 3.0 : 12.0) << "profile coordinates are not mirrored";
        EXPECT_EQ(point.y, 55.5);
    }
}

// With one point, index 1 is the first one outside, which catches a check that is off by one. The
// count at the end shows that the refused RemovePoint took nothing away.
TEST_F(KxProfileTest, AnIndexOutsideThePointsIsRefused)
{
    KxProfile profile(QStringLiteral("A1"));
    profile.AddPoint(QStringLiteral("1"), 0.0, 0.0, 0.0, nullptr, 7);
    PTPROF record;
    EXPECT_THROW(profile.GetPoint(1), std::invalid_argument);
    EXPECT_THROW(profile.GetPoint(-1, record, 0), std::invalid_argument);
    EXPECT_THROW(profile.GetPointName(1), std::invalid_argument);
    EXPECT_THROW(profile.RemovePoint(1), std::invalid_argument);
    EXPECT_THROW(profile.SetBaseIndex(2, 0), std::invalid_argument);
    EXPECT_THROW(profile.GetPointIndex(1), std::invalid_argument);
    EXPECT_EQ(profile.GetPointCount(), 1);
}

TEST_F(KxProfileTest, CountsOfAllCompleteAndLinePoints)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    const tag_OBJINFO hz2 = Info(QStringLiteral("HZ02"));
    tag_OBJINFO line1;
    tag_OBJINFO line2;
    KxObjectTypes::GetEllingCode(4, 1, 1, &line1);
    KxObjectTypes::GetEllingCode(4, 2, 1, &line2);
    profile.AddPoint(QStringLiteral("1"), 0.0, 0.0, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("2"), 1.0, 0.0, 1.0, nullptr, 3);
    profile.AddPoint(QStringLiteral("3"), 2.0, 0.0, 1.0, &hz2, 7);
    profile.AddPoint(QStringLiteral("4"), 3.0, 0.0, 1.0, &hz2, 4);
    profile.AddPoint(QStringLiteral("5"), 4.0, 0.0, 1.0, &line1, 7);
    profile.AddPoint(QStringLiteral("6"), 5.0, 0.0, 1.0, &line2, 7);
    // A line of -100 counts without regard to the line, and complete = 1 then leaves points 1, 3,
    // 5 and 6. A line of -101 gives the four points on horizons or Elling lines, 0 the two without
    // a line, a positive number that horizon, and a negative one such as -4 the Elling position 4
    // with the line given in lineNumber.
    struct Case
    {
        int complete, line, lineNumber;
        std::int64_t count;
    } const cases[] = {
        {0, -100, -100, 6}, {1, -100, -100, 4}, {0, -101, 0, 4}, {0, 0, 0, 2},
        {0, 2, 0, 2},       {0, 3, 0, 0},       {0, -4, 1, 1},   {0, -4, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile.GetPointCount(c.complete, c.line, c.lineNumber), c.count)
            << c.complete << " " << c.line << " " << c.lineNumber;
}

// GetPointAt takes the station before the offset, the other way round from AddPoint, and its two
// tolerances follow in the same order. It returns -1 when nothing is near enough, also for an
// empty profile.
TEST_F(KxProfileTest, APointIsFoundAtItsStationAndOffsetWithinTheTolerances)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 0.0);
    EXPECT_EQ(profile.GetPointAt(0.0, 0.0, 1.0, 1.0), -1);
    profile.AddPoint(QStringLiteral("1"), 0.5, 10.0, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("2"), 0.5, 10.25, 1.0, nullptr, 7);
    EXPECT_EQ(profile.GetPointAt(10.25, 0.5, 0.0, 0.0), 1);
    EXPECT_EQ(profile.GetPointAt(10.2, 0.5, 0.0, 0.0), -1);
    // Both points are within 0.3 of station 10.2, at distances 0.2 and 0.05. The result is the
    // first of them and not the nearer one.
    EXPECT_EQ(profile.GetPointAt(10.2, 0.5, 0.3, 0.0), 0) << "the first in profile order";
    EXPECT_EQ(profile.GetPointAt(10.0, 0.6, 0.0, 0.05), -1);
    profile.RemovePoint(0);
    // After the removal the point at 10.25 has moved up from index 1 to 0. Indices held from
    // before a removal are therefore no longer valid.
    EXPECT_EQ(profile.GetPointAt(10.2, 0.5, 0.3, 0.0), 0);
    profile.RemoveAll();
    EXPECT_EQ(profile.GetPointCount(), 0);
}

// A name consists of the whole metres of the station with at least three digits, a hyphen and the
// point's number in two digits. The number is the index plus 1 and wraps at 100, so indices 1 and
// 101 both end up as 000-02: names made by renaming need not be unique. The result is 1 if a name
// changed and 0 otherwise.
TEST_F(KxProfileTest, RenamingNamesCrossSectionPointsByStationAndNumber)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.5);
    for (int k = 0; k < 102; ++k)
        profile.AddPoint(QStringLiteral("X"), k, 0.5, 1.0, nullptr, 7);
    EXPECT_EQ(profile.RenamePoints(), 1);
    EXPECT_EQ(profile.GetPointName(0), QStringLiteral("          000-01"));
    EXPECT_EQ(profile.GetPointName(2), QStringLiteral("          000-03"));
    EXPECT_EQ(profile.GetPointName(99), QStringLiteral("          000-00")) << "number 100";
    EXPECT_EQ(profile.GetPointName(101), QStringLiteral("          000-02")) << "number 102";
    EXPECT_EQ(profile.RenamePoints(), 0) << "nothing left to rename";
    KxProfile section(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 1234.567);
    QString name;
    section.SetPointName(7, name, 0.0);
    EXPECT_EQ(name, QStringLiteral("         1234-07"));
    // The suffix is one character long and replaces just the last place. The first decimal of
    // 1234.567, the 5, therefore stays visible behind the hyphen.
    section.SetPointName(QStringLiteral("L"), name, 0.0);
    EXPECT_EQ(name, QStringLiteral("         1234-5L")) << "the suffix ends the name, the hyphen stays at its place";
}

TEST_F(KxProfileTest, NumberingANameAnewGivesTheNameMadeForThatNumber)
{
    // From a name made for another number (a longer one too), for every type: the station's places stay, a cross
    // section's number is replaced whole, the other types' names carry none; the name numbered from is not changed.
    for (const unsigned type : {KxProfile::kCrossSection, KxProfile::kLongSection, KxProfile::kDetailPoints}) {
        // The stations cover zero, a value that has no exact binary form near a rounding edge, a
        // negative one and five digits before the decimal point, so the place of the hyphen and
        // the length of the name vary.
        for (const double station : {0.0, 7.005, 1234.567, -12.5, 99999.99}) {
            KxProfile profile(nullptr, QStringLiteral("A1"), type, station);
            for (const int from : {1, 123}) {
                QString first;
                profile.SetPointName(from, first, station);
                // QString shares its characters between copies until one is written to. Keeping a
                // second copy lets the test notice if NumberPointName wrote through to the name it
                // was started from.
                const QString kept = first;
                for (const int number : {1, 2, 7, 42, 999, 1000, 1234, -5}) {
                    QString made;
                    profile.SetPointName(number, made, station);
                    QString numbered = first;
                    profile.NumberPointName(number, numbered);
                    EXPECT_EQ(numbered, made) << type << " " << station << " " << from << " " << number;
                }
                EXPECT_EQ(first, kept);
            }
        }
    }
}

// For a long section the part behind the hyphen holds the two decimals of the station and not a
// number: 7.0 gives 007-00 and 123.45 gives 123-45. The points were added the other way round, and
// the one at 7 has index 0 because of the profile order.
TEST_F(KxProfileTest, RenamingNamesOtherPointsByTheirStations)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 0.0);
    profile.AddPoint(QStringLiteral("X"), 0.0, 123.45, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("Y"), 0.0, 7.0, 1.0, nullptr, 7);
    EXPECT_EQ(profile.RenamePoints(), 1);
    EXPECT_EQ(profile.GetPointName(0), QStringLiteral("          007-00"));
    EXPECT_EQ(profile.GetPointName(1), QStringLiteral("          123-45"));
}

// AdaptPointName replaces the station part in front of the separator and keeps what follows it.
// Station 37.2 gives 037, so 012-05 becomes 037-05. A decimal point is accepted as separator too,
// and 12.7 comes out as 037-07 with its number filled up to two digits. Names without a station in
// front are left alone with result 0.
TEST_F(KxProfileTest, AdaptingANameRebuildsItForTheStationOfTheCrossSection)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 37.2);
    struct Case
    {
        const char* name;
        int result;
        const char* adapted;
    } const cases[] = {
        {"          012-05", 1, "          037-05"}, {"            12.7", 1, "          037-07"},
        {"          012-AB", 1, "          037-AB"}, {"           MAUER", 0, "           MAUER"},
        {"       MAUER-NOX", 0, "       MAUER-NOX"}, {"         012-05-", 0, "         012-05-"},
    };
    for (const Case& c : cases) {
        QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(profile.AdaptPointName(name), c.result) << c.name;
        EXPECT_EQ(name, QString::fromLatin1(c.adapted)) << c.name;
    }
    // In a long section the name stays as it is although it has the right form, because the
    // rebuilding applies to cross sections.
    KxProfile longSection(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 37.2);
    QString name = QStringLiteral("          012-05");
    EXPECT_EQ(longSection.AdaptPointName(name), 0);
    EXPECT_EQ(name, QStringLiteral("          012-05"));
}

// 1234567-05 has ten characters and the setting allows eight, so the name is cut at the front. The
// last digits of the station and the number survive as 34567-05, which is then padded to the usual
// width.
TEST_F(KxProfileTest, AdaptedNamesKeepTheProjectsNameLength)
{
    m_services.SetSetting(1, KxCoreServices::kMax8);
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 1234567.0);
    QString name = QStringLiteral("          012-05");
    EXPECT_EQ(profile.AdaptPointName(name), 1);
    EXPECT_EQ(name, QStringLiteral("        34567-05"));
    m_services.SetSetting(0, KxCoreServices::kMax8);
}

// GetPointIndex takes a place in the name order and returns the index in profile order. The points
// stand as b, C, a by station, and the name order a, b, C gives 2, 0, 1. An order that respected
// case would put C first.
TEST_F(KxProfileTest, TheNameOrderIgnoresCaseAndFollowsRenaming)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 0.0);
    profile.AddPoint(QStringLiteral("b"), 0.0, 1.0, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("C"), 0.0, 2.0, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("a"), 0.0, 3.0, 1.0, nullptr, 7);
    EXPECT_EQ(profile.GetPointIndex(std::int64_t{0}), 2);
    EXPECT_EQ(profile.GetPointIndex(std::int64_t{1}), 0);
    EXPECT_EQ(profile.GetPointIndex(std::int64_t{2}), 1);
    // B at station 0.5 becomes index 0 and shifts the other three by one. The name order that was
    // already in use has to be built anew, or it would still point to the old indices.
    profile.AddPoint(QStringLiteral("B"), 0.0, 0.5, 1.0, nullptr, 7);
    EXPECT_EQ(profile.GetPointIndex(std::int64_t{0}), 3) << "the order follows the new point";
    EXPECT_EQ(profile.GetPointIndex(std::int64_t{1}), 0) << "B before b";
    // The new names are 000-50, 001-00, 002-00 and 003-00, so name order and profile order
    // coincide. This fails if renaming leaves the former name order in place.
    profile.RenamePoints();
    for (std::int64_t k = 0; k < 4; ++k)
        EXPECT_EQ(profile.GetPointIndex(k), k) << "station names rise with the stations";
}

// The object type of points 1 and 3 belongs to another table than the installed one.
// UpdateObjTypePointers has to find or create the same code in the installed table and exchange
// the pointer, while a point without a type keeps its null pointer.
TEST_F(KxProfileTest, ObjectTypesAreBoundAgainAndTheirCodesListedOnce)
{
    // This table must live as long as its pointers are in use, since the code of a type is read
    // through them until the profile has been bound again.
    KxObjectTypes other;
    tag_OBJINFO stale;
    stale.pObjType = other.GetObjectType(QStringLiteral("BAUM"), 1, 0);
    stale.attributes = QStringLiteral("1|2|3");
    const tag_OBJINFO wall = Info(QStringLiteral("MAUER"), QStringLiteral("x"));
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    EXPECT_EQ(profile.GetMaxUsedAttribs(), 0);
    profile.AddPoint(QStringLiteral("1"), 0.0, 0.0, 1.0, &stale, 7);
    profile.AddPoint(QStringLiteral("2"), 1.0, 0.0, 1.0, &wall, 7);
    profile.AddPoint(QStringLiteral("3"), 2.0, 0.0, 1.0, &stale, 7);
    profile.AddPoint(QStringLiteral("4"), 3.0, 0.0, 1.0, nullptr, 7);
    // The attributes are separated by |, so 1|2|3 counts as three. The result is the largest
    // number on one point, not the sum over the points.
    EXPECT_EQ(profile.GetMaxUsedAttribs(), 3);
    profile.UpdateObjTypePointers();
    KxObjectType* tree = Types().GetObjectType(QStringLiteral("BAUM"), 0, 0);
    ASSERT_NE(tree, nullptr) << "the missing code was added to the program's table";
    EXPECT_EQ(profile.GetPoint(0).objInfo.pObjType, tree);
    EXPECT_EQ(profile.GetPoint(2).objInfo.pObjType, tree);
    EXPECT_EQ(profile.GetPoint(1).objInfo.pObjType, wall.pObjType);
    EXPECT_EQ(profile.GetPoint(3).objInfo.pObjType, nullptr);
    // MAUER is in the list before the call and BAUM is used by two points. The count of 2 shows
    // that codes are added to what the list holds and that repeats are left out.
    KxStringList codes;
    codes.IndexOfString(QStringLiteral("MAUER"), 1);
    profile.GetUsedObjCodes(codes);
    EXPECT_EQ(codes.GetCount(), 2);
}

// Passing -1 copies the points of all lines and 1 those of horizon 1. Offsets and stations rise
// together in the source, so the same indices hold for both profile types. The selection stays
// with the source, while base indices go along.
TEST_F(KxProfileTest, ACopyEqualsItsSourceAndAHorizonCopyHoldsThatHorizon)
{
    const tag_OBJINFO hz1 = Info(QStringLiteral("HZ01"));
    const tag_OBJINFO hz2 = Info(QStringLiteral("HZ02"));
    for (unsigned type : {unsigned(KxProfile::kCrossSection), unsigned(KxProfile::kLongSection)}) {
        KxProfile source(nullptr, QStringLiteral("A1"), type, 25.0);
        source.AddPoint(QStringLiteral("1"), -1.0, 25.0, 3.0, &hz1, 7);
        source.AddPoint(QStringLiteral("2"), 1.0, 26.0, 4.0, &hz2, 7);
        source.AddPoint(QStringLiteral("3"), 2.0, 27.0, 5.0, &hz1, 3);
        source.SetBaseIndex(2, 99);
        source.Select(1);
        const std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(source, -1);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), type);
        EXPECT_EQ(copy->GetAxisDist(), 25.0);
        EXPECT_EQ(copy->GetAxisName(), QStringLiteral("A1"));
        EXPECT_EQ(copy->IsSelected(), 0);
        EXPECT_EQ(copy->GetPoint(2).baseIndex, 99);
        EXPECT_EQ(copy->IsEqual(&source), 1);
        EXPECT_EQ(source.IsEqual(copy.get()), 1);
        const std::unique_ptr<KxProfile> horizon = KxProfile::CopyProfile(source, 1);
        ASSERT_NE(horizon, nullptr);
        // Points 1 and 3 lie on horizon 1. The third is copied although its flags 3 make it
        // incomplete, and its base index 99 now stands at index 1.
        ASSERT_EQ(horizon->GetPointCount(), 2);
        EXPECT_EQ(horizon->GetPoint(1).baseIndex, 99);
        EXPECT_EQ(horizon->IsEqual(&source), 0);
    }
}

// Each case is compared with the same base profile and departs from it in at most one property.
// The axis name is compared with regard to case. A station 0.00009 away still counts as equal and
// one 0.0002 away does not; for elevations 0.00004 passes and 0.0001 does not.
TEST_F(KxProfileTest, ProfilesDifferByNameTypeStationOrPoints)
{
    const tag_OBJINFO hz1 = Info(QStringLiteral("HZ01"));
    const tag_OBJINFO hz2 = Info(QStringLiteral("HZ02"));
    const auto make = [&](const QString& axis, unsigned type, double station, double elevation,
                          const tag_OBJINFO* info) {
        auto profile = std::make_unique<KxProfile>(nullptr, axis, type, station);
        profile->AddPoint(QStringLiteral("1"), 0.0, 50.0, 10.0, nullptr, 7);
        profile->AddPoint(QStringLiteral("2"), 2.0, 50.0, elevation, info, 7);
        return profile;
    };
    const auto base = make(QStringLiteral("A1"), 3, 50.0, 11.0, &hz1);
    EXPECT_EQ(base->IsEqual(nullptr), 0);
    struct Case
    {
        const char* axis;
        unsigned type;
        double station, elevation;
        const tag_OBJINFO* info;
        int equal;
    } const cases[] = {
        {"A1", 3, 50.0, 11.0, &hz1, 1},     {"a1", 3, 50.0, 11.0, &hz1, 0},    {"A1", 2, 50.0, 11.0, &hz1, 0},
        {"A1", 3, 50.00009, 11.0, &hz1, 1}, {"A1", 3, 50.0002, 11.0, &hz1, 0}, {"A1", 3, 50.0, 11.00004, &hz1, 1},
        {"A1", 3, 50.0, 11.0001, &hz1, 0},  {"A1", 3, 50.0, 11.0, &hz2, 0},    {"A1", 3, 50.0, 11.0, nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base->IsEqual(make(QString::fromLatin1(c.axis), c.type, c.station, c.elevation, c.info).get()),
                  c.equal)
            << c.axis << " " << c.type << " " << c.station << " " << c.elevation;
    // The first two points match the base exactly, so the additional third one is all that can
    // make the profiles differ.
    auto longer = make(QStringLiteral("A1"), 3, 50.0, 11.0, &hz1);
    longer->AddPoint(QStringLiteral("3"), 4.0, 50.0, 1.0, nullptr, 7);
    EXPECT_EQ(base->IsEqual(longer.get()), 0);
}

TEST_F(KxProfileTest, InvalidatingKeepsThePointsAndTakesANewAlignmentName)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 5.0);
    profile.AddPoint(QStringLiteral("b"), 0.0, 5.0, 1.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("a"), 1.0, 5.0, 1.0, nullptr, 7);
    // Asking for the name order before Invalidate makes sure that one has been built. The same
    // question at the end then shows that a correct order is available again afterwards.
    EXPECT_EQ(profile.GetPointIndex(std::int64_t{0}), 1);
    // An empty name is ignored, so Invalidate cannot take the alignment name away from a profile.
    const QString empty;
    profile.Invalidate(&empty);
    EXPECT_EQ(profile.GetAxisName(), QStringLiteral("A1"));
    const QString renamed = QStringLiteral("B7");
    profile.Invalidate(&renamed);
    EXPECT_EQ(profile.GetAxisName(), QStringLiteral("B7"));
    EXPECT_EQ(profile.GetPointCount(), 2);
    EXPECT_EQ(profile.GetPointIndex(std::int64_t{0}), 1);
}

/// Alignments found by name, as the project's collection finds them.
class KxProfileTestAxes : public KxAxes
{
public:
    // Returns the one alignment if the name matches exactly, otherwise null. The member axis must
    // be set before the first call, since its name is read without a check.
    KxAxis* GetAxis(const QString& name) const override { return name == axis->GetName() ? axis : nullptr; }
    KxAxis* axis = nullptr;
};

// While the profile has a collection, GetAxis asks it by name and does not use the alignment held
// directly. SetAxis drops the collection and takes over the name of the alignment. With the
// collection set again, the name B2 is unknown there and the result is null: the held alignment
// does not step in.
TEST_F(KxProfileTest, TheAlignmentIsFoundByNameThroughTheCollectionOrHeldDirectly)
{
    KxAxis held(QStringLiteral("B2"));
    KxAxis named(QStringLiteral("A1"));
    KxProfileTestAxes axes;
    axes.axis = &named;
    KxProfile profile(&axes, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0, &held);
    EXPECT_EQ(profile.GetAxis(), &named);
    profile.SetAxis(&held);
    EXPECT_EQ(profile.GetAxes(), nullptr);
    EXPECT_EQ(profile.GetAxisName(), QStringLiteral("B2"));
    EXPECT_EQ(profile.GetAxis(), &held);
    EXPECT_EQ(profile.GetBase(), nullptr);
    profile.SetAxes(&axes);
    EXPECT_EQ(profile.GetAxis(), nullptr) << "the collection has no alignment B2";
    const std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(profile, -1);
    EXPECT_EQ(copy->GetAxes(), &axes);
}

// CopyPoint into an existing point leaves its base index at 4, and a null target is accepted
// without effect. The overload that creates the point starts with -1 instead. Comparing with
// tolerance 0 still reports equality, so the base index is not part of the comparison.
TEST_F(KxProfileTest, CopiedPointsKeepTheTargetsBaseIndex)
{
    PTPROF source;
    source.name = QStringLiteral("              P1");
    source.offset = 1.5;
    source.station = 2.5;
    source.elevation = 3.5;
    source.flags = 5;
    source.objInfo = Info(QStringLiteral("HZ03"), QStringLiteral("x"));
    source.baseIndex = 11;
    PTPROF target;
    target.baseIndex = 4;
    KxProfile::CopyPoint(&target, source);
    KxProfile::CopyPoint(nullptr, source);
    EXPECT_EQ(target.baseIndex, 4);
    EXPECT_EQ(KxProfile::IsEqualPoint(target, source, 1, 1, 0.0), 1);
    const std::unique_ptr<PTPROF> copy = KxProfile::CopyPoint(source);
    EXPECT_EQ(copy->baseIndex, -1);
    EXPECT_EQ(copy->objInfo.attributes, QStringLiteral("x"));
    EXPECT_EQ(KxProfile::IsEqualPoint(*copy, source, 1, 1, 0.0), 1);
}

class KxProfileTraceLines : public kxw::TraceSink
{
public:
    // Tracing has to be reported as on so that the destructor's line reaches this sink.
    bool IsTraceOn() const override { return true; }
    void WriteTrace(const QString& text) override { lines.append(text); }
    QStringList lines;
};

TEST_F(KxProfileTest, TheDestructorTracesTheProfile)
{
    KxProfileTraceLines trace;
    kxw::ScopedTraceSink scope(&trace);
    auto profile = std::make_unique<KxProfile>(QStringLiteral("A1"));
    // The address is noted while the object exists, because the expected line contains it and
    // get() returns null after the reset.
    const void* address = profile.get();
    // Drops whatever was traced while the profile was created, so that the comparison demands
    // exactly one line from the destructor.
    trace.lines.clear();
    profile.reset();
    EXPECT_EQ(trace.lines, QStringList{kxw::Format(QStringLiteral("Profile.Destructor: this=%p"), address)});
}
} // namespace kxprofiletest

namespace kxprofiletest
{
/// A cross section at 10 with horizon 1 (three points), horizon 2 (one point) and Elling line 1 of position 1
/// (a closed triangle).
std::unique_ptr<KxProfile> ChangeCountProfile(const std::function<tag_OBJINFO(const QString&)>& info)
{
    // The object information comes in through a function because the fixture's Info is a protected
    // member, which this free function cannot reach.
    auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 10.0);
    const tag_OBJINFO hz1 = info(QStringLiteral("HZ01")), hz2 = info(QStringLiteral("HZ02"));
    profile->AddPoint(QStringLiteral("1"), -4.0, 10.0, 100.0, &hz1, 7);
    profile->AddPoint(QStringLiteral("2"), 0.0, 10.2, 101.0, &hz1, 7);
    profile->AddPoint(QStringLiteral("3"), 4.0, 10.0, 100.5, &hz1, 7);
    profile->AddPoint(QStringLiteral("4"), 6.0, 10.0, 99.0, &hz2, 7);
    // The array holds pairs of offset and elevation, and the 4 passed below counts pairs, not
    // doubles. The last pair repeats the first with an elevation 1e-6 higher, which closes the
    // ring although the values are not identical.
    const double ring[] = {-2.0, 99.0, 2.0, 99.0, 0.0, 97.0, -2.0, 99.0 + 1e-6};
    profile->AddEllingPos(1, 1, ring, 4);
    return profile;
}

// Each entry of the table is one editing call that has to give the profile a new change count.
// Among them are calls that need not alter a value, such as InvalidateSort. A method added to
// KxProfile that changes points belongs in this table too.
TEST_F(KxProfileTest, EveryChangeOfThePointsMovesTheChangeCountAndReadingLeavesIt)
{
    const auto info = [this](const QString& code) { return Info(code); };
    KxProfile other(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 10.0);
    other.AddPoint(QStringLiteral("8"), 7.0, 10.0, 98.0, nullptr, 7);
    const double added[] = {-1.0, 98.0, 1.0, 98.0, 0.0, 96.0};
    const struct
    {
        const char* edit;
        std::function<void(KxProfile&)> apply;
    } edits[] = {
        {"AddPoint", [](KxProfile& p) { p.AddPoint(QStringLiteral("9"), 8.0, 10.0, 98.0, nullptr, 7); }},
        {"AddPoints",
         [](KxProfile& p) {
             PTPROF record;
             record.name = QStringLiteral("9");
             record.offset = 9.0;
             p.AddPoints({record}, KxProfile::kTolerance);
         }},
        {"RemovePoint", [](KxProfile& p) { p.RemovePoint(0); }},
        {"RemoveAll", [](KxProfile& p) { p.RemoveAll(); }},
        {"SetBaseIndex", [](KxProfile& p) { p.SetBaseIndex(0, 5); }},
        {"ResetBaseIndex", [](KxProfile& p) { p.ResetBaseIndex(); }},
        {"RenamePoints", [](KxProfile& p) { p.RenamePoints(); }},
        {"UpdateObjTypePointers", [](KxProfile& p) { p.UpdateObjTypePointers(); }},
        {"SetType", [](KxProfile& p) { p.SetType(KxProfile::kLongSection); }},
        {"SetStation with the points", [](KxProfile& p) { p.SetStation(20.0, 1); }},
        {"InvalidateSort", [](KxProfile& p) { p.InvalidateSort(); }},
        {"Invalidate", [](KxProfile& p) { p.Invalidate(); }},
        {"RemoveHorizon", [](KxProfile& p) { p.RemoveHorizon(1); }},
        {"RemoveEllingPos", [](KxProfile& p) { p.RemoveEllingPos(1, 1); }},
        {"AddEllingPos", [&added](KxProfile& p) { p.AddEllingPos(2, 1, added, 3); }},
        {"ShiftProfileLine", [](KxProfile& p) { p.ShiftProfileLine(0.5, 0.2, 1, 0); }},
        {"ShiftProfileLine of an Elling line", [](KxProfile& p) { p.ShiftProfileLine(0.0, 0.2, -1, 1); }},
        {"CoverProfileLine", [](KxProfile& p) { p.CoverProfileLine(0.1, 1, 0); }},
        {"CopyProfileLine moving", [](KxProfile& p) { p.CopyProfileLine(2, 0, 3, 0, nullptr, 0, nullptr); }},
        {"CopyProfileLine copying", [](KxProfile& p) { p.CopyProfileLine(2, 0, 3, 0, nullptr, 1, nullptr); }},
        {"ShiftLevel", [](KxProfile& p) { p.ShiftLevel(1000); }},
        {"ShiftStations", [](KxProfile& p) { p.ShiftStations(1.0, 0, nullptr, KxFeedback::Silent()); }},
        {"RemovePoints", [](KxProfile& p) { p.RemovePoints(1, 0, QStringLiteral("L1"), 1); }},
        {"Merge", [&other](KxProfile& p) { p.Merge(other, 0, 0); }},
    };
    for (const auto& edit : edits) {
        // A new profile for each edit keeps the entries independent: RemoveAll, for example, would
        // otherwise leave nothing for the later ones to work on.
        std::unique_ptr<KxProfile> profile = ChangeCountProfile(info);
        // Reading, whatever orders it builds, keeps the count.
        const std::uint64_t before = profile->GetChangeCount();
        // These calls can build the Elling order and the name order on first use. Such internal
        // work must not move the count, or a mere reader would make the profile look changed.
        const std::pair<int, int>* lines = nullptr;
        ASSERT_NE(profile->GetEllingOrder(&lines), nullptr);
        profile->GetPointIndex(0);
        std::vector<PTPROF> records;
        profile->GetHorizonLine(1, records, 0);
        profile->GetEllingLine(1, 1, records, 0);
        KxRect box;
        profile->GetMinMaxValues(box);
        ASSERT_EQ(profile->GetChangeCount(), before) << edit.edit;
        ASSERT_NE(KxProfile::CopyProfile(*profile, -1)->GetChangeCount(), before) << "a copy has a count of its own";
        edit.apply(*profile);
        const std::uint64_t after = profile->GetChangeCount();
        EXPECT_NE(after, before) << edit.edit;
        // Matters above all for Merge: the changed profile must get a count of its own and not
        // take over that of the profile merged into it. The checks ask for a different value and
        // not for a larger one.
        EXPECT_NE(after, other.GetChangeCount()) << edit.edit;
    }
}

// Each profile is freed at the end of its round, so the next may get the same address. Address and
// count together would then be ambiguous if counting started anew for each object.
TEST_F(KxProfileTest, NoTwoProfilesShareAChangeCountEvenAtTheAddressOfAFreedOne)
{
    std::vector<std::uint64_t> counts;
    for (int k = 0; k < 50; ++k) {
        auto profile = std::make_unique<KxProfile>(QStringLiteral("A1"));
        counts.push_back(profile->GetChangeCount());
        profile->AddPoint(QStringLiteral("1"), k, 0.0, 0.0, nullptr, 7);
        counts.push_back(profile->GetChangeCount());
    }
    // Sorting brings equal counts next to each other, so adjacent_find reaches the end only if the
    // 100 values, two from each of the 50 profiles, are all different.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(std::adjacent_find(counts.begin(), counts.end()), counts.end());
}
} // namespace kxprofiletest
