// The Leica GSI reader of the stake-out report: station and target records with their coordinates and heights,
// the stake-out differences of a code block 45, and the word-length check.

#include "fieldrep/KxFieldReaders.h"
#include "fieldrep/KxRawLeicaFile.h"

#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxrawleicafiletest
{
/// A GSI word: index, information, sign and the value right-aligned (8 or 16 digits), a blank.
QString Word(int index, const char* info, const char* value, bool gsi16)
{
    // A value longer than the field is not cut: rightJustified only pads, so more than 8 digits
    // would lengthen a GSI-8 word and shift the words behind it.
    QString digits = QString::fromLatin1(value);
    const QChar sign = digits.startsWith(u'-') ? u'-' : u'+';
    // The minus has to leave the digits before the padding, because the sign stands ahead of the
    // zeros: "-8" becomes "-00000008" in GSI-8, not "+000000-8".
    if (digits.startsWith(u'-'))
        digits.remove(0, 1);
    return QString::number(index).rightJustified(2, u'0') + QString::fromLatin1(info) + sign +
           digits.rightJustified(gsi16 ? 16 : 8, u'0') + u' ';
}

QString Write(const QTemporaryDir& dir, const QStringList& lines)
{
    // The name is fixed, so a second call with the same folder replaces the first file.
    const QString path = dir.filePath(QStringLiteral("stakeout.gsi"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The last line gets its CR LF too. The data reaches the disk when file is destroyed on
    // return, before the caller opens the path.
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return path;
}
} // namespace kxrawleicafiletest

TEST(KxRawLeicaFile, StationAndTargetRecordsGiveTheirItems)
{
    using namespace kxrawleicafiletest;
    // Both widths carry the same values, none longer than 8 digits, so one set of expectations
    // serves both passes.
    for (const bool gsi16 : {true, false}) {
        SCOPED_TRACE(gsi16);
        // In this test each GSI-16 line begins with an asterisk ahead of its first word; GSI-8
        // lines have none.
        const QString star = gsi16 ? QStringLiteral("*") : QString();
        QTemporaryDir dir;
        const QString path = Write(
            dir, {star + Word(11, "0001", "S1", gsi16) + Word(84, "..10", "1000000", gsi16) +
                      Word(85, "..10", "2000000", gsi16) + Word(86, "..10", "50000", gsi16) +
                      Word(88, "..10", "1550", gsi16),
                  star + Word(11, "0002", "P7", gsi16) + Word(81, "..16", "10005000", gsi16) +
                      Word(82, "..16", "20001234", gsi16) + Word(83, "..16", "0", gsi16) +
                      Word(87, "..10", "1300", gsi16),
                  star + Word(41, "0003", "45", gsi16) + Word(42, "..10", "12", gsi16) +
                      Word(43, "..10", "-8", gsi16) + Word(44, "..10", "15", gsi16) + Word(45, "....", "1", gsi16)});
        KxRecordingFeedback feedback;
        std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(path, gsi16 ? 3 : 4, feedback);
        // The cast also yields null for a null reader, so the calls below never start without one.
        ASSERT_NE(dynamic_cast<KxRawLeicaFile*>(reader.get()), nullptr);
        ASSERT_EQ(reader->Open(path, 1), 1);
        QString name;
        int64_t line = 0;
        ASSERT_EQ(reader->ReadNext(name, nullptr), 10u);
        EXPECT_EQ(reader->GetStationItem(10, &line).trimmed(), QStringLiteral("S1"));
        // The last information digit is the unit. With 0 the value counts millimetres: 1000000
        // gives 1000.0 m, and 1550 in word 88 gives 1.55 m.
        EXPECT_NEAR(GetDouble(reader->GetStationItem(13, &line)), 1000.0, 1e-9);
        EXPECT_NEAR(GetDouble(reader->GetStationItem(14, &line)), 2000.0, 1e-9);
        EXPECT_NEAR(GetDouble(reader->GetStationItem(15, &line)), 50.0, 1e-9);
        EXPECT_NEAR(GetDouble(reader->GetStationItem(11, &line)), 1.55, 1e-9);
        reader->ClearStation();
        // The stake-out differences join the target before it, which the end of the file hands out.
        ASSERT_EQ(reader->ReadNext(name, nullptr), 30u);
        EXPECT_EQ(reader->GetTargetItem(30, &line).trimmed(), QStringLiteral("P7"));
        // Unit digit 6 counts tenths of a millimetre: 10005000 / 10000 = 1000.5 m and 20001234
        // gives 2000.1234 m.
        EXPECT_NEAR(GetDouble(reader->GetTargetItem(50, &line)), 1000.5, 1e-9);
        EXPECT_NEAR(GetDouble(reader->GetTargetItem(51, &line)), 2000.1234, 1e-9);
        EXPECT_NEAR(GetDouble(reader->GetTargetItem(31, &line)), 1.3, 1e-9);
        EXPECT_TRUE(reader->GetTargetItem(52, &line).isEmpty()) << "a height of 0 is no height";
        // Words 42 to 44 of the code block arrive as items 59 to 61, in metres and with their
        // sign: 12 gives 0.012 and -8 gives -0.008.
        EXPECT_NEAR(GetDouble(reader->GetTargetItem(59, &line)), 0.012, 1e-9);
        EXPECT_NEAR(GetDouble(reader->GetTargetItem(60, &line)), -0.008, 1e-9);
        EXPECT_NEAR(GetDouble(reader->GetTargetItem(61, &line)), 0.015, 1e-9);
        reader->ClearTarget();
        // The target held back until the end of the file is handed out once; after it 0 means no
        // more records.
        EXPECT_EQ(reader->ReadNext(name, nullptr), 0u);
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

TEST(KxRawLeicaFile, TheWordLengthCheckAsksAboutAMissingSeparator)
{
    using namespace kxrawleicafiletest;
    QTemporaryDir dir;
    // Word 81 has seven digits instead of eight. Its blank therefore falls in column 31, and
    // column 32, where the second 16-character word should end, holds the 8 of "82".
    const QString path = Write(dir, {QStringLiteral("110001+0000000S 81..10+0001000 82..10+00002000 ")});
    // The answer decides the result for the same file: 1 gives 0, -2 gives 1. The message appears
    // once either way.
    for (const auto& [answer, result] : {std::pair{1, 0}, std::pair{-2, 1}}) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(answer);
        EXPECT_EQ(KxRawLeicaFile::CheckLeicaRawFile(path, feedback), result);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_TRUE(feedback.Messages().front().startsWith(
            QStringLiteral("Fehler in Zeile 1 der Leica-GSI-Datei.\n\nSpalte 32 ist nicht leer")));
    }
    // A line that holds no GSI word gives 0 with a message of its own, and no answer is queued for
    // it.
    const QString other = Write(dir, {QStringLiteral("kein GSI")});
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxRawLeicaFile::CheckLeicaRawFile(other, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("nicht im Leica-Format")));
}
