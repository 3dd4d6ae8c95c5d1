// The stake-out report of a Trimble DC file (tests/data/fieldrep/stakeout.dc, written by make-stakeout-fixture.py)
// through the program's standard templates, against golden lists; its failures; the addition constant that fits a
// file to the project.

#include "KxObsListFiles.h"
#include "KxPointsOnlyProject.h"
#include "fieldrep/KxRawTrimbleFile.h"
#include "fieldrep/KxReportHeader.h"
#include "fieldrep/KxStakeOutReport.h"

#include "points/KxPointArray.h"

#include <QFile>
#include <QList>

namespace kxstakeoutreporttest
{
/// Points of the project by their 16-character names, as the project database keeps them.
class NominalProject : public KxPointsOnlyProject
{
public:
    struct Point
    {
        QString name;
        KxPoint3D position;
        std::uint32_t validity;
    };
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        points.append({QString::fromLatin1(name).rightJustified(16), KxPoint3D(x, y, z), validity});
    }
    std::int64_t GetPointCount() const override { return points.size(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return points.at(index).position; }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return points.at(index).validity; }
    QString GetPointName(std::int64_t index, int) const override { return points.value(index).name; }
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        for (std::int64_t i = 0; i < points.size(); ++i) {
            if (points[i].name != name)
                continue;
            if (range)
                range[0] = range[1] = i;
            return i;
        }
        return -1;
    }
    KxPointArray* GetPointArray() override { return nullptr; }

    QList<Point> points;
};

class KxStakeOutReportTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        run.file = folders.work + QStringLiteral("stakeout.dc");
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/stakeout.dc")), run.file));
        run.type = 16;
        run.nominal = 1;
        run.heights = 1;
        // P1 full, P2 without height, P4 a provisional position; P3 and P5 are not in the project.
        project.Add("P1", 385130.111, 5712355.002, 100.5, 7);
        project.Add("P2", 385140.25, 5712330.5, 0.0, 3);
        project.Add("P4", 385185.004, 5712389.997, 101.89, 7);
    }
    std::string Listed() { return ListText().replace(folders.work, QStringLiteral("<work>/")).toStdString(); }
    static std::string FieldRepGolden(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("fieldrep/") + QString::fromLatin1(name))))
            .toStdString();
    }

    KxRecordingFeedback feedback;
    NominalProject project;
    KxStakeOutRun run;
    KxReportHeader header{21005};
};
} // namespace kxstakeoutreporttest

using kxstakeoutreporttest::KxStakeOutReportTest;

TEST_F(KxStakeOutReportTest, StakeOutListsEveryStakedPointWithNominalAndRecordedDifferences)
{
    KxStakeOutReport report(Reports(), feedback, &project);
    ASSERT_EQ(report.ListStakeOut(run, header), 1);
    EXPECT_EQ(Listed(), FieldRepGolden("stakeout-standard.txt"));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}
