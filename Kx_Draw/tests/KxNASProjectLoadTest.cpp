// A NAS document loaded into a project as a line file (type 83), its import wizard answered by the test: the
// coordinate-file fixture of Kx_Core (nasfile/coordfile.xml, whose positions GDAL's NAS driver reads alike) gives
// its points and lines with the arcs whose radii numpy's circles through the three arc positions give; a document
// the XML reader refuses leaves the project as it was.

#include "KxNASFixtureChoices.h"
#include "KxTestEnv.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
constexpr unsigned kNASProjectLines = 83;
// numpy: the circles through the arc positions of the building and of the closed line (make_nasfile_fixture.py)
constexpr double kNASProjectBuildingRadius = 10.915155747858;
constexpr double kNASProjectClosedLineRadius = 5.803571428571;

class KxNASProjectLoadTest : public ::testing::Test
{
protected:
    KxNASProjectLoadTest()
    {
        feedback.DecideWith([](KxDecision& decision) {
            auto* nas = dynamic_cast<KxNASFileDecision*>(&decision);
            if (!nas) return true;
            kxcoortest::ChooseNASFixtureClasses(*nas);
            return true;
        });
    }

    /// A copy of the fixture in the test's folder (the reader leaves nothing beside it).
    QString Fixture()
    {
        const QString copy = QDir(dir.path()).filePath(QStringLiteral("coordfile.xml"));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../Kx_Core/tests/data/nasfile/coordfile.xml")),
                                copy));
        return copy;
    }

    /// The radii of the line's arcs, in order.
    static std::vector<double> Radii(KxCoorLine& line)
    {
        std::vector<double> radii;
        for (std::int64_t i = 0; i < line.GetCountInArray(); ++i)
            if (line.GetValueInArray(i) <= -2) radii.push_back(std::fabs(line.GetRadius(i, nullptr)));
        return radii;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

TEST_F(KxNASProjectLoadTest, LoadsThePointsAndLinesWithTheirArcs)
{
    KxCoorBase project;
    ASSERT_EQ(project.LoadLineFile(Fixture(), kNASProjectLines, nullptr, feedback), 1);
    EXPECT_EQ(feedback.Decisions().size(), 1) << "the import wizard was asked";
    KxPointArray* store = project.GetPointArray();
    ASSERT_NE(store, nullptr);
    std::map<QString, std::pair<double, double>> points;
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        if (store->GetPoint(i, name, &validity, &x, &y, &z, &info) == 1)
            points[QString::fromUtf16(name).trimmed()] = {x, y};
    }
    ASSERT_EQ(points.count(QStringLiteral("Gebaeudepunkt_1")), 1u);
    EXPECT_NEAR(points[QStringLiteral("Gebaeudepunkt_1")].first, 500100.25, 1e-9) << "without the zone digit";
    EXPECT_NEAR(points[QStringLiteral("Gebaeudepunkt_1")].second, 5600100.5, 1e-9);
    EXPECT_EQ(points.count(QStringLiteral("ABCDEFGHIJKLMNOP")), 1u) << "the name cut to 16 characters";

    ASSERT_EQ(project.GetLineCount(), 3);
    std::vector<double> radii;
    for (std::int64_t l = 0; l < project.GetLineCount(); ++l)
        for (double r : Radii(*project.GetLine(l)))
            radii.push_back(r);
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[0], kNASProjectBuildingRadius, 1e-9);
    EXPECT_NEAR(radii[1], kNASProjectClosedLineRadius, 1e-9);
}

TEST_F(KxNASProjectLoadTest, DocumentTheReaderRefusesLeavesTheProjectAsItWas)
{
    KxCoorBase project;
    ASSERT_EQ(project.LoadLineFile(Fixture(), kNASProjectLines, nullptr, feedback), 1);
    const std::int64_t points = project.GetPointArray()->GetCount();
    const std::int64_t lines = project.GetLineCount();

    const QString broken = QDir(dir.path()).filePath(QStringLiteral("broken.xml"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\"?>\n<AX_Bestandsdatenauszug>\n<enthaelt><wfs:FeatureCollection>\n"
              "<gml:featureMember><AX_Turm gml:id=\"a\"><position></AX_Turm></gml:featureMember>\n");
    out.close();
    KxRecordingFeedback refused;
    refused.DecideWith([](KxDecision&) { return true; });
    EXPECT_EQ(project.LoadLineFile(broken, kNASProjectLines, nullptr, refused), 0);
    ASSERT_FALSE(refused.Questions().isEmpty());
    EXPECT_EQ(refused.Questions().back().question.textId, 7535u);
    EXPECT_TRUE(refused.Messages().back().contains(QStringLiteral("Zeile 3, Spalte ")))
        << refused.Messages().back().toStdString();
    EXPECT_TRUE(refused.Decisions().isEmpty()) << "no wizard";
    EXPECT_EQ(project.GetPointArray()->GetCount(), points);
    EXPECT_EQ(project.GetLineCount(), lines);
}
} // namespace
