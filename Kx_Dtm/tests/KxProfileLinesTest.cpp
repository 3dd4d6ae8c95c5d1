// KxProfile: horizons and Elling lines coded in the points' object types, the Elling order, and the point masks
// (L, R, A, S, E) that address points of a line singly, in lists and in ranges, with their messages.

#include "api/KxProfile.h"

#include "KxDtmRegisterComputationResources.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kxprofilelinestest
{
// Checks how KxProfile sorts points into lines by their object types and how text masks then pick
// points of one line. Tests code points through Code or Elling, or build an uncoded horizon with
// Horizon, and compare what the line queries, masks and removals give; Resolve turns a mask list
// into offsets. In the calls a line of 0 or more is a horizon, while minus p is Elling position p,
// whose line is chosen by lineNumber. Object types come from the services the fixture installs for
// the test, so they have to be in place before any point is coded.
class KxProfileLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // Install hands back the services that were active before; they are kept so that the test
        // leaves the process-wide state as it found it.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
    }
    // Google Test calls this before the fixture's members are destroyed, so m_services is no
    // longer the installed instance by the time it goes away.
    void TearDown() override { KxCoreServices::Install(m_previous); }

    tag_OBJINFO Code(const QString& code, const QString& attributes = QString())
    {
        tag_OBJINFO info;
        // The type is looked up in m_services, the same instance that SetUp installed, so the
        // result belongs to the running test and should not be carried beyond it.
        info.pObjType = m_services.GetObjectTypes()->GetObjectType(code, 1, 0);
        info.attributes = attributes;
        return info;
    }
    static tag_OBJINFO Elling(int position, int line, int sequence)
    {
        tag_OBJINFO info;
        // The numbers are turned into a code by KxObjectTypes itself, so tests using this helper
        // don't depend on how position, line and sequence are written as text.
        KxObjectTypes::GetEllingCode(position, line, sequence, &info);
        return info;
    }
    /// A cross section at 12.5 whose horizon 0 has the offsets given (elevation 100 + offset).
    static std::unique_ptr<KxProfile> Horizon(const std::vector<double>& offsets)
    {
        auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 12.5);
        // Without an object type the point counts to horizon 0. The last argument, 7, makes it a
        // complete point; tests that pass 3 instead expect the point to be left out of lines and
        // counts.
        for (double offset : offsets)
            profile->AddPoint(QStringLiteral("P"), offset, 12.5, 100.0 + offset, nullptr, 7);
        return profile;
    }
    /// The offsets of the points the mask list selects, in the order selected, and the messages.
    static std::vector<double> Resolve(KxProfile& profile, const QString& masks, int line, int lineNumber,
                                       QStringList* messages = nullptr)
    {
        KxIntArray indices;
        QStringList ownMessages;
        // A caller that checks messages passes its own list; otherwise a local one is used, so the
        // count check below works either way.
        QStringList& list = messages ? *messages : ownMessages;
        const int count = profile.GetPointsFromMask(masks, line, lineNumber, indices, &list);
        // The return value is the number of messages, not of points. It equals the list size even
        // when the caller's list held entries from an earlier call, so the list is refilled on
        // each call and not appended to.
        EXPECT_EQ(count, list.size());
        std::vector<double> offsets;
        // Indices are translated to offsets because an index depends on where the point was sorted
        // in, while an offset names the same point in every expectation.
        for (std::int64_t k = 0; k < indices.GetSize(); ++k)
            offsets.push_back(profile.GetPoint(indices[k]).offset);
        return offsets;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};

TEST_F(KxProfileLinesTest, TheObjectCodeNamesTheHorizonOrTheEllingPosition)
{
    struct Case
    {
        const char* code;
        const char* attributes;
        int horizon, position, lineNumber, profLine;
    } const cases[] = {
        {"100", "", 0, -1, 1, 0},     {"HZ07", "", 7, -1, 1, 7}, {"EP03", "2-05", -1, 3, 2, 3},
        {"EP03X", "-04", 0, 3, 1, 0}, {"HZ7", "", 0, -1, 1, 0},  {"EPAB", "", -1, -1, 1, -1},
    };
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    for (const Case& c : cases) {
        // The profile is reused, so it is emptied first; index 0 is then the point of the current
        // case.
        profile.RemoveAll();
        const tag_OBJINFO info = Code(QString::fromLatin1(c.code), QString::fromLatin1(c.attributes));
        profile.AddPoint(QStringLiteral("1"), 0.0, 0.0, 0.0, &info, 7);
        EXPECT_EQ(profile.GetPointHorizon(0), c.horizon) << c.code;
        int lineNumber = 0;
        EXPECT_EQ(profile.GetPointEllingPos(0, &lineNumber, nullptr), c.position) << c.code;
        // The line number has a meaning only for a point with an Elling position, so the 1 in the
        // other rows is a filler that is not compared.
        if (c.position > 0) {
            EXPECT_EQ(lineNumber, c.lineNumber) << c.code;
        }
        // For an Elling point this gives the position without a minus sign, 3 for EP03, unlike the
        // -3 by which the line queries address it.
        EXPECT_EQ(profile.GetPointProfLine(0, nullptr), c.profLine) << c.code;
    }
    profile.RemoveAll();
    profile.AddPoint(QStringLiteral("1"), 0.0, 0.0, 0.0, nullptr, 7);
    EXPECT_EQ(profile.GetPointHorizon(0), 0) << "a point without object type lies on horizon 0";
}

TEST_F(KxProfileLinesTest, PlainCodesFormHorizonZeroAndAreRemovedWithIt)
{
    const tag_OBJINFO plain = Code(QStringLiteral("100"));
    const tag_OBJINFO hz1 = Code(QStringLiteral("HZ01"));
    const tag_OBJINFO ep = Elling(2, 1, 1);
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    profile.AddPoint(QStringLiteral("1"), 0.0, 0.0, 1.0, &plain, 7);
    profile.AddPoint(QStringLiteral("2"), 1.0, 0.0, 1.0, &hz1, 7);
    // Flags 3 make this point incomplete: it is missing from the horizon counts below, but
    // RemoveHorizon still takes it.
    profile.AddPoint(QStringLiteral("3"), 2.0, 0.0, 1.0, &plain, 3);
    profile.AddPoint(QStringLiteral("4"), 3.0, 0.0, 1.0, &ep, 7);
    struct Case
    {
        // Line number 0 matches whatever line the position has, so (-2, 0) is found while (-2, 2)
        // is not. Numbers of 100 and more on either side are no lines and give 0 instead of
        // failing.
        int line, lineNumber, has;
    } const cases[] = {{0, 0, 1},  {1, 0, 1},  {2, 0, 0},   {-2, 1, 1},  {-2, 2, 0},
                       {-2, 0, 1}, {-3, 0, 0}, {100, 0, 0}, {-100, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(profile.HasProfileLine(c.line, c.lineNumber), c.has) << c.line << " " << c.lineNumber;
    // The only Elling point is at position 2, so position 0 asks whether there is an Elling point
    // at all.
    EXPECT_EQ(profile.HasEllingPos(0, 0), 1);
    int counts[100];
    // The 1 resets the table before counting. It is needed here because counts is not initialized;
    // passing 0 first would add to undefined values.
    EXPECT_EQ(profile.GetHorizons(counts, 1), 2) << "complete points only: horizons 0 and 1";
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    // With 0 the counts are added to the table and the result is the number of horizons that had
    // no entry yet. Both were there, so it returns 0 while counts[0] goes from 1 to 2.
    EXPECT_EQ(profile.GetHorizons(counts, 0), 0) << "no horizon is new to the table";
    EXPECT_EQ(counts[0], 2);
    profile.RemoveHorizon(0);
    // Points 1 and 3 are gone, the complete and the incomplete one. The HZ01 point moves to index
    // 0 and the Elling point, which is on no horizon, to index 1.
    ASSERT_EQ(profile.GetPointCount(), 2);
    EXPECT_EQ(profile.HasHorizon(0), 0);
    EXPECT_EQ(profile.GetPointHorizon(0), 1);
    EXPECT_EQ(profile.GetPointEllingPos(1, nullptr, nullptr), 2);
}

TEST_F(KxProfileLinesTest, AHorizonLineHoldsItsCompletePointsWithoutMillimetreRepeats)
{
    const tag_OBJINFO hz1 = Code(QStringLiteral("HZ01"));
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    profile.AddPoint(QStringLiteral("1"), -1.0, 0.0, 10.0, &hz1, 7);
    // Offset and elevation both differ by 0.5 mm from the first point, a distance of about 0.71
    // mm, which is under the 1 mm limit for repeats.
    profile.AddPoint(QStringLiteral("2"), -0.9995, 0.0, 10.0005, &hz1, 7);
    profile.AddPoint(QStringLiteral("3"), -0.998, 0.0, 10.0, &hz1, 7);
    // Incomplete, so it is no part of the line although its code fits; the last point is complete
    // but has no code and belongs to horizon 0.
    profile.AddPoint(QStringLiteral("4"), 0.5, 0.0, 10.0, &hz1, 3);
    profile.AddPoint(QStringLiteral("5"), 2.0, 0.0, 11.0, &hz1, 7);
    profile.AddPoint(QStringLiteral("6"), 3.0, 0.0, 11.0, nullptr, 7);
    // The vector starts with three entries on purpose: the calls have to replace its content, and
    // the last one, for a horizon without points, has to leave it empty.
    std::vector<PTPROF> records(3);
    ASSERT_EQ(profile.GetHorizonLine(1, records, 0), 3);
    EXPECT_EQ(records[0].offset, -1.0);
    EXPECT_EQ(records[1].offset, -0.998) << "0.7 mm from the first is left out, 2 mm is kept";
    EXPECT_EQ(records[2].offset, 2.0);
    // Mirroring changes the sign of the offsets but not the sequence, so -1, -0.998, 2 becomes 1,
    // 0.998, -2 and now runs from right to left.
    ASSERT_EQ(profile.GetHorizonLine(1, records, 1), 3);
    EXPECT_EQ(records[0].offset, 1.0) << "mirrored, in profile order";
    EXPECT_EQ(records[2].offset, -2.0);
    EXPECT_EQ(profile.GetHorizonLine(5, records, 0), 0);
    EXPECT_TRUE(records.empty());
}

TEST_F(KxProfileLinesTest, AnEllingLineRunsBySequenceAndFreeLineNumbersFillGaps)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    // Line numbers start at 1, also on a profile without points.
    EXPECT_EQ(profile.GetFreeEllingLine(3), 1);
    // Line 1 of position 3 runs from right to left; lines 2 and 4 and position 5 lie beside it.
    const struct
    {
        int position, line, sequence;
        double offset, elevation;
    } points[] = {
        {3, 1, 3, -2.0, 5.0}, {3, 1, 1, 4.0, 5.0},     {3, 2, 1, 0.0, 1.0}, {3, 1, 2, 1.0, 6.0},
        {3, 4, 1, 9.0, 1.0},  {3, 1, 4, -2.0005, 5.0}, {5, 3, 1, 8.0, 0.0},
    };
    for (const auto& p : points) {
        const tag_OBJINFO info = Elling(p.position, p.line, p.sequence);
        profile.AddPoint(QStringLiteral("E"), p.offset, 0.0, p.elevation, &info, 7);
    }
    EXPECT_EQ(profile.GetFreeEllingLine(3), 3);
    EXPECT_EQ(profile.GetFreeEllingLine(5), 1);
    std::vector<PTPROF> records;
    // Sequence decides the order, not offset or order of adding: 1, 2, 3 lie at 4.0, 1.0 and -2.0.
    // Sequence 4 is 0.5 mm from sequence 3 and is dropped as a repeat.
    ASSERT_EQ(profile.GetEllingLine(3, 1, records, 0), 3) << "the fourth lies within 1 mm of the third";
    EXPECT_EQ(records[0].offset, 4.0);
    EXPECT_EQ(records[1].offset, 1.0);
    EXPECT_EQ(records[2].offset, -2.0);
    KxUIntArray numbers;
    EXPECT_EQ(profile.GetEllingLineCount(3, &numbers), 3);
    ASSERT_EQ(numbers.GetSize(), 3);
    EXPECT_EQ(numbers[0], 1u);
    EXPECT_EQ(numbers[1], 2u);
    EXPECT_EQ(numbers[2], 4u);
    // This counts the stored points of the line, so the near repeat that GetEllingLine leaves out
    // is included.
    EXPECT_EQ(profile.GetPointCount(0, -3, 1), 4);
    // Walking a line visits its points in Elling order.
    std::vector<double> walked;
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        KxPoint point;
        std::int64_t index = -1;
        // The hits arrive in Elling order although i runs over the whole profile, which is kept by
        // offset. Use the point and index handed back and don't assume they belong to GetPoint(i).
        if (profile.IsProfileLinePoint(i, -3, 1, &point, &index)) walked.push_back(point.x);
    }
    EXPECT_EQ(walked, (std::vector<double>{4.0, 1.0, -2.0, -2.0005}));
    EXPECT_EQ(profile.RemoveEllingPos(3, 1), 4);
    EXPECT_EQ(profile.RemoveEllingPos(3, 0), 2);
    EXPECT_EQ(profile.GetPointCount(), 1);
}

TEST_F(KxProfileLinesTest, AddedEllingPointsAreNumberedFromZeroAndSequencedFromOne)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 12.5);
    // Pairs of offset and elevation, one after the other. The count passed to AddEllingPos is 3
    // points, not 6 numbers.
    const double coordinates[] = {-1.0, 5.0, 0.0, 6.0, 2.0, 5.5};
    EXPECT_EQ(profile.AddEllingPos(7, 2, coordinates, 3), 3);
    ASSERT_EQ(profile.GetPointCount(), 3);
    for (std::int64_t k = 0; k < 3; ++k) {
        int lineNumber = 0;
        int sequence = 0;
        EXPECT_EQ(profile.GetPointEllingPos(k, &lineNumber, &sequence), 7);
        EXPECT_EQ(lineNumber, 2);
        // The offsets rise with the sequence, so index k in the profile is also the k-th point
        // added; with falling offsets this comparison would not hold.
        EXPECT_EQ(sequence, k + 1);
        EXPECT_EQ(profile.GetPoint(k).flags, 7u);
        EXPECT_EQ(profile.GetPoint(k).station, 12.5);
        EXPECT_EQ(profile.GetPoint(k).elevation, coordinates[2 * k + 1]);
    }
    // The number at the end of the name counts from 00, so the third point is 02 while its
    // sequence is 3. The leading blanks are part of the name.
    EXPECT_EQ(profile.GetPointName(0), QStringLiteral("          012-00"));
    EXPECT_EQ(profile.GetPointName(2), QStringLiteral("          012-02"));
    EXPECT_EQ(profile.GetProfLineName(-7, 2), QStringLiteral("EP07_2"));
}

TEST_F(KxProfileLinesTest, EllingPositionsAreCountedWithTheirLinesAndZeroOnlyWhenAsked)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    const tag_OBJINFO a = Elling(2, 1, 1);
    const tag_OBJINFO b = Elling(2, 3, 1);
    const tag_OBJINFO c = Elling(4, 1, 1);
    profile.AddPoint(QStringLiteral("1"), 0.0, 0.0, 1.0, &a, 7);
    profile.AddPoint(QStringLiteral("2"), 1.0, 0.0, 1.0, &b, 7);
    profile.AddPoint(QStringLiteral("3"), 2.0, 0.0, 1.0, &b, 3);
    profile.AddPoint(QStringLiteral("ZERO"), 3.0, 0.0, 1.0, &c, 7);
    int counts[100];
    KxIntArray two;
    KxIntArray four;
    // The table is indexed by position. Only positions that are counted need an array, so the null
    // entries of the others do no harm.
    std::vector<KxIntArray*> sets(100, nullptr);
    sets[2] = &two;
    sets[4] = &four;
    // The last argument 0 leaves out the point named ZERO, so position 4 is not counted. Position
    // 2 counts 2, for its two complete points; the third, with flags 3, is skipped.
    EXPECT_EQ(profile.GetEllingPositions(counts, 1, &sets, 0), 1);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[4], 0);
    ASSERT_EQ(two.GetSize(), 2);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 3);
    // With 1 the ZERO point counts too and position 4 appears. The arrays still hold the numbers
    // of the first call, so this also shows that 1 and 3 are not entered again.
    EXPECT_EQ(profile.GetEllingPositions(counts, 1, &sets, 1), 2);
    EXPECT_EQ(counts[4], 1);
    EXPECT_EQ(two.GetSize(), 2) << "a line number is kept once";
    sets[4] = nullptr;
    // Position 4 is now counted but has no array to take its line numbers, and that is reported by
    // an exception.
    EXPECT_THROW(profile.GetEllingPositions(counts, 1, &sets, 1), std::invalid_argument);
}

TEST_F(KxProfileLinesTest, SingleMasksAddressThePointsOfAHorizon)
{
    auto profile = Horizon({-5.0, -2.0, 0.0, 3.0, 7.0});
    struct Case
    {
        const char* mask;
        double offset;
    } const cases[] = {{"L1", -5.0}, {"R1", 7.0}, {"A", 0.0},  {"A2", 7.0}, {"1A", -2.0},
                       {"2a", -5.0}, {"l3", 0.0}, {"A1", 3.0}, {"R5", -5.0}};
    for (const Case& c : cases)
        EXPECT_EQ(Resolve(*profile, QString::fromLatin1(c.mask), 0, 0), std::vector<double>{c.offset}) << c.mask;
    struct Missing
    {
        // Five points, two on each side of the axis, put L9, A3 and 3A past the end. L0 fails
        // because counting starts at 1, LX has no number, X is no mask letter, and S and E count
        // on Elling lines only.
        const char* mask;
    } const missing[] = {{"L9"}, {"L0"}, {"A3"}, {"3A"}, {"LX"}, {"X1"}, {"S1"}, {"E1"}};
    for (const Missing& m : missing) {
        QStringList messages;
        EXPECT_TRUE(Resolve(*profile, QString::fromLatin1(m.mask), 0, 0, &messages).empty()) << m.mask;
        ASSERT_EQ(messages.size(), 1) << m.mask;
        EXPECT_EQ(messages[0], QStringLiteral("Station 0+012.500: In der Profillinie HZ00 wurde der Punkt %1 nicht "
                                              "gefunden.")
                                   .arg(QString::fromLatin1(m.mask)));
    }
    QStringList messages;
    EXPECT_TRUE(Resolve(*profile, QStringLiteral("L1"), -2, 1, &messages).empty()) << "L counts no Elling points";
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(KxProfileLinesTest, RangesClampTheirEndsToTheLine)
{
    auto profile = Horizon({-5.0, -2.0, 0.0, 3.0, 7.0});
    struct Case
    {
        // Unlike a single mask, a range end beyond the line is moved to the last point in its
        // counting direction and gives no message. When both ends are moved like this, the range
        // lies outside the line and stays empty.
        const char* masks;
        std::vector<double> offsets;
    } const cases[] = {
        {"L1-L9", {-5.0, -2.0, 0.0, 3.0, 7.0}}, // L9 clamps to the last point counted, 7
        {"R9-A", {-5.0, -2.0, 0.0}},            // R9 clamps to -5
        {"L9-L12", {}},                         // both ends clamped onto one point: nothing
        {"L9-R1", {7.0}},                       // one end clamped, the other exact
        {"A2-1A", {-2.0, 0.0, 3.0, 7.0}},       // any order of the ends
        {"L1,,R1", {-5.0, 7.0}},                // the empty entry is skipped
        {"R1,L2-A,R1", {7.0, -2.0, 0.0}},       // each point once
    };
    for (const Case& c : cases) {
        QStringList messages;
        // A range yields its points in line order whichever end is written first, and the entries
        // follow each other as listed. In "R1,L2-A,R1" the point 7 therefore comes first and the
        // second R1 adds nothing.
        EXPECT_EQ(Resolve(*profile, QString::fromLatin1(c.masks), 0, 0, &messages), c.offsets) << c.masks;
        EXPECT_TRUE(messages.isEmpty()) << c.masks;
    }
}

TEST_F(KxProfileLinesTest, AnAxisEndWithoutAPointAtTheAxisTakesTheNearerNeighbour)
{
    auto profile = Horizon({-5.0, -2.0, 3.0, 7.0});
    QStringList messages;
    // The axis end moves towards the other end of the range, not to the closest point: from R1 it
    // stops at 3, although -2 is closer to the axis. From L1 it stops at -2 in the same way.
    EXPECT_EQ(Resolve(*profile, QStringLiteral("A-R1"), 0, 0), (std::vector<double>{3.0, 7.0}));
    EXPECT_EQ(Resolve(*profile, QStringLiteral("L1-A"), 0, 0), (std::vector<double>{-5.0, -2.0}));
    // Only a range end may move to a neighbour; a single A needs a point at the axis.
    EXPECT_TRUE(Resolve(*profile, QStringLiteral("A"), 0, 0, &messages).empty()) << "no point at the axis";
    EXPECT_EQ(messages.size(), 1);
    // With A at both ends there is no side to move to, so the range finds nothing and gets the
    // message for ranges.
    EXPECT_TRUE(Resolve(*profile, QStringLiteral("A-A"), 0, 0, &messages).empty());
    ASSERT_EQ(messages.size(), 1) << "A finds nothing even when clamped";
    EXPECT_EQ(messages[0],
              QStringLiteral("Station 0+012.500: Im Punktbereich A-A wurden keine Profilpunkte gefunden."));
    auto right = Horizon({3.0, 7.0});
    // The same holds when the line has no point left of the axis at all.
    EXPECT_EQ(Resolve(*right, QStringLiteral("A-R1"), 0, 0), (std::vector<double>{3.0, 7.0}));
}

TEST_F(KxProfileLinesTest, FaultyEntriesGiveTheirMessages)
{
    auto profile = Horizon({-5.0, -2.0, 0.0, 3.0, 7.0});
    QStringList messages;
    // A range without one of its ends is malformed, while X1-R1 is well formed but X1 finds no
    // point, hence two different texts. The blank before -R1 is trimmed, and a faulty entry does
    // not stop the later R1 from being resolved.
    EXPECT_EQ(Resolve(*profile, QStringLiteral("L1-, -R1,X1-R1,R1"), 0, 0, &messages), std::vector<double>{7.0});
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("Station 0+012.500: Der Punkt bzw. Punktbereich L1- ist ungültig."));
    EXPECT_EQ(messages[1], QStringLiteral("Station 0+012.500: Der Punkt bzw. Punktbereich -R1 ist ungültig."));
    EXPECT_EQ(messages[2], QStringLiteral("Station 0+012.500: Im Punktbereich X1-R1 wurden keine Profilpunkte "
                                          "gefunden."));
    KxIntArray indices;
    EXPECT_EQ(profile->GetPointsFromMask(QStringLiteral("L1-"), 0, 0, indices, nullptr), 0) << "no list, no count";
    KxProfile longSection(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 12.5);
    // The list still holds the three messages from above and has one afterwards. The station 12.5
    // given to the constructor does not show up in the text, because the profile is no cross
    // section.
    longSection.GetPointsFromMask(QStringLiteral("L1"), 0, 0, indices, &messages);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Station 0+000.000: "))) << "other types have station 0";
}

TEST_F(KxProfileLinesTest, EllingMasksCountAlongTheEllingOrder)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
    const struct
    {
        int line, sequence;
        double offset;
    } points[] = {{1, 2, 0.0}, {2, 1, 1.0}, {1, 4, 2.0}, {1, 1, 3.0}, {1, 3, 4.0}};
    for (const auto& p : points) {
        const tag_OBJINFO info = Elling(6, p.line, p.sequence);
        profile.AddPoint(QStringLiteral("E"), p.offset, 0.0, 1.0, &info, 7);
    }
    struct Case
    {
        const char* masks;
        std::vector<double> offsets;
    } const cases[] = {
        {"S1", {3.0}},         {"E1", {2.0}},
        {"s2-e2", {0.0, 4.0}}, {"E1-S1", {3.0, 0.0, 4.0, 2.0}},
        {"S3-S3", {4.0}},      {"S2-S9", {0.0, 4.0, 2.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve(profile, QString::fromLatin1(c.masks), -6, 1), c.offsets) << c.masks;
    EXPECT_EQ(Resolve(profile, QStringLiteral("S1"), -6, 2), std::vector<double>{1.0});
    QStringList messages;
    EXPECT_TRUE(Resolve(profile, QStringLiteral("S5,L1,A"), -6, 1, &messages).empty());
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("Station 0+000.000: In der Profillinie EP06_1 wurde der Punkt S5 nicht "
                                          "gefunden."));
}

TEST_F(KxProfileLinesTest, APointsMasksNameItsPlaceInItsLine)
{
    auto plain = Horizon({-5.0, -2.0, 0.0, 3.0, 7.0});
    QString left, right, axis;
    // Index 1 is the point at -2: second of five from the left, fourth from the right, first left
    // of the axis. Outputs that are not wanted may be null.
    plain->GetPointMasks(1, &left, &right, &axis, nullptr, nullptr);
    EXPECT_EQ(left + u' ' + right + u' ' + axis, QStringLiteral("L2 R4 1A"));
    auto profile = Horizon({-5.0, -2.0, 0.0, 3.0, 7.0});
    // These two points lie 0.004 mm beside the axis and have their own places in the counts. That
    // makes 7 the third to the right, A3, and -5 the third to the left, 3A.
    profile->AddPoint(QStringLiteral("N"), -0.000004, 12.5, 50.0, nullptr, 7);
    profile->AddPoint(QStringLiteral("N"), 0.000004, 12.5, 150.0, nullptr, 7);
    const tag_OBJINFO ep = Elling(1, 1, 1);
    const tag_OBJINFO ep2 = Elling(1, 1, 2);
    profile->AddPoint(QStringLiteral("E"), 1.0, 12.5, 1.0, &ep2, 7);
    profile->AddPoint(QStringLiteral("E"), 2.0, 12.5, 1.0, &ep, 7);
    // Horizon 0 now: -5, -2, -0.000004, 0, 0.000004, 3, 7.
    struct Case
    {
        double offset;
        const char *left, *right, *axis;
    } const cases[] = {
        {-2.0, "L2", "R6", "2A"},      {-5.0, "L1", "R7", "3A"}, {7.0, "L7", "R1", "A3"},
        {-0.000004, "L3", "R5", "1A"}, {0.0, "L4", "R4", "A"},   {0.000004, "L5", "R3", "A"},
    };
    for (const Case& c : cases) {
        std::int64_t index = -1;
        for (std::int64_t k = 0; k < profile->GetPointCount(); ++k)
            if (profile->GetPoint(k).offset == c.offset && profile->GetPointHorizon(k) == 0) index = k;
        ASSERT_GE(index, 0);
        // Preset texts show that the start and end masks of a horizon point are left untouched,
        // not cleared.
        QString start = QStringLiteral("keep"), end = QStringLiteral("keep");
        profile->GetPointMasks(index, &left, &right, &axis, &start, &end);
        EXPECT_EQ(left, QString::fromLatin1(c.left)) << c.offset;
        EXPECT_EQ(right, QString::fromLatin1(c.right)) << c.offset;
        EXPECT_EQ(axis, QString::fromLatin1(c.axis)) << c.offset;
        EXPECT_EQ(start, QStringLiteral("keep"));
        EXPECT_EQ(end, QStringLiteral("keep"));
    }
    // The Elling point at offset 1.0 has sequence 2 of 2, hence S2 and E1. Its left mask is not
    // written, the counterpart to the horizon points above.
    const std::int64_t second = profile->GetPointAt(12.5, 1.0, 0.0, 0.0);
    left = QStringLiteral("keep");
    QString start, end;
    profile->GetPointMasks(second, &left, nullptr, nullptr, &start, &end);
    EXPECT_EQ(start, QStringLiteral("S2"));
    EXPECT_EQ(end, QStringLiteral("E1"));
    EXPECT_EQ(left, QStringLiteral("keep"));
}

TEST_F(KxProfileLinesTest, MaskTextsCountFromTheLeftOrStartAndFromTheRightOrEnd)
{
    struct Case
    {
        int n, elling, axis;
        // The sign of n picks the side: negative counts from the left or start, positive from the
        // right or end. At the axis the number is written before or after the A. With n = 0 the
        // letter stands alone.
        const char* text;
    } const cases[] = {{0, 0, 1, "A"}, {-2, 0, 1, "2A"}, {2, 0, 1, "A2"},  {3, 0, 0, "R3"}, {-3, 0, 0, "L3"},
                       {0, 0, 0, "L"}, {2, 1, 0, "E2"},  {-2, 1, 0, "S2"}, {0, 1, 0, "S"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxProfile::FormatMask(c.n, c.elling, c.axis), QString::fromLatin1(c.text)) << c.text;
    // The letters are numbered in the order L, R, A, S, E from 0, so 4 is the last one and 5 gives
    // a null character.
    EXPECT_EQ(KxProfile::GetPointMask(4), QChar(u'E'));
    EXPECT_EQ(KxProfile::GetPointMask(5), QChar());
}

TEST_F(KxProfileLinesTest, OnlyAnEllingLineWhoseEndsMeetIsClosed)
{
    const auto ring = [this](const std::vector<KxPoint>& corners) {
        auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 0.0);
        for (std::size_t k = 0; k < corners.size(); ++k) {
            // The sequence follows the list of corners, which fixes the path; the profile's order
            // by offset would mix up corners such as 0, 1, 2, 0.
            const tag_OBJINFO info = Elling(2, 1, static_cast<int>(k + 1));
            profile->AddPoint(QStringLiteral("E"), corners[k].x, 0.0, corners[k].y, &info, 7);
        }
        return profile;
    };
    const std::vector<KxPoint> clockwise = {{0, 0}, {1, 1}, {2, 0}, {0, 0}};
    int turn = -1;
    // The path rises to (1, 1), falls to (2, 0) and returns, which is clockwise and sets turn to
    // 1. The reversed path below sets it to 0.
    EXPECT_EQ(ring(clockwise)->IsClosedProfileLine(-2, 1, &turn, nullptr), 1);
    EXPECT_EQ(turn, 1);
    EXPECT_EQ(ring({{0, 0}, {2, 0}, {1, 1}, {0, 0}})->IsClosedProfileLine(-2, 1, &turn, nullptr), 1);
    EXPECT_EQ(turn, 0);
    // Ends that are 1 mm apart do not meet, and two equal points enclose nothing.
    EXPECT_EQ(ring({{0, 0}, {1, 1}, {2, 0}, {0, 0.001}})->IsClosedProfileLine(-2, 1, nullptr, nullptr), 0);
    EXPECT_EQ(ring({{0, 0}, {0, 0}})->IsClosedProfileLine(-2, 1, nullptr, nullptr), 0);
    const QString firstThree = QStringLiteral("S1-S3");
    // The mask limits the check to the first three corners, which end at (2, 0) and not at the
    // start.
    EXPECT_EQ(ring(clockwise)->IsClosedProfileLine(-2, 1, nullptr, &firstThree), 0);
    const QString single = QStringLiteral("S2");
    EXPECT_EQ(ring(clockwise)->IsClosedProfileLine(-2, 1, nullptr, &single), 1) << "one point selects nothing";
    // Two points of this horizon coincide, but horizon lines don't count as closed.
    auto horizon = Horizon({0.0, 1.0, 0.0});
    EXPECT_EQ(horizon->IsClosedProfileLine(0, 0, nullptr, nullptr), 0);
}

TEST_F(KxProfileLinesTest, LineNamesAreTheirCodes)
{
    KxProfile profile(QStringLiteral("A1"));
    struct Case
    {
        // The line number is appended only for an Elling position and only if it is not 0; a
        // horizon ignores it, so (5, 7) is HZ05. A line outside the two-digit range has an empty
        // name.
        int line, lineNumber;
        const char* name;
    } const cases[] = {{-3, 2, "EP03_2"}, {-3, 0, "EP03"}, {-99, 0, "EP99"},
                       {0, 0, "HZ00"},    {5, 7, "HZ05"},  {100, 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(profile.GetProfLineName(c.line, c.lineNumber), QString::fromLatin1(c.name)) << c.name;
}

TEST_F(KxProfileLinesTest, RemovingPointsByMaskTakesTheSelectedOrTheOthersOfTheLine)
{
    const tag_OBJINFO hz1 = Code(QStringLiteral("HZ01"));
    auto profile = Horizon({-5.0, -2.0, 0.0, 3.0, 7.0});
    profile->AddPoint(QStringLiteral("H"), 1.0, 12.5, 0.0, &hz1, 7);
    // The 1 removes the selected points. The masks are resolved before anything is removed: L2
    // means -2, counted with -5 still there. Removing L1 first would make L2 the point at 0.
    profile->RemovePoints(0, 0, QStringLiteral("L1,R1,L2"), 1);
    ASSERT_EQ(profile->GetPointCount(), 3);
    EXPECT_EQ(profile->GetPoint(0).offset, 0.0);
    // The HZ01 point was added last but stands between 0 and 3, since the profile keeps its points
    // by offset.
    EXPECT_EQ(profile->GetPoint(1).offset, 1.0);
    EXPECT_EQ(profile->GetPoint(2).offset, 3.0);
    // With 0 the selection is kept and the rest of the same line is removed. Points of other lines
    // are not affected, so the HZ01 point stays.
    profile->RemovePoints(0, 0, QStringLiteral("A"), 0);
    ASSERT_EQ(profile->GetPointCount(), 2) << "the point at 3 goes, the other horizon stays";
    EXPECT_EQ(profile->GetPoint(0).offset, 0.0);
    EXPECT_EQ(profile->GetPointHorizon(1), 1);
}
} // namespace kxprofilelinestest
