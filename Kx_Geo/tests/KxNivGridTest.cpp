// KxNivGrid: the ranges of the name characters and their refusals, the grid positions against numpy
// (data/niv/grid/grid_oracle.py, its output grid_oracle.out), and the points offered to a grid levelling.

#include "niv/KxNivGrid.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

namespace kxnivgridtest
{
using G = KxNivGrid;

TEST(KxNivGrid, RangesAreOneToSixteenFromLowToHigh)
{
    struct Case
    {
        const char* text;
        bool valid;
        int from, to;
    };
    // A comma separates as well as a hyphen, and a range of one character is allowed. A single
    // number without its second bound is refused, as are an empty text and letters. The zeros of
    // the refused cases are placeholders that are not compared.
    const Case cases[] = {
        {"14-16", true, 14, 16}, {"11,13", true, 11, 13}, {"5-5", true, 5, 5},    {"1-16", true, 1, 16},
        {"16-14", false, 0, 0},  {"0-3", false, 0, 0},    {"15-17", false, 0, 0}, {"14", false, 0, 0},
        {"", false, 0, 0},       {"a-b", false, 0, 0},
    };
    for (const Case& c : cases) {
        G::Range range;
        EXPECT_EQ(G::ParseRange(QString::fromLatin1(c.text), &range), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(range.from, c.from) << c.text;
        EXPECT_EQ(range.to, c.to) << c.text;
    }
}

TEST(KxNivGrid, NumbersAreReadFromTheRightAlignedNameField)
{
    // The field has 16 characters with the name at its right end, so the seven characters of
    // 1002003 fill 10 to 16: 11-13 holds 002 and 14-16 holds 003.
    EXPECT_EQ(G::NumberOf(QStringLiteral("1002003"), G::Range{11, 13}), 2);
    EXPECT_EQ(G::NumberOf(QStringLiteral("1002003"), G::Range{14, 16}), 3);
    // Nine leading blanks make this name 16 characters long already, and the digits stay in the
    // same columns as without them. Range 10-13 takes in the leading 1, hence 1002.
    EXPECT_EQ(G::NumberOf(QStringLiteral("         1002003"), G::Range{10, 13}), 1002);
    // The two digits stand at 15 and 16. Blanks count as 0 and are not reported as an error, so
    // the result alone does not distinguish them from a written 000.
    EXPECT_EQ(G::NumberOf(QStringLiteral("12"), G::Range{11, 13}), 0) << "only blanks there";
}

/// The fields of the dialog with the names of the ticked points: the first refusal, or none.
TEST(KxNivGrid, RefusalsOfTheChecksOnOK)
{
    struct Case
    {
        const char* rowRange;
        const char* posRange;
        const char* rowSpacing;
        const char* posSpacing;
        std::vector<QString> names;
        G::Message onOK;
        G::Message whileTyping;
    };
    const std::vector<QString> grid{QStringLiteral("1001001"), QStringLiteral("1002003")};
    // Some refusals wait for OK: overlapping ranges, a single point, and points that all share one
    // row and position. Ranges out of bounds, spacings that are too small and an empty list of
    // names are refused while typing too. An empty spacing counts as too small.
    const Case cases[] = {
        {"14-16", "11-13", "1.000", "1.000", grid, G::kNone, G::kNone},
        {"16-14", "11-13", "1.000", "1.000", grid, G::kBadRanges, G::kBadRanges},
        {"14-16", "0-3", "1.000", "1.000", grid, G::kBadRanges, G::kBadRanges},
        {"15-17", "11-13", "1.000", "1.000", grid, G::kBadRanges, G::kBadRanges},
        {"11-13", "13-16", "1.000", "1.000", grid, G::kBadRanges, G::kNone},
        {"14-16", "11-13", "0.0005", "1.000", grid, G::kTooClose, G::kTooClose},
        {"14-16", "11-13", "1.000", "0.0005", grid, G::kTooClose, G::kTooClose},
        {"14-16", "11-13", "1.000", "", grid, G::kTooClose, G::kTooClose},
        {"14-16", "11-13", "1.000", "1.000", {}, G::kTooFew, G::kTooFew},
        {"14-16", "11-13", "1.000", "1.000", {QStringLiteral("1002003")}, G::kTooFew, G::kNone},
        {"14-16",
         "11-13",
         "1.000",
         "1.000",
         {QStringLiteral("1002003"), QStringLiteral("2002003")},
         G::kTooFew,
         G::kNone},
    };
    for (const Case& c : cases) {
        G::Input input;
        input.rowRange = QString::fromLatin1(c.rowRange);
        input.posRange = QString::fromLatin1(c.posRange);
        input.rowSpacing = QString::fromLatin1(c.rowSpacing);
        input.posSpacing = QString::fromLatin1(c.posSpacing);
        G::Layout layout;
        // The third argument of Prepare selects the full checks of OK; with false the same input
        // gets only those made while typing.
        EXPECT_EQ(G::Prepare(input, c.names, true, &layout), c.onOK) << c.rowRange << " " << c.posRange;
        EXPECT_EQ(G::Prepare(input, c.names, false, &layout), c.whileTyping) << c.rowRange << " " << c.posRange;
    }
}

// Origin (1000, 2000) is fixed here, and the character ranges stay at the defaults of G::Input.
// The row spacing comes before the position spacing, both as text as in the dialog's fields.
G::Layout Layout(double bearing, const std::vector<QString>& names, const char* rowSpacing = "1.000",
                 const char* posSpacing = "1.000")
{
    G::Input input;
    input.origin = KxPoint(1000.0, 2000.0);
    input.bearing = bearing;
    input.rowSpacing = QString::fromLatin1(rowSpacing);
    input.posSpacing = QString::fromLatin1(posSpacing);
    G::Layout layout;
    // An ASSERT would not compile in a function that returns a value, so after a refusal the test
    // is marked as failed but goes on with this layout.
    EXPECT_EQ(G::Prepare(input, names, true, &layout), G::kNone);
    return layout;
}

TEST(KxNivGrid, PositionTwoRowThreeAtBearingZeroAndOneHundredGon)
{
    const std::vector<QString> names{QStringLiteral("1001001"), QStringLiteral("1002003")};
    // The bearing is in gon, clockwise from north, and gives the direction of the rows. Two rows
    // and one position are thus (+1, +2) at 0 gon; the quarter turn of 100 gon makes them (+2,
    // -1).
    const KxPoint north = G::PositionOf(Layout(0.0, names), names[1]);
    EXPECT_NEAR(north.x, 1001.0, 1e-9);
    EXPECT_NEAR(north.y, 2002.0, 1e-9);
    const KxPoint east = G::PositionOf(Layout(100.0, names), names[1]);
    EXPECT_NEAR(east.x, 1002.0, 1e-9);
    EXPECT_NEAR(east.y, 1999.0, 1e-9);
}

/// grid_oracle.out: the nine points of positions 4-6 and rows 7-9 at 4.0 and 2.5 m, bearing 37.5 gon.
struct OraclePoint
{
    const char* name;
    double east, north;
};
// 9006009 is the far corner, two steps from the minimum both ways: 5 m along the rows and 8 m
// along the positions. East is 1000 + 5 * 0.55557 + 8 * 0.83147 = 1009.4296, north 2000 + 5 *
// 0.83147 - 8 * 0.55557 = 1999.7128.
const OraclePoint kOracle[] = {
    {"9004007", 1000.000000000, 2000.000000000}, {"9004008", 1001.388925583, 2002.078674031},
    {"9004009", 1002.777851165, 2004.157348062}, {"9005007", 1003.325878449, 1997.777719068},
    {"9005008", 1004.714804032, 1999.856393099}, {"9005009", 1006.103729614, 2001.935067129},
    {"9006007", 1006.651756898, 1995.555438136}, {"9006008", 1008.040682481, 1997.634112167},
    {"9006009", 1009.429608064, 1999.712786197},
};

TEST(KxNivGrid, RotatedGridEqualsNumpy)
{
    std::vector<QString> names;
    for (const OraclePoint& p : kOracle)
        names.push_back(QString::fromLatin1(p.name));
    // All nine names go in together because the lowest row and position among them define the
    // origin; one name alone would be refused. Unequal spacings reveal a swap: with 4.0 between
    // the rows, 9004008 would lie at east 1002.222 instead of 1001.389.
    const G::Layout layout = Layout(37.5, names, "2.5", "4.0");
    EXPECT_EQ(layout.rows.min, 7);
    EXPECT_EQ(layout.positions.max, 6);
    for (const OraclePoint& p : kOracle) {
        const KxPoint at = G::PositionOf(layout, QString::fromLatin1(p.name));
        EXPECT_NEAR(at.x, p.east, 1e-6) << p.name;
        EXPECT_NEAR(at.y, p.north, 1e-6) << p.name;
    }
}

class KxNivGridCandidates : public ::testing::Test
{
protected:
    // All points get the same coordinates, so only validity and selection can decide which of them
    // are offered. The returned index identifies a point in the expected lists.
    std::int64_t Add(const char* name, std::uint32_t validity)
    {
        int mode = 0;
        return project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(10.0, 20.0, 5.0), validity, tag_OBJINFO(),
                                     &mode, KxFeedback::Silent());
    }
    KxTestProject project;
};

TEST_F(KxNivGridCandidates, FewerThanTwoSelectedOfferHeightsWithoutPosition)
{
    const std::int64_t full = Add("1001001", 7);
    const std::int64_t heightOnly = Add("1001002", 4);
    const std::int64_t eastOnly = Add("1001003", 5);
    Add("1001004", 3); // no height
    // One selected point is below the threshold of two, so the selection is ignored, and this
    // complete point is not offered. 1001003 is: its mask 5 has the height but lacks one plan
    // coordinate, and that is enough.
    project->SetPointSel(full, 1);
    EXPECT_EQ(G::Candidates(*project), (std::vector<std::int64_t>{heightOnly, eastOnly}));
}

TEST_F(KxNivGridCandidates, TwoSelectedOfferEverySelectedPointWithAHeight)
{
    const std::int64_t full = Add("1001001", 7);
    const std::int64_t heightOnly = Add("1001002", 4);
    const std::int64_t noHeight = Add("1001004", 3);
    Add("1001005", 4); // not selected
    // Selection replaces the rule of the missing position, so the complete point is offered here.
    // The height stays a condition: 1001004 with mask 3 drops out although it is selected.
    for (const std::int64_t k : {full, heightOnly, noHeight})
        project->SetPointSel(k, 1);
    EXPECT_EQ(G::Candidates(*project), (std::vector<std::int64_t>{full, heightOnly}));
}
} // namespace kxnivgridtest
