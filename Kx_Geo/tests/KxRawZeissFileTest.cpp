// The Zeiss reader of the stake-out report: stations and targets named at the report's name columns, the stake-out
// differences of the "dy" lines of REC 500 and REC-E files after their labels and in the units they name, and R4
// files, which carry none.

#include "fieldrep/KxFieldReaders.h"
#include "fieldrep/KxRawZeissFile.h"

#include "KxRawTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// A line with the texts at their 1-based columns.
QString ZeissLine(std::initializer_list<std::pair<int, const char*>> fields)
{
    // Wide enough for the furthest field used here: 12 characters from column 96 end in column
    // 107.
    QString line(120, u' ');
    // Each text overwrites as many characters as it brings, so the other fields keep their
    // columns.
    for (const auto& [column, text] : fields)
        line.replace(column - 1, int(qstrlen(text)), QString::fromLatin1(text));
    // Without its trailing blanks a line really ends after its last field, so the reader meets
    // short lines too.
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

TEST(KxRawZeissFile, StakeOutLinesGiveTheDifferencesOfTheNamedTarget)
{
    // Both formats carry the same differences at different label columns, and both put the "dy"
    // line third, so one set of checks fits them.
    const struct
    {
        const char* what;
        unsigned type;
        QStringList lines;
    } cases[] = {
        {"REC 500", 8,
         {ZeissLine({{9, "10"}, {22, "S1"}}), ZeissLine({{22, "P7"}, {52, "Hz 100.0000 gon"}}),
          ZeissLine({{22, "P7"}, {37, "dy   0.0123 m"}, {52, "dx  -0.0050 m"}, {68, "dz 0.0200 ft"}})}},
        {"REC-E", 9,
         {QStringLiteral("For M5|Adr 00001|"), ZeissLine({{22, "S1"}, {31, "1"}}),
          ZeissLine({{22, "P7"}, {50, "dy   0.0123 m"}, {73, "dx  -0.0050 m"}, {96, "dz 0.0200 ft"}})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        KxRecordingFeedback feedback;
        const QString path = kxrawtest::WriteText(dir, QStringLiteral("STAKE.DAT"), c.lines);
        std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(path, c.type, feedback, QStringLiteral("22-30"));
        // The cast also yields null for a null reader, so this covers a failed creation as well as
        // a wrong class.
        ASSERT_NE(dynamic_cast<KxRawZeissFile*>(reader.get()), nullptr);
        ASSERT_EQ(reader->Open(path, 1), 1);
        QString name;
        int64_t line = 0;
        // ReadNext answers 10 for a station, 30 for a stake-out target and 0 at the end.
        ASSERT_EQ(reader->ReadNext(name, nullptr), 10u);
        EXPECT_EQ(name.trimmed(), QStringLiteral("S1"));
        reader->ClearStation();
        // In the REC 500 case the P7 line with only an Hz value is passed over; the target comes
        // from the "dy" line after it.
        ASSERT_EQ(reader->ReadNext(name, nullptr), 30u);
        EXPECT_EQ(name.trimmed(), QStringLiteral("P7"));
        EXPECT_EQ(reader->GetTargetItem(59, &line), QStringLiteral("0.01230"));
        // Lines count from 1 and include the "For M5" header.
        EXPECT_EQ(line, 3);
        EXPECT_EQ(reader->GetTargetItem(60, &line), QStringLiteral("-0.00500"));
        // 0.02 international feet in metres.
        EXPECT_EQ(reader->GetTargetItem(61, &line), QStringLiteral("0.006096"));
        reader->ClearTarget();
        EXPECT_EQ(reader->ReadNext(name, nullptr), 0u);
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

// The labels stand in the REC 500 columns, 37 and 52, but under type 10 the first ReadNext already
// reports the end.
TEST(KxRawZeissFile, AnR4FileHasNoStakeOutLines)
{
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
    const QString path = kxrawtest::WriteText(
        dir, QStringLiteral("R4.DAT"),
        {QStringLiteral("For R4  1 "), ZeissLine({{22, "P7"}, {37, "dy   0.0123 m"}, {52, "dx  -0.0050 m"}})});
    KxRawZeissFile reader(10, feedback);
    ASSERT_EQ(reader.Open(path, 1), 1);
    QString name;
    EXPECT_EQ(reader.ReadNext(name, nullptr), 0u);
}

// A REC-E stake-out line that also carries the station mark "1" in column 31 names station and target alike.
TEST(KxRawZeissFile, ARecEStakeOutLineWithTheStationMarkNamesBoth)
{
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
    const QString path = kxrawtest::WriteText(
        dir, QStringLiteral("SAME.DAT"),
        {QStringLiteral("For M5|Adr 00001|"),
         ZeissLine({{22, "P7"}, {31, "1"}, {50, "dy   0.0123 m"}, {73, "dx  -0.0050 m"}, {96, "dz 0.0200 m"}})});
    std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(path, 9, feedback, QStringLiteral("22-30"));
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->Open(path, 1), 1);
    QString name;
    QStringList seen;
    // One line is reported twice, so the loop clears the station or the target according to the
    // result before it reads on. The target's items are fetched before ClearTarget.
    for (unsigned result = reader->ReadNext(name, nullptr); result != 0; result = reader->ReadNext(name, nullptr)) {
        seen << QStringLiteral("%1 %2").arg(result).arg(name.trimmed());
        if (result == 30) {
            int64_t line = 0;
            EXPECT_EQ(reader->GetTargetItem(59, &line), QStringLiteral("0.01230"));
            reader->ClearTarget();
        } else {
            reader->ClearStation();
        }
    }
    // The list fixes the order too: station first, then target, and no third report of the same
    // line.
    EXPECT_EQ(seen, QStringList({QStringLiteral("10 P7"), QStringLiteral("30 P7")}));
}
} // namespace
