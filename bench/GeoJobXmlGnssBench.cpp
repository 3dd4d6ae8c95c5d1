// The GNSS field-book list of a JobXML job at 10^4 and 10^5 GNSS points: every field-book point is a measured point
// (with "ECEFDeltas") under one of a few initialisations, every name is observed twice and has a reduced point, so
// that each point is compared with its reduced point and each reduced point counts its observations. The counts and
// the comparison go through indexes by name, so the list grows with the points (goal: at most 12 per tenfold). The
// report writer takes every block and drops it: what is timed is the reading and the making of the blocks.

#include "fieldrep/KxGpsJobXMLFile.h"

#include "app/KxReports.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
/// Takes every block and counts them.
class JobXmlGnssBenchReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString&, const QString&) override {}
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override
    {
        ++blocks;
        return 1;
    }
    std::int64_t blocks = 0;
};

QTemporaryDir& JobXmlGnssBenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QByteArray JobXmlGnssBenchGrid(std::int64_t n, double shift)
{
    return "<Grid><North>" + QByteArray::number(5805000.0 + static_cast<double>(n / 1000) * 1.25 + shift, 'f', 4) +
           "</North><East>" + QByteArray::number(3512000.0 + static_cast<double>(n % 1000) * 1.25, 'f', 4) +
           "</East><Elevation>100.0000</Elevation></Grid>";
}

QByteArray JobXmlGnssBenchId(std::int64_t n)
{
    return QByteArray::number(static_cast<qlonglong>(n), 16).rightJustified(8, '0');
}

/// A job of `points` measured points, two of each name, and a reduced point per name.
QString JobXmlGnssBenchFile(std::int64_t points)
{
    const QString path = JobXmlGnssBenchFolder().filePath(QStringLiteral("gnss-%1.jxl").arg(points));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    QByteArray block("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<JOBFile jobName=\"Bench\" version=\"5.3\">\n"
                     "  <FieldBook>\n");
    const auto flush = [&] {
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    };
    for (std::int64_t n = 1; n <= points; ++n) {
        if (n % 1000 == 1)
            block += "    <InitialisationRecord ID=\"I" + QByteArray::number(static_cast<qlonglong>(n)) +
                     "\"><InitialisationType>NewPoint</InitialisationType><SurveyType>RTK</SurveyType>"
                     "<InitialisationCounter>" + QByteArray::number(static_cast<qlonglong>(n)) +
                     "</InitialisationCounter></InitialisationRecord>\n";
        block += "    <PointRecord ID=\"" + JobXmlGnssBenchId(n) + "\" TimeStamp=\"2019-03-21T14:05:33\"><Name>" +
                 QByteArray::number(static_cast<qlonglong>((n + 1) / 2)) +
                 "</Name><Code>MP</Code><SurveyMethod>Fix</SurveyMethod><Classification>Normal</Classification>" +
                 JobXmlGnssBenchGrid((n + 1) / 2, (n % 2) * 0.01) +
                 "<QualityControl1><NumberOfSatellites>9</NumberOfSatellites><PDOP>1.5</PDOP></QualityControl1>"
                 "<ECEFDeltas/></PointRecord>\n";
        flush();
    }
    block += "  </FieldBook>\n  <Reductions>\n";
    for (std::int64_t n = 1; n <= points / 2; ++n) {
        block += "    <Point><ID>" + JobXmlGnssBenchId(2 * n) + "</ID><Name>" +
                 QByteArray::number(static_cast<qlonglong>(n)) + "</Name><Code>MP</Code>"
                 "<SurveyMethod>Fix</SurveyMethod>" + JobXmlGnssBenchGrid(n, 0.005) + "</Point>\n";
        flush();
    }
    block += "  </Reductions>\n</JOBFile>\n";
    file.write(block);
    return path;
}

std::int64_t JobXmlGnssBenchList(const QString& path)
{
    JobXmlGnssBenchReports reports;
    KxGpsJobXMLFile file(KxFeedback::Silent());
    if (!file.Open(path, 1))
        return 0;
    file.FieldbookReport(&reports, QStringList());
    return reports.blocks;
}

bool JobXmlGnssBenchAgree()
{
    // The start, an initialisation, 2000 points, the reduction header, 1000 reduced points and the end.
    const std::int64_t blocks = JobXmlGnssBenchList(JobXmlGnssBenchFile(2000));
    if (blocks != 1 + 2 + 2000 + 1 + 1000 + 1) {
        std::fprintf(stderr, "blocks %lld\n", static_cast<long long>(blocks));
        return false;
    }
    return true;
}

void BM_JobXmlFieldBook(benchmark::State& state)
{
    const QString path = JobXmlGnssBenchFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(JobXmlGnssBenchList(path));
}
BENCHMARK(BM_JobXmlFieldBook)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

class JobXmlGnssBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("field book growth per tenfold", "BM_JobXmlFieldBook/100000/iterations:1",
                   "BM_JobXmlFieldBook/10000/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    JobXmlGnssBenchReporter reporter;
    return KxBenchMain(argc, argv, JobXmlGnssBenchAgree, reporter);
}
