// Plane heights against scipy: the Delaunay triangles of random points (qhull) loaded as a native file give at
// random positions the heights of scipy's LinearNDInterpolator on the same triangles. Fixtures and the command
// that makes them: tests/data/heights/make-plane-heights.py.

#include "model/KxDtmBase.h"

#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace
{
TEST(KxDtmPlaneOracle, HeightsEqualScipyLinearInterpolationOnTheSameTriangles)
{
    KxPointArray store(1000, 0);
    KxDtmBase model(nullptr, &store);
    KxRecordingFeedback feedback;
    const QString folder = kxtest::DataFolder() + QStringLiteral("/heights/");
    ASSERT_EQ(model.LoadBinary(folder + QStringLiteral("random-delaunay.G"), feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    QFile expected(folder + QStringLiteral("random-heights.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    int count = 0;
    while (!expected.atEnd()) {
        const QStringList fields = QString::fromLatin1(expected.readLine()).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(fields.size(), 3);
        const double x = fields[0].toDouble();
        const double y = fields[1].toDouble();
        double z = 0.0;
        ASSERT_EQ(model.InterpolateElevation(x, y, &z, 0.001), 0) << x << " " << y;
        EXPECT_NEAR(z, fields[2].toDouble(), 1e-9) << x << " " << y;
        ++count;
    }
    EXPECT_EQ(count, 400);
}
} // namespace
