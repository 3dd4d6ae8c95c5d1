// The levelling data model (KxNivData, KxNivLine, KxNivPart): display names of change points, the 20 m rule of the
// distance sums, sight equality, leapfrogging staves, header texts, instrument texts, the lines of a boundary list
// and the set, removal and sorting of lines and targets.

#include "niv/KxNivData.h"
#include "app/KxCoreServices.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivPart.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kxnivdatatest
{
// Sets four fields and leaves the others as NIVSIGHT starts them. The tests lean on that: an
// untouched staff counts as not assigned, and an untouched temperature as unknown.
NIVSIGHT Sight(int kind, const char* name, double distance = 10, double reading = 1)
{
    NIVSIGHT s;
    s.kind = kind;
    s.name = QString::fromLatin1(name);
    s.distance = distance;
    s.reading = reading;
    return s;
}

// The section's single back sight bears the name of the line. The caller owns the result until it
// is moved into KxNivData::SetLine.
std::unique_ptr<KxNivLine> LineNamed(const char* name)
{
    auto line = std::make_unique<KxNivLine>(QString::fromLatin1(name), 1);
    line->GetPart(0)->AddSight(Sight(KxNivPart::kBack, name));
    return line;
}

TEST(KxNivData, ChangePointsAreListedByTheirForeSights)
{
    using K = KxNivPart;
    KxNivPart part;
    // Numbers start one above the base, so with base 4 the first change point is WP 05 and the
    // next WP 06. A name that is empty or holds only zeros or blanks makes a sight a change point.
    part.SetChangePointBase(4);
    for (const NIVSIGHT& s : {Sight(K::kBack, "A"), Sight(K::kFore, "0000000000000000"), Sight(K::kBack, ""),
                              Sight(K::kFore, "                "), Sight(K::kBack, "0"), Sight(K::kFore, "B")})
        part.AddSight(s);
    EXPECT_EQ(part.GetDisplayName(0), QStringLiteral("A").rightJustified(16));
    EXPECT_EQ(part.GetDisplayName(1), QStringLiteral("           WP 05"));
    EXPECT_EQ(part.GetDisplayName(2), QStringLiteral("           WP 05"))
        << "a back sight shares its fore sight's number";
    EXPECT_EQ(part.GetDisplayName(3), QStringLiteral("           WP 06"));
    // Four of the six sights are change points, but each pair of fore and following back sight
    // stands on one point, so the count is 2.
    EXPECT_EQ(part.GetChangePointCount(), 2);
    part.SetChangePointBase(121);
    // 121 + 2 = 123: a third digit takes the place of the blank after WP, and the name keeps its
    // 16 characters.
    EXPECT_EQ(part.GetDisplayName(3), QStringLiteral("           WP123"));
    EXPECT_EQ(part.GetFirstName(), QStringLiteral("A"));
    EXPECT_EQ(part.GetLastName(), QStringLiteral("B"));
    // Six sights make 0 to 5 the valid indexes; both ends of the range are tried, and the answer
    // is an exception, not a null pointer.
    EXPECT_THROW(part.GetDisplayName(6), std::invalid_argument);
    EXPECT_THROW(part.GetSightPtr(-1), std::invalid_argument);
}

TEST(KxNivData, AMissingDistanceCountsTwentyMetresInEverySum)
{
    using K = KxNivPart;
    KxNivPart part;
    part.AddSight(Sight(K::kBack, "A", 30, 1.5));
    part.AddSight(Sight(K::kSide, "S", 0, 1.1));
    part.AddSight(Sight(K::kFore, "B", 0, 0.5));
    EXPECT_DOUBLE_EQ(part.GetBackDistanceSum(), 30);
    // The fore sight has distance 0, which stands for a missing one and counts 20; the sum is 30 +
    // 20 = 50. The side shot lacks its distance too and shows that the rule does not reach it.
    EXPECT_DOUBLE_EQ(part.GetForeDistanceSum(), 20);
    EXPECT_DOUBLE_EQ(part.GetDistanceSum(), 50) << "side shots add nothing";
    double back = 0;
    double fore = 0;
    // The two pointers receive the sums of the back and the fore readings, and the return value is
    // their difference, 1.5 - 0.5. The side reading 1.1 enters none of the three.
    EXPECT_DOUBLE_EQ(part.GetHeightDifference(&back, &fore), 1.0);
    EXPECT_DOUBLE_EQ(back, 1.5);
    EXPECT_DOUBLE_EQ(fore, 0.5);
    KxNivLine line(QStringLiteral("L"), 2);
    line.GetPart(0)->AddSight(Sight(K::kBack, "A", 0));
    line.GetPart(1)->AddSight(Sight(K::kFore, "B", 15));
    // The line adds up its sections by the same rule: 20 for the missing back distance plus 15
    // gives 35.
    EXPECT_DOUBLE_EQ(line.GetDistanceSum(), 35);
    EXPECT_EQ(line.GetSightCount(), 2);
    // Sights are counted on through the sections, so index 1 is the first sight of the second
    // section. Trimming keeps the check free of any padding of the name.
    EXPECT_EQ(line.GetSight(1)->name.trimmed(), QStringLiteral("B"));
    // Past the end the line returns null, whereas KxNivPart::GetSightPtr throws.
    EXPECT_EQ(line.GetSight(2), nullptr);
}

TEST(KxNivData, TwoScaleReadingsReduceToTheirMean)
{
    NIVSIGHT single = Sight(KxNivPart::kBack, "A", 10, 1.5);
    // The second reading is filled in without the two-scale mark, which shows that the mark
    // decides and not the presence of a value: 1.5 stays, and with the mark (1.5 + 1.6) / 2 =
    // 1.55.
    single.reading2 = 1.6;
    NIVSIGHT two = single;
    two.twoScale = 1;
    const KxNivPart part;
    EXPECT_DOUBLE_EQ(part.ReducedReading(single), 1.5) << "a single reading is not averaged";
    EXPECT_DOUBLE_EQ(part.ReducedReading(two), 1.55);
}

TEST(KxNivData, SightsAreEqualWithinTheirTolerances)
{
    const NIVSIGHT base = Sight(KxNivPart::kBack, "A", 30, 1.5);
    struct Case
    {
        const char* name;
        void (*change)(NIVSIGHT&);
        bool equal;
    };
    // Each entry changes one field of a fresh copy of the base, so a failure points to one rule.
    // The distances 0.09 and 0.11 lie on either side of the limit, and a temperature of -500
    // counts as unknown, just like the untouched one.
    const Case cases[] = {
        {"the same", [](NIVSIGHT&) {}, true},
        {"a known and an unknown temperature", [](NIVSIGHT& s) { s.temperature = 12.0; }, false},
        {"two unknown temperatures", [](NIVSIGHT& s) { s.temperature = -500.0; }, true},
        {"distance within 0.1 m", [](NIVSIGHT& s) { s.distance += 0.09; }, true},
        {"distance beyond 0.1 m", [](NIVSIGHT& s) { s.distance += 0.11; }, false},
        {"reading beyond a tenth of the height tolerance", [](NIVSIGHT& s) { s.reading += 0.000001; }, false},
        {"another name", [](NIVSIGHT& s) { s.name = QStringLiteral("B"); }, false},
        {"another staff", [](NIVSIGHT& s) { s.staff = 3; }, false},
        {"pressures within 0.5", [](NIVSIGHT& s) { s.pressure = 0.4; }, true},
    };
    for (const Case& c : cases) {
        NIVSIGHT other = base;
        c.change(other);
        EXPECT_EQ(KxNivPart::IsSameSight(base, other, KxCoreServices::Get().GetTolerance(4, 0)), c.equal) << c.name;
    }
    NIVSIGHT profile = base;
    profile.kind = KxNivPart::kProfile;
    profile.axis = QStringLiteral("AX");
    NIVSIGHT renamed = profile;
    renamed.name = QStringLiteral("P7");
    EXPECT_TRUE(KxNivPart::IsSameSight(profile, renamed, KxCoreServices::Get().GetTolerance(4, 0)))
        << "profile points compare by axis, not name";
    // Profile points are held to a tighter distance: 2 mm already make them differ, while the back
    // sight above could move by 90 mm.
    renamed.distance += 0.002;
    EXPECT_FALSE(KxNivPart::IsSameSight(profile, renamed, KxCoreServices::Get().GetTolerance(4, 0)));
}

TEST(KxNivData, StavesLeapfrogOverTheForeSights)
{
    using K = KxNivPart;
    KxNivPart part;
    for (int kind : {K::kBack, K::kFore, K::kBack, K::kFore})
        part.AddSight(Sight(kind, "0"));
    part.AssignStaves(3, 7);
    // The staff on a change point stays there while the instrument moves on: the fore sight to
    // staff 7 is followed by a back sight to 7, and staff 3 goes ahead to the next point.
    const int expected[] = {3, 7, 7, 3};
    for (std::int64_t i = 0; i < 4; ++i)
        EXPECT_EQ(part.GetSightPtr(i)->staff, expected[i]) << i;
    KxNivPart kept;
    NIVSIGHT own = Sight(K::kBack, "A");
    // A staff that is already set is kept and only the gaps are filled: the back sight stays at 5,
    // and the fore sight gets 7.
    own.staff = 5;
    kept.AddSight(own);
    kept.AddSight(Sight(K::kFore, "B"));
    kept.AssignStaves(3, 7);
    EXPECT_EQ(kept.GetSightPtr(0)->staff, 5);
    EXPECT_EQ(kept.GetSightPtr(1)->staff, 7);
}

TEST(KxNivData, HeaderAndInstrumentTexts)
{
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    data.SetCrew(QStringLiteral("   ABCDEFGHIJ"));
    // Leading blanks are dropped before the text is cut, so they use up none of the seven
    // characters.
    EXPECT_EQ(data.GetCrew(), QStringLiteral("ABCDEFG"));
    data.SetProject(QStringLiteral("  Projekt Nord-Süd-Verbindung"));
    // The limit here is 16 characters, counted after the leading blanks: "Projekt Nord-Süd" fills
    // it exactly.
    EXPECT_EQ(data.GetProject(), QStringLiteral("Projekt Nord-Süd"));
    KxNivPart part;
    part.AppendInstrument(QStringLiteral(" 00470 1"));
    EXPECT_EQ(part.GetInstrument(), QStringLiteral("470 1"));
    part.AppendInstrument(QStringLiteral(" 0X"));
    EXPECT_EQ(part.GetInstrument(), QStringLiteral("470 1 0X")) << "leading blanks and zeros only at the start";
    part.SetInstrument(QStringLiteral("0DNA03"));
    EXPECT_EQ(part.GetInstrument(), QStringLiteral("DNA03"));
}

TEST(KxNivData, ALineOfBoundariesKeepsTheContextBeforeEachSection)
{
    // The two lists run in parallel, with kinds[i] standing on lines[i]. Kinds 5 and 6 occur twice
    // so that the second section has to choose.
    const std::vector<int> kinds{5, 6, 15, 16, 6, 5};
    const std::vector<std::int64_t> lines{1, 2, 3, 4, 8, 12};
    // Three boundaries give two sections. The first runs from 5 to 9, and the next starts one line
    // after the shared boundary, at 10, so that no line belongs to both.
    const KxNivLine line(QStringLiteral("L1"), {5, 9, 14}, &kinds, &lines);
    ASSERT_EQ(line.GetPartCount(), 2);
    EXPECT_EQ(line.GetName(), QStringLiteral("L1"));
    const KxNivPart& first = *line.GetPart(0);
    const KxNivPart& second = *line.GetPart(1);
    EXPECT_EQ(first.GetFirstLine(), 5);
    EXPECT_EQ(first.GetLastLine(), 9);
    EXPECT_EQ(second.GetFirstLine(), 10);
    EXPECT_EQ(second.GetLastLine(), 14);
    EXPECT_EQ(first.GetContextLines(), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(second.GetContextLines(), (std::vector<std::int64_t>{1, 3, 4, 8})) << "the latest of each kind";
    EXPECT_TRUE(first.IsFirstOfLine());
    EXPECT_FALSE(second.IsFirstOfLine());
    EXPECT_EQ(second.GetName(), QStringLiteral("L1"));
    EXPECT_TRUE(line.IsMarked());
}

TEST(KxNivData, LinesAreSetRemovedAndSortedByName)
{
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    for (const char* name : {"C", "A", "B"})
        data.SetLine(-1, LineNamed(name));
    EXPECT_TRUE(data.IsModified());
    EXPECT_EQ(data.GetLineName(2), QStringLiteral("B"));
    EXPECT_THROW(data.GetLineName(3), std::invalid_argument);
    // Sorting builds an index and leaves the lines where they are; GetSortedIndex now gives 1, 2,
    // 0. Code that walks the names in order has to go through it.
    data.SortLines();
    QStringList sorted;
    for (std::int64_t i = 0; i < data.GetLineCount(); ++i)
        sorted << data.GetLineName(data.GetSortedIndex(i));
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    // A valid index replaces the line there and hands the former one to the caller, who then owns
    // it.
    std::unique_ptr<KxNivLine> former = data.SetLine(0, LineNamed("D"));
    ASSERT_TRUE(former);
    EXPECT_EQ(former->GetName(), QStringLiteral("C"));
    EXPECT_EQ(data.GetSortedIndex(0), 0) << "setting a line drops the sort index";
    // A null line removes the entry and the later ones move up, so B goes from index 2 to 1.
    // Indexes noted before the call no longer hold.
    former = data.SetLine(1, nullptr);
    EXPECT_EQ(former->GetName(), QStringLiteral("A"));
    ASSERT_EQ(data.GetLineCount(), 2);
    EXPECT_EQ(data.GetLineName(1), QStringLiteral("B"));
    EXPECT_THROW(data.SetLine(5, nullptr), std::invalid_argument);
    data.MarkLines(false);
    EXPECT_FALSE(data.GetLine(0)->IsMarked());
    // GetLine answers an index past the end with null, while GetLineName and SetLine throw.
    EXPECT_EQ(data.GetLine(2), nullptr);
}

TEST(KxNivData, EveryLineTheDataTakesWritesIntoItsReports)
{
    KxRecordingReports reports;
    KxNivData data(nullptr, &reports);
    auto twoSections = std::make_unique<KxNivLine>(QStringLiteral("L"), 2);
    ASSERT_EQ(twoSections->GetPart(1)->GetReports(), nullptr) << "a line of its own writes nowhere";
    data.SetLine(-1, std::move(twoSections));
    data.SetLine(-1, LineNamed("M"));
    // This replaces M, so the loop below meets a line taken by appending and one taken by
    // replacing, and with L also a second section.
    data.SetLine(1, LineNamed("N"));
    for (std::int64_t n = 0; n < data.GetLineCount(); ++n)
        for (std::int64_t k = 0; k < data.GetLine(n)->GetPartCount(); ++k)
            EXPECT_EQ(data.GetLine(n)->GetPart(k)->GetReports(), &reports) << n << " " << k;
    KxRecordingReports other;
    data.SetReports(&other);
    EXPECT_EQ(data.GetLine(1)->GetPart(0)->GetReports(), &other) << "the lines follow the data's reports";
}

TEST(KxNivData, TargetsAreFoundCreatedAndRemoved)
{
    KxNivPart part;
    part.AddSight(Sight(KxNivPart::kBack, "A"));
    // Without leave to create, a missing name gives -1 and the list stays empty; the next call,
    // with leave, therefore puts B at index 0.
    EXPECT_EQ(part.FindTarget(QStringLiteral("B"), false), -1);
    EXPECT_EQ(part.FindTarget(QStringLiteral("B"), true), 0);
    EXPECT_EQ(part.FindTarget(QStringLiteral("A"), true), 1);
    // The name padded to 16 characters finds the same target, so trailing blanks do not count in
    // the search.
    EXPECT_EQ(part.FindTarget(QStringLiteral("B               "), false), 0);
    KxObsTarget t;
    part.GetTarget(0, t);
    // A created target is not yet tied to a point: its index is -1 and no flag is set.
    EXPECT_EQ(t.pointIndex, -1);
    EXPECT_EQ(t.flags, 0u);
    // A is the name of the section's back sight and goes; B, which no sight names, stays and moves
    // nowhere. One target is left, so index 1 is refused below.
    part.RemoveStationTargets();
    ASSERT_EQ(part.GetTargetCount(), 1);
    EXPECT_EQ(part.GetTargetPtr(0)->name, QStringLiteral("B"));
    EXPECT_THROW(part.RemoveTarget(1), std::invalid_argument);
    EXPECT_THROW(part.GetTarget(-1, t), std::invalid_argument);
    part.ClearData();
    EXPECT_EQ(part.GetTargetCount(), 0);
    EXPECT_EQ(part.GetSightCount(), 0);
    // Clearing also sets the state back to not loaded, in step with the emptied sights and
    // targets.
    EXPECT_EQ(part.GetState(), KxNivPart::kNotLoaded);
}
} // namespace kxnivdatatest
