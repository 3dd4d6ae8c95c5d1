// The GNSS baseline report: the header fields, the list by station (empty XWGS without a position, the station
// name on its first baseline only), the chronological list (the date once per day, durations of more than a day
// as the time of day) and the closing template, against golden text written from the report's field table
// (tests/data/gps/g2_report_*.txt: one line per template loaded, field set and list written).

#include "gps/KxGpsReport.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "gps/KxGpsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace kxgpsreporttest
{
// Takes the place of the real report writer and turns every call into one line of text, so that a
// whole report, including the order of its calls, can be compared with a golden file.
class ReportRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        // The line is added before the answer is chosen, so a template that fails to load still
        // shows up in the record.
        lines.append(QStringLiteral("LOAD ") + name);
        return missing.contains(name) ? 0 : 1;
    }
    void SetListValue(const QString& name, const QString& text) override { lines.append(name + u'=' + text); }
    void SetListValue(const QString& name, double value) override
    {
        // QString::number keeps six significant digits here: -1308.85893 is recorded as -1308.86
        // and 3933923.1711 as 3.93392e+06. Finer digits are checked by the test with the program's
        // templates.
        lines.append(name + u'=' + QString::number(value));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        lines.append(name + u'=' + QString::number(value));
    }
    int OutputList(int) override
    {
        lines.append(QStringLiteral("OUTPUT"));
        return 1;
    }
    QStringList lines;
    // Names of the templates whose loading is to fail; when empty, all of them load.
    QStringList missing;
};

// Sigmas, ratio and heights are filled whatever the flags say; the flags passed in mark which of
// them count as given.
KxGpsTarget ReportBaseline(const QString& rover, std::int32_t flags, double start, double duration)
{
    KxGpsTarget t;
    t.name = rover;
    t.flags = kxGpsVector | flags;
    t.d[0] = -1308.85893, t.d[1] = 2168.60934, t.d[2] = 785.28342;
    t.s[0] = 0.0021, t.s[1] = 0.0032, t.s[2] = 0.0043;
    t.ratio = 12.5;
    t.start = start;
    t.duration = duration;
    t.heights[0] = 1.5, t.heights[1] = 1.8125;
    return t;
}

// Three stations chosen for the edge cases of both lists. B starts at 06:00 of day 27000 and E at
// 12:00 of the same day, so they share one date; G starts at 18:00 of the next day. B lasts 25
// hours, which is more than a day, and C has no start at all.
struct ReportProject
{
    ReportProject() : data(&points)
    {
        const std::int32_t all = kxGpsSigmas | kxGpsHeights | kxGpsStart | kxGpsDuration | kxGpsRatio;
        Add({QStringLiteral("A"), QString(), 7, 3933923.17110, 623072.21973, 4965057.76637},
            {ReportBaseline(QStringLiteral("B"), all, 27000.25, 25.0 / 24),
             ReportBaseline(QStringLiteral("C"), kxGpsSigmas, 0, 0)});
        // D and F have zero coordinates and stand for stations without a position.
        Add({QStringLiteral("D"), QString(), 0, 0, 0, 0}, {ReportBaseline(QStringLiteral("E"), all, 27000.5, 0.0625)});
        Add({QStringLiteral("F"), QString(), 0, 0, 0, 0},
            {ReportBaseline(QStringLiteral("G"), kxGpsStart, 27001.75, 0)});
    }
    void Add(const KxGpsStationRecord& record, const QList<KxGpsTarget>& targets)
    {
        KxGpsStation station(&points, record);
        // The current count as index puts each baseline at the end, so the order of the list given
        // is kept.
        for (const KxGpsTarget& t : targets)
            station.InsertTarget(station.GetTargetCount(), t);
        data.ReplaceStation(-1, station, -1, false);
    }
    KxObsTestPoints points{{}};
    KxGpsData data;
};

QStringList Golden(const char* name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/gps/") + QString::fromLatin1(name));
    // An unreadable file gives a line no report contains, so the comparison fails with a readable
    // reason.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {QStringLiteral("missing golden file")};
    // Empty parts are dropped, so the line break at the end of the file adds no line to the
    // comparison.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

KxGpsReport::Options ReportOptions(bool chronological)
{
    KxGpsReport::Options options;
    options.chronological = chronological;
    options.header = KxGpsReport::DefaultHeader();
    // Fills the first header row, which needs a default header that isn't empty; the template test
    // looks for this text again.
    options.header[0].entry = QStringLiteral("Neubau");
    return options;
}
} // namespace kxgpsreporttest
using namespace kxgpsreporttest;

TEST(KxGpsReport, ListByStationAsTheGoldenText)
{
    ReportProject project;
    ReportRecorder reports;
    KxGpsReport report(project.data, KxFeedback::Silent());
    EXPECT_EQ(report.Write(reports, ReportOptions(false)), 1);
    EXPECT_EQ(reports.lines.join(u'\n').toStdString(), Golden("g2_report_station.txt").join(u'\n').toStdString());
}

TEST(KxGpsReport, ChronologicalListAsTheGoldenText)
{
    ReportProject project;
    ReportRecorder reports;
    KxGpsReport report(project.data, KxFeedback::Silent());
    EXPECT_EQ(report.Write(reports, ReportOptions(true)), 1);
    EXPECT_EQ(reports.lines.join(u'\n').toStdString(), Golden("g2_report_chron.txt").join(u'\n').toStdString());
}

TEST(KxGpsReport, TheDefaultHeaderInventsNoDate)
{
    // Only the user or the data know the day of a survey: the row "Datum" starts empty, the fixed defaults stay.
    const QList<KxGpsReportHeaderRow> rows = KxGpsReport::DefaultHeader();
    const auto row = [&rows](int number) {
        const auto found = std::find_if(rows.begin(), rows.end(), [number](const auto& r) { return r.number == number; });
        // A row that isn't there comes back default-constructed, with an empty entry. The label of
        // row 22 is therefore checked first: the empty entry alone would also pass for an absent
        // row.
        return found == rows.end() ? KxGpsReportHeaderRow{} : *found;
    };
    EXPECT_EQ(row(22).label, QStringLiteral("Datum"));
    EXPECT_TRUE(row(22).entry.isEmpty()) << row(22).entry.toStdString();
    EXPECT_EQ(row(13).entry, QStringLiteral("GK"));
    EXPECT_EQ(row(33).entry, QStringLiteral("4-6"));
}

// Follows the result of Write: -1 when the header template is missing, otherwise the number of
// lists written, here 0 without the list and 1 for the set-up check alone.
TEST(KxGpsReport, MissingTemplates)
{
    ReportProject project;
    KxGpsReport report(project.data, KxFeedback::Silent());
    {
        ReportRecorder reports;
        reports.missing = {QStringLiteral("Gps.Report1")};
        EXPECT_EQ(report.Write(reports, ReportOptions(true)), -1);
        // The failed load is the whole record: no field is set and nothing is put out after it.
        EXPECT_EQ(reports.lines, QStringList({QStringLiteral("LOAD Gps.Report1")}));
    }
    {
        // Without the list template no closing template follows unless the set-up check wrote something.
        ReportRecorder reports;
        reports.missing = {QStringLiteral("Gps.Report3")};
        EXPECT_EQ(report.Write(reports, ReportOptions(true)), 0);
        EXPECT_FALSE(reports.lines.contains(QStringLiteral("LOAD Gps.Report6")));
        KxGpsReport::Options withSetup = ReportOptions(true);
        withSetup.setup = true;
        withSetup.verbose = 1;
        // A fresh recorder, so that its lines hold the second run alone.
        ReportRecorder again;
        again.missing = reports.missing;
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxGpsReport(project.data, feedback).Write(again, withSetup), 1);
        EXPECT_TRUE(again.lines.contains(QStringLiteral("LOAD Gps.Report4")));
        // The output comes after the closing template, as the last call of all.
        EXPECT_EQ(again.lines.last(), QStringLiteral("OUTPUT"));
        EXPECT_TRUE(again.lines.contains(QStringLiteral("LOAD Gps.Report6")));
    }
}

// The program's standard templates take every field the lists set (any question of the report writer fails the
// test) and show the values.
class KxGpsReportTemplates : public KxObsListFiles
{
};

TEST_F(KxGpsReportTemplates, EveryListThroughTheProgramTemplates)
{
    ReportProject project;
    for (const bool chronological : {false, true}) {
        KxGpsReport::Options options = ReportOptions(chronological);
        options.setup = true;
        options.verbose = chronological ? 1 : 0;
        KxRecordingFeedback feedback;
        // Two lists each time, the baselines and the set-up check. The two passes cover both
        // orders and both values of verbose.
        EXPECT_EQ(KxGpsReport(project.data, feedback).Write(Reports(), options), 2);
    }
    const QString text = ListText();
    // The texts come from both passes, as the list keeps what each one wrote. 0.005757 is the root
    // of the summed squares of the three sigmas: 0.0021, 0.0032 and 0.0043 give the square root of
    // 0.00003314.
    for (const char* shown : {"Liste der GNSS-Basislinien", "Neubau", "3933923.1711", "-1308.8589", "0.00430",
                              "in zeitlicher Folge", "0.005757", "Aufbau-Kontrolle", "nicht kontrolliert",
                              "1. Aufstellung", "Ende der Liste der GNSS-Basislinien"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
}
