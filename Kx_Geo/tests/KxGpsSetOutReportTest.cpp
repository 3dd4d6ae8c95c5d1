// The GNSS set-out report of a Trimble DC file (tests/data/fieldrep/setout.dc, written by make-gnss-fixture.py,
// which also prints the ellipsoid figures of the title) through the program's standard templates, against a golden
// list; files without set-out results; the GNSS types without reader.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "fieldrep/KxGpsFile.h"
#include "fieldrep/KxGpsSetOutReport.h"
#include "fieldrep/KxGpsType.h"
#include "fieldrep/KxReportHeader.h"

#include <QFile>

namespace kxgpssetoutreporttest
{
/// Adds a point under its 16-character name, as the project database keeps it.
void AddPoint(KxPtCalcTaskProject& project, const char* name, double x, double y, double z, std::uint32_t validity)
{
    project.points.append({QString::fromLatin1(name).rightJustified(16), KxPoint3D(x, y, z), validity});
}

class KxGpsSetOutReportTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        run.file = folders.work + QStringLiteral("setout.dc");
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/setout.dc")), run.file));
        run.type = 21;
        run.nominal = 1;
        AddPoint(project, "R1", 385050.01, 5712100.0, 101.25, 7);
        AddPoint(project, "R2", 385075.0, 5712150.01, 0.0, 3);
    }
    std::string Listed() { return ListTextInWork().toStdString(); }
    void WriteFile(const char* content)
    {
        QFile file(run.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    KxRecordingFeedback feedback;
    KxPtCalcTaskProject project;
    KxGpsSetOutRun run;
    KxReportHeader header{21005};
};
} // namespace kxgpssetoutreporttest

using kxgpssetoutreporttest::KxGpsSetOutReportTest;

TEST_F(KxGpsSetOutReportTest, OneBlockPerReferenceStationWithTheTransformationInTheTitle)
{
    // Without recorded height differences "DIFFH" is the project's; R2 has no project height, R3 no project point
    // and no position; R0 comes before any reference station and is not listed.
    KxGpsSetOutReport report(Reports(), feedback, &project);
    ASSERT_EQ(report.ListGpsSetOut(run, header), 1);
    EXPECT_EQ(Listed(), QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("fieldrep/setout.txt")))).toStdString());
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxGpsSetOutReportTest, AFileThatDoesNotOpenGivesTheEndBlockAlone)
{
    WriteFile("kein DC\r\n");
    KxGpsSetOutReport report(Reports(), feedback, &project);
    ASSERT_EQ(report.ListGpsSetOut(run, header), 1);
    EXPECT_EQ(Listed(), "  Ende des GNSS Absteckprotokolls\n");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().at(0).question.module.toStdString(), "Trimble");
}

TEST_F(KxGpsSetOutReportTest, AFileWithoutReferenceStationDropsTheTitle)
{
    WriteFile("00NMSC V10.70                            1  1\r\n"
              "A0NM              R1\r\n"
              "A5NM          0.0120          0.0210         -0.0150\r\n");
    KxGpsSetOutReport report(Reports(), feedback, &project);
    ASSERT_EQ(report.ListGpsSetOut(run, header), 1);
    EXPECT_EQ(Listed(), "  Ende des GNSS Absteckprotokolls\n");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().at(0).question.textId, 1004u);
}

TEST_F(KxGpsSetOutReportTest, OnlyTheTrimbleDcAndJobXmlTypesHaveAReader)
{
    const KxGpsType types;
    for (int index = 0; index < types.GetTypeCount(); ++index) {
        const unsigned type = types.GetType(index);
        SCOPED_TRACE(type);
        KxRecordingFeedback asked;
        const bool made = types.CreateGpsFile(run.file, type, asked) != nullptr;
        EXPECT_EQ(made, type == 21 || type == 26);
        EXPECT_EQ(asked.Questions().size(), made ? 0 : 1);
    }
    run.type = 24;
    KxGpsSetOutReport report(Reports(), feedback, &project);
    EXPECT_EQ(report.ListGpsSetOut(run, header), 0);
}
