// The stake-out report of a Trimble DC file (tests/data/fieldrep/stakeout.dc, written by make-stakeout-fixture.py)
// through the program's standard templates, against golden lists; its failures; the addition constant that fits a
// file to the project.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "fieldrep/KxRawTrimbleFile.h"
#include "fieldrep/KxReportHeader.h"
#include "fieldrep/KxStakeOutReport.h"

#include "points/KxPointArray.h"

#include <QFile>

namespace kxstakeoutreporttest
{
/// Adds a point under its 16-character name, as the project database keeps it.
void AddPoint(KxPtCalcTaskProject& project, const char* name, double x, double y, double z, std::uint32_t validity)
{
    project.points.append({QString::fromLatin1(name).rightJustified(16), KxPoint3D(x, y, z), validity});
}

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
        AddPoint(project, "P1", 385130.111, 5712355.002, 100.5, 7);
        AddPoint(project, "P2", 385140.25, 5712330.5, 0.0, 3);
        AddPoint(project, "P4", 385185.004, 5712389.997, 101.89, 7);
    }
    std::string Listed() { return ListTextInWork().toStdString(); }
    static std::string FieldRepGolden(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("fieldrep/") + QString::fromLatin1(name))))
            .toStdString();
    }

    KxRecordingFeedback feedback;
    KxPtCalcTaskProject project;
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

TEST_F(KxStakeOutReportTest, SurveyInAddsTheConstantToRecordedCoordinatesAndTakesHeightsFromTheProject)
{
    // Without recorded height differences "DIFFH" is the project's; the addition constant moves stations and
    // points and so the computed differences, not the recorded ones.
    run.section = 1;
    run.heights = 0;
    run.addE = 0.5;
    run.addN = -0.25;
    KxStakeOutReport report(Reports(), feedback, &project);
    ASSERT_EQ(report.ListStakeOut(run, header), 1);
    EXPECT_EQ(Listed(), FieldRepGolden("stakeout-variante.txt"));
}

TEST_F(KxStakeOutReportTest, FilesWithoutStakeOutGiveTitleAndEndOnly)
{
    struct Case
    {
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        // not a DC file: the reader refuses it
        {"1 2 3\r\n", "Die Datei <work>/stakeout.dc hat offensichtlich kein Trimble-DC-Format."},
        // a DC file of points only: no station record
        {"00NMSC V10.70                            1  1\r\n"
         "69KI              P1    5712355.0120     385130.1010        100.5120\r\n",
         "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        QFile file(run.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        KxRecordingFeedback asked;
        KxStakeOutReport report(Reports(), asked, &project);
        ASSERT_EQ(report.ListStakeOut(run, header), 1);
        const std::string listed = Listed();
        EXPECT_NE(listed.find("Absteckprotokoll der Messdatei stakeout.dc"), std::string::npos);
        EXPECT_EQ(listed.find("Standpunkt"), std::string::npos);
        EXPECT_NE(listed.find("Ende des Protokolls"), std::string::npos);
        ASSERT_EQ(asked.Questions().size(), 1);
        QString message = asked.Messages().at(0);
        message.replace(folders.work, QStringLiteral("<work>/"));
        EXPECT_EQ(message.left(QString::fromUtf8(c.message).size()).toStdString(), c.message);
    }
}

TEST_F(KxStakeOutReportTest, ATypeWithoutReaderEndsTheRunUnshown)
{
    run.type = 25;
    KxStakeOutReport report(Reports(), feedback, &project);
    EXPECT_EQ(report.ListStakeOut(run, header), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxStakeOutReportTest, AdditionConstantIsTheMeanDifferenceCutToWhole100Km)
{
    // Project = file + (2 345 678.9, -5 432 109.8) for S1 and P1; P9 of the project is not in the file.
    KxPointArray store(1000, 0);
    store.SetFeedback(&feedback);
    store.AddPoint(u"              S1", 7, 385123.456 + 2345678.9, 5712345.678 - 5432109.8, 0.0, nullptr, nullptr, -1,
                   nullptr, 1);
    store.AddPoint(u"              P1", 7, 385130.101 + 2345678.9, 5712355.012 - 5432109.8, 0.0, nullptr, nullptr, -1,
                   nullptr, 1);
    store.AddPoint(u"              P9", 7, 1.0, 2.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    KxRawTrimbleFile reader(feedback);
    ASSERT_EQ(reader.Open(run.file, 1), 1);
    const KxStakeOutAddition addition = KxStakeOutReport::DetectAddition(reader, store);
    reader.KxFile::Close(1);
    EXPECT_EQ(addition.count, 2);
    EXPECT_NEAR(addition.recordedE, (385123.456 + 385130.101) / 2, 1e-6);
    EXPECT_NEAR(addition.recordedN, (5712345.678 + 5712355.012) / 2, 1e-6);
    EXPECT_EQ(addition.addE, 2300000.0);
    EXPECT_EQ(addition.addN, -5400000.0);
}
