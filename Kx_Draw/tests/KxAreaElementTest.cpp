// The area record and the longest side: the direction of the longest segment of an outline, the pattern angle
// counted from it (stored negative, read back as typed), and the five record values written and read on an area.
//
// Expected directions and angles from numpy (/usr/bin/python3, numpy 1.24):
//   d = lambda p, q: np.degrees(np.arctan2(q[1] - p[1], q[0] - p[0])) % 360
//   d((0,0),(400,300)) = 36.86989764584402   d((3,0),(0,4)) = 126.86989764584402   d((1,0),(1,-5)) = 270.0
//   np.mod(t + 36.86989764584402, 360) - 360 for t = 30, 350, 0: -293.13010235415595, -333.13010235415595,
//   -323.13010235415595; for t + L = 0: -360

#include "elements/KxAreaElement.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "elements/KxDrawLineVertices.h"
#include "objects/KxPattern.h"

#include <gtest/gtest.h>
#include <vector>

namespace kxareaelementtest
{
/// Vertex records (x, y, height, fourth value) of the outline.
std::vector<double> Outline(std::initializer_list<std::pair<double, double>> points)
{
    std::vector<double> v;
    for (const auto& [x, y] : points)
        v.insert(v.end(), {x, y, 0.0, 0.0});
    return v;
}

/// The suite's ArcTan turns radians into degrees with 57.2957795, 2.3e-10 relative below 180/pi,
/// so angles of up to 360 degrees agree with numpy to 1e-7.
constexpr double kAngleTolerance = 1e-7;

struct LongestCase
{
    const char* name;
    int flag;
    std::vector<double> vertices;
    double expected;
};

TEST(KxAreaElementTest, LongestSegmentAngleOfOutlines)
{
    const std::vector<LongestCase> cases{
        {"square of side 2 from the origin towards +x", 1, Outline({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}), 0.0},
        {"two vertices", 1, Outline({{0, 0}, {5, 5}}), 0.0},
        {"flag 0", 0, Outline({{0, 0}, {3, 0}, {0, 4}}), 0.0},
        {"hypotenuse second", 1, Outline({{0, 0}, {3, 0}, {0, 4}}), 126.86989764584402},
        {"downwards is 270, not -90", 1, Outline({{0, 0}, {1, 0}, {1, -5}}), 270.0},
        {"equally long: the first", 1, Outline({{0, 0}, {0, 2}, {-2, 2}, {-2, 0}}), 90.0},
        {"the closing side counts when repeated", 1, Outline({{0, 0}, {400, 300}, {0, 300}, {0, 0}}),
         36.86989764584402},
    };
    for (const LongestCase& c : cases)
        EXPECT_NEAR(GetLongestSegmentAngle(c.flag, c.vertices.data(), std::int64_t(c.vertices.size() / 4)), c.expected,
                    kAngleTolerance)
            << c.name;
    EXPECT_EQ(GetLongestSegmentAngle(1, nullptr, 3), 0.0);
}

TEST(KxAreaElementTest, AngleFromTheLongestSideIsStoredNegativeAndReadBackAsTyped)
{
    const double longest = 36.86989764584402;
    struct Case
    {
        double typed;
        double longest;
        double marked;
    };
    for (const Case& c : {Case{30.0, longest, -293.13010235415595}, Case{350.0, longest, -333.13010235415595},
                          Case{0.0, longest, -323.13010235415595}, Case{0.0, 0.0, -360.0}}) {
        const double marked = KxAreaElement::MarkedAngle(c.typed, c.longest);
        EXPECT_NEAR(marked, c.marked, 1e-9) << c.typed;
        bool fromLongest = false;
        EXPECT_NEAR(KxAreaElement::TypedAngle(marked, c.longest, &fromLongest), c.typed, 1e-9) << c.typed;
        EXPECT_TRUE(fromLongest);
    }
    bool fromLongest = true;
    EXPECT_EQ(KxAreaElement::TypedAngle(45.0, longest, &fromLongest), 45.0) << "a positive angle is the plan's";
    EXPECT_FALSE(fromLongest);
    EXPECT_NEAR(KxAreaElement::PatternAngle(350.0, longest, true), 26.86989764584402, 1e-9);
    EXPECT_EQ(KxAreaElement::PatternAngle(350.0, longest, false), 350.0);
    EXPECT_EQ(KxAreaElement::PatternAngle(-90.0, 0.0, false), 270.0);
}

TEST(KxAreaElementTest, TheRecordIsWrittenAndReadOnAreasOnly)
{
    KxProjectTestApp app;
    KxDrawLineVertices list(nullptr, true);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {400, 300}, {0, 300}})
        list.InsertRow(list.RowCount() - 1, {QString(), QString::number(x), QString::number(y), "", "", ""});
    tagDRAWDESC* area = list.ToElement(kDrawArea, QStringLiteral("Beet|3100"), 1.0, nullptr);
    ASSERT_NE(area, nullptr);
    KxPattern* pattern = KxDrawResources::GetPattern(QStringLiteral("STANDARD"), -1);
    ASSERT_NE(pattern, nullptr);
    KxAreaElement::Write(area, KxAreaRecord{2.5, 0, pattern, 0.75, -293.25});
    const KxAreaRecord back = KxAreaElement::Read(area);
    EXPECT_EQ(back.lineFactor, 2.5);
    EXPECT_EQ(back.visible, 0);
    EXPECT_EQ(back.pattern, pattern);
    EXPECT_EQ(back.patternFactor, 0.75);
    EXPECT_EQ(back.patternAngle, -293.25);
    EXPECT_EQ(QString::fromUtf16(KxDrawBase::GetPointersOfElement(area, nullptr)), QStringLiteral("Beet|3100"))
        << "the text behind the record is kept";
    EXPECT_NEAR(KxAreaElement::LongestSideAngle(area), 36.86989764584402, kAngleTolerance);

    tagDRAWDESC* line = list.ToElement(kDrawPolyline, QString(), 1.0, nullptr);
    KxAreaElement::Write(line, KxAreaRecord{2.5, 0, pattern, 0.75, -293.25});
    EXPECT_EQ(KxDrawBase::GetLineFactor(line), 1.0) << "a polyline has no area record";
    EXPECT_EQ(KxAreaElement::Read(line).pattern, nullptr);
    KxDrawBase::FreeElement(line);
    KxDrawBase::FreeElement(area);
}
} // namespace kxareaelementtest
