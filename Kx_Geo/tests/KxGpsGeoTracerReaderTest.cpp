// The GeoTracer and GeoGenius readers on the fixtures of data/gpsformats (written by geotracer_trimblessf.py from
// the record and column layouts): PPF and SUM records, the best solution and the weighted mean, the stop-and-go
// list with and without events, the GeoGenius listing, and the conversion into the golden 8-files. Times are taken
// in UTC, as the golden files were written.

#include "gps/KxGpsGeoTracerReader.h"
#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsBinaryReader.h"
#include "gps/ui/KxGpsFormatDialog.h"
#include "gps/ui/KxGpsMethodTo8Dialog.h"
#include "gps/ui/KxGpsReformat.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "utilities/KxTime.h"
#include <QFileInfo>
#include <functional>

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace kxgpsgeotracertest
{
QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("gpsformats/") + QString::fromLatin1(name));
}

// Time in days on the count of KxTime, with the hours as a fraction: 8.0 hours add a third of a
// day.
double Day(int year, int month, int day, double hours = 0.0)
{
    return static_cast<double>(KxTime::DayNumber(year, month, day)) + hours / 24.0;
}

/// The zone of the process set to UTC (or another) while the test runs.
class Zone
{
public:
    // TZ belongs to the whole process, so a Zone object has to live as long as times are
    // converted, and no other thread may read the environment meanwhile.
    explicit Zone(const char* zone = "UTC")
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        // Copied at once, since the pointer from getenv need not outlive the setenv below.
        if (m_had) m_old = old;
        setenv("TZ", zone, 1);
        // Without this call the C library may go on using the zone it read before.
        tzset();
    }
    ~Zone()
    {
        // A variable that was not set before is removed again instead of being left empty, as an
        // empty TZ has a meaning of its own.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset variable from one set to an empty text; m_old alone is empty in both cases.
    bool m_had = false;
    std::string m_old;
};

// Without weeks the key is left out altogether, and the POS reader then takes its week 845.
KxGpsFormatOptions Options(int method, QVariantList weeks = {})
{
    KxGpsFormatOptions options;
    options.values.insert(QLatin1String(KxGpsGeoTracerReader::kMethodKey), method);
    if (!weeks.isEmpty()) options.values.insert(QLatin1String(KxGpsGeoTracerReader::kWeeksKey), weeks);
    return options;
}

// Returns an empty list if the file can't be opened. Two missing files would therefore compare as
// equal.
QStringList Lines8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // The line with the time of writing changes from run to run and is dropped on both sides of a
    // comparison.
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral(" erzeugt.")); });
    return lines;
}

/// GPS week 2305 begins on Sunday, 10 March 2024 (counted, as the system counts, from week 1).
constexpr double kWeek = 2306;

TEST(KxGpsGeoTracerReader, PpfRecordsGiveOneRowEach)
{
    KxGPSfile table;
    ASSERT_TRUE(KxGpsGeoTracerReader::Read(table, Fixture("geotracer.ppf"), {}, KxGpsGeoTracerReader::kPpfType));
    ASSERT_EQ(table.GetCount(), 3);
    const KxGpsBaselineRow& first = table.GetRow(0);
    EXPECT_EQ(first.refName, QStringLiteral("0001"));
    EXPECT_EQ(first.roverName, QStringLiteral("0101"));
    EXPECT_DOUBLE_EQ(first.ref[0], 3785100.7450);
    EXPECT_DOUBLE_EQ(first.d[2], 35.8542);
    // The sigmas are computed from covariances, hence the tolerance where coordinates are compared
    // directly.
    EXPECT_NEAR(first.s[0], 0.002, 1e-12);
    EXPECT_NEAR(first.s[1], 0.003, 1e-12);
    EXPECT_NEAR(first.s[2], 0.004, 1e-12);
    EXPECT_DOUBLE_EQ(first.ratio, 5.5);
    // Day 75 of 2024 is 15 March.
    EXPECT_DOUBLE_EQ(first.start, Day(2024, 3, 15));
    // The record gives the day alone, so start and end fall on the same midnight.
    EXPECT_DOUBLE_EQ(first.end, Day(2024, 3, 15));
    EXPECT_FALSE(KxGPSfile::IsGiven(first.heights[0]));
    // Kind 1 has no ratio; the name is Windows-1252.
    EXPECT_EQ(table.GetRow(1).roverName, QStringLiteral("Mühle"));
    EXPECT_FALSE(KxGPSfile::IsGiven(table.GetRow(1).ratio));
    // Covariances of 0 give sigmas of 0.
    EXPECT_EQ(table.GetRow(2).s[0], 0.0);
    // The day after the first record, which shows that the date is taken from each record
    // separately.
    EXPECT_DOUBLE_EQ(table.GetRow(2).start, Day(2024, 3, 16));
}

TEST(KxGpsGeoTracerReader, SumTakesTheBestSolutionBySigmaOrTheWeightedMean)
{
    // The expected hours are those of UTC; in another zone of the process the times would be
    // shifted.
    Zone utc;
    // Solutions of 0007 -> 0701: ratio 0 (not counted, though its sigmas are the smallest), ratio 2.5 with
    // sigmas of 2 mm and ratio 4.0 with sigmas of 4 mm; the weights 1e-6 / s² are 0.25 and 0.0625.
    const struct
    {
        int method;
        double dx, sx, ratio, start;
    } cases[] = {
        {0, 100.010, 0.002, 2.5, Day(2024, 3, 15, 8.0)},
        {1, 100.010 + 0.2 * 0.030, 0.002 + 0.2 * 0.002, 2.5 + 0.2 * 1.5, Day(2024, 3, 15, 8.0 + 0.2 / 60.0)},
    };
    for (const auto& c : cases) {
        KxGPSfile table;
        ASSERT_TRUE(KxGpsGeoTracerReader::Read(table, Fixture("geotracer.sum"), Options(c.method),
                                               KxGpsGeoTracerReader::kSumType));
        // Several solutions of one pair of points give a single row, so the file ends up with two.
        ASSERT_EQ(table.GetCount(), 2) << c.method;
        const KxGpsBaselineRow& row = table.GetRow(0);
        EXPECT_EQ(row.roverName, QStringLiteral("0701"));
        EXPECT_NEAR(row.d[0], c.dx, 1e-9) << c.method;
        EXPECT_NEAR(row.s[0], c.sx, 1e-12) << c.method;
        EXPECT_NEAR(row.ratio, c.ratio, 1e-9) << c.method;
        EXPECT_NEAR(row.start, c.start, 1e-9) << c.method;
        // A single solution is reproduced exactly by the mean; its ratio of 1500 is limited to 999.
        const KxGpsBaselineRow& single = table.GetRow(1);
        // Exact equality is intended: weighting a lone solution must not disturb even the last
        // bit.
        EXPECT_EQ(single.d[0], -50.0) << c.method;
        EXPECT_NEAR(single.s[2], 0.003, 1e-15) << c.method;
        EXPECT_EQ(single.ratio, 999.0) << c.method;
        EXPECT_NEAR(single.start, Day(2024, 3, 15, 9.0), 1e-9) << c.method;
        EXPECT_NEAR(single.end, Day(2024, 3, 15, 9.5), 1e-9) << c.method;
    }
}

TEST(KxGpsGeoTracerReader, PosTakesEventPointsOrAllPointsFromTheFirstNamedPoint)
{
    Zone utc;
    // Positions from PROJ (README.geotracer_ssf_xml.md): REF1 and P100.
    const double ref[3] = {3785100.745037, 901738.192554, 5036943.920166};
    const double p100[3] = {3785158.682446, 901682.182551, 5036909.057237};
    // Method 0 takes the points with an event, method 1 all of them. An unnamed point is called by
    // its time, as 10:23:45 shows.
    const struct
    {
        int method;
        QStringList rovers;
    } cases[] = {
        // P101 lies 0.00002 s beside its event and is not taken; REF1 again gives no row.
        {0, {QStringLiteral("10:23:45"), QStringLiteral("P100"), QStringLiteral("P102")}},
        {1, {QStringLiteral("10:23:45"), QStringLiteral("P100"), QStringLiteral("P101"), QStringLiteral("P102")}},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        ASSERT_TRUE(KxGpsGeoTracerReader::Read(table, Fixture("geotracer.pos"), Options(c.method),
                                               KxGpsGeoTracerReader::kPosType));
        // Fatal, because the loop below uses the row number as an index into the expected names.
        ASSERT_EQ(table.GetCount(), c.rovers.size()) << c.method;
        for (int i = 0; i < table.GetCount(); ++i) {
            EXPECT_EQ(table.GetRow(i).refName, QStringLiteral("REF1"));
            EXPECT_EQ(table.GetRow(i).roverName, c.rovers[i]) << c.method;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(table.GetRow(i).ref[k], ref[k], 1e-4);
        }
        // Row 1 is P100 under both methods, so the same position serves both cases.
        const KxGpsBaselineRow& row = table.GetRow(1);
        // The reader stores differences to the reference point, so the expected vector is the
        // difference of the two positions.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(row.d[k], p100[k] - ref[k], 1e-4) << k;
        EXPECT_DOUBLE_EQ(row.s[2], 0.005);
        EXPECT_FALSE(KxGPSfile::IsGiven(row.ratio));
        // Week 845 (no week given): the start is the time of that week, the end the time of the next line.
        EXPECT_NEAR(row.end - row.start, 0.00002 / 86400.0 + 60.0 / 86400.0, 1e-9);
    }
    // With the week of the file given: 15 March 2024, 10:23:45.
    KxGPSfile table;
    QStringList lines;
    // The lines are read separately here so that they can be rearranged below without another
    // file.
    ASSERT_TRUE(KxGpsGeoTracerReader::ReadLines(Fixture("geotracer.pos"), lines));
    ASSERT_TRUE(KxGpsGeoTracerReader::ReadPos(table, QStringLiteral("geotracer.pos"), lines, nullptr, 1, kWeek));
    ASSERT_EQ(table.GetCount(), 4);
    EXPECT_NEAR(table.GetRow(0).start, Day(2024, 3, 15, 10.0 + 23.0 / 60.0 + 45.0 / 3600.0), 1e-9);
    // An unnamed point before the first named one has no reference and gives no row.
    lines.swapItemsAt(1, 2);
    KxGPSfile early;
    ASSERT_TRUE(KxGpsGeoTracerReader::ReadPos(early, QStringLiteral("geotracer.pos"), lines, nullptr, 1, kWeek));
    // One row fewer than the four above: the point called by its time now stands before REF1 and
    // is lost.
    ASSERT_EQ(early.GetCount(), 3);
    EXPECT_EQ(early.GetRow(0).refName, QStringLiteral("REF1"));
    EXPECT_EQ(early.GetRow(0).roverName, QStringLiteral("P100"));
}

TEST(KxGpsGeoTracerReader, PosNotOnWgsAsksAndStopsWhenCancelled)
{
    QTemporaryDir dir;
    QFile source(Fixture("geotracer.pos"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // Takes the WGS 84 datum out of the head. If the fixture worded it differently, nothing would
    // be replaced and the check for one message would fail.
    bytes.replace("Referenzdatum WGS 84", "Referenzdatum lokal");
    const QString path = dir.filePath(QStringLiteral("lokal.pos"));
    QFile target(path);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(bytes);
    // Closed by hand, since the file is read while this object still exists and buffered bytes
    // would be missing.
    target.close();
    // The answer 1 goes on in spite of the message, -2 cancels.
    for (const std::int64_t answer : {std::int64_t(1), std::int64_t(-2)}) {
        KxRecordingFeedback feedback;
        // Must be queued before Read, which asks in the middle of its work.
        feedback.AnswerNext(answer);
        KxGPSfile table(nullptr, &feedback);
        const bool read = KxGpsGeoTracerReader::Read(table, path, Options(1), KxGpsGeoTracerReader::kPosType);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_EQ(feedback.Messages().front(),
                  QStringLiteral("Die Stop- und Go-Auswertung wurde nicht auf das WGS-Referenzdatum bezogen."));
        EXPECT_EQ(read, answer == 1);
        // Cancelling leaves no rows at all, not a part of them.
        EXPECT_EQ(table.GetCount(), answer == 1 ? 4 : 0);
        // The cancelled file is noted in the table as an error; going on after the message is
        // none.
        EXPECT_EQ(table.GetErrors().size(), answer == 1 ? 0 : 1);
    }
}

TEST(KxGpsGeoTracerReader, ListingReadsBlocksAndTheStationList)
{
    // Start and end are compared with hours in UTC, so the zone is fixed for this test too.
    Zone utc;
    KxGPSfile table;
    ASSERT_TRUE(KxGpsGeoTracerReader::Read(table, Fixture("geogenius.ttc"), {}, KxGpsGeoTracerReader::kListingType));
    // The block with ratio 0 is skipped, the one after it is read at its place.
    ASSERT_EQ(table.GetCount(), 2);
    const KxGpsBaselineRow& first = table.GetRow(0);
    EXPECT_EQ(first.refName, QStringLiteral("0001"));
    EXPECT_EQ(first.roverName, QStringLiteral("HB12"));
    EXPECT_DOUBLE_EQ(first.ref[0], 3785100.745);
    EXPECT_DOUBLE_EQ(first.d[1], 56.1845);
    EXPECT_NEAR(first.s[2], 0.0021, 1e-15);
    EXPECT_DOUBLE_EQ(first.ratio, 3.2);
    EXPECT_DOUBLE_EQ(first.heights[0], 1.512);
    EXPECT_DOUBLE_EQ(first.heights[1], 1.498);
    EXPECT_NEAR(first.start, Day(2024, 3, 15, 8.0), 1e-9);
    // 9.5 hours and 15 seconds, so the seconds of the listing have to be kept.
    EXPECT_NEAR(first.end, Day(2024, 3, 15, 9.5 + 15.0 / 3600.0), 1e-9);
    // The infos belong to the points and come from the station list, not from the block of the
    // baseline.
    EXPECT_EQ(first.refInfo, QStringLiteral("GP01"));
    EXPECT_EQ(first.roverInfo, QStringLiteral("HB"));
    const KxGpsBaselineRow& second = table.GetRow(1);
    // HB12 is rover in the first row and reference here, so one point has to serve in both roles.
    EXPECT_EQ(second.refName, QStringLiteral("HB12"));
    EXPECT_EQ(second.roverName, QStringLiteral("HB14"));
    EXPECT_DOUBLE_EQ(second.ref[2], 5036979.7744);
    EXPECT_EQ(second.roverInfo, QStringLiteral("GR"));
    EXPECT_DOUBLE_EQ(second.ratio, 5.0);
}

TEST(KxGpsGeoTracerReader, TimesAndTimeNames)
{
    // The zone is in hours and is added: 10:23:45 with zone 2 becomes 12:23:45. Year 99 is read as
    // 1999 and 49 as 2049, and the date may be separated by slashes or hyphens.
    const struct
    {
        const char* text;
        double zone;
        double day;
    } times[] = {
        {"24/03/15 10:23:45", 0.0, Day(2024, 3, 15, 10.0 + 23.0 / 60.0 + 45.0 / 3600.0)},
        {"24/03/15 10:23:45", 2.0, Day(2024, 3, 15, 12.0 + 23.0 / 60.0 + 45.0 / 3600.0)},
        {"99/12/31 23:59:59", 0.0, Day(1999, 12, 31, 24.0 - 1.0 / 3600.0)},
        {"49-01-01 00:00:00", 1.0, Day(2049, 1, 1, 1.0)},
    };
    for (const auto& t : times)
        EXPECT_NEAR(KxGpsGeoTracerReader::ParseTime(QString::fromLatin1(t.text), t.zone), t.day, 1e-9) << t.text;
    // The names are filled up with blanks on the left to 16 characters, and hours below ten keep
    // their leading zero.
    const struct
    {
        double hours;
        const char* name;
    } names[] = {
        {10.0 + 23.0 / 60.0 + 45.0 / 3600.0, "        10:23:45"},
        {9.0 + 5.0 / 60.0 + 7.0 / 3600.0, "        09:05:07"},
        {0.0, "        00:00:00"},
    };
    for (const auto& n : names)
        EXPECT_EQ(KxGpsGeoTracerReader::TimeName(n.hours), QString::fromLatin1(n.name)) << n.name;
}

TEST(KxGpsGeoTracerReader, CutAndEmptyFilesAreReported)
{
    QFile ppf(Fixture("geotracer.ppf"));
    ASSERT_TRUE(ppf.open(QIODevice::ReadOnly));
    const QByteArray bytes = ppf.readAll();
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    // The first record whole, the second cut inside.
    EXPECT_TRUE(KxGpsGeoTracerReader::ReadPpf(table, QStringLiteral("cut.ppf"), KxGpsBinaryReader(bytes.left(200))));
    // A cut record doesn't discard what was read before it: the first row stays and the call
    // succeeds.
    EXPECT_EQ(table.GetCount(), 1);
    ASSERT_EQ(table.GetErrors().size(), 1);
    // A binary file has no lines, so the number given here is that of the record, counted from 1.
    EXPECT_EQ(table.GetErrors().front().line, 2);
    // A SUM file of one foreign record and a cut one.
    KxGPSfile sum(nullptr, &feedback);
    // The 206 filler bytes pass as one record of an unknown kind, which is skipped without an
    // error; the four bytes of BASE begin a second one that is too short.
    EXPECT_TRUE(KxGpsGeoTracerReader::ReadSum(sum, QStringLiteral("kurz.sum"),
                                              KxGpsBinaryReader(QByteArray(206, 'x') + QByteArray("BASE")), 0));
    EXPECT_EQ(sum.GetCount(), 0);
    ASSERT_EQ(sum.GetErrors().size(), 1);
    EXPECT_EQ(sum.GetErrors().front().line, 2);
    // Both tables share the feedback, yet there is one message: the PPF file gave a row, the SUM
    // file none.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("kurz.sum")));
}

TEST(KxGpsGeoTracerReader, FixturesConvertIntoTheirGolden8Files)
{
    Zone utc;
    // Convert looks up the reader by its type number, so registration has to come first.
    KxGpsGeoTracerReader::Register();
    const struct
    {
        unsigned type;
        const char* fixture;
        int method;
        const char* golden;
    } cases[] = {
        {KxGpsGeoTracerReader::kPpfType, "geotracer.ppf", 0, "geotracer_ppf.8"},
        {KxGpsGeoTracerReader::kSumType, "geotracer.sum", 1, "geotracer_sum.8"},
        {KxGpsGeoTracerReader::kPosType, "geotracer.pos", 0, "geotracer_pos.8"},
        {KxGpsGeoTracerReader::kListingType, "geogenius.ttc", 0, "geogenius.8"},
    };
    // A set variable turns the test from comparing into writing: the new files land in that folder
    // and no check follows the conversion.
    const QString goldenDir = QString::fromLocal8Bit(qgetenv("KX_GPS_GOLDEN_DIR"));
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // The week is passed for each of the types, but the POS file needs it to get the dates of
        // its golden file.
        KxGpsFormatOptions options = Options(c.method, {kWeek});
        options.target = goldenDir.isEmpty() ? dir.filePath(QStringLiteral("out.8"))
                                             : goldenDir + QLatin1Char('/') + QString::fromLatin1(c.golden);
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        ASSERT_TRUE(table.Convert(c.type, {Fixture(c.fixture)}, options)) << c.fixture;
        if (!goldenDir.isEmpty()) continue;
        const QStringList golden = Lines8(Fixture(c.golden));
        // Without this check a missing golden file would be reported as a difference in content.
        ASSERT_FALSE(golden.isEmpty()) << c.golden;
        EXPECT_EQ(Lines8(options.target), golden) << c.golden;
    }
}

/// Converts copies of the fixtures (in the test's folder) through the option dialog of the type, driven
/// offscreen; `choose` sets the options before OK. The 8-file written, empty when the conversion failed.
QString ConvertThroughDialog(const QTemporaryDir& temp, unsigned type, const QStringList& fixtures, unsigned templateId,
                             const std::function<void(kxw::test::UiProbe&)>& choose)
{
    // The dialog proposes a target beside the first source. Working on copies keeps the results
    // out of the folder of the fixtures.
    QStringList files;
    for (const QString& fixture : fixtures) {
        const QString copy = temp.filePath(QFileInfo(fixture).fileName());
        // QFile::copy doesn't replace an existing file, so two fixtures of the same name in one
        // folder would end here.
        if (!QFile::copy(fixture, copy)) return {};
        files.push_back(copy);
    }
    // Has to live until Run returns, because Run opens the dialog that this driver operates.
    kxw::test::ModalDriver modal;
    modal.onModal(templateId, [&](kxw::test::UiProbe& d) {
        // Before the click on OK, which closes the dialog and fixes the options.
        choose(d);
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    QString target;
    return KxGpsReformat::Run(type, files, nullptr, feedback, nullptr, target) ? target : QString();
}

// A suite of its own, as GoogleTest doesn't allow TEST and TEST_F under the same suite name; the
// base class brings the temporary folder.
class KxGpsGeoTracerDialogTest : public KxObsListFiles
{
};

TEST_F(KxGpsGeoTracerDialogTest, SumAndPpfConvertThroughTheirDialogs)
{
    Zone utc;
    KxGpsGeoTracerReader::Register();
    // The weighted mean is chosen because the golden file of the SUM format was written with
    // method 1.
    const QString sum = ConvertThroughDialog(
        temp, KxGpsGeoTracerReader::kSumType, {Fixture("geotracer.sum")}, KxGpsMethodTo8Dialog::kSumTemplateId,
        [](kxw::test::UiProbe& d) { d.click(KxGpsMethodTo8Dialog::kWeightedMean); });
    ASSERT_FALSE(sum.isEmpty());
    // Must be compared before the next conversion: both copies are called geotracer, so both
    // dialogs propose the same geotracer.8 and the second run overwrites the first result.
    EXPECT_EQ(Lines8(sum), Lines8(Fixture("geotracer_sum.8")));
    // PPF files have no method to choose, so the general dialog serves them and the callback
    // merely checks its caption.
    const QString ppf = ConvertThroughDialog(
        temp, KxGpsGeoTracerReader::kPpfType, {Fixture("geotracer.ppf")}, KxGpsFormatDialog::kTemplateId,
        [](kxw::test::UiProbe& d) { EXPECT_EQ(d.caption(), QStringLiteral("Basislinien von PPF-Datei")); });
    ASSERT_FALSE(ppf.isEmpty());
    EXPECT_EQ(Lines8(ppf), Lines8(Fixture("geotracer_ppf.8")));
}
} // namespace kxgpsgeotracertest
