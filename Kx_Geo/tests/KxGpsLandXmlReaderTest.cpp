// The LandXML vector reader on the fixtures of data/gpsformats (each passes xmllint --noout): setups and
// vectors of a survey, a vector to an unknown setup, times with offsets, two files giving two rows, a file that is
// not XML, and the golden 8-file.

#include "gps/KxGpsLandXmlReader.h"
#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "gps/KxGPSfile.h"
#include "gps/ui/KxGpsFormatDialog.h"
#include "gps/ui/KxGpsReformat.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "utilities/KxTime.h"
#include <QFileInfo>
#include <functional>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgpslandxmltest
{
// Exercises the LandXML reader on three levels: Read into a KxGPSfile table, ParseTime alone, and
// the whole conversion to an 8-file, once through Convert and once through the option dialog. Both
// conversions must give the same golden file, compared line by line after Lines8 has dropped the
// line that changes with each run. The reader type is registered before either conversion, since
// both find the reader by its type. Failures show up as a false return plus an entry in the
// table's errors, while a file without vectors only leaves a message.
QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("gpsformats/") + QString::fromLatin1(name));
}

// Gives the day number with the time as a fraction of a day, the unit of the start and end fields.
// The hours may have decimals: 12.75 + 0.5 / 60 is 12:45:30.
double Day(int year, int month, int day, double hours = 0.0)
{
    return static_cast<double>(KxTime::DayNumber(year, month, day)) + hours / 24.0;
}

/// The lines of an 8-file without the comment that names the time of writing.
QStringList Lines8(const QString& path)
{
    // A file that cannot be opened gives an empty list, so two unreadable files would compare as
    // equal; callers have to check that one side is there.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral(" erzeugt.")); });
    return lines;
}

// Reads the files one after the other into one table and stops at the first that fails; rows read
// before that stay in the table.
bool ReadAll(KxGPSfile& table, const QStringList& files)
{
    for (qsizetype j = 0; j < files.size(); ++j) {
        // The count before the call marks where this file's rows begin, so only the new rows get
        // the index j and the rows of earlier files keep theirs.
        const std::int64_t first = table.GetCount();
        if (!KxGpsLandXmlReader::Read(table, files[j], {})) return false;
        for (std::int64_t i = first; i < table.GetCount(); ++i)
            table.GetRowPtr(i).file = static_cast<std::uint64_t>(j);
    }
    return true;
}

TEST(KxGpsLandXmlReader, VectorsBetweenKnownSetupsBecomeRows)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(ReadAll(table, {Fixture("landxml_a.xml"), Fixture("landxml_b.xml")}));
    // The vector to s9 names no setup; the other file's vector gives the second row.
    ASSERT_EQ(table.GetCount(), 2);
    // The tests below rely on the order of the files: row 0 comes from landxml_a.xml and row 1
    // from landxml_b.xml.
    const KxGpsBaselineRow& row = table.GetRow(0);
    // The expected name is exactly sixteen characters long and stops in the middle of a word.
    EXPECT_EQ(row.refName, QStringLiteral("NORDHAFEN-REFERE"));
    // The later setup of the id s2 replaces the earlier.
    EXPECT_EQ(row.roverName, QStringLiteral("2002"));
    EXPECT_DOUBLE_EQ(row.heights[0], 1.5);
    EXPECT_DOUBLE_EQ(row.heights[1], 1.75);
    // 52°30' N, 13°24' E, 100 m: PROJ cct -d 6 +proj=cart +ellps=WGS84 on 13.4 52.5 100 (README.geotracer_ssf_xml.md).
    EXPECT_NEAR(row.ref[0], 3785100.745037, 1e-6);
    EXPECT_NEAR(row.ref[1], 901738.192554, 1e-6);
    EXPECT_NEAR(row.ref[2], 5036943.920166, 1e-6);
    EXPECT_DOUBLE_EQ(row.d[1], 56.1845);
    EXPECT_NEAR(row.s[0], 0.002, 1e-15);
    EXPECT_NEAR(row.s[1], 0.003, 1e-15);
    EXPECT_NEAR(row.s[2], 0.004, 1e-15);
    EXPECT_DOUBLE_EQ(row.ratio, 6.5);
    // 10 o'clock with the offset +02:00 is taken as 12 o'clock.
    EXPECT_NEAR(row.start, Day(2024, 3, 15, 12.0), 1e-9);
    // 12:45:30 after the same two-hour shift as the start.
    EXPECT_NEAR(row.end, Day(2024, 3, 15, 12.75 + 0.5 / 60.0), 1e-9);
    EXPECT_EQ(row.file, 0u);
    const KxGpsBaselineRow& other = table.GetRow(1);
    EXPECT_EQ(other.refName, QStringLiteral("BASIS"));
    EXPECT_EQ(other.roverName, QStringLiteral("3001"));
    // An exact zero is expected here, not the marker for a value that is not given.
    EXPECT_EQ(other.s[0], 0.0);
    EXPECT_DOUBLE_EQ(other.ratio, KxGpsLandXmlReader::kDefaultRatio);
    EXPECT_EQ(other.file, 1u);
    EXPECT_TRUE(table.GetErrors().isEmpty());
}

TEST(KxGpsLandXmlReader, TimesWithAndWithoutOffsets)
{
    // The expected days pin down how a time is taken apart. The whole hours of the offset are
    // added with their sign: 10 + 2 = 12, 10 - 5 = 5. The minutes of an offset do not count, so
    // +02:30 also gives 12:00, and the fraction of a second is dropped, so 15.75 s counts as 15 s.
    // 23:00 with +02:00 is hour 25 and carries over to 01:00 on the 16th.
    const struct
    {
        const char* text;
        double day;
    } cases[] = {
        {"2024-03-15T10:00:00+02:00", Day(2024, 3, 15, 12.0)},
        {"2024-03-15T10:00:00+02:30", Day(2024, 3, 15, 12.0)},
        {"2024-03-15T10:00:00-05:00", Day(2024, 3, 15, 5.0)},
        {"2024-03-15T23:30:15.75Z", Day(2024, 3, 15, 23.5 + 15.0 / 3600.0)},
        {"2024-03-15T23:00:00+02:00", Day(2024, 3, 16, 1.0)},
    };
    // The tolerance of 1e-9 day is about 0.09 ms, fine enough to notice the 0.75 s that must be
    // gone.
    for (const auto& c : cases)
        EXPECT_NEAR(KxGpsLandXmlReader::ParseTime(QString::fromLatin1(c.text)), c.day, 1e-9) << c.text;
    // An empty text must give the marker for a missing time, not day zero, which would pass for a
    // real date.
    EXPECT_FALSE(KxGPSfile::IsGiven(KxGpsLandXmlReader::ParseTime(QString())));
}

TEST(KxGpsLandXmlReader, BrokenFilesStopTheConversionOtherXmlHoldsNoVector)
{
    QTemporaryDir dir;
    // The first text breaks off inside a start tag, the second has no markup at all, and the third
    // is well-formed with another root element. Only the first two count as read errors.
    const struct
    {
        const char* name;
        const char* text;
        bool read;
    } cases[] = {
        {"kaputt.xml", "<?xml version=\"1.0\"?>\n<LandXML><Survey><GPSSetup id=\"a\"", false},
        {"text.xml", "Kein XML\n", false},
        {"fremd.xml", "<?xml version=\"1.0\"?>\n<JOBFile>\n  <FieldBook/>\n</JOBFile>\n", true},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        // Closing flushes the buffered bytes to disk; without it the reader could find an empty or
        // partial file under the same path.
        file.close();
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        EXPECT_EQ(KxGpsLandXmlReader::Read(table, path, {}), c.read) << c.name;
        EXPECT_EQ(table.GetCount(), 0) << c.name;
        // Well-formed XML without a vector is not an error: Read returns true, the error list
        // stays empty, and the user is told once that there is no baseline.
        if (c.read) {
            EXPECT_TRUE(table.GetErrors().isEmpty()) << c.name;
            ASSERT_EQ(feedback.Messages().size(), 1) << c.name;
            EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("keine Basislinie"))) << c.name;
            continue;
        }
        // This has to be an ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(table.GetErrors().size(), 1) << c.name;
        EXPECT_EQ(table.GetErrors().front().file, path) << c.name;
        EXPECT_FALSE(table.GetErrors().front().reason.isEmpty()) << c.name;
    }
}

TEST(KxGpsLandXmlReader, TwoFilesConvertIntoTheGolden8File)
{
    KxGpsLandXmlReader::Register();
    QTemporaryDir dir;
    KxGpsFormatOptions options;
    // With KX_GPS_GOLDEN_DIR set, the test writes landxml.8 into that folder to renew the golden
    // file; without it, the output goes to the temporary folder and is compared.
    const QString goldenDir = QString::fromLocal8Bit(qgetenv("KX_GPS_GOLDEN_DIR"));
    options.target =
        goldenDir.isEmpty() ? dir.filePath(QStringLiteral("out.8")) : goldenDir + QStringLiteral("/landxml.8");
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(
        table.Convert(KxGpsLandXmlReader::kType, {Fixture("landxml_a.xml"), Fixture("landxml_b.xml")}, options));
    // In a renewing run the output is itself the new golden file, so there is nothing to compare
    // it with.
    if (!goldenDir.isEmpty()) return;
    const QStringList golden = Lines8(Fixture("landxml.8"));
    // Guards the comparison below against a missing fixture, which Lines8 would turn into an empty
    // list.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(Lines8(options.target), golden);
}

/// Converts copies of the fixtures (in the test's folder) through the option dialog of the type, driven
/// offscreen; `choose` sets the options before OK. The 8-file written, empty when the conversion failed.
QString ConvertThroughDialog(const QTemporaryDir& temp, unsigned type, const QStringList& fixtures, unsigned templateId,
                             const std::function<void(kxw::test::UiProbe&)>& choose)
{
    QStringList files;
    for (const QString& fixture : fixtures) {
        const QString copy = temp.filePath(QFileInfo(fixture).fileName());
        // QFile::copy does not overwrite, so two fixtures with the same file name would end here
        // with an empty result.
        if (!QFile::copy(fixture, copy)) return {};
        files.push_back(copy);
    }
    kxw::test::ModalDriver modal;
    // The handler must be in place before Run opens the dialog, because Run does not return until
    // the dialog is closed.
    modal.onModal(templateId, [&](kxw::test::UiProbe& d) {
        choose(d);
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    QString target;
    return KxGpsReformat::Run(type, files, nullptr, feedback, nullptr, target) ? target : QString();
}

class KxGpsLandXmlDialogTest : public KxObsListFiles
{
};

TEST_F(KxGpsLandXmlDialogTest, TwoFilesConvertThroughTheDialog)
{
    KxGpsLandXmlReader::Register();
    // The callback changes no option, so the dialog's own defaults must lead to the same 8-file as
    // the default KxGpsFormatOptions in the test above.
    const QString target =
        ConvertThroughDialog(temp, KxGpsLandXmlReader::kType, {Fixture("landxml_a.xml"), Fixture("landxml_b.xml")},
                             KxGpsFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
                                 EXPECT_EQ(d.caption(), QStringLiteral("Basislinien von LandXML"));
                             });
    ASSERT_FALSE(target.isEmpty());
    EXPECT_EQ(Lines8(target), Lines8(Fixture("landxml.8")));
}
} // namespace kxgpslandxmltest
