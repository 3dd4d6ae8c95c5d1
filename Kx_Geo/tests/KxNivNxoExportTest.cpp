// KxNivNxoExport: the NXO records of levelling sections by the column layout (hand calculations: back minus fore
// readings, distances with the 20 m rule, sigma = root of (a mm)^2 + (b mm * root(S km))^2), the file of every
// section of tests/data/nivfile/written.z.

#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "niv/KxNivData.h"
#include "niv/KxNivNxoExport.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnivnxoexporttest
{
// The name is padded to 16 characters on the right, so a test also proves that the export strips
// the blanks before it cuts a name. Members other than these four keep the defaults of the sight.
KxNivPart::Sight NxoSight(int kind, const char* name, double distance, double reading)
{
    KxNivPart::Sight sight;
    sight.kind = kind;
    sight.name = QString::fromLatin1(name).leftJustified(16);
    sight.distance = distance;
    sight.reading = reading;
    return sight;
}
} // namespace kxnivnxoexporttest

using kxnivnxoexporttest::NxoSight;

// Each case is a section built in memory, so the layout is tested without reading a file. The
// expected values are texts because rounding and the number of decimals belong to the format.
TEST(KxNivNxoExport, TheRecordOfASectionByColumns)
{
    using K = KxNivPart;
    struct Case
    {
        const char* what;
        // Sights in the order observed. A back sight is added and a fore sight is subtracted, so
        // 1.0 back and 2.25 fore give -1.2500.
        QList<KxNivPart::Sight> sights;
        // The two parts a and b of the standard deviation in mm, b applying to one kilometre. With
        // {3, 2} over 1 km the root of 9 + 4 gives 3.6 mm, written as 0.0036.
        KxNivNxoExport::Rule rule;
        // Point names without padding, at most eleven characters. The checks below right-justify
        // them to the column width.
        const char* first;
        const char* last;
        const char* dH;
        // Length in kilometres with three decimals. A fore sight of distance 0 after a back sight
        // of 30 m gives 30 + 20 = 50 m, hence 0.050.
        const char* km;
        const char* sigma;
    } cases[] = {
        // 1.5 - 0.5 over 50 m: sigma = root(1e-6 + 1e-6 * 0.05) = 0.0010247 m.
        {"one set-up",
         {NxoSight(K::kBack, "A", 30, 1.5), NxoSight(K::kFore, "B", 20, 0.5)},
         {1, 1},
         "A",
         "B",
         "1.0000",
         "0.050",
         "0.0010"},
        // 1.0 - 2.25 over 1 km: sigma = root(9e-6 + 4e-6) = 0.0036056 m.
        {"one kilometre",
         {NxoSight(K::kBack, "A", 500, 1.0), NxoSight(K::kFore, "B", 500, 2.25)},
         {3, 2},
         "A",
         "B",
         "-1.2500",
         "1.000",
         "0.0036"},
        {"a fore sight without distance counts 20 m",
         {NxoSight(K::kBack, "A", 30, 1.5), NxoSight(K::kFore, "B", 0, 0.5)},
         {1, 1},
         "A",
         "B",
         "1.0000",
         "0.050",
         "0.0010"},
        // 1.0 - 0.5 + 1.2 - 0.7 over four sights of 10 m; the side shot counts for nothing.
        {"over a change point",
         {NxoSight(K::kBack, "P1", 10, 1.0), NxoSight(K::kFore, "0", 10, 0.5), NxoSight(K::kBack, "0", 10, 1.2),
          NxoSight(K::kSide, "S", 15, 0.1), NxoSight(K::kFore, "P2", 10, 0.7)},
         {1, 1},
         "P1",
         "P2",
         "1.0000",
         "0.040",
         "0.0010"},
        {"long names keep their last eleven characters",
         {NxoSight(K::kBack, "ABCDEFGHIJKLMN", 30, 1.5), NxoSight(K::kFore, "12345678901234", 20, 0.5)},
         {1, 1},
         "DEFGHIJKLMN",
         "45678901234",
         "1.0000",
         "0.050",
         "0.0010"},
    };
    for (const Case& c : cases) {
        KxNivPart part;
        for (const KxNivPart::Sight& s : c.sights)
            part.AddSight(s);
        const QString record = KxNivNxoExport::Record(part, c.rule);
        // The fields checked below cover the record without a gap: 3 + 11 + 1 + 11 + 1 + 10 + 5 +
        // 5 + 13 + 6 + 14 = 80 columns. A changed width shifts every field behind it.
        ASSERT_EQ(record.size(), 80) << c.what;
        EXPECT_EQ(record.mid(0, 3), QStringLiteral("75 ")) << c.what;
        EXPECT_EQ(record.mid(3, 11), QString::fromLatin1(c.first).rightJustified(11)) << c.what;
        EXPECT_EQ(record.mid(14, 1), QStringLiteral(" ")) << c.what;
        EXPECT_EQ(record.mid(15, 11), QString::fromLatin1(c.last).rightJustified(11)) << c.what;
        EXPECT_EQ(record.mid(26, 1), QStringLiteral(" ")) << c.what;
        EXPECT_EQ(record.mid(27, 10), QString::fromLatin1(c.dH).rightJustified(10)) << c.what;
        EXPECT_EQ(record.mid(37, 5), QString(5, u' ')) << c.what;
        EXPECT_EQ(record.mid(42, 5), QString::fromLatin1(c.km).rightJustified(5)) << c.what;
        EXPECT_EQ(record.mid(47, 13), QString(13, u' ')) << c.what;
        EXPECT_EQ(record.mid(60, 6), QString::fromLatin1(c.sigma).rightJustified(6)) << c.what;
        EXPECT_EQ(record.mid(66), QString(14, u' ')) << c.what;
    }
}

// Tests the whole way from the levelling file through the sections to the records, in file order.
TEST(KxNivNxoExport, EverySectionOfTheLevellingFile)
{
    KxRecordingFeedback feedback;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Read(kxtest::DataPath(QStringLiteral("nivfile/written.z")), feedback));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LEVEL.NXO"));
    ASSERT_TRUE(KxNivNxoExport::Write(data, path, {}, feedback));
    QFile in(path);
    // Text mode turns CR LF into LF, so the split lines carry no carriage return.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Must stop the test on a mismatch, because the loop and the check of the height difference
    // index the lines directly.
    ASSERT_EQ(lines.size(), 3);
    // BM1-BM2; BM2 over the side shot Z1 to BM3; BM3-BM4 on an inverted staff: 1.3 + 1.0 m.
    const char* ends[][2] = {{"BM1", "BM2"}, {"BM2", "BM3"}, {"BM3", "BM4"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].mid(3, 11).trimmed(), QString::fromLatin1(ends[i][0])) << i;
        EXPECT_EQ(lines[i].mid(15, 11).trimmed(), QString::fromLatin1(ends[i][1])) << i;
    }
    EXPECT_EQ(lines[2].mid(27, 10), QStringLiteral("    2.3000"));
    // The folder "missing" was never created, so the file cannot be opened and Write has to report
    // the failure by its result.
    EXPECT_FALSE(KxNivNxoExport::Write(data, dir.filePath(QStringLiteral("missing/LEVEL.NXO")), {}, feedback));
}

// The line ends are checked on raw bytes, since reading in text mode would hide a missing carriage
// return.
TEST(KxNivNxoExport, RecordsEndWithCarriageReturnAndLineFeed)
{
    KxRecordingFeedback feedback;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Read(kxtest::DataPath(QStringLiteral("nivfile/written.z")), feedback));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LEVEL.NXO"));
    ASSERT_TRUE(KxNivNxoExport::Write(data, path, {}, feedback));
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // Three records of 80 columns, each closed by CR LF and by nothing else.
    ASSERT_EQ(bytes.size(), 3 * 82);
    // Record i starts at byte i * 82, and its line end follows the 80 columns: bytes 80, 162 and
    // 244.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bytes.mid(i * 82 + 80, 2), QByteArray("\r\n")) << i;
    // Together with the size, the two counts rule out a stray line end inside a record.
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_EQ(bytes.count('\r'), 3);
}

// Both cases run through Read and Write alike; only the number of sections decides whether the
// message appears.
TEST(KxNivNxoExport, AFileOfFewerThanEightRecordsIsNamedToTheUser)
{
    // The levelling file once gives 3 sections; three times over it gives 9.
    QFile fixture(kxtest::DataPath(QStringLiteral("nivfile/written.z")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray once = fixture.readAll();
    const struct
    {
        int copies;
        qsizetype records;
        // True if the user must be told that the file has too few records.
        bool named;
    } cases[] = {{1, 3, true}, {3, 9, false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString levelling = dir.filePath(QStringLiteral("LEVEL.Z"));
        QFile out(levelling);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(once.repeated(c.copies));
        // Closing flushes the buffered bytes; without it Read could find an incomplete file.
        out.close();
        // A new recorder for each case, so that the message of the first case is not counted in
        // the second.
        KxRecordingFeedback feedback;
        KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
        ASSERT_TRUE(data.Read(levelling, feedback)) << c.copies;
        const QString path = dir.filePath(QStringLiteral("LEVEL.NXO"));
        // Too few records are no failure: the file is still written and Write returns true.
        ASSERT_TRUE(KxNivNxoExport::Write(data, path, {}, feedback)) << c.copies;
        QFile nxo(path);
        ASSERT_TRUE(nxo.open(QIODevice::ReadOnly)) << c.copies;
        EXPECT_EQ(nxo.readAll().count('\n'), c.records) << c.copies;
        if (!c.named) {
            // Nine records are enough, so neither reading nor writing may raise a question.
            EXPECT_TRUE(feedback.Questions().isEmpty()) << c.copies;
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1) << c.copies;
        EXPECT_EQ(feedback.Questions()[0].question.textId, 22283u);
        EXPECT_EQ(feedback.Messages()[0],
                  QStringLiteral("Die Ausgabedatei '%1' für NXO-Net muss mindestens 8 Zeilen enthalten!").arg(path));
    }
}
