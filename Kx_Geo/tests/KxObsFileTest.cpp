// KxObsFile and KxObsFileLine: the observation file read and written column-exact at both precisions, against
// fixtures written from the layout alone (tests/data/obs/make-obs-fixtures.py, Python's printf formatting), names
// right-aligned in their field, the older layout, the refusal of reduced stations and the reading tolerances.

#include "obs/KxObsData.h"
#include "obs/KxObsFile.h"
#include "obs/KxObsFileLine.h"

#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
constexpr double kxObsTestRadius = 6371000.0;
constexpr double kxObsTestRefraction = 0.13;

QByteArray ObsFixtureBytes(const QString& name)
{
    QFile file(kxtest::DataPath(QStringLiteral("obs/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ObsFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Line `index` (from 0) of a fixture, without its line end.
QString ObsFixtureLine(const char* fixture, int index)
{
    const QString text = QString::fromLatin1(ObsFixtureBytes(QString::fromLatin1(fixture)));
    return text.split(QStringLiteral("\r\n")).value(index);
}

void WriteObsText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

KxObsFile::ReadResult ReadObs(const QString& path, const KxObsFilePrecision& precision)
{
    return KxObsFile::Read(path, precision, kxObsTestRadius, kxObsTestRefraction);
}

struct ExpectedTarget
{
    const char* name;
    uint32_t flags;
    double e, hz, dH, sigmaE, sigmaHz, sigmaDH, ih, th;
    const char* info;
};

// The fixture's targets as read: values from the script's table; a zenith angle alone keeps ih - th as E.
const ExpectedTarget kxObsFixtureTargets[] = {
    {"P1", 0x41, 123.4567, 0, 0, 0.0045, 0, 0, 0, 0, ""},
    {"P2", 0x42, 0, 87.65432, 0, 0, 0.00045, 0, 0, 0, ""},
    {"P3", 0xC3, 250, 123.45678, 0, 0.005, 0.00045, 0, 1.55, 1.3, "2003"},
    {"P4", 0x44, 0, 0, 1.23456, 0, 0, 0.001, 0, 0, ""},
    {"P5", 0x45, 35, 0, -0.12345, -2, 0, 0.00071, 0, 0, "10"},
    {"P6", 0x46, 0, 300.12345, 2.5, 0, 0.0003, 0.002, 0, 0, ""},
    {"P7", 0xC7, 88.1234, 45.6789, -1.5, 0.00435, 0.000312, 0.00125, 1.6, 1.3, "2003 H=1"},
    {"P8", 0xC8, 0.25, 0, 98.76543, 0.13, 0, 0.0005, 1.55, 1.3, ""},
    {"P9", 0x4A, 0, 12.34567, 101.23456, 0.13, 0.0003, 0.0004, 0, 0, ""},
};

void ExpectTarget(const KxObsTarget& t, const ExpectedTarget& x)
{
    SCOPED_TRACE(x.name);
    EXPECT_EQ(t.name, QString::fromLatin1(x.name));
    EXPECT_EQ(t.flags, x.flags);
    EXPECT_EQ(t.pointIndex, -1);
    EXPECT_NEAR(t.e, x.e, 1e-9);
    EXPECT_NEAR(t.hz, x.hz, 1e-9);
    EXPECT_NEAR(t.dH, x.dH, 1e-9);
    EXPECT_NEAR(t.sigmaE, x.sigmaE, 1e-12);
    EXPECT_NEAR(t.sigmaHz, x.sigmaHz, 1e-12);
    EXPECT_NEAR(t.sigmaDH, x.sigmaDH, 1e-12);
    EXPECT_NEAR(t.ih, x.ih, 1e-12);
    EXPECT_NEAR(t.th, x.th, 1e-12);
    EXPECT_EQ(t.objInfo, QString::fromLatin1(x.info));
}

struct PrecisionCase
{
    const char* fixture;
    KxObsFilePrecision precision;
};

class KxObsFilePrecisionTest : public ::testing::TestWithParam<PrecisionCase>
{
};
} // namespace

TEST_P(KxObsFilePrecisionTest, ReadsEveryCode)
{
    const KxObsFile::ReadResult read = ReadObs(kxtest::DataPath(QStringLiteral("obs/") + GetParam().fixture),
                                               GetParam().precision);
    ASSERT_EQ(read.status, KxObsFile::Status::Ok);
    EXPECT_EQ(read.numberErrors, 0);
    ASSERT_EQ(read.stations.size(), 2);
    EXPECT_EQ(read.stations[0].name, QStringLiteral("S1"));
    EXPECT_EQ(read.stations[0].objInfo, QStringLiteral("1001"));
    EXPECT_EQ(read.stations[1].name, QStringLiteral("S2"));
    ASSERT_EQ(read.stations[0].targets.size(), 8);
    ASSERT_EQ(read.stations[1].targets.size(), 1);
    for (int i = 0; i < 8; ++i)
        ExpectTarget(read.stations[0].targets[i], kxObsFixtureTargets[i]);
    ExpectTarget(read.stations[1].targets[0], kxObsFixtureTargets[8]);
}

TEST_P(KxObsFilePrecisionTest, WritesTheFixtureByteForByte)
{
    const KxObsFile::ReadResult read = ReadObs(kxtest::DataPath(QStringLiteral("obs/") + GetParam().fixture),
                                               GetParam().precision);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.7"));
    ASSERT_EQ(KxObsFile::Write(path, read.stations, GetParam().precision, kxObsTestRadius, kxObsTestRefraction),
              KxObsFile::Status::Ok);
    EXPECT_EQ(ObsFileBytes(path), ObsFixtureBytes(QString::fromLatin1(GetParam().fixture)));
}

INSTANTIATE_TEST_SUITE_P(BothPrecisions, KxObsFilePrecisionTest,
                         ::testing::Values(PrecisionCase{"normal.7", KxObsFilePrecision::Normal()},
                                           PrecisionCase{"high.7", KxObsFilePrecision::High()}));

TEST(KxObsFile, ReadsTheOlderLayout)
{
    const KxObsFile::ReadResult read = ReadObs(kxtest::DataPath(QStringLiteral("obs/old.7")),
                                               KxObsFilePrecision::Normal());
    ASSERT_EQ(read.status, KxObsFile::Status::Ok);
    ASSERT_EQ(read.stations.size(), 1);
    const QList<KxObsTarget>& t = read.stations[0].targets;
    ASSERT_EQ(t.size(), 3);
    // Sigmas and heights present; the sigma E of 3 mm stays, the others as written.
    ExpectTarget(t[0], {"B", 0xC7, 100, 50, 0.5, 0.003, 0.0004, 0.0015, 1.5, 1.7, "2003"});
    // No sigma 3 and no target height: neither block is taken, the sigmas come from the default rules
    // (4 mm + 4 ppm; 0.3 mgon + 0.15 / 1000 m = 0.00045 gon).
    ExpectTarget(t[1], {"C", 0x43, 20, 10, 0, 0.004 + 20 * 4e-6, 0.00045, 0, 0, 0, ""});
    // A line that ends after its values.
    ExpectTarget(t[2], {"D", 0x42, 0, 77, 0, 0, 0.00045, 0, 0, 0, ""});
}

// Names of 3 and of 16 characters (one with a blank inside) stand right-aligned in columns 0-15; they read back
// without the blanks in front and are written again byte for byte.
TEST(KxObsFile, NamesStandRightAlignedAndRoundTrip)
{
    const KxObsFile::ReadResult read = ReadObs(kxtest::DataPath(QStringLiteral("obs/names.7")),
                                               KxObsFilePrecision::Normal());
    ASSERT_EQ(read.status, KxObsFile::Status::Ok);
    ASSERT_EQ(read.stations.size(), 2);
    EXPECT_EQ(read.stations[0].name, QStringLiteral("S10"));
    ASSERT_EQ(read.stations[0].targets.size(), 2);
    EXPECT_EQ(read.stations[0].targets[0].name, QStringLiteral("Grenzstein-12345"));
    EXPECT_EQ(read.stations[0].targets[1].name, QStringLiteral("P12"));
    EXPECT_EQ(read.stations[1].name, QStringLiteral("Polygonpunkt 417"));
    ASSERT_EQ(read.stations[1].targets.size(), 1);
    EXPECT_EQ(read.stations[1].targets[0].name, QStringLiteral("MP1"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.7"));
    ASSERT_EQ(KxObsFile::Write(path, read.stations, KxObsFilePrecision::Normal(), kxObsTestRadius,
                               kxObsTestRefraction),
              KxObsFile::Status::Ok);
    EXPECT_EQ(ObsFileBytes(path), ObsFixtureBytes(QStringLiteral("names.7")));
}

// Other programs may write the names left-aligned; such lines read as the right-aligned ones do.
TEST(KxObsFileLine, NamesReadInEitherAlignment)
{
    for (int i = 0; i < 5; ++i) {
        const QString right = ObsFixtureLine("names.7", i);
        const QString left = right.left(16).trimmed().leftJustified(16) + right.mid(16);
        SCOPED_TRACE(left.toStdString());
        const KxObsFileRecord a = KxObsFileLine::Parse(right);
        const KxObsFileRecord b = KxObsFileLine::Parse(left);
        EXPECT_NE(a.kind, KxObsFileRecord::Kind::Comment);
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.name, right.left(16).trimmed());
        EXPECT_EQ(b.target.flags, a.target.flags);
        EXPECT_EQ(b.target.e, a.target.e);
    }
}

TEST(KxObsFileLine, NameFieldIsRightAligned)
{
    const std::pair<const char*, const char*> rows[] = {
        {"P1", "              P1"},
        {"P1   ", "              P1"},
        {"MP 12", "           MP 12"},
        {"Grenzstein-12345", "Grenzstein-12345"},
        {"X-Grenzstein-12345", "Grenzstein-12345"}, // a longer name keeps its last 16 characters
        {"", "                "},
    };
    for (const auto& [name, field] : rows)
        EXPECT_EQ(KxObsFileLine::NameField(QString::fromLatin1(name)), QString::fromLatin1(field)) << name;
}

// The three sigmas count only when the third is there, the two heights only when the target height is there; a
// blank first or second sigma, or a blank instrument height, reads as 0. Both layouts follow the same rule: the
// tail of 36 characters at column 59 (current) or 88 (older).
TEST(KxObsFileLine, SigmasNeedTheThirdAndHeightsTheTargetHeight)
{
    struct Layout
    {
        const char* fixture;
        int line;
        int tail;
        double sigmas[3];
        double heights[2];
    };
    const Layout layouts[] = {
        {"normal.7", 7, 59, {0.00435, 0.000312, 0.00125}, {1.6, 1.3}}, // P7
        {"old.7", 1, 88, {0.003, 0.0004, 0.0015}, {1.5, 1.7}},          // B
    };
    struct Blank
    {
        const char* what;
        int from, count; ///< tail columns made blank
        bool sigmas, heights;
    };
    const Blank blanks[] = {
        {"nothing", 0, 0, true, true},
        {"sigma 3", 16, 8, false, true},
        {"sigmas 1 and 2", 0, 16, true, true},
        {"target height", 30, 6, true, false},
        {"instrument height", 24, 6, true, true},
    };
    for (const Layout& layout : layouts) {
        const QString original = ObsFixtureLine(layout.fixture, layout.line);
        ASSERT_GE(original.size(), layout.tail + 36) << layout.fixture;
        for (const Blank& b : blanks) {
            SCOPED_TRACE(std::string(layout.fixture) + ", blank " + b.what);
            QString line = original;
            line.replace(layout.tail + b.from, b.count, QString(b.count, u' '));
            const KxObsFileRecord r = KxObsFileLine::Parse(line);
            ASSERT_EQ(r.kind, KxObsFileRecord::Kind::Target);
            EXPECT_EQ(r.numberErrors, 0);
            const KxObsTarget& t = r.target;
            EXPECT_EQ(t.Has(kxObsSigmas), b.sigmas);
            EXPECT_EQ(t.Has(kxObsHeights), b.heights);
            const auto kept = [&b](int column) { return column < b.from || column >= b.from + b.count; };
            const double sigmas[3] = {t.sigmaE, t.sigmaHz, t.sigmaDH};
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(sigmas[i], b.sigmas && kept(8 * i) ? layout.sigmas[i] : 0.0, 1e-12) << "sigma " << i;
            EXPECT_NEAR(t.ih, b.heights && kept(24) ? layout.heights[0] : 0.0, 1e-12);
            EXPECT_NEAR(t.th, b.heights ? layout.heights[1] : 0.0, 1e-12);
        }
    }
}

TEST(KxObsFileLine, NumbersSitInTheirColumns)
{
    KxObsTarget t;
    t.name = QStringLiteral("P1");
    t.flags = kxObsDistance | kxObsDirection;
    t.e = 123.4567;
    t.hz = 87.65432;
    const QString line = KxObsFileLine::FormatTarget(t, KxObsFilePrecision::Normal());
    EXPECT_EQ(line.mid(19, 13), QStringLiteral("     123.4567"));
    EXPECT_EQ(line.indexOf(u'.', 19), 27);
    EXPECT_EQ(line.mid(33, 13), QStringLiteral("     87.65432"));
    EXPECT_EQ(line.indexOf(u'.', 33), 40);
    EXPECT_EQ(line.mid(47, 12), QStringLiteral("      .     "));
    EXPECT_EQ(line[96], u'|');
}

TEST(KxObsFileLine, CodesOfTheFlags)
{
    const std::pair<uint32_t, char16_t> rows[] = {
        {1, u'1'}, {2, u'2'}, {3, u'3'}, {4, u'4'}, {5, u'5'}, {6, u'6'}, {7, u'7'},
        {8, u'8'}, {10, u'9'}, {9, u'9'}, {0x47, u'7'},
    };
    for (const auto& [flags, code] : rows)
        EXPECT_EQ(KxObsFileLine::Code(flags), QChar(code)) << flags;
}

// The writer leaves the empty third field blank but for its decimal point; an entirely blank field reads the same.
TEST(KxObsFileLine, EmptyThirdFieldReadsInBothForms)
{
    const QString written = QStringLiteral("              P1 3      123.4567      87.65432       .     ");
    QString blank = written;
    blank[53] = u' ';
    for (const QString& line : {written, blank}) {
        const KxObsFileRecord r = KxObsFileLine::Parse(line);
        ASSERT_EQ(r.kind, KxObsFileRecord::Kind::Target);
        EXPECT_EQ(r.target.flags, 3u);
        EXPECT_EQ(r.target.dH, 0);
        EXPECT_EQ(r.numberErrors, 0);
    }
}

TEST(KxObsFileLine, KindsOfLines)
{
    using Kind = KxObsFileRecord::Kind;
    const std::pair<const char*, Kind> rows[] = {
        {"! comment", Kind::Comment},
        {"", Kind::Comment},
        {"              S1-1                                          |", Kind::Station},
        {"              S1-1.                                         |", Kind::Refused},
        {"              S1-2                                          |", Kind::Refused},
        {"              P1 0      123.4567", Kind::Invalid},
        {"              P1 x      123.4567", Kind::Invalid},
    };
    for (const auto& [text, kind] : rows)
        EXPECT_EQ(KxObsFileLine::Parse(QString::fromLatin1(text)).kind, kind) << text;
}

TEST(KxObsFileLine, UnreadableNumberIsCounted)
{
    const KxObsFileRecord r = KxObsFileLine::Parse(QStringLiteral("              P1 1      12x.4567"));
    EXPECT_EQ(r.kind, KxObsFileRecord::Kind::Damaged);
    EXPECT_EQ(r.numberErrors, 1);
}

// Target lines of normal.7 broken off inside a value the code gives, or with a letter in a number, are damaged
// with the first such field; a line that ends after the last value its code gives is a target.
TEST(KxObsFileLine, DamagedTargetLinesNameTheirField)
{
    using Kind = KxObsFileRecord::Kind;
    const QString p1 = ObsFixtureLine("normal.7", 1);
    const QString p2 = ObsFixtureLine("normal.7", 2);
    const QString p3 = ObsFixtureLine("normal.7", 3);
    const QString p4 = ObsFixtureLine("normal.7", 4);
    const struct
    {
        QString line;
        Kind kind;
        int first, last;
        const char* field;
    } rows[] = {
        {p3.left(40), Kind::Damaged, 32, 45, "2.Wert (Hz)"},
        {p3.left(25), Kind::Damaged, 18, 31, "1.Wert (E)"},
        {p4.left(52), Kind::Damaged, 46, 58, "3.Wert (dH)"},
        {QString(p1).replace(24, 1, u'x'), Kind::Damaged, 18, 31, "1.Wert (E)"},
        {QString(p3).replace(68, 1, u'x'), Kind::Damaged, 67, 74, "Std.abweichung"},
        {QString(p3).replace(85, 1, u'x'), Kind::Damaged, 83, 88, "Instrumentenhöhe"},
        {p2.left(46), Kind::Target, 0, 0, ""},
        {p4, Kind::Target, 0, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line.toStdString());
        const KxObsFileRecord r = KxObsFileLine::Parse(row.line);
        EXPECT_EQ(r.kind, row.kind);
        if (row.kind != Kind::Damaged)
            continue;
        EXPECT_EQ(r.field.first, row.first);
        EXPECT_EQ(r.field.last, row.last);
        EXPECT_EQ(KxObsFileLine::FieldName(r.field), QString::fromUtf8(row.field));
    }
}

// Loading a file with a damaged target line: the line is not taken, it is named in the error file with file, line
// and field (columns from 1), and the load ends with the summary that sends the user there.
TEST(KxObsFile, ADamagedTargetLineIsToldAndNotTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.7"));
    const QByteArray lines[] = {ObsFixtureLine("normal.7", 0).toLatin1(), ObsFixtureLine("normal.7", 1).toLatin1(),
                                ObsFixtureLine("normal.7", 3).left(40).toLatin1()};
    WriteObsText(path, lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
    const KxObsFile::ReadResult read = ReadObs(path, KxObsFilePrecision::Normal());
    ASSERT_EQ(read.damaged.size(), 1);
    EXPECT_EQ(read.damaged[0].line, 3);
    KxRecordingFeedback feedback;
    KxObsData store;
    ASSERT_EQ(store.LoadObsFile(path, feedback), 1);
    ASSERT_EQ(store.GetStationCount(), 1);
    ASSERT_EQ(store.GetStations()[0].targets.size(), 1);
    EXPECT_EQ(store.GetStations()[0].targets[0].name, QStringLiteral("P1"));
    EXPECT_EQ(feedback.Notes(),
              QStringList({QStringLiteral("ObsData: Beobachtungsdatei %1, Zeile 3: Das Feld 2.Wert (Hz) (Spalten 33-46) "
                                          "fehlt, ist unvollständig oder ungültig. Die Beobachtung wird nicht "
                                          "übernommen.")
                               .arg(path)}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21295u);
}

// A reduced station anywhere refuses the whole file, also the stations before it; the line is named.
TEST(KxObsFile, ReducedStationRefusesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reduced.7"));
    WriteObsText(path, "              S1-1                                          |\r\n"
                       "              P1 2        0.0000      12.00000       .                                          |\r\n"
                       "              S2-1.                                         |\r\n"
                       "              P2 2        0.0000      13.00000       .                                          |\r\n");
    const KxObsFile::ReadResult read = ReadObs(path, KxObsFilePrecision::Normal());
    EXPECT_EQ(read.status, KxObsFile::Status::ReducedStation);
    EXPECT_EQ(read.line, 3);
    EXPECT_TRUE(read.stations.isEmpty());
}

TEST(KxObsFile, TolerancesDropValuesAndEmptyStations)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolerance.7"));
    WriteObsText(path, "              S1-1                                          |\r\n"
                       "              P1 3        0.0000      12.00000       .                                          |\r\n"
                       "              P2 1        0.0000       0.00000       .                                          |\r\n"
                       "              P3 8        0.0000       0.00000      0.00000                                     |\r\n"
                       "              S2-1                                          |\r\n"
                       "              S3-1                                          |\r\n"
                       "              P4 8        0.0000       0.00000    100.00000                                     |\r\n");
    const KxObsFile::ReadResult read = ReadObs(path, KxObsFilePrecision::Normal());
    ASSERT_EQ(read.status, KxObsFile::Status::Ok);
    ASSERT_EQ(read.stations.size(), 2);
    ASSERT_EQ(read.stations[0].targets.size(), 1);
    EXPECT_EQ(read.stations[0].targets[0].flags & kxObsValueFlags, unsigned(kxObsDirection));
    EXPECT_EQ(read.stations[1].name, QStringLiteral("S3"));
    EXPECT_EQ(read.stations[1].targets[0].flags & kxObsValueFlags, unsigned(kxObsZenith));
}

// 0.00004 m is below the normal tolerance (5e-5) but above the high one (5e-7).
TEST(KxObsFile, DistanceToleranceFollowsThePrecision)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.7"));
    WriteObsText(path, "              S1-1                                          |\r\n"
                       "              P1 3      0.000040      12.00000       .                                          |\r\n");
    EXPECT_EQ(ReadObs(path, KxObsFilePrecision::Normal()).stations[0].targets[0].flags & kxObsValueFlags,
              unsigned(kxObsDirection));
    EXPECT_EQ(ReadObs(path, KxObsFilePrecision::High()).stations[0].targets[0].flags & kxObsValueFlags,
              unsigned(kxObsDirection | kxObsDistance));
}

// Saving and loading a zenith angle alone keeps what the model shows: E is ih - th in memory, 0 in the file.
TEST(KxObsFile, ZenithOnlyTargetSurvivesSaveLoadSave)
{
    KxObsTarget t;
    t.name = QStringLiteral("Z");
    t.flags = kxObsZenith | kxObsSigmas | kxObsHeights;
    t.dH = 99.5;
    t.ih = 1.6;
    t.th = 1.2;
    t.e = t.ih - t.th;
    t.sigmaE = 0.13;
    t.sigmaDH = 0.0005;
    const QList<KxObsStationRecord> stations{{QStringLiteral("S"), QString(), {t}}};
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.7"));
    const QString second = dir.filePath(QStringLiteral("second.7"));
    ASSERT_EQ(KxObsFile::Write(first, stations, KxObsFilePrecision::Normal(), kxObsTestRadius, kxObsTestRefraction),
              KxObsFile::Status::Ok);
    // The target line starts after the 61 characters and line end of the station line.
    EXPECT_EQ(ObsFileBytes(first).mid(63 + 19, 13), QByteArray("       0.0000"));
    const KxObsFile::ReadResult read = ReadObs(first, KxObsFilePrecision::Normal());
    ASSERT_EQ(read.stations.size(), 1);
    EXPECT_NEAR(read.stations[0].targets[0].e, 0.4, 1e-12);
    ASSERT_EQ(KxObsFile::Write(second, read.stations, KxObsFilePrecision::Normal(), kxObsTestRadius,
                               kxObsTestRefraction),
              KxObsFile::Status::Ok);
    EXPECT_EQ(ObsFileBytes(second), ObsFileBytes(first));
}


// A target that lost its single direction keeps Hz and the direction sigma in memory, but the file holds the
// direction sigma only with a direction: two set-ups that differ only there are written alike and read back alike.
TEST(KxObsFile, DirectionSigmaWithoutDirectionIsWrittenAsZero)
{
    KxObsTarget coarse;
    coarse.name = QStringLiteral("P9");
    coarse.flags = kxObsZenith | kxObsSigmas;
    coarse.hz = 12.34567;
    coarse.dH = 101.23456;
    coarse.sigmaE = 0.13;
    coarse.sigmaHz = 0.3;
    coarse.sigmaDH = 0.0004;
    KxObsTarget fine = coarse;
    fine.sigmaHz = 0.0003;
    const QString expected =
        QStringLiteral("              P9 8        0.0000      12.34567    101.23456 0.130000.0000000.000400"
                       "             |");
    EXPECT_EQ(KxObsFileLine::FormatTarget(coarse, KxObsFilePrecision::Normal()), expected);
    EXPECT_EQ(KxObsFileLine::FormatTarget(fine, KxObsFilePrecision::Normal()), expected);

    const QList<KxObsStationRecord> stations{{QStringLiteral("S2"), QString(), {coarse}},
                                             {QStringLiteral("S2"), QString(), {fine}}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setups.7"));
    ASSERT_EQ(KxObsFile::Write(path, stations, KxObsFilePrecision::Normal(), kxObsTestRadius, kxObsTestRefraction),
              KxObsFile::Status::Ok);
    const KxObsFile::ReadResult read = ReadObs(path, KxObsFilePrecision::Normal());
    ASSERT_EQ(read.stations.size(), 2);
    EXPECT_EQ(read.stations[0].targets, read.stations[1].targets);
    EXPECT_EQ(read.stations[0].targets[0].sigmaHz, 0);
}
// A target without standard deviations is written with the default ones: 4 mm + 4 ppm and 0.3 mgon + 0.15 / 1 km.
TEST(KxObsFile, MissingSigmasAreCompletedBeforeWriting)
{
    KxObsTarget t;
    t.name = QStringLiteral("P");
    t.flags = kxObsDistance | kxObsDirection;
    t.e = 250;
    t.hz = 10;
    const QStringList lines = KxObsFile::Lines({{QStringLiteral("S"), QString(), {t}}}, KxObsFilePrecision::Normal(),
                                               kxObsTestRadius, kxObsTestRefraction);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].mid(59, 24), QStringLiteral(" 0.005000.0004500.000000"));
}

// An empty store replaces the old file with an empty one, so that deleted observations do not come back.
TEST(KxObsFile, EmptyStoreReplacesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("obs.7"));
    WriteObsText(path, ObsFixtureBytes(QStringLiteral("normal.7")));
    ASSERT_EQ(KxObsFile::Write(path, {}, KxObsFilePrecision::Normal(), kxObsTestRadius, kxObsTestRefraction),
              KxObsFile::Status::Ok);
    EXPECT_TRUE(ObsFileBytes(path).isEmpty());
    EXPECT_TRUE(ReadObs(path, KxObsFilePrecision::Normal()).stations.isEmpty());
}

// Object info with umlauts survives in ANSI (one byte per character) and in UTF-8 (with its byte-order mark).
TEST(KxObsFile, EncodingsRoundTrip)
{
    KxObsTarget t;
    t.name = QStringLiteral("Prüf");
    t.flags = kxObsDirection;
    t.hz = 10;
    t.objInfo = QStringLiteral("2003 Größe");
    const QList<KxObsStationRecord> stations{{QStringLiteral("Süd"), QStringLiteral("1 Bäume"), {t}}};
    QTemporaryDir dir;
    for (const int encoding : {0, 1}) {
        const QString path = dir.filePath(QStringLiteral("enc%1.7").arg(encoding));
        ASSERT_EQ(KxObsFile::Write(path, stations, KxObsFilePrecision::Normal(), kxObsTestRadius,
                                   kxObsTestRefraction, encoding),
                  KxObsFile::Status::Ok);
        const QByteArray bytes = ObsFileBytes(path);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), encoding == 1);
        EXPECT_EQ(bytes.contains("S\xFC" "d"), encoding == 0);
        const KxObsFile::ReadResult read = ReadObs(path, KxObsFilePrecision::Normal());
        ASSERT_EQ(read.stations.size(), 1) << encoding;
        EXPECT_EQ(read.stations[0].name, QStringLiteral("Süd"));
        EXPECT_EQ(read.stations[0].objInfo, QStringLiteral("1 Bäume"));
        EXPECT_EQ(read.stations[0].targets[0].name, QStringLiteral("Prüf"));
        EXPECT_EQ(read.stations[0].targets[0].objInfo, QStringLiteral("2003 Größe"));
    }
}

TEST(KxObsFile, MissingFileAndFolder)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadObs(dir.filePath(QStringLiteral("none.7")), KxObsFilePrecision::Normal()).status,
              KxObsFile::Status::CannotOpen);
    EXPECT_EQ(KxObsFile::Write(dir.filePath(QStringLiteral("no/such/obs.7")), {}, KxObsFilePrecision::Normal(),
                               kxObsTestRadius, kxObsTestRefraction),
              KxObsFile::Status::CannotOpen);
}
