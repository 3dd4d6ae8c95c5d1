// KxVtElement: values, tangent lengths, rounding kinds, lengths in space, the rounding length and the vertex from
// tangent points. Geometric expectations come from tests/data/axis/vt_reference.txt, written by
// tests/data/axis/vt_make_reference.py from the parabola and circle touching both straights (numpy) and scipy's quad
// of the length in space; the hand cases are the standard vertical curve: grades +2 % and -1 % with R = 2000 m give
// T = 3 % / 200 * 2000 = 30 m, and 10 m past the vertex (b = 20 m) the curve lies b^2 / 2R = 0.1 m below the straight.

#include "axis/KxVtElement.h"
#include "axis/KxAxisGradient.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace kxvtelementtest
{
/// One gradient of the reference file and the lines that follow it.
struct Reference
{
    // 0 for parabolas, 1 for circles, in the form SetGradientArc expects.
    int circular = 0;
    std::vector<std::vector<double>> vertices;         ///< station, elevation, radius
    // A multimap, because a gradient has several lines of one kind; the tests fetch them with
    // equal_range.
    std::multimap<QString, std::vector<double>> lines; ///< key "tangent", "length", "vertex", ... -> numbers
};

// Three kinds of line are read. "gradient", name and circular flag opens a gradient; three numbers
// are a vertex of the gradient opened last; anything else is a kind, a gradient name and numbers,
// and finds its gradient by that name.
std::map<QString, Reference> LoadReference()
{
    std::map<QString, Reference> gradients;
    QFile file(kxtest::DataFolder() + QStringLiteral("/axis/vt_reference.txt"));
    // An unreadable file gives an empty map, on which the loops of the tests would run zero times
    // and pass. ReferenceIsComplete is the test that then fails.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return gradients;
    // The pointer stays valid while further gradients are added, since std::map does not move its
    // elements.
    Reference* current = nullptr;
    while (!file.atEnd()) {
        const QStringList words = QString::fromLatin1(file.readLine()).simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        if (words[0] == QLatin1String("gradient")) {
            current = &gradients[words[1]];
            current->circular = words[2].toInt();
            continue;
        }
        std::vector<double> numbers;
        // A vertex row is recognised by its three words and a leading digit, so a station in the
        // file must be written without a sign.
        const bool vertexRow = words.size() == 3 && words[0].at(0).isDigit();
        // A vertex row is numbers from the first word on; the other lines have the kind and the
        // gradient name in front.
        for (qsizetype i = vertexRow ? 0 : 2; i < words.size(); ++i)
            numbers.push_back(words[i].toDouble());
        if (vertexRow && current)
            current->vertices.push_back(numbers);
        else if (!vertexRow)
            gradients[words[1]].lines.emplace(words[0], numbers);
    }
    return gradients;
}

const std::map<QString, Reference>& References()
{
    // The file is read once, on first use, and shared by the tests as constant data.
    static const std::map<QString, Reference> references = LoadReference();
    return references;
}

/// A gradient table built from the reference's vertices.
void Build(KxAxisGradient& gradient, const Reference& reference)
{
    gradient.SetGradientArc(reference.circular);
    const auto& v = reference.vertices;
    // n vertices make n - 1 elements. Writing i + 1 < size() keeps the unsigned count from
    // wrapping when there are no vertices.
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        // Radius 0 in the file means an unrounded vertex and becomes curvature 0. Both elements at
        // a vertex receive the same curvature.
        const double kStart = v[i][2] > 0 ? 1.0 / v[i][2] : 0.0;
        const double kEnd = v[i + 1][2] > 0 ? 1.0 / v[i + 1][2] : 0.0;
        // Elevations come first, then stations, then curvatures, whereas a vertex row has the
        // station first.
        gradient.AddVtElement(v[i][1], v[i + 1][1], v[i][0], v[i + 1][0], kStart, kEnd);
    }
}

/// Grades +2 % and -1 % meeting at station 100, elevation 102, rounded with R = 2000 m.
void BuildCrest(KxAxisGradient& gradient, int circular)
{
    // The curvature at station 100 is given to both elements; the outer ends have none. With T =
    // 30 m the rounding runs from station 70 to 130.
    gradient.SetGradientArc(circular);
    gradient.AddVtElement(100.0, 102.0, 0.0, 100.0, 0.0, 1.0 / 2000.0);
    gradient.AddVtElement(102.0, 101.0, 100.0, 200.0, 1.0 / 2000.0, 0.0);
}

TEST(KxVtElement, ParabolaTangentLengthAndOffsetBelowTheStraight)
{
    KxAxisGradient gradient;
    BuildCrest(gradient, 0);
    const KxVtElement& first = *gradient.GetVtElement(0);
    const KxVtElement& second = *gradient.GetVtElement(1);
    double t = 0.0, k = 0.0, h = 0.0;
    // GetEnd returns the station and hands out the tangent length second and the curvature third.
    // Values not wanted can be passed as null, as the next test does.
    EXPECT_DOUBLE_EQ(first.GetEnd(&h, &t, &k), 100.0);
    EXPECT_NEAR(t, 30.0, 1e-9);
    EXPECT_NEAR(k, 1.0 / 2000.0, 1e-15);
    EXPECT_DOUBLE_EQ(second.GetStart(&h, &t, &k), 100.0);
    EXPECT_NEAR(t, 30.0, 1e-9);
    // The second argument chooses the straight (0) or the rounded line (1): 101.9 m against 101.8
    // m at station 110.
    EXPECT_NEAR(second.GetElevation(110.0, 0) - second.GetElevation(110.0, 1), 0.1, 1e-9);
    // The grade falls by 3 % over 60 m, that is 0.05 % per metre. From +2 % at station 70 it
    // reaches 0 after 40 m, the highest point of the crest.
    EXPECT_NEAR(second.GetGradient(110.0), 0.0, 1e-9);
    // Station 140 lies past the tangent point at 130, so the rounded line must be exactly the
    // straight one.
    EXPECT_DOUBLE_EQ(second.GetElevation(140.0, 1), second.GetElevation(140.0, 0));
    EXPECT_DOUBLE_EQ(second.GetGradient(140.0), -1.0);
}

TEST(KxVtElement, CircleTangentLengthsDependOnTheSideOfTheVertex)
{
    KxAxisGradient gradient;
    BuildCrest(gradient, 1);
    double t1 = 0.0, t2 = 0.0;
    gradient.GetVtElement(0)->GetEnd(nullptr, &t1, nullptr);
    gradient.GetVtElement(1)->GetStart(nullptr, &t2, nullptr);
    // Along the slope both tangents of a circle are 29.9993 m long. The tangent length is measured
    // horizontally, so the steeper side is shorter: times cos(atan 0.02) gives 29.9933, times
    // cos(atan 0.01) gives 29.9978.
    EXPECT_NEAR(t1, 29.9933, 5e-5);
    EXPECT_NEAR(t2, 29.9978, 5e-5);
}

TEST(KxVtElement, TangentLengthsEqualTheTouchingCurves)
{
    for (const auto& [name, reference] : References()) {
        KxAxisGradient gradient;
        Build(gradient, reference);
        const auto [from, to] = reference.lines.equal_range(QStringLiteral("tangent"));
        // Fails when the gradient has no such lines; the loop would otherwise check nothing.
        ASSERT_NE(from, to) << name.toStdString();
        for (auto it = from; it != to; ++it) {
            const auto vertex = static_cast<std::int64_t>(it->second[0]);
            double before = 0.0, after = 0.0;
            // Vertex i joins element i - 1, where it is the end, and element i, where it is the
            // start. The lines must therefore name inner vertices only.
            gradient.GetVtElement(vertex - 1)->GetEnd(nullptr, &before, nullptr);
            gradient.GetVtElement(vertex)->GetStart(nullptr, &after, nullptr);
            EXPECT_NEAR(before, it->second[1], 1e-6) << name.toStdString() << " vertex " << vertex;
            EXPECT_NEAR(after, it->second[2], 1e-6) << name.toStdString() << " vertex " << vertex;
        }
    }
}

TEST(KxVtElement, FirstAndLastElementHaveNoOuterRounding)
{
    KxAxisGradient gradient;
    // The outer ends are deliberately given a curvature of 1/500. There is no neighbour to round
    // with, so it must read back as 0.
    gradient.AddVtElement(100.0, 102.0, 0.0, 100.0, 1.0 / 500.0, 1.0 / 2000.0);
    gradient.AddVtElement(102.0, 101.0, 100.0, 200.0, 1.0 / 2000.0, 1.0 / 500.0);
    // Starting at -1 shows that the zeros are really written by the call.
    double t = -1.0, k = -1.0;
    EXPECT_DOUBLE_EQ(gradient.GetVtElement(0)->GetStart(nullptr, &t, &k), 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(k, 0.0);
    EXPECT_EQ(gradient.GetVtElement(0)->GetStartRadius(), 0.0);
    EXPECT_DOUBLE_EQ(gradient.GetVtElement(1)->GetEnd(nullptr, &t, &k), 200.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(k, 0.0);
    EXPECT_EQ(gradient.GetVtElement(1)->GetEndRadius(), 0.0);
    // Two metres at +2 % from 100.0 m: the rounded elevation at the start equals the straight.
    EXPECT_DOUBLE_EQ(gradient.GetVtElement(0)->GetElevation(2.0, 1), 100.04);
    EXPECT_DOUBLE_EQ(gradient.GetVtElement(1)->GetStartRadius(), 2000.0);
}

TEST(KxVtElement, RoundingKindsAndTheirTexts)
{
    KxAxisGradient gradient;
    gradient.AddVtElement(100.0, 99.0, 0.0, 100.0, 0.0, 1.0 / 1000.0);   // -1 %
    // The grade changes by 4 %, so T = 4 / 200 * 1000 = 20 m and the rounding covers stations 80
    // to 120. Stations 85 and 110 lie inside it, 50 and 150 outside. A sag counts as -1, a crest
    // as 1.
    gradient.AddVtElement(99.0, 102.0, 100.0, 200.0, 1.0 / 1000.0, 0.0); // +3 %: T = 20 m
    const struct
    {
        std::int64_t element;
        double station;
        int kind;
        const char* text;
    } cases[] = {
        {0, 85.0, -1, "Wanne"},
        {1, 110.0, -1, "Wanne"},
        {0, 50.0, 0, "-"},
        {1, 150.0, 0, "-"},
    };
    for (const auto& c : cases) {
        // Preset to "-", the text expected outside a rounding.
        QString text = QStringLiteral("-");
        EXPECT_EQ(gradient.GetVtElement(c.element)->GetRoundingKind(c.station, &text), c.kind) << c.station;
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.station;
    }
    KxAxisGradient crest;
    BuildCrest(crest, 0);
    QString text;
    EXPECT_EQ(crest.GetVtElement(1)->GetRoundingKind(105.0, &text), 1);
    EXPECT_EQ(text, QStringLiteral("Kuppe"));
}

TEST(KxVtElement, SetParamsStoresEvenARefusedElement)
{
    KxVtElement element;
    // Equal start and end stations leave no length to compute a grade from, so the result is 0 and
    // the grade stays 0. The values are stored all the same, the curvature without its sign.
    EXPECT_EQ(element.SetParams(10.0, 12.0, 50.0, 50.0, -0.001, 0.002), 0);
    double s1 = 0.0, s2 = 0.0;
    element.GetStations(&s1, &s2);
    EXPECT_EQ(s1, 50.0);
    EXPECT_EQ(s2, 50.0);
    EXPECT_EQ(element.GetStartCurvature(), 0.001);
    // The element belongs to no gradient table, hence index -1.
    EXPECT_EQ(element.GetIndex(), -1);
    EXPECT_EQ(element.GetGrade(), 0.0);
    EXPECT_EQ(element.SetParams(10.0, 12.0, 50.0, 150.0, 0.0, 0.0), 1);
    // 2 m of rise over 100 m; grades are in percent.
    EXPECT_DOUBLE_EQ(element.GetGrade(), 2.0);
}

TEST(KxVtElement, SetParamsRefusesANonFiniteValue)
{
    // A gradient read from a fuzzed file kept elevations and stations of NaN or infinity as an element.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each row spoils one of the six parameters of an otherwise accepted element. NaN needs a test
    // of its own because ordered comparisons with it are false, so a plain check for end before
    // start could let it through.
    const double cases[][6] = {
        {nan, 12, 50, 150, 0, 0}, {10, inf, 50, 150, 0, 0}, {10, 12, -inf, 150, 0, 0},
        {10, 12, 50, inf, 0, 0},  {10, 12, 50, 150, nan, 0}, {10, 12, 50, 150, 0, -inf},
    };
    for (const auto& c : cases) {
        KxVtElement element;
        EXPECT_EQ(element.SetParams(c[0], c[1], c[2], c[3], c[4], c[5]), 0)
            << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " " << c[4] << " " << c[5];
    }
}

TEST(KxVtElement, EqualityTolerancesAndClones)
{
    KxAxisGradient gradient;
    BuildCrest(gradient, 0);
    const KxVtElement& second = *gradient.GetVtElement(1);
    // The clone keeps the index and the owner of its source, but changes to it do not reach the
    // element in the table.
    const std::unique_ptr<KxVtElement> clone = second.Clone();
    EXPECT_EQ(clone->GetIndex(), 1);
    EXPECT_EQ(clone->GetOwner(), &gradient);
    EXPECT_EQ(clone->IsEqual(second), 1);
    // The shift is given in millionths of a metre: 99 moves 102.0 to 102.000099.
    clone->ShiftElevation(99); // 0.99e-4 m: still equal
    EXPECT_NEAR(clone->GetStartElevation(), 102.000099, 1e-12);
    EXPECT_EQ(clone->IsEqual(second), 1);
    // Together 101 millionths, just over the tolerance of 1e-4 m.
    clone->ShiftElevation(2);
    EXPECT_EQ(clone->IsEqual(second), 0);
    // Takes the shift back, so that the next comparison differs in the curvature alone.
    clone->CopyFrom(second);
    // The source has 0 here; a difference of 2e-9 is already beyond the tolerance for curvatures.
    clone->SetEndCurvature(2e-9);
    EXPECT_EQ(clone->IsEqual(second), 0);
}

TEST(KxVtElement, LengthsInSpaceEqualTheIntegralOfTheRoundedGradient)
{
    for (const auto& [name, reference] : References()) {
        KxAxisGradient gradient;
        Build(gradient, reference);
        // A circle's length is exact; a parabola's takes 50 midpoint steps, off by at most T h^2 max|f''| / 24 with
        // f = sqrt(1 + z'^2): 2.9e-6 m for R = 500 m and T = 35 m (h = 0.7 m, f'' <= 1/R^2).
        const double tolerance = reference.circular ? 1e-6 : 5e-6;
        const auto [from, to] = reference.lines.equal_range(QStringLiteral("length"));
        ASSERT_NE(from, to) << name.toStdString();
        for (auto it = from; it != to; ++it) {
            const KxVtElement& element = *gradient.GetVtElement(static_cast<std::int64_t>(it->second[0]));
            const double station = it->second[1];
            // The length is measured from the start of the element to the station, along the
            // rounded line where there is a rounding.
            EXPECT_NEAR(element.GetLength3DTo(station), it->second[2], tolerance)
                << name.toStdString() << " " << station;
            double s1 = 0.0, s2 = 0.0;
            element.GetStations(&s1, &s2);
            // At the end station GetLength3D has to give the same length. The exact comparison
            // holds where the file writes the station as it does in the vertex row.
            if (station == s2) {
                EXPECT_NEAR(element.GetLength3D(), it->second[2], tolerance) << name.toStdString();
            }
        }
    }
}

TEST(KxVtElement, RoundingLengthOfBothSidesOfTheVertex)
{
    KxAxisGradient gradient;
    BuildCrest(gradient, 0);
    const KxVtElement& second = *gradient.GetVtElement(1);
    // The rounding length belongs to the start vertex of an element, which the first element does
    // not have.
    EXPECT_EQ(gradient.GetVtElement(0)->GetRoundingLength(1), 0.0);
    // Argument 1 asks for the horizontal length, 30 + 30 m; argument 0 below for the length along
    // the curve.
    EXPECT_NEAR(second.GetRoundingLength(1), 60.0, 1e-9);
    const double arcs = second.GetStartArcLength() + gradient.GetVtElement(0)->GetEndArcLength();
    EXPECT_NEAR(second.GetRoundingLength(0), arcs, 1e-12);
    // The curve is longer than its horizontal length by about half the integral of the squared
    // slope, here 0.003 m, so some 60.003 m is expected.
    EXPECT_GT(arcs, 60.0);
    EXPECT_LT(arcs, 60.02);
}

TEST(KxVtElement, SetRoundingLengthFindsTheRadius)
{
    for (int circular : {0, 1}) {
        KxAxisGradient gradient;
        BuildCrest(gradient, circular);
        KxVtElement& second = *gradient.GetVtElement(1);
        // Both sides are cleared first, so the radius found cannot be the one BuildCrest had set.
        second.SetStartCurvature(0.0);
        gradient.GetVtElement(0)->SetEndCurvature(0.0);
        EXPECT_EQ(second.SetRoundingLength(60.0), 1);
        EXPECT_NEAR(second.GetRoundingLength(1), 60.0, 1e-5) << circular;
        // The call on the second element must also change the end of the first, since the two
        // share the vertex.
        EXPECT_EQ(gradient.GetVtElement(0)->GetEndCurvature(), second.GetStartCurvature());
        // For the parabola 60 m means T = 30 m and so exactly R = 2000 m. A circle of that radius
        // reaches only 59.991 m and needs a slightly larger one, so just its length is checked.
        if (!circular) {
            EXPECT_NEAR(1.0 / second.GetStartCurvature(), 2000.0, 1e-3);
        }
    }
    KxAxisGradient gradient;
    BuildCrest(gradient, 0);
    EXPECT_EQ(gradient.GetVtElement(0)->SetRoundingLength(60.0), 1); // the first element has no start vertex
}

TEST(KxVtElement, SetRoundingLengthBetweenEqualGradesChangesNothing)
{
    KxAxisGradient gradient;
    // Both grades are +1 %. Without a change of grade the tangent length is 0 for any radius, so
    // 40 m cannot be reached and both curvatures must stay as they were.
    gradient.AddVtElement(100.0, 101.0, 0.0, 100.0, 0.0, 1.0 / 3000.0);
    gradient.AddVtElement(101.0, 102.0, 100.0, 200.0, 1.0 / 3000.0, 0.0);
    KxVtElement& second = *gradient.GetVtElement(1);
    EXPECT_EQ(second.SetRoundingLength(40.0), 0);
    EXPECT_EQ(second.GetStartCurvature(), 1.0 / 3000.0);
    EXPECT_EQ(gradient.GetVtElement(0)->GetEndCurvature(), 1.0 / 3000.0);
}

TEST(KxVtElement, SetRoundingLengthThatNoRadiusReachesChangesNothing)
{
    KxAxisGradient gradient;
    BuildCrest(gradient, 0);
    KxVtElement& second = *gradient.GetVtElement(1);
    // A negative length is refused, and neither side of the vertex may keep a value from the
    // attempt.
    EXPECT_EQ(second.SetRoundingLength(-5.0), 0);
    EXPECT_EQ(second.GetStartCurvature(), 1.0 / 2000.0);
    EXPECT_EQ(gradient.GetVtElement(0)->GetEndCurvature(), 1.0 / 2000.0);
    // Zero is a valid request that removes the rounding: curvature 0, with no radius to search
    // for.
    EXPECT_EQ(second.SetRoundingLength(0.0), 1); // no rounding
    EXPECT_EQ(second.GetStartCurvature(), 0.0);
}

TEST(KxVtElement, VertexFromTheTangentPointsOfTheRounding)
{
    for (const auto& [name, reference] : References()) {
        const auto [from, to] = reference.lines.equal_range(QStringLiteral("vertex"));
        ASSERT_NE(from, to) << name.toStdString();
        for (auto it = from; it != to; ++it) {
            const std::vector<double>& v = it->second; // vertex s1 h1 s2 h2 radius station elevation
            // The row has station before elevation for each tangent point, while GetVertex takes
            // both elevations first, then both stations. The point returned holds the station in x
            // and the elevation in y.
            const KxPoint p = KxVtElement::GetVertex(v[2], v[4], v[1], v[3], v[5], reference.circular);
            ASSERT_TRUE(p.Valid()) << name.toStdString();
            EXPECT_NEAR(p.x, v[6], 1e-6) << name.toStdString();
            EXPECT_NEAR(p.y, v[7], 1e-6) << name.toStdString();
        }
    }
}

TEST(KxVtElement, VertexOfTangentPointsTooCloseOrRadiusTooSmallIsUnset)
{
    // The tangent points are only 0.0005 m apart, which is refused for parabola and circle alike.
    EXPECT_FALSE(KxVtElement::GetVertex(10.0, 10.0, 100.0, 100.0005, -2000.0, 0).Valid());
    EXPECT_FALSE(KxVtElement::GetVertex(10.0, 10.0, 100.0, 100.0005, -2000.0, 1).Valid());
    EXPECT_FALSE(KxVtElement::GetVertex(10.0, 10.1, 100.0, 120.0, 0.0005, 0).Valid());
    // The tangent points are about 20 m apart, but a circle of radius 5 m spans at most 10 m. The
    // limit applies to the circle, hence the last argument 1.
    EXPECT_FALSE(KxVtElement::GetVertex(10.0, 10.1, 100.0, 120.0, 5.0, 1).Valid()); // chord longer than the circle
}

TEST(KxVtElement, ReferenceIsComplete)
{
    // Guards the tests that loop over the references, which would pass with nothing to loop over.
    EXPECT_EQ(References().size(), 4u);
    for (const auto& [name, reference] : References())
        EXPECT_GE(reference.vertices.size(), 3u) << name.toStdString();
}
} // namespace kxvtelementtest
