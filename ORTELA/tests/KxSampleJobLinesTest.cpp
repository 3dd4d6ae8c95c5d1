// The committed sample job's driveway kerb with its arc and its fence with posts measured by position only,
// against the job's description: the kerb's first leg is a clockwise short arc of 20 m radius, the fence's nine middle posts carry no height and its two end posts do, so that its heights can be
// interpolated. Positions carry at most ±5 mm of noise; 1 cm is the bound.

#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kxsamplejoblinestest
{
/// The village's project opened from a copy of the job, in a running program.
class KxSampleJobLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
        const QStringList names = sample.entryList(QDir::Files);
        ASSERT_FALSE(names.isEmpty());
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(sample.filePath(name), QDir(job.path()).filePath(name))) << name.toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
        KxRecordingFeedback opening;
        ASSERT_EQ(village.LoadDatabase(QDir(job.path()).filePath(QStringLiteral("Musterhausen.KX")), 0, opening), 1);
        EXPECT_TRUE(opening.Questions().empty());
    }
    KxCoorLine* Line(const QString& name)
    {
        const std::int64_t index = village.GetLineIndex(name);
        return index < 0 ? nullptr : village.GetLine(index);
    }
    /// The vertex's point name, position and validity.
    struct Vertex
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        unsigned validity = 0;
    };
    static Vertex VertexOf(KxCoorLine& line, std::int64_t n)
    {
        Vertex v;
        double z = 0.0;
        char16_t name[KxPointArray::kNameLength + 1] = {};
        v.validity = line.GetVertex(n, &v.x, &v.y, &z, name);
        v.name = QString::fromUtf16(name).trimmed();
        return v;
    }

    ortelatest::TempDataHome data;
    QTemporaryDir job;
    ortelatest::TestOrtela app;
    KxCoorBase village;
};

TEST_F(KxSampleJobLines, TheDrivewayKerbStartsWithAClockwiseArcOfTwentyMetres)
{
    KxCoorLine* kerb = Line(QStringLiteral("ZUF-1"));
    ASSERT_NE(kerb, nullptr);
    const struct
    {
        const char* name;
        double x, y;
    } truth[] = {{"8001", 385262.0, 5712512.0}, {"8002", 385268.0, 5712526.0}, {"8003", 385268.0, 5712532.0}};
    ASSERT_EQ(kerb->GetVertexCount(), 3);
    for (int n = 0; n < 3; ++n) {
        const Vertex v = VertexOf(*kerb, n);
        EXPECT_EQ(v.name.toStdString(), truth[n].name);
        EXPECT_LE(std::hypot(v.x - truth[n].x, v.y - truth[n].y), 0.01) << truth[n].name;
    }
    ASSERT_EQ(kerb->GetArcCount(), 1);
    EXPECT_DOUBLE_EQ(kerb->GetRadiusOfVertex(0), 20.0);
    EXPECT_EQ(kerb->GetArcTypeOfVertex(0), 0u);
    EXPECT_EQ(kerb->GetRadiusOfVertex(1), 0.0);
}

TEST_F(KxSampleJobLines, TheFencesMiddlePostsHaveNoHeightSoItsHeightsCanBeInterpolated)
{
    KxCoorLine* fence = Line(QStringLiteral("ZAUN-1"));
    ASSERT_NE(fence, nullptr);
    ASSERT_EQ(fence->GetVertexCount(), 11);
    for (int n = 0; n < 11; ++n) {
        const Vertex v = VertexOf(*fence, n);
        EXPECT_EQ(v.name, QString::number(8101 + n));
        EXPECT_LE(std::hypot(v.x - 385240.5, v.y - (5712520.0 + 10.0 * n)), 0.01) << n;
        const bool end = n == 0 || n == 10;
        EXPECT_EQ((v.validity & KxPointArray::kHeight) != 0, end) << n;
    }
    EXPECT_EQ(fence->CanInterpolate(), 1);
}
} // namespace kxsamplejoblinestest
