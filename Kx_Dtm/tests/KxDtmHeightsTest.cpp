// Heights for points from a terrain model: plane points get scipy's LinearNDInterpolator heights on the same
// triangles (tests/data/heights/make-plane-heights.py), the scopes choose the points, and height differences name
// the slope class with a strict bound.

#include "display/KxDtmHeights.h"
#include "display/KxDtmViewSettings.h"

#include "KxDtmDisplayFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using dtmdisplay::Model;

// Each line of the text file holds x, y and the expected height. The points go in with validity 3
// (position only), and a completed point must come back with 7. The return value counts the points
// that got a height, while the rows also list the one that failed, hence 200 against 201.
TEST(KxDtmHeights, PlanePointsGetScipyHeights)
{
    Model m(QStringLiteral("heights/random-delaunay.G"));
    ASSERT_TRUE(m.built);
    QFile file(kxtest::DataFolder() + QStringLiteral("/heights/plane-points.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    KxPointArray points(1000, 0);
    std::vector<double> expected;
    while (!file.atEnd()) {
        const QStringList f = QString::fromLatin1(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        // The name is built before the push, so size() + 1 is the 1-based line number: P001
        // belongs to expected[0]. The check loop builds the same name from k + 1.
        const std::u16string name = QStringLiteral("P%1").arg(expected.size() + 1, 3, 10, QChar(u'0')).toStdU16String();
        points.AddPoint(name.c_str(), 3u, f[0].toDouble(), f[1].toDouble(), 0.0, nullptr, nullptr, -1, nullptr, 1);
        expected.push_back(f[2].toDouble());
    }
    ASSERT_EQ(expected.size(), 200u);
    points.AddPoint(u"Q", 3u, 250.0, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    std::vector<KxDtmHeightRow> rows;
    EXPECT_EQ(KxDtmHeights::CompletePlanePoints(m.model, points, KxDtmHeights::kAllWithoutHeight, {}, true, &rows),
              200);
    ASSERT_EQ(rows.size(), 201u);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Looked up by name because the array orders its points by name, so the order of adding is
        // no promise of an index.
        const std::int64_t index =
            points.GetIndex(QStringLiteral("P%1").arg(k + 1, 3, 10, QChar(u'0')).toStdU16String().c_str());
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(points.GetPoint(index, &x, &y, &z), 7u);
        EXPECT_NEAR(z, expected[k], 1e-9) << k;
    }
    // A point outside the model still gets a row, with the remark and 1e100 in place of a height,
    // and its validity stays 3.
    const KxDtmHeightRow& outside = rows.back(); // "Q" sorts after the "P" names
    EXPECT_EQ(outside.remark, QStringLiteral("Ausserhalb"));
    EXPECT_EQ(outside.z, 1e100);
    EXPECT_EQ(points.GetValidity(outside.index), 3u);
}

TEST(KxDtmHeights, ScopesChooseThePoints)
{
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double y) { return x + 2.0 * y; });
    ASSERT_TRUE(m.built);
    KxPointArray points(100, 0);
    points.AddPoint(u"A", 3u, 5.0, 5.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    points.AddPoint(u"B", 7u, 6.0, 6.0, 99.0, nullptr, nullptr, -1, nullptr, 1);
    const auto selected = [&](std::int64_t index) { return index == points.GetIndex(u"B"); };
    EXPECT_EQ(KxDtmHeights::CompletePlanePoints(m.model, points, KxDtmHeights::kSelectedWithoutHeight, selected, true,
                                                nullptr),
              0); // B has a height
    // The plain selection scope overwrites an existing height: B goes from 99 to 6 + 2 * 6 = 18. A
    // is not selected and keeps 0, where the model would give 5 + 2 * 5 = 15.
    EXPECT_EQ(KxDtmHeights::CompletePlanePoints(m.model, points, KxDtmHeights::kSelected, selected, true, nullptr), 1);
    double x = 0, y = 0, z = 0;
    points.GetPoint(points.GetIndex(u"B"), &x, &y, &z);
    EXPECT_NEAR(z, 18.0, 1e-9);
    points.GetPoint(points.GetIndex(u"A"), &x, &y, &z);
    EXPECT_EQ(z, 0.0);
}

TEST(KxDtmHeights, DifferenceNamesTheSlopeClassWithAStrictBound)
{
    // The plane z = 0.1 x has the gradient 0.1 everywhere. At x = 3 the model height is 0.3, so a
    // point at 5.0 differs by 4.7.
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double) { return 0.1 * x; });
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.SetSlopeViewParams(QStringLiteral("0|1|10%|flach|255|20%|mittel|255|"));
    const auto inside = KxDtmHeights::HeightDiffToDtm(m.model, 3.0, 1.0, 5.0, true, settings.slopeClasses);
    ASSERT_TRUE(inside.counts);
    EXPECT_NEAR(inside.modelHeight, 0.3, 1e-12);
    EXPECT_NEAR(inside.difference, 4.7, 1e-12);
    EXPECT_NEAR(inside.gradient, 0.1, 1e-12);
    EXPECT_EQ(inside.slopeClass, 1); // a gradient equal to the first bound goes to the next class
    // x = 10 is a grid line, so the point lies between two triangles. The height difference still
    // counts, but no single triangle gives a slope, hence class -1.
    const auto onEdge = KxDtmHeights::HeightDiffToDtm(m.model, 10.0, 5.0, 1.0, true, settings.slopeClasses);
    ASSERT_TRUE(onEdge.counts);
    EXPECT_EQ(onEdge.element[2], 0);
    EXPECT_EQ(onEdge.slopeClass, -1);
    EXPECT_FALSE(KxDtmHeights::HeightDiffToDtm(m.model, 30.0, 5.0, 1.0, true, settings.slopeClasses).counts);
}
} // namespace
