// The Trimble SSF/SSK reader on the fixtures of data/gpsformats (written by geotracer_trimblessf.py from the record
// layout) and on small byte streams built here: intervals as blocks of rovers, the two methods, the 21st rover,
// oversized and cut records, and the conversion into the golden 8-file.

#include "gps/KxGpsTrimbleSsfReader.h"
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
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace kxgpstrimblessftest
{
QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("gpsformats/") + QString::fromLatin1(name));
}

// Day number plus the fraction of the day: 9.5 hours add 9.5 / 24. The tolerance of 1e-9 days used
// with it is about 0.1 ms.
double Day(int year, int month, int day, double hours = 0.0)
{
    return static_cast<double>(KxTime::DayNumber(year, month, day)) + hours / 24.0;
}

// Method 0 takes the later vector of a pair, method 1 the weighted mean of its vectors.
KxGpsFormatOptions Method(int method)
{
    KxGpsFormatOptions options;
    options.values.insert(QLatin1String(KxGpsTrimbleSsfReader::kMethodKey), method);
    return options;
}

/// The lines of an 8-file without the comment that names the time of writing.
QStringList Lines8(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list, and two empty lists compare equal. A caller
    // therefore has to check one side for content before comparing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The file is opened without text mode, so the line ends are still CR LF and are split as
    // such. Latin-1 maps each byte to one character, which keeps the comparison exact to the byte.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral(" erzeugt.")); });
    return lines;
}

/// A record stream: int16 type, int16 length, body.
class Stream
{
public:
    // The length field is taken from the body, so header and body agree; a test that needs them to
    // differ has to append raw bytes. Returning the stream lets records be chained in file order.
    Stream& Record(int type, QByteArray body)
    {
        Put16(type);
        Put16(static_cast<int>(body.size()));
        m_bytes += body;
        return *this;
    }
    // Zero-filled, so a field that a builder does not set reads as 0 and a short name is already
    // terminated.
    static QByteArray Body(int size) { return QByteArray(size, '\0'); }
    // Low byte first: 2024 = 0x07E8 is stored as E8 07. Both bytes must lie inside the body.
    static void Set16(QByteArray& body, int at, int value)
    {
        body[at] = static_cast<char>(value & 0xFF);
        body[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
    // Copied bytewise because the offsets, 2 or 10 for example, are not aligned for a double. The
    // bytes keep the machine's order, which fits the low-byte-first layout on little-endian
    // machines.
    static void SetDouble(QByteArray& body, int at, double value) { std::memcpy(body.data() + at, &value, 8); }
    // An interval from 8:00 to 9:00 on one day. The start takes bytes 36 to 47 and the end bytes
    // 54 to 65, which fill the body of 66 exactly.
    Stream& Interval(int value)
    {
        QByteArray b = Body(66);
        Set16(b, 10, value);
        const int fields[12] = {2024, 3, 15, 8, 0, 0, 2024, 3, 15, 9, 0, 0};
        for (int k = 0; k < 6; ++k) {
            Set16(b, 36 + 2 * k, fields[k]);
            Set16(b, 54 + 2 * k, fields[6 + k]);
        }
        return Record(0x70, b);
    }
    Stream& Station(int number, const char* name)
    {
        QByteArray b = Body(30);
        Set16(b, 2, number);
        // Copied without its terminator; the zeros of the body supply it. The name may take up to
        // 26 bytes, what is left of the 30 behind offset 4.
        std::memcpy(b.data() + 4, name, std::strlen(name));
        return Record(0x72, b);
    }
    // Names the two stations by their numbers, reference first. The tests place it directly before
    // the vector it belongs to.
    Stream& Pair(int from, int to)
    {
        QByteArray b = Body(6);
        Set16(b, 2, from);
        Set16(b, 4, to);
        return Record(0x75, b);
    }
    // The value d serves for all three components, at offsets 2, 10 and 18. The sigmas of 0.001
    // follow at 26, 34 and 42, and the last one ends at byte 50.
    Stream& Vector(double d)
    {
        QByteArray b = Body(50);
        for (int k = 0; k < 3; ++k) {
            SetDouble(b, 2 + 8 * k, d);
            SetDouble(b, 26 + 8 * k, 0.001);
        }
        return Record(0x76, b);
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    void Put16(int value)
    {
        m_bytes += static_cast<char>(value & 0xFF);
        m_bytes += static_cast<char>((value >> 8) & 0xFF);
    }
    QByteArray m_bytes;
};

TEST(KxGpsTrimbleSsfReader, TwoIntervalsOfThreeRoversGiveSixRows)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(KxGpsTrimbleSsfReader::Read(table, Fixture("trimblessf.ssf"), Method(0)));
    // Two intervals with three rovers each. The count has to hold before rows are read by index
    // below.
    ASSERT_EQ(table.GetCount(), 6);
    const struct
    {
        const char* ref;
        const char* rover;
        double dx, sx, ratio, refHeight, roverHeight, start, end;
    } expected[] = {
        // Station 3 has no short name: its name is the long text; station 4 is "Pfeiler ä" in Windows-1252.
        {"REF1", "P2", 11.1111, 0.001, 7.5, 1.5, 1.6, Day(2024, 3, 15, 8.0), Day(2024, 3, 15, 9.5)},
        {"REF1", "Kirchturm", -44.4444, 0.004, 8.5, 1.5, 1.7, Day(2024, 3, 15, 8.0), Day(2024, 3, 15, 9.5)},
        {"REF1", "Pfeiler ä", 77.7777, 0.007, 9.5, 1.5, 1.8, Day(2024, 3, 15, 8.0), Day(2024, 3, 15, 9.5)},
        // The second interval ends after midnight: its end is the start plus the end's time of day.
        {"REF2", "Q2", 5.0, 0.002, 3.0, 1.55, 1.25, Day(2024, 3, 15, 23.0), Day(2024, 3, 15, 23.5)},
        {"REF2", "Q3", -5.0, 0.003, 4.0, 1.55, 1.35, Day(2024, 3, 15, 23.0), Day(2024, 3, 15, 23.5)},
        {"REF2", "Q4", 50.0, 0.004, 5.0, 1.55, 1.45, Day(2024, 3, 15, 23.0), Day(2024, 3, 15, 23.5)},
    };
    for (int i = 0; i < 6; ++i) {
        const KxGpsBaselineRow& row = table.GetRow(i);
        const auto& e = expected[i];
        EXPECT_EQ(row.refName, QString::fromUtf8(e.ref)) << i;
        EXPECT_EQ(row.roverName, QString::fromUtf8(e.rover)) << i;
        EXPECT_DOUBLE_EQ(row.d[0], e.dx) << i;
        EXPECT_DOUBLE_EQ(row.s[0], e.sx) << i;
        EXPECT_DOUBLE_EQ(row.ratio, e.ratio) << i;
        EXPECT_DOUBLE_EQ(row.heights[0], e.refHeight) << i;
        EXPECT_DOUBLE_EQ(row.heights[1], e.roverHeight) << i;
        EXPECT_NEAR(row.start, e.start, 1e-9) << i;
        EXPECT_NEAR(row.end, e.end, 1e-9) << i;
    }
    // Rows 0 and 3 are the first of each interval, so these two lines show that a new block takes
    // its own reference position.
    EXPECT_DOUBLE_EQ(table.GetRow(0).ref[0], 3785100.7450);
    EXPECT_DOUBLE_EQ(table.GetRow(3).ref[2], 5036979.7744);
    // The vector of the pair 2 -> 3 is not from the reference: no row carries it.
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(table.GetRow(i).d[0], 1.0);
    // Skipping the vector between two rovers is normal and must not be recorded as a read error.
    EXPECT_TRUE(table.GetErrors().isEmpty());
}

TEST(KxGpsTrimbleSsfReader, MethodsTakeTheLaterVectorOrTheWeightedMean)
{
    // Two intervals in one block (the first with interval value 0): the first vector s = 1, 2, 4 mm, the second
    // 2, 4, 8 mm, so each component weighs the first solution four times the second.
    struct Case
    {
        int method;
        // The weights are 1/s², here 4 to 1. In x the first vector is 100.000 and the second
        // 100.003, which gives (4 * 100.000 + 100.003) / 5 = 100.0006. Sigma, ratio and times are
        // averaged with the same weights: (4 * 1 + 2) / 5 = 1.2 mm, and a start of (4 * 8 + 10) /
        // 5 = 8.4 hours. Method 0 returns the second solution unchanged.
        double dx, dy, dz, sx, sy, sz, ratio, start, end;
    } cases[] = {
        {0, 100.003, 200.006, 300.012, 0.002, 0.004, 0.008, 12.0, Day(2024, 3, 16, 10.0), Day(2024, 3, 16, 11.0)},
        {1, 100.0006, 200.0012, 300.0024, 0.0012, 0.0024, 0.0048, 7.2, Day(2024, 3, 16, 8.4), Day(2024, 3, 16, 9.4)},
    };
    for (const Case& c : cases) {
        KxGPSfile table;
        ASSERT_TRUE(KxGpsTrimbleSsfReader::Read(table, Fixture("trimblessf.ssk"), Method(c.method)));
        ASSERT_EQ(table.GetCount(), 1) << c.method;
        const KxGpsBaselineRow& row = table.GetRow(0);
        EXPECT_EQ(row.refName, QStringLiteral("BASIS"));
        EXPECT_EQ(row.roverName, QStringLiteral("ROVER"));
        EXPECT_NEAR(row.d[0], c.dx, 1e-9) << c.method;
        EXPECT_NEAR(row.d[1], c.dy, 1e-9) << c.method;
        EXPECT_NEAR(row.d[2], c.dz, 1e-9) << c.method;
        EXPECT_NEAR(row.s[0], c.sx, 1e-12) << c.method;
        EXPECT_NEAR(row.s[1], c.sy, 1e-12) << c.method;
        // Sigmas are a few millimetres, so they get a tighter tolerance than the coordinates.
        EXPECT_NEAR(row.s[2], c.sz, 1e-12) << c.method;
        EXPECT_NEAR(row.ratio, c.ratio, 1e-9) << c.method;
        EXPECT_NEAR(row.start, c.start, 1e-9) << c.method;
        EXPECT_NEAR(row.end, c.end, 1e-9) << c.method;
    }
}

TEST(KxGpsTrimbleSsfReader, TheTwentyFirstRoverStopsTheConversionNamingFileAndRecord)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    const QString path = Fixture("trimblessf_21rovers.ssf");
    EXPECT_FALSE(KxGpsTrimbleSsfReader::Read(table, path, Method(0)));
    // The rows read before the error stay in the table although Read fails, so a caller has to go
    // by the return value and not by the count.
    EXPECT_EQ(table.GetCount(), 20);
    ASSERT_EQ(table.GetErrors().size(), 1);
    const KxGpsReadError& error = table.GetErrors().front();
    EXPECT_EQ(error.file, path);
    // Interval, reference station and position, then three records per rover: station 22 is record 64.
    EXPECT_EQ(error.line, 64);
    EXPECT_TRUE(error.reason.contains(QStringLiteral("Station 22"))) << error.reason.toStdString();
    ASSERT_FALSE(feedback.Notes().isEmpty());
    EXPECT_TRUE(feedback.Notes().back().contains(path));

    // Through the conversion: nothing is written, and the user is told why.
    QTemporaryDir dir;
    KxGpsFormatOptions options = Method(0);
    options.target = dir.filePath(QStringLiteral("out.8"));
    KxRecordingFeedback convertFeedback;
    KxGPSfile convert(nullptr, &convertFeedback);
    // Convert finds the reader by its type number, so the type has to be registered first.
    KxGpsTrimbleSsfReader::Register();
    EXPECT_FALSE(convert.Convert(KxGpsTrimbleSsfReader::kSsfType, {path}, options));
    // Twenty valid rows exist at this point; a target file would look like a complete conversion
    // while lacking a rover.
    EXPECT_FALSE(QFile::exists(options.target));
    EXPECT_FALSE(convertFeedback.Questions().isEmpty());
}

TEST(KxGpsTrimbleSsfReader, BrokenStreamsStopWithFileRecordAndReason)
{
    Stream oversized;
    // Five valid records come first, so the oversized one is record 6. Its body of 2049 bytes is
    // one over the limit.
    oversized.Interval(1).Station(1, "R").Station(2, "P").Pair(1, 2).Vector(5.0).Record(0x20, Stream::Body(2049));
    Stream cut;
    cut.Interval(1).Station(1, "R").Station(2, "P").Pair(1, 2).Vector(5.0);
    QByteArray cutBytes = cut.Bytes();
    // The explicit length is needed because the bytes contain zeros, at which a plain string would
    // end. 0x42 is the promised length of 66.
    cutBytes += QByteArray("\x70\x00\x42\x00\x01", 5); // a header promising 66 bytes, one given
    Stream empty;
    empty.Record(0x20, Stream::Body(8));
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool result;
        // The two kinds of damage are treated differently. An oversized record fails the read and
        // the open block gives no row. A cut at the end of the file keeps the row already complete
        // and returns true, but still records the error. An errorRecord of 0 stands for a stream
        // without an error.
        std::int64_t rows, errorRecord;
    } cases[] = {
        {"body over 2048 bytes", oversized.Bytes(), false, 0, 6},
        {"cut inside a record", cutBytes, true, 1, 6},
        {"header cut", cut.Bytes() + QByteArray("\x70", 1), true, 1, 6},
        {"no baseline", empty.Bytes(), true, 0, 0},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        // This overload reads from memory; the file name only serves to name the source in errors,
        // and no such file has to exist.
        EXPECT_EQ(KxGpsTrimbleSsfReader::Read(table, QStringLiteral("feld.ssf"), KxGpsBinaryReader(c.bytes), 0),
                  c.result)
            << c.name;
        EXPECT_EQ(table.GetCount(), c.rows) << c.name;
        if (c.errorRecord == 0) {
            EXPECT_TRUE(table.GetErrors().isEmpty()) << c.name;
            // A readable stream without a baseline is no read error, but the user still gets one
            // message with its own help topic.
            ASSERT_EQ(feedback.Messages().size(), 1) << c.name;
            EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("keine Basislinie"))) << c.name;
            EXPECT_EQ(feedback.Questions().front().question.helpId, KxGpsTrimbleSsfReader::kNoBaselinesHelp);
            continue;
        }
        ASSERT_EQ(table.GetErrors().size(), 1) << c.name;
        EXPECT_EQ(table.GetErrors().front().file, QStringLiteral("feld.ssf")) << c.name;
        EXPECT_EQ(table.GetErrors().front().line, c.errorRecord) << c.name;
    }
}

TEST(KxGpsTrimbleSsfReader, FixturesConvertIntoTheirGolden8Files)
{
    KxGpsTrimbleSsfReader::Register();
    const struct
    {
        unsigned type;
        const char* fixture;
        int method;
        const char* golden;
    } cases[] = {
        {KxGpsTrimbleSsfReader::kSsfType, "trimblessf.ssf", 0, "trimblessf.8"},
        {KxGpsTrimbleSsfReader::kSskType, "trimblessf.ssk", 1, "trimblessf_ssk.8"},
    };
    // With this variable set, the test writes the golden files into that folder instead of
    // comparing with them. The folder has to exist.
    const QString goldenDir = QString::fromLocal8Bit(qgetenv("KX_GPS_GOLDEN_DIR"));
    for (const auto& c : cases) {
        QTemporaryDir dir;
        KxGpsFormatOptions options = Method(c.method);
        options.target = goldenDir.isEmpty() ? dir.filePath(QStringLiteral("out.8"))
                                             : goldenDir + QLatin1Char('/') + QString::fromLatin1(c.golden);
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        ASSERT_TRUE(table.Convert(c.type, {Fixture(c.fixture)}, options)) << c.fixture;
        // In the writing mode there is nothing to compare, so a successful conversion is all that
        // is checked.
        if (!goldenDir.isEmpty()) continue;
        const QStringList golden = Lines8(Fixture(c.golden));
        // Without this check a missing golden file and an unreadable output would both give empty
        // lists and pass as equal.
        ASSERT_FALSE(golden.isEmpty()) << c.golden;
        EXPECT_EQ(Lines8(options.target), golden) << c.golden;
    }
}

/// Converts copies of the fixtures (in the test's folder) through the option dialog of the type, driven
/// offscreen; `choose` sets the options before OK. The 8-file written, empty when the conversion failed.
QString ConvertThroughDialog(const QTemporaryDir& temp, unsigned type, const QStringList& fixtures, unsigned templateId,
                             const std::function<void(kxw::test::UiProbe&)>& choose)
{
    QStringList files;
    for (const QString& fixture : fixtures) {
        const QString copy = temp.filePath(QFileInfo(fixture).fileName());
        // QFile::copy does not overwrite, so two fixtures with the same file name, or a second
        // call in the same folder, end in the empty result.
        if (!QFile::copy(fixture, copy)) return {};
        files.push_back(copy);
    }
    kxw::test::ModalDriver modal;
    // The handler has to be in place before Run, which does not return until the dialog is closed.
    modal.onModal(templateId, [&](kxw::test::UiProbe& d) {
        // The options are chosen first, because OK closes the dialog with whatever is set at that
        // moment.
        choose(d);
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    QString target;
    // Run fills in target; it is passed on only after success, so an empty string means failure to
    // the caller.
    return KxGpsReformat::Run(type, files, nullptr, feedback, nullptr, target) ? target : QString();
}

// Supplies the temporary folder temp to the dialog test, and a suite name separate from the plain
// TESTs above.
class KxGpsTrimbleSsfDialogTest : public KxObsListFiles
{
};

TEST_F(KxGpsTrimbleSsfDialogTest, SskConvertsThroughItsDialogWithTheWeightedMean)
{
    KxGpsTrimbleSsfReader::Register();
    const QString target = ConvertThroughDialog(
        temp, KxGpsTrimbleSsfReader::kSskType, {Fixture("trimblessf.ssk")}, KxGpsMethodTo8Dialog::kSsfTemplateId,
        [](kxw::test::UiProbe& d) { d.click(KxGpsMethodTo8Dialog::kWeightedMean); });
    ASSERT_FALSE(target.isEmpty());
    // The same golden file belongs to method 1 in the test without a dialog, so equality shows
    // that the button's choice reaches the reader as the weighted mean.
    EXPECT_EQ(Lines8(target), Lines8(Fixture("trimblessf_ssk.8")));
}
} // namespace kxgpstrimblessftest
