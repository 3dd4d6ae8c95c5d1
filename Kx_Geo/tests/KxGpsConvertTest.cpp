// KxGPSfile: the writing stage of the baseline conversion (flags, sigmas, heights, commented-out lines, names,
// the split of one reference name into stations 500 m apart) read back through the 8-file's own line parser and
// KxGpsData; the conversion run through a reader registered for a test type (files in order, empty files, a
// reader that stops, memory, type 21, appending through temp + rename, 12 000 baselines).

#include "KxTestEnv.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsData.h"
#include "fieldrep/KxGpsDataFile.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

namespace kxgpsconverttest
{
/// A type number no format uses, so that the test reader replaces none.
constexpr unsigned kConvertTestType = 9901;

/// A reference position on the earth's surface (m).
constexpr double kRef[3] = {4157222.543, 664789.307, 4774952.099};

// The defaults pass through the writer without a note. The y and z components are never 0, so dx =
// 0 alone does not make a zero vector.
KxGpsBaselineRow Row(const QString& ref, const QString& rover, double dx = 100.0)
{
    KxGpsBaselineRow row;
    row.refName = ref;
    row.roverName = rover;
    std::copy_n(kRef, 3, row.ref);
    row.d[0] = dx;
    row.d[1] = -50.0;
    row.d[2] = 20.0;
    row.s[0] = row.s[1] = row.s[2] = 0.002;
    return row;
}

/// The notes of the feedback that the string's format text gives.
qsizetype CountNotes(const KxRecordingFeedback& feedback, unsigned id)
{
    // Matches printf fields such as %-16.16s or %I64d. The fixed text between them is escaped and
    // joined with ".*", so a format "%s: %d rows" would become the pattern ".*: .* rows", anchored
    // at both ends.
    static const QRegularExpression spec(QStringLiteral("%[-.0-9I]*[sdf]"));
    QStringList parts = KxGPSfile::Text(id).split(spec);
    for (QString& part : parts)
        part = QRegularExpression::escape(part);
    const QRegularExpression message(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
                                     QRegularExpression::DotMatchesEverythingOption);
    qsizetype n = 0;
    // Each note is expected to open with a prefix ending in ": "; the text behind the first such
    // mark is what gets matched.
    for (const QString& note : feedback.Notes())
        n += message.match(note.mid(note.indexOf(QStringLiteral(": ")) + 2)).hasMatch() ? 1 : 0;
    return n;
}

/// The lines that are not comments, and the commented-out data lines ("!" before a full line).
struct Parsed
{
    // Station and baseline lines together in file order, so a station's baselines follow it
    // directly and tests can address them by index.
    QList<KxGpsDataFile::Line> lines;
    QList<KxGpsDataFile::Line> commented;
};

Parsed Parse(const QStringList& text)
{
    Parsed parsed;
    for (const QString& line : text) {
        // The "!" shifts a commented-out line by one, so the bar is looked for one place further
        // right than in a live line, and the "!" is cut off before parsing. Other "!" lines are
        // plain remarks and are dropped.
        if (line.startsWith(QLatin1Char('!'))) {
            // A rover line written commented out keeps its "|" in column 121 behind the "!".
            if (line.size() > 121 && line[121] == QLatin1Char('|'))
                parsed.commented.push_back(KxGpsDataFile::Parse(QStringView(line).mid(1)));
            continue;
        }
        parsed.lines.push_back(KxGpsDataFile::Parse(line));
    }
    return parsed;
}

// Without the head the first line is a station. The type matters even though no reader runs here,
// because it decides how point names are written.
QStringList Format(KxGPSfile& file, unsigned type = kConvertTestType)
{
    KxGpsFormatOptions options;
    options.head = false;
    return file.FormatStandard(type, options);
}

/// A reader of the test type: per line "reference rover dX" (first line number 1); a line "STOP" stops with an
/// error.
bool ReadTestFile(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QTextStream in(&file);
    std::int64_t number = 0;
    // The table collects the rows of all files of one conversion, so an empty file shows as an
    // unchanged count, not as a count of 0.
    const std::int64_t first = table.GetCount();
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ++number;
        if (parts.value(0) == QStringLiteral("STOP")) {
            table.ReportError(path, number, QStringLiteral("Satz unvollständig"));
            return false;
        }
        // Lines without exactly three words are skipped: "nothing here" has two and adds no row. A
        // row the table refuses ends the reading.
        if (parts.size() == 3 && !table.AddBaseline(Row(parts[0], parts[1], parts[2].toDouble()))) return false;
    }
    // A file without baselines is reported but still returns true, so the conversion goes on to
    // the next file.
    if (table.GetCount() == first) table.NoBaselines(path);
    return true;
}

class KxGpsConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The registration is static and outlives the fixture object, which is why TearDown
        // removes it. A test may register another reader for the same type; the next SetUp puts
        // this one back.
        KxGPSfile::RegisterReader(kConvertTestType, ReadTestFile);
        options.target = dir.filePath(QStringLiteral("out.8"));
    }
    void TearDown() override { KxGPSfile::UnregisterReader(kConvertTestType); }

    // The local QFile closes on return, so the text is on disk before a conversion opens the path.
    QString Write(const QString& name, const QString& text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
    // A missing target reads as an empty array, so tests that care whether the file exists ask
    // QFile::exists instead.
    QByteArray Target() const
    {
        QFile file(options.target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The 8-file read back by the project's GNSS data.
    std::int64_t LoadedBaselines()
    {
        // A fresh data object counts just what the file holds. Its own feedback keeps the
        // reading's notes out of the conversion's.
        KxGpsData data;
        KxRecordingFeedback quiet;
        EXPECT_TRUE(data.ReadFile(options.target, quiet));
        return data.GetBaselineCount(false);
    }

    QTemporaryDir dir;
    KxGpsFormatOptions options;
    KxRecordingFeedback feedback;
};
} // namespace kxgpsconverttest

using namespace kxgpsconverttest;

TEST(KxGpsConvert, BaselineLineFollowsTheRowsValues)
{
    struct Case
    {
        const char* what;
        std::function<void(KxGpsBaselineRow&)> change;
        // An unchanged row reads back as 0x47. Heights add 0x80, a start 0x100, a duration 0x200
        // and a ratio 0x400, so start and duration together give 0x347.
        std::int32_t flags; // the flags the line reads back with
        double sigma;       // sX as read
        double heights[2];  // as read
        // Ten seconds come back as 1/1440 day, one minute, the shortest duration written. An end
        // before the start drops 0x200 and reads 0, while the start itself survives.
        double duration;    // days as read
        // For the sigma case the vector (100, -50, 20) is about 113.6 m long, so the limit is 20 x
        // (2 mm + 0.114 mm), about 42 mm; 0.05 m lies beyond it and is still written unchanged.
        unsigned note;      // a note expected once, 0 none
    };
    const Case cases[] = {
        {"sigmas 0 become 1e-5",
         [](KxGpsBaselineRow& r) { r.s[0] = r.s[1] = r.s[2] = 0; },
         0x47,
         0.00001,
         {0, 0},
         0,
         0},
        {"both heights",
         [](KxGpsBaselineRow& r) { r.heights[0] = 1.5, r.heights[1] = 1.85; },
         0xC7,
         0.002,
         {1.5, 1.85},
         0,
         0},
        {"rover height missing writes both 0 without 0x80",
         [](KxGpsBaselineRow& r) { r.heights[0] = 1.5; },
         0x47,
         0.002,
         {0, 0},
         0,
         0},
        {"150 m is reported and written",
         [](KxGpsBaselineRow& r) { r.heights[0] = 1.5, r.heights[1] = 150; },
         0xC7,
         0.002,
         {1.5, 150},
         0,
         21316},
        {"ratio", [](KxGpsBaselineRow& r) { r.ratio = 12.5; }, 0x447, 0.002, {0, 0}, 0, 0},
        {"start without end", [](KxGpsBaselineRow& r) { r.start = 27000.5; }, 0x147, 0.002, {0, 0}, 0, 0},
        {"end before start gives no duration",
         [](KxGpsBaselineRow& r) { r.start = 27000.5, r.end = 27000.4; },
         0x147,
         0.002,
         {0, 0},
         0,
         0},
        {"ten seconds last a minute",
         [](KxGpsBaselineRow& r) { r.start = 27000.5, r.end = 27000.5 + 10 / 86400.0; },
         0x347,
         0.002,
         {0, 0},
         1 / 1440.0,
         0},
        {"an hour",
         [](KxGpsBaselineRow& r) { r.start = 27000.5, r.end = 27000.5 + 1 / 24.0; },
         0x347,
         0.002,
         {0, 0},
         1 / 24.0,
         0},
        {"sigma beyond 20 x (2 mm + 1 ppm)", [](KxGpsBaselineRow& r) { r.s[0] = 0.05; }, 0x47, 0.05, {0, 0}, 0, 21314},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Feedback and table are new for each case, so the note count below belongs to one row
        // alone.
        KxRecordingFeedback feedback;
        KxGPSfile file(nullptr, &feedback);
        KxGpsBaselineRow row = Row(QStringLiteral("1"), QStringLiteral("2"));
        c.change(row);
        ASSERT_TRUE(file.AddBaseline(row));
        const Parsed parsed = Parse(Format(file));
        // One row gives two lines: the station, then its baseline at index 1.
        ASSERT_EQ(parsed.lines.size(), 2);
        ASSERT_TRUE(parsed.commented.isEmpty());
        const KxGpsTarget& t = parsed.lines[1].target;
        EXPECT_EQ(t.flags, c.flags);
        EXPECT_NEAR(t.s[0], c.sigma, 1e-9);
        EXPECT_NEAR(t.d[0], 100.0, 1e-9);
        EXPECT_NEAR(t.heights[0], c.heights[0], 1e-9);
        EXPECT_NEAR(t.heights[1], c.heights[1], 1e-9);
        EXPECT_NEAR(t.duration, c.duration, 1e-9);
        // Ratio and start have no expected value in the table, so they are compared only where the
        // flag says they were written.
        if (c.flags & kxGpsRatio) {
            EXPECT_NEAR(t.ratio, 12.5, 1e-9);
        }
        if (c.flags & kxGpsStart) {
            EXPECT_NEAR(t.start, 27000.5, 1e-6);
        }
        // The total is checked as well as the id, so an unexpected extra note fails the case too.
        EXPECT_EQ(feedback.Notes().size(), c.note ? 1 : 0) << feedback.Notes().join(QLatin1Char('\n')).toStdString();
        if (c.note) {
            EXPECT_EQ(CountNotes(feedback, c.note), 1);
        }
    }
}

TEST(KxGpsConvert, SelfBaselineAndZeroVectorAreCommentedOut)
{
    KxRecordingFeedback feedback;
    KxGPSfile file(nullptr, &feedback);
    ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("A"), QStringLiteral("A"))));
    ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("A"), QStringLiteral("B"), 0.0)));
    // Row sets y and z to -50 and 20, so they are overwritten here. The vector becomes (0,
    // 0.00004, 0.00004), which shows that components below a tenth of a millimetre still count as
    // zero.
    file.GetRowPtr(1).d[1] = file.GetRowPtr(1).d[2] = 0.00004;
    ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("A"), QStringLiteral("C"))));
    const Parsed parsed = Parse(Format(file));
    // Both rows stay in the output as comments, so the user can see what was left out; a reader of
    // the 8-file gets C alone.
    ASSERT_EQ(parsed.commented.size(), 2);
    EXPECT_EQ(parsed.commented[0].target.name, QStringLiteral("A"));
    EXPECT_EQ(parsed.commented[1].target.name, QStringLiteral("B"));
    ASSERT_EQ(parsed.lines.size(), 2); // the station and C
    EXPECT_EQ(parsed.lines[1].target.name, QStringLiteral("C"));
    EXPECT_EQ(CountNotes(feedback, 21312), 1);
    EXPECT_EQ(CountNotes(feedback, 21313), 1);
}

TEST(KxGpsConvert, PositionsSixHundredMetresApartMakeTwoStations)
{
    KxRecordingFeedback feedback;
    KxGPSfile file(nullptr, &feedback);
    // Rows of one reference name in the order a reader met them: near, far, near (5 m off), far.
    const double east[] = {0.0, 600.0, 5.0, 600.0};
    const char* rovers[] = {"R4", "R3", "R2", "R1"};
    for (int i = 0; i < 4; ++i) {
        KxGpsBaselineRow row = Row(QStringLiteral("REF"), QString::fromLatin1(rovers[i]));
        // Only the geocentric y is shifted, so the distances between the rows are exactly the
        // differences in the array.
        row.ref[1] += east[i];
        ASSERT_TRUE(file.AddBaseline(row));
    }
    const QStringList lines = Format(file);
    // An unreadable golden file gives an empty string, which cannot equal the text below, so the
    // comparison fails instead of passing unnoticed.
    const QString golden = [] {
        QFile f(kxtest::DataPath(QStringLiteral("gpsformats/split600.8")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }();
    // FormatStandard returns lines without their ends; the CR LF pairs, including the last one,
    // are added here to match the file byte for byte.
    EXPECT_EQ(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), golden);
    const Parsed parsed = Parse(lines);
    // Two stations and four baselines. The near rows 0 and 5 m average to 2.5, the far ones to
    // 600; near holds R2 and R4, far holds R1 and R3, each pair sorted although the rows arrived
    // the other way round.
    ASSERT_EQ(parsed.lines.size(), 6);
    EXPECT_EQ(parsed.lines[0].kind, KxGpsDataFile::Kind::Station);
    EXPECT_EQ(parsed.lines[3].kind, KxGpsDataFile::Kind::Station);
    EXPECT_EQ(parsed.lines[0].station.name, parsed.lines[3].station.name);
    // Each station at the mean of its own rows, its rovers sorted by name.
    EXPECT_NEAR(parsed.lines[0].station.y, kRef[1] + 2.5, 1e-4);
    EXPECT_NEAR(parsed.lines[3].station.y, kRef[1] + 600.0, 1e-4);
    EXPECT_EQ(parsed.lines[1].target.name, QStringLiteral("R2"));
    EXPECT_EQ(parsed.lines[2].target.name, QStringLiteral("R4"));
    EXPECT_EQ(parsed.lines[4].target.name, QStringLiteral("R1"));
    EXPECT_EQ(CountNotes(feedback, 21315), 1);
}

TEST(KxGpsConvert, SpreadOverOneHundredMetresIsReported)
{
    KxRecordingFeedback feedback;
    KxGPSfile file(nullptr, &feedback);
    for (double off : {0.0, 480.0, 0.0, 480.0}) { // within 500 m of the first: one station, mean uncertain
        // The names repeat, R0 and R480 twice each. Five lines come out, one station and four
        // baselines, so repeated baselines are not merged.
        KxGpsBaselineRow row = Row(QStringLiteral("REF"), QStringLiteral("R%1").arg(off));
        row.ref[2] += off;
        ASSERT_TRUE(file.AddBaseline(row));
    }
    const Parsed parsed = Parse(Format(file));
    EXPECT_EQ(parsed.lines.size(), 5);
    // The note is given once for the station, not once per row: the mean lies 240 m from every
    // row, but no row is more than 500 m from the first.
    EXPECT_EQ(CountNotes(feedback, 21315), 1);
}

TEST(KxGpsConvert, PositionOffTheEarthWritesAnUnknownStation)
{
    KxGPSfile file;
    KxGpsBaselineRow row = Row(QStringLiteral("REF"), QStringLiteral("R"));
    // The centre of the earth stands for a reader that found no position. The baseline is written
    // all the same, under a station without coordinates.
    row.ref[0] = row.ref[1] = row.ref[2] = 0;
    ASSERT_TRUE(file.AddBaseline(row));
    const Parsed parsed = Parse(Format(file));
    ASSERT_EQ(parsed.lines.size(), 2);
    // kxGpsVector is compared as a whole mask, so the check holds as soon as one of its bits is
    // missing.
    EXPECT_NE(parsed.lines[0].station.flags & kxGpsVector, static_cast<std::uint32_t>(kxGpsVector));
    EXPECT_EQ(parsed.lines[0].station.x, 0.0);
}

TEST(KxGpsConvert, LeadingZerosAreBlankedForTheirTypesOnly)
{
    struct Case
    {
        unsigned type;
        const char* name;
        const char* written;
    };
    // Types 10, 11, 14 and 15 lose leading zeros, and leading blanks with them; 12 and 16 keep the
    // name. A name of zeros keeps its last one, "0000" becoming "0", and zeros behind another
    // character stay, as in "00A0" and "X00".
    const Case cases[] = {
        {10, "000123", "123"},    {11, "00A0", "A0"},   {14, "0000", "0"},  {15, "  0012", "12"},
        {12, "000123", "000123"}, {16, "0000", "0000"}, {10, "X00", "X00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxGPSfile file;
        ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("REF"), QString::fromLatin1(c.name))));
        const Parsed parsed = Parse(Format(file, c.type));
        ASSERT_EQ(parsed.lines.size(), 2);
        EXPECT_EQ(parsed.lines[1].target.name, QString::fromLatin1(c.written));
    }
}

TEST(KxGpsConvert, PkuTableRenamesPointsAndGivesTheirObjectTypes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TEST.PKU"));
    {
        // The inner block closes the file before the object types are asked to use it. The fields
        // are fixed in width, hence the padding to 16 characters.
        QFile pku(path);
        ASSERT_TRUE(pku.open(QIODevice::WriteOnly));
        // Field name 0-15, office name 16-31, "|" and the object information.
        pku.write(QStringLiteral("2*").leftJustified(16).toLatin1() +
                  QStringLiteral("GP*").leftJustified(16).toLatin1() + "|GRENZ|vermarkt\r\n");
    }
    KxObjectTypes types;
    types.SetPkuFileName(path);
    // The same table is attached in both rounds; only the option differs, so the second round
    // shows that a table alone renames nothing.
    for (const bool pku : {true, false}) {
        SCOPED_TRACE(pku);
        KxGPSfile file;
        file.SetObjectTypes(&types);
        ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("1"), QStringLiteral("25"))));
        KxGpsFormatOptions options;
        options.head = false;
        options.pku = pku;
        const Parsed parsed = Parse(file.FormatStandard(kConvertTestType, options));
        ASSERT_EQ(parsed.lines.size(), 2);
        EXPECT_EQ(parsed.lines[0].station.name, QStringLiteral("1"));
        EXPECT_EQ(parsed.lines[0].station.objInfo, QString()); // no entry matches: the empty info stays
        // "25" matches "2*", the star takes the "5", and "GP*" puts it back as "GP5". The object
        // information is the whole text behind the first bar, later bars included.
        EXPECT_EQ(parsed.lines[1].target.name, pku ? QStringLiteral("GP5") : QStringLiteral("25"));
        EXPECT_EQ(parsed.lines[1].target.objInfo, pku ? QStringLiteral("GRENZ|vermarkt") : QString());
    }
}

TEST(KxGpsConvert, NamesOnlyTheFieldWouldUniteAreReported)
{
    KxRecordingFeedback feedback;
    KxGPSfile file(nullptr, &feedback);
    // The last 16 characters agree: the 8-file would make one point of them.
    ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("REF"), QStringLiteral("NORD-0123456789ABCDEF"))));
    ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("REF"), QStringLiteral("SUED-0123456789ABCDEF"))));
    // Exactly 16 characters long, so it collides with the two longer names without being cut
    // itself. The next name differs in its last character and stays out of it.
    ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("REF"), QStringLiteral("0123456789ABCDEF"))));
    ASSERT_TRUE(file.AddBaseline(Row(QStringLiteral("REF"), QStringLiteral("0123456789ABCDEG"))));
    Format(file);
    // Three names share one field value, and the notes count the clashes after the first name: 3 -
    // 1 = 2.
    EXPECT_EQ(CountNotes(feedback, 21498), 2) << feedback.Notes().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(feedback.Notes().join(QLatin1Char('\n')).contains(QStringLiteral("SUED-0123456789ABCDEF")));
}

TEST(KxGpsConvert, ReferenceTakesTheInfoOfItsRoverLine)
{
    KxGPSfile file;
    KxGpsBaselineRow first = Row(QStringLiteral("A"), QStringLiteral("B"));
    first.roverInfo = QStringLiteral("110");
    KxGpsBaselineRow second = Row(QStringLiteral("B"), QStringLiteral("C"));
    // B appears as a rover with "110" and as a reference with "999"; the rover line wins, although
    // it belongs to a different station's block.
    second.refInfo = QStringLiteral("999");
    KxGpsBaselineRow third = Row(QStringLiteral("C"), QStringLiteral("D"));
    third.refInfo = QStringLiteral("220");
    for (const KxGpsBaselineRow& row : {first, second, third})
        ASSERT_TRUE(file.AddBaseline(row));
    const Parsed parsed = Parse(Format(file));
    // Three stations with one baseline each, so the stations stand at the even indexes: A at 0, B
    // at 2, C at 4.
    ASSERT_EQ(parsed.lines.size(), 6);
    EXPECT_EQ(parsed.lines[2].station.name, QStringLiteral("B"));
    EXPECT_EQ(parsed.lines[2].station.objInfo, QStringLiteral("110"));
    // No rover line of C carries an info: the reader's own stays.
    EXPECT_EQ(parsed.lines[4].station.objInfo, QStringLiteral("220"));
}

TEST_F(KxGpsConversion, FilesAreReadInOrderAndEmptyOnesReported)
{
    KxGPSfile file(nullptr, &feedback);
    const QString a = Write(QStringLiteral("a.txt"), QStringLiteral("P1 P2 10\nP1 P3 20\n"));
    const QString empty = Write(QStringLiteral("empty.txt"), QStringLiteral("nothing here\n"));
    const QString b = Write(QStringLiteral("b.txt"), QStringLiteral("P1 P4 30\n"));
    // The empty file in the middle must neither stop the run nor leave an entry in the result.
    ASSERT_TRUE(file.Convert(kConvertTestType, {a, empty, b}, options));
    EXPECT_EQ(LoadedBaselines(), 3);
    const QString text = QString::fromLatin1(Target());
    EXPECT_TRUE(text.contains(KxGPSfile::Text(21307) + QStringLiteral("a.txt")));
    EXPECT_TRUE(text.contains(KxGPSfile::Text(21308) + QStringLiteral("b.txt")));
    EXPECT_EQ(CountNotes(feedback, 21311), 1);
    EXPECT_EQ(feedback.Messages().size(), 1); // 21400 for the empty file
    const QList<KxGpsConvertFile> converted = file.GetConvertedFiles();
    ASSERT_EQ(converted.size(), 2);
    // The number is the position in the input list, counted from 1, so b.txt keeps 3 although it
    // is the second file that gave rows.
    EXPECT_EQ(converted[0].number, 1);
    EXPECT_EQ(converted[0].rows, 2);
    EXPECT_EQ(converted[1].number, 3);
    EXPECT_EQ(converted[1].path, b);
}

TEST_F(KxGpsConversion, AppendingKeepsTheOldFileAndAStopLeavesItUntouched)
{
    const QString a = Write(QStringLiteral("a.txt"), QStringLiteral("P1 P2 10\n"));
    {
        KxGPSfile file(nullptr, &feedback);
        ASSERT_TRUE(file.Convert(kConvertTestType, {a}, options));
    }
    options.append = true;
    const QString b = Write(QStringLiteral("b.txt"), QStringLiteral("Q1 Q2 10\nQ1 Q3 10\n"));
    {
        KxGPSfile file(nullptr, &feedback);
        ASSERT_TRUE(file.Convert(kConvertTestType, {b}, options));
    }
    // One baseline from the first run plus two appended; replacing the target would have left two.
    EXPECT_EQ(LoadedBaselines(), 3);
    const QByteArray before = Target();
    // Two good lines stand before the STOP, and b.txt is read in full before this file. Rows are
    // therefore in the table when the reader gives up, and still none may reach the target.
    const QString stop = Write(QStringLiteral("stop.txt"), QStringLiteral("R1 R2 10\nR1 R3 10\nSTOP\n"));
    KxRecordingFeedback stopped;
    KxGPSfile file(nullptr, &stopped);
    EXPECT_FALSE(file.Convert(kConvertTestType, {b, stop}, options));
    EXPECT_EQ(Target(), before);
    ASSERT_EQ(file.GetErrors().size(), 1);
    EXPECT_EQ(file.GetErrors()[0].file, stop);
    EXPECT_EQ(file.GetErrors()[0].line, 3);
    EXPECT_EQ(CountNotes(stopped, 21497), 1);
    ASSERT_EQ(stopped.Questions().size(), 1);
    EXPECT_EQ(stopped.Questions()[0].question.textId, 21499u);
}

TEST_F(KxGpsConversion, ReaderStoppingWithoutAWordIsNamed)
{
    // Replaces the fixture's reader with one that fails without calling ReportError, so the single
    // error expected below has to come from Convert itself.
    KxGPSfile::RegisterReader(kConvertTestType, [](KxGPSfile&, const QString&, const KxGpsFormatOptions&) { return false; });
    const QString a = Write(QStringLiteral("a.txt"), QStringLiteral("P1 P2 10\n"));
    KxGPSfile file(nullptr, &feedback);
    EXPECT_FALSE(file.Convert(kConvertTestType, {a}, options));
    ASSERT_EQ(file.GetErrors().size(), 1);
    EXPECT_EQ(file.GetErrors()[0].file, a);
    EXPECT_FALSE(QFile::exists(options.target));
}

TEST_F(KxGpsConversion, MemoryRunningOutLoadsNothing)
{
    KxGPSfile::RegisterReader(kConvertTestType, [](KxGPSfile& table, const QString&, const KxGpsFormatOptions&) {
        // A row goes in before the exception, so the count of 0 checked below shows that rows
        // already read are discarded.
        table.AddBaseline(Row(QStringLiteral("P1"), QStringLiteral("P2")));
        throw std::bad_alloc();
        // Never reached; without a return statement the lambda would return void and would not fit
        // the reader's signature.
        return true;
    });
    const QString a = Write(QStringLiteral("a.txt"), QStringLiteral("P1 P2 10\n"));
    KxGPSfile file(nullptr, &feedback);
    EXPECT_FALSE(file.Convert(kConvertTestType, {a}, options));
    EXPECT_EQ(file.GetCount(), 0);
    EXPECT_FALSE(QFile::exists(options.target));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1000u);
}

TEST_F(KxGpsConversion, TrimbleDcAndUnreadTypesAnswerWithAMessage)
{
    const QString a = Write(QStringLiteral("job.dc"), QStringLiteral("P1 P2 10\n"));
    // Type 21 has its own message, while 9902 stands for a type no reader was registered for. Both
    // are refused with a question and without a target file.
    for (const auto& [type, id] : {std::pair{21u, 21409u}, std::pair{9902u, 21496u}}) {
        KxRecordingFeedback answered;
        KxGPSfile file(nullptr, &answered);
        EXPECT_FALSE(file.Convert(type, {a}, options));
        ASSERT_EQ(answered.Questions().size(), 1);
        EXPECT_EQ(answered.Questions()[0].question.textId, id);
    }
    EXPECT_TRUE(feedback.Messages().isEmpty());
    EXPECT_FALSE(QFile::exists(options.target));
}

TEST_F(KxGpsConversion, TargetThatCannotBeWrittenIsSaid)
{
    const QString a = Write(QStringLiteral("a.txt"), QStringLiteral("P1 P2 10\n"));
    // The folder does not exist, and the conversion is expected not to create it: reading succeeds
    // and the failure comes at the writing stage.
    options.target = dir.filePath(QStringLiteral("missing/out.8"));
    KxGPSfile file(nullptr, &feedback);
    EXPECT_FALSE(file.Convert(kConvertTestType, {a}, options));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21493u);
}

TEST_F(KxGpsConversion, TwelveThousandBaselinesConvertCompletely)
{
    QString text;
    // Integer division gives 120 references with 100 rovers each. Rover names are unique and dX
    // runs from 10 to 16, so no row is commented out and the count read back must be exactly
    // 12000.
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("S%1 P%2 %3\n").arg(i / 100).arg(i).arg(10 + i % 7);
    const QString a = Write(QStringLiteral("big.txt"), text);
    KxGPSfile file(nullptr, &feedback);
    ASSERT_TRUE(file.Convert(kConvertTestType, {a}, options));
    EXPECT_EQ(LoadedBaselines(), 12000);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
