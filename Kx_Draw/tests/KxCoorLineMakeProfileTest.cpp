// A polyline made a long section of the project's profiles: its points by station (an arc leg by its arc length,
// vertices without height left out but counted), the name counted up past the alignments' names, the refusals; and
// the order in which a profile takes its points.

#include "KxCoorLineTestSupport.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxcoorlinemakeprofiletest
{
using kxcoorlinetest::At;

/// Alignments of the given names.
class NamedAxes : public KxAxes
{
public:
    // The list is taken by value and moved in, so a case can pass a temporary or a copy of its
    // table entry.
    explicit NamedAxes(QStringList names) : m_names(std::move(names)) {}
    std::int64_t GetCount() const override { return m_names.size(); }
    // QStringList::value gives an empty string for an index outside the list, so a wrong index
    // shows up as a name that matches nothing instead of stopping the test.
    QString GetName(std::int64_t index) const override { return m_names.value(index); }

private:
    QStringList m_names;
};

// One profile point reduced to what the tests compare; the validity is the point's flags, where 7
// means position and height are both there.
struct Row
{
    QString name;
    double station;
    double height;
    unsigned validity;
};

// Flattens a profile into rows in its own point order. Names are trimmed, so padding in the stored
// name does not matter to the comparison.
std::vector<Row> Rows(const KxProfile& profile)
{
    std::vector<Row> rows;
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        const PTPROF& p = profile.GetPoint(i);
        // A long section made from a polyline has its points on the axis itself, so the offset is
        // checked here once for every caller and left out of the row.
        EXPECT_EQ(p.offset, 0.0);
        rows.push_back({p.name.trimmed(), p.station, p.elevation, p.flags});
    }
    return rows;
}

TEST(KxCoorLineMakeProfileTest, EveryVertexWithPositionAndHeightBecomesAPointAtItsStation)
{
    // Point 3 has no height: it is left out, but its legs count in the station of point 4.
    auto store = kxcoorlinetest::MakeStore({{0, 0, 100.0}, {100, 0, 101.0}, {100, 50, 0.0, 3}, {100, 80, 102.5}});
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2), At(3)});
    NamedAxes axes({});
    KxRecordingFeedback feedback;
    // The answer must be queued before MakeProfile runs, because the question about the missing
    // height is put inside that call.
    feedback.AnswerNext(1);
    const std::unique_ptr<KxProfile> profile = line->MakeProfile(&axes, feedback);
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1) << "the partly missing heights are asked";
    EXPECT_EQ(profile->GetAxisName(), QStringLiteral("L"));
    EXPECT_EQ(profile->GetType(), KxProfile::kLongSection);
    EXPECT_EQ(profile->GetAxes(), &axes);
    const std::vector<Row> rows = Rows(*profile);
    // Four vertices, one without height, leave three rows. The stations add up over the full line:
    // 0, then 100, then 100 + 50 + 30 = 180 for the last vertex. Adding only the legs between kept
    // vertices would give a different value.
    ASSERT_EQ(rows.size(), 3u);
    const Row expected[] = {{QStringLiteral("1"), 0.0, 100.0, 7}, {QStringLiteral("2"), 100.0, 101.0, 7},
                            {QStringLiteral("4"), 180.0, 102.5, 7}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].name) << i;
        EXPECT_DOUBLE_EQ(rows[i].station, expected[i].station) << i;
        EXPECT_DOUBLE_EQ(rows[i].height, expected[i].height) << i;
        EXPECT_EQ(rows[i].validity, expected[i].validity) << i;
    }

    // A half circle of radius 10: the second vertex stands at 10 pi.
    auto arcStore = kxcoorlinetest::MakeStore({{0, 0, 100.0}, {20, 0, 101.0}});
    auto arc = kxcoorlinetest::MakeLine(arcStore.get(), {At(0), kxcoorlinetest::Arc(10.0), At(1)});
    // No alignments are passed here, so there is no name to collide with. Both vertices have
    // heights, so no further answer is queued.
    const std::unique_ptr<KxProfile> arcProfile = arc->MakeProfile(nullptr, feedback);
    ASSERT_NE(arcProfile, nullptr);
    ASSERT_EQ(arcProfile->GetPointCount(), 2);
    // The chord is 20 and the radius 10, so the leg is half a circle and measures about 31.416. A
    // station taken from the chord would be 20.
    EXPECT_NEAR(arcProfile->GetPoint(1).station, 10.0 * M_PI, 1e-6);
}

TEST(KxCoorLineMakeProfileTest, TheNameIsCountedUpFromTheCharacterBeforeTheLastPastTheAlignments)
{
    // Each row holds the line's name, the names already taken and the name expected for the
    // profile. With L1 and M1 taken, L1 goes to M1 and then to N1. In A19 the 1 before the last
    // character is raised, giving A29. A name of one character has none before the last, so P
    // itself becomes Q. The padded row shows that blanks around the name are dropped before it is
    // compared.
    const struct
    {
        const char* line;
        QStringList axes;
        const char* profile;
    } cases[] = {
        {"L1", {}, "L1"},
        {"L1", {QStringLiteral("L1")}, "M1"},
        {"L1", {QStringLiteral("L1"), QStringLiteral("M1")}, "N1"},
        {" L1 ", {QStringLiteral("L1")}, "M1"},
        {"A19", {QStringLiteral("A19")}, "A29"},
        {"P", {QStringLiteral("P")}, "Q"},
    };
    auto store = kxcoorlinetest::MakeStore({{0, 0, 100.0}, {100, 0, 101.0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1)});
        line->SetName(QString::fromLatin1(c.line));
        NamedAxes axes(c.axes);
        // A fresh recorder for each case keeps the check for no questions from seeing anything
        // left by the case before.
        KxRecordingFeedback feedback;
        const std::unique_ptr<KxProfile> profile = line->MakeProfile(&axes, feedback);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->GetAxisName(), QString::fromLatin1(c.profile));
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

TEST(KxCoorLineMakeProfileTest, ARefusalOrTooFewHeightsGiveNoProfile)
{
    // Validity 3 stands for a position without height and 4 for a height without position. Only
    // the first two points can become profile points.
    auto store = kxcoorlinetest::MakeStore({{0, 0, 100.0}, {100, 0, 101.0}, {200, 0, 0.0, 3}, {300, 0, 0.0, 4}});
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2);
    auto partly = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2)});
    EXPECT_EQ(partly->MakeProfile(nullptr, feedback), nullptr) << "\"Nein\" to the partly missing heights";
    // One vertex with height, one without, one with a height but no position.
    auto few = kxcoorlinetest::MakeLine(store.get(), {At(0), At(2), At(3)});
    EXPECT_EQ(few->MakeProfile(nullptr, feedback), nullptr);
    // The recorder lists questions and plain messages together: entry 0 is the question refused
    // above, entry 1 the notice for the line with a single usable vertex. That line is refused
    // outright, without a question.
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Die Linie hat weniger als 2 Punkte")));
}

TEST(KxCoorLineMakeProfileTest, AProfileKeepsItsPointsByStationOrByOffsetAndHeight)
{
    KxProfile along(nullptr, QStringLiteral("A"), KxProfile::kLongSection, 0.0);
    // The index is what AddPoint must give back at that moment, not the final place. b goes before
    // a at 0, c between them at 1, d behind c at 2 because the station is equal. x lies 0.00004
    // from c at the same height, so it counts as c and gives back 1. e goes to the end at 4.
    const struct
    {
        const char* name;
        double station;
        double height;
        std::int64_t index;
    } adds[] = {{"a", 5.0, 10.0, 0}, {"b", 1.0, 10.0, 0},    {"c", 3.0, 10.0, 1},
                {"d", 3.0, 9.0, 2},  {"x", 3.00004, 10.0, 1}, {"e", 9.0, 10.0, 4}};
    for (const auto& a : adds)
        EXPECT_EQ(along.AddPoint(QString::fromLatin1(a.name), 0.0, a.station, a.height, nullptr, 15), a.index)
            << a.name;
    QString order;
    for (std::int64_t i = 0; i < along.GetPointCount(); ++i)
        order += along.GetPoint(i).name.trimmed();
    EXPECT_EQ(order, QStringLiteral("bcdae")) << "equal stations keep their order; a point equal in place and height is not added whatever its name";
    EXPECT_EQ(along.GetPoint(0).flags, 7u) << "the validity is masked with 7";

    KxProfile across(nullptr, QStringLiteral("Q"), KxProfile::kCrossSection, 100.0);
    // The points are added in reverse of the expected order, so the result can only come from
    // sorting: offsets -4, 0, 0, 4, and on offset 0 height 1 before height 2.
    across.AddPoint(QStringLiteral("r"), 4.0, 100.0, 3.0, nullptr, 7);
    across.AddPoint(QStringLiteral("m2"), 0.0, 100.0, 2.0, nullptr, 7);
    across.AddPoint(QStringLiteral("m1"), 0.0, 100.0, 1.0, nullptr, 7);
    across.AddPoint(QStringLiteral("l"), -4.0, 100.0, 5.0, nullptr, 7);
    order.clear();
    for (std::int64_t i = 0; i < across.GetPointCount(); ++i)
        order += across.GetPoint(i).name.trimmed() + u' ';
    EXPECT_EQ(order, QStringLiteral("l m1 m2 r ")) << "by offset, on one offset by rising height";
}
} // namespace kxcoorlinemakeprofiletest
