// The reports of the computations of new points through the program's standard templates, in gon and in degrees:
// every field a task sets has its place, none is missing, and a dialog that gathers several computations into one
// list gets one block per computation (the fields stand on table lines). The lists are compared with golden text
// in tests/data/ptcalc/; any question of the report writer fails the test (KxObsListFiles).

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "app/KxCoreServices.h"
#include "ptcalc/KxAltitudeTask.h"
#include "ptcalc/KxCut2DistTask.h"
#include "ptcalc/KxCut3DistTask.h"
#include "ptcalc/KxPolar1Task.h"
#include "ptcalc/KxResectionTask.h"
#include "ptcalc/KxSectionTask.h"

#include <cmath>

namespace
{
class KxPtCalcReportsTest : public KxObsListFiles
{
protected:
    using ObjectTexts = KxPointTask::ObjectTexts;

    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.DEG")),
                                folders.program + QStringLiteral("ORTELA.DEG")));
        project.points = {{QStringLiteral("1"), KxPoint3D(0, 0, 0)},
                          {QStringLiteral("2"), KxPoint3D(10, 0, 0)},
                          {QStringLiteral("3"), KxPoint3D(0, 10, 0)},
                          {QStringLiteral("L"), KxPoint3D(0, 0, 10)},
                          {QStringLiteral("R"), KxPoint3D(100, 0, 12)},
                          {QStringLiteral("A"), KxPoint3D(0, 10, 100)},
                          {QStringLiteral("B"), KxPoint3D(10, 0, 102.39)},
                          {QStringLiteral("C"), KxPoint3D(0, -10, 0)},
                          {QStringLiteral("P"), KxPoint3D(20, 20, 0), 3}};
    }

    /// Writes the list of each task as its dialog does: the template loaded once, the report of two computations
    /// (the second with the next new name), written at the end; the point height one list per computation.
    QString AllReports(int angleUnit)
    {
        app.SetSetting(angleUnit, KxCoreServices::kAngle);
        if (Reports().OpenFiles() != 1) return QString();
        const ObjectTexts texts{QStringLiteral("GRENZ"), QStringLiteral("Grenzstein"), QStringLiteral("FLST")};
        ReportSection(texts);
        ReportArcSection(texts);
        Report3D(texts);
        ReportResection(texts);
        ReportPolar(texts);
        ReportAltitude();
        return ListText();
    }

    /// Loads the template, lets `report` fill it for the new names "17" and "18", writes the list.
    template <class Fill>
    void Gathered(const char* templateName, Fill report)
    {
        ASSERT_EQ(Reports().LoadTemplate(QString::fromLatin1(templateName), 1), 1) << templateName;
        report(QStringLiteral("17"));
        report(QStringLiteral("18"));
        EXPECT_EQ(Reports().OutputList(1), 1) << templateName;
    }

    void ReportSection(const ObjectTexts& texts)
    {
        // The textbook case: 15.10 with the list's spread 0.1414.
        KxSectionTask::Input input;
        input.station[0] = {QStringLiteral("L"), 50.0, 5.0, std::nullopt, std::nullopt};
        input.station[1] = {QStringLiteral("R"), 350.0, 3.2, std::nullopt, std::nullopt};
        KxSectionTask task(project, nullptr, feedback);
        Gathered("Geo.CalcSection", [&](const QString& name) {
            input.newName = name;
            KxSectionTask::Result result;
            ASSERT_EQ(task.Compute(input, result), 1);
            task.Report(Reports(), input, result, texts);
        });
    }
    void ReportArcSection(const ObjectTexts& texts)
    {
        KxCut2DistTask task(project, nullptr, feedback);
        Gathered("Geo.Intersect2Dist", [&](const QString& name) {
            KxCut2DistTask::Input input{QStringLiteral("1"), QStringLiteral("2"), name, {6, 8}, false};
            KxCut2DistTask::Result result;
            ASSERT_EQ(task.Compute(input, result), 1);
            task.Report(Reports(), input, result, texts);
        });
    }
    void Report3D(const ObjectTexts& texts)
    {
        KxCut3DistTask task(project, nullptr, feedback);
        const double d = std::sqrt(75.0);
        int solution = 0;
        Gathered("Geo.Intersect3Dist", [&](const QString& name) {
            const KxCut3DistTask::Input input{
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, name, {d, d, d}, solution++};
            KxCut3DistTask::Result result;
            ASSERT_EQ(task.Compute(input, result), 1);
            task.Report(Reports(), input, result, texts);
        });
    }
    void ReportResection(const ObjectTexts& texts)
    {
        KxResectionTask task(project, nullptr, feedback);
        Gathered("Geo.CalcResection", [&](const QString& name) {
            KxResectionTask::Input input;
            input.names[0] = QStringLiteral("A");
            input.names[1] = QStringLiteral("B");
            input.names[2] = QStringLiteral("C");
            input.direction[0] = 20.0;
            input.direction[1] = 120.0;
            input.direction[2] = 220.0;
            input.newName = name;
            KxResectionTask::Result result;
            ASSERT_EQ(task.Compute(input, result), 1);
            task.Report(Reports(), input, result, texts);
        });
    }
    void ReportPolar(const ObjectTexts& texts)
    {
        // The first point with a height difference, the second without: its height fields stay empty.
        KxPolar1Task task(project, nullptr, feedback);
        Gathered("Geo.CalcPolar1", [&](const QString& name) {
            KxPolar1Task::Input input;
            input.station = QStringLiteral("L");
            input.newName = name;
            input.horizontal = 10.0;
            if (name == u"17") input.heightDiff = 1.5;
            input.orientationOn = false;
            input.direction = 100.0;
            KxPolar1Task::Result result;
            ASSERT_EQ(task.Compute(input, result), 1);
            task.Report(Reports(), input, result, texts);
        });
    }
    void ReportAltitude()
    {
        // Forward from A and backward to B, 5 mm off the mean with sigmas of 0.9 mm: both rows marked.
        KxAltitudeTask task(project, nullptr, feedback, 8);
        const QList<KxAltitudeTask::Row> rows{{QStringLiteral("A"), 1.200, true, 0.0009, true},
                                              {QStringLiteral("B"), 1.180, false, 0.0009, true}};
        double height = 0, sigma = 0;
        QList<KxAltitude::RowResult> results;
        int failed = 0;
        ASSERT_EQ(task.Compute(rows, height, sigma, results, failed), 1);
        ASSERT_EQ(Reports().LoadTemplate(QStringLiteral("Geo.CalcAltitude"), 1), 1);
        task.Report(Reports(), rows, height, sigma, results);
        EXPECT_EQ(Reports().OutputList(1), 1);
    }
    static std::string GoldenReport(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("ptcalc/") + QString::fromLatin1(name))))
            .toStdString();
    }

    KxPtCalcTaskProject project;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxPtCalcReportsTest, EveryTaskFillsItsTemplateInGon)
{
    EXPECT_EQ(AllReports(2).toStdString(), GoldenReport("reports-gon.lst"));
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxPtCalcReportsTest, EveryTaskFillsItsTemplateInDegrees)
{
    EXPECT_EQ(AllReports(1).toStdString(), GoldenReport("reports-deg.lst"));
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}
