// VMT alignment files: a file of a 20-character name (tests/data/axisformats/vmt/make_fixtures.py, checked with
// xmllint) named after its first 16 characters with the whole name as description, the kink of 0.01 rad as
// 0.6366 gon, the chain's end from scipy.special.fresnel, the vertical intersection points of a sag arc, a crest
// arc and a parabola rebuilt by numpy, the first and last vertices on the tangents, 16090 for the offsets, 16089
// for an IntersectionArcHz, and an entity of the document type declaration refused.

#include "axis/formats/KxAxisVmtFile.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisvmtfiletest
{
QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/vmt/") + QString::fromLatin1(name);
}

std::vector<std::vector<double>> Expected(const char* kind)
{
    std::vector<std::vector<double>> rows;
    QFile file(Fixture("expected.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        QList<QByteArray> f = line.split(' ');
        if (f.isEmpty() || f.front() != kind) continue;
        std::vector<double> row;
        for (qsizetype i = 1; i < f.size(); ++i)
            row.push_back(f[i].toDouble());
        rows.push_back(row);
    }
    return rows;
}

class VmtTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }
};

TEST_F(VmtTest, TheTunnelAlignmentReadsItsChainAndItsIntersectionPoints)
{
    KxRecordingReports reports;
    KxAxisVmtFile file;
    file.SetReports(&reports);
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(file.Read(Fixture("Tunnel_Nord_Ost_2027.vmt"), feedback, axes), 1);
    const KxAxis& axis = *axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("Tunnel_Nord_Ost_"));
    EXPECT_EQ(axis.GetDescription(), QStringLiteral("Tunnel_Nord_Ost_2027"));
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    EXPECT_NEAR(axis.GetHzElement(0)->GetStart(nullptr), (0.25 + 0.01) * 63.66197723, 1e-9) << "0.6366 gon kink";
    EXPECT_NEAR(axis.GetHzElement(1)->GetEndCurvature(), 1.0 / 500.0, 1e-12);
    const auto end = Expected("hzend");
    ASSERT_EQ(end.size(), 1u);
    KxPoint last;
    const double bearing = axis.GetHzElement(2)->GetEnd(&last);
    EXPECT_LT(std::hypot(last.x - end[0][0], last.y - end[0][1]), 0.001);
    EXPECT_NEAR(bearing, end[0][2], 5e-4);
    // Vertices: one station before the first arc on its start tangent, the three intersection points, one on the
    // end tangent (all rounded to 4 decimals by the format).
    const auto ips = Expected("ip");
    ASSERT_EQ(ips.size(), 3u);
    ASSERT_EQ(axis.GetVtElementCount(), 4);
    EXPECT_EQ(axis.GetGradientArc(), 1);
    double h = 0.0;
    EXPECT_NEAR(axis.GetVtElementStart(0, &h, nullptr, nullptr), 99.0, 1e-4);
    EXPECT_NEAR(h, 400.0 - 0.02, 1e-4);
    for (std::int64_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(axis.GetVtElementEnd(i, &h, nullptr, nullptr), ips[static_cast<std::size_t>(i)][0], 1e-4) << i;
        EXPECT_NEAR(h, ips[static_cast<std::size_t>(i)][1], 1e-4) << i;
    }
    double k = 0.0;
    axis.GetVtElementEnd(0, nullptr, nullptr, &k);
    EXPECT_NEAR(k, 1.0 / 5000.0, 1e-12);
    axis.GetVtElementEnd(1, nullptr, nullptr, &k);
    EXPECT_NEAR(k, 1.0 / 4000.0, 1e-12);
    // The offsets are reported, not used.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(
        QStringLiteral("Die 2 horizontalen und 1 vertikalen Versätze")));
    EXPECT_EQ(reports.log.filter(QStringLiteral("Error 1 Axis: Die Achse 'Tunnel_Nord_Ost_' liegt exzentrisch")).size(),
              1);
}

TEST_F(VmtTest, AnIntersectionArcAndADeclaredEntityAreRefused)
{
    struct Case
    {
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"russian.vmt", "russische Parabel"}, Case{"entity.vmt", "entity.vmt"},
                          Case{"missing.vmt", "missing.vmt"}}) {
        SCOPED_TRACE(c.file);
        KxRecordingReports reports;
        KxAxisVmtFile file;
        file.SetReports(&reports);
        KxRecordingFeedback feedback;
        std::vector<std::unique_ptr<KxAxis>> axes;
        EXPECT_EQ(file.Read(Fixture(c.file), feedback, axes), 0);
        EXPECT_TRUE(axes.empty());
        ASSERT_GE(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QString::fromLatin1(c.says)))
            << feedback.Questions().front().question.Message().toStdString();
    }
}
} // namespace kxaxisvmtfiletest
