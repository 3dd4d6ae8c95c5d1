/*
 * Checks instrument records and the table that holds them, from a single text line up to the saved
 * file. The record tests parse a line, read values back by index and compare the line written
 * again. The table tests add records, look them up by number and follow the fallback to the
 * standard instrument, whose accuracies come from the settings and not from the table file. Tests
 * that touch files use the data folders of the fixture; they save or destroy one table and then
 * read with a second one, so that nothing is taken from memory.
 */
#include "tachy/KxInstruments.h"

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "files/KxPersistence.h"
#include "utilities/KxArrays.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Written with exactly the decimals FormatRecord produces, since the round trips compare it as
// text: "2.0" for "2.00" would already fail them.
const QString kInstrumentLine =
    QStringLiteral("7|1.5|2.00|0.00|0.0|0.0|0.0|0.0|10.0000|0.00|3.0|2.0|0.30|0.30|196.0|196.0|0.0|0|0|0.00120|06.15|Nr7");

// A calibration month is stored as the time of its first day at midnight; this builds the same
// number for comparison.
double MonthDay(int year, int month)
{
    KxTime time;
    time.SetTime(year, month, 1, 0, 0, 0);
    return time.GetTime(0);
}

// A file that cannot be opened gives an empty array, so a following contains check fails without
// stopping the test.
QByteArray InstrumentBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without text mode, so the line ends in bytes are written as they are.
void InstrumentWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using KxInstrumentFiles = KxTachyFiles;

/// Records the report fields as "name=value".
class InstrumentReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        log << QStringLiteral("Load ") + name;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { log << name + u'=' + text; }
    // QString::number drops needless decimals: 4.0 is logged as "SIGMA1=4".
    void SetListValue(const QString& name, double value) override { log << name + u'=' + QString::number(value); }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        log << name + u'=' + QString::number(value);
        ++values;
    }
    int OutputList(int output) override
    {
        log << QStringLiteral("Output %1").arg(output);
        return 1;
    }
    QStringList log;
    int values = 0;
};
} // namespace

TEST(KxInstrument, RecordLineReadsAndWritesBack)
{
    KxInstrument record;
    record.ParseRecord(kInstrumentLine);
    EXPECT_EQ(record.GetNumber(), 7);
    EXPECT_EQ(record.GetName(), QStringLiteral("Nr7"));
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kAdd), 1.5);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kPpm), 2.0);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kSigma1), 3.0);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kSigHz), 0.3);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kSigVt), 0.3);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kH1), 196.0);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kH2), 196.0);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kIndex), 0.0012);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kCalDate), MonthDay(2015, 6));
    EXPECT_EQ(record.GetKey(), QStringLiteral(" 7/2015.06"));
    EXPECT_EQ(record.FormatRecord(), kInstrumentLine);
}

// Each line has one value that is zero or too small, and parsing replaces it. The limit is above
// zero: 0.005 for the zenith sigma and 0.05 for the distance sigma are replaced as well.
TEST(KxInstrument, ZeroAccuraciesAndFineScaleAreRepaired)
{
    struct Case
    {
        const char* line;
        int index;
        double expected;
    };
    // A repaired direction sigma becomes 4.0, not the 1.0 that a new record starts with.
    const Case cases[] = {
        {"3|0|0|0|0|0|0|0|10|0|3|2|0|0.3|0|0|0|0|0|0|01.20|a", KxInstrument::kSigHz, 4.0},
        {"3|0|0|0|0|0|0|0|10|0|3|2|0.3|0.005|0|0|0|0|0|0|01.20|a", KxInstrument::kSigVt, 4.0},
        {"3|0|0|0|0|0|0|0|0|0|3|2|0.3|0.3|0|0|0|0|0|0|01.20|a", KxInstrument::kWave, 10.0},
        {"3|0|0|0|0|0|0|0|10|0|0.05|2|0.3|0.3|0|0|0|0|0|0|01.20|a", KxInstrument::kSigma1, 4.0},
        {"3|0|0|0|0|0|0|0|10|0|3|0|0.3|0.3|0|0|0|0|0|0|01.20|a", KxInstrument::kSigma2, 4.0},
    };
    for (const Case& c : cases) {
        KxInstrument record;
        record.ParseRecord(QString::fromUtf8(c.line));
        EXPECT_DOUBLE_EQ(record.GetValue(c.index), c.expected) << c.line;
    }
}

// Lines without bars are read by column position. Fields left blank, such as the second distance
// sigma here, are not checked.
TEST(KxInstrument, OldFixedColumnsAndTwoDigitYears)
{
    // The old form in its columns (start, width): number 0,2; ADD 2,3; WAVE 29,8; SIGMA1 45,3; H1 51,3; date 72,6;
    // name from 79.
    QString line(90, u' ');
    // Pads the text on the left to the full width, so the replacement has the same length and the
    // later columns do not shift.
    const auto put = [&line](int start, int width, const char* text) {
        line.replace(start, width, QString::fromUtf8(text).rightJustified(width, u' '));
    };
    put(0, 2, "5");
    put(2, 3, "1.5");
    put(29, 8, "10.0");
    put(45, 3, "3");
    put(51, 3, "196");
    put(72, 6, "06.15");
    line.replace(79, 3, QStringLiteral("Alt"));
    KxInstrument record;
    record.ParseRecord(line);
    EXPECT_EQ(record.GetNumber(), 5);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kSigma1), 3.0);
    // This form has no direction sigmas: they keep the defaults of a new record.
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kSigHz), 1.0);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kCalDate), MonthDay(2015, 6));
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kAdd), 1.5);
    EXPECT_DOUBLE_EQ(record.GetValue(KxInstrument::kH1), 196.0);
    EXPECT_EQ(record.GetName(), QStringLiteral("Alt"));
    // 00-49 are 2000-2049, 50-99 are 1950-1999; a month of 2050 comes back a century earlier.
    EXPECT_DOUBLE_EQ(KxInstrument::ParseMonth(QStringLiteral("12.49")), MonthDay(2049, 12));
    // A dot and a slash are both accepted between month and year, and the month comes first.
    EXPECT_DOUBLE_EQ(KxInstrument::ParseMonth(QStringLiteral("01/50")), MonthDay(1950, 1));
    EXPECT_EQ(KxInstrument::FormatMonth(MonthDay(2050, 3)), QStringLiteral("03.50"));
}

// The later calibration is added first, so the lookup cannot succeed merely by taking the first
// record added.
TEST(KxInstruments, LookupTakesTheEarliestCalibrationAndFallsBackToTheStandard)
{
    KxInstruments table(1);
    auto* late = new KxInstrument;
    late->ParseRecord(kInstrumentLine);
    auto* early = new KxInstrument;
    early->ParseRecord(QString(kInstrumentLine).replace(QStringLiteral("06.15|Nr7"), QStringLiteral("03.12|Alt7")));
    ASSERT_TRUE(table.AddInstrument(late));
    ASSERT_TRUE(table.AddInstrument(early));
    EXPECT_EQ(table.GetMaxNumber(), 7);
    KxInstrument::Values values;
    EXPECT_EQ(table.GetInstrumentValues(7, values), QStringLiteral("Alt7"));
    EXPECT_DOUBLE_EQ(values[KxInstrument::kCalDate], MonthDay(2012, 3));

    EXPECT_TRUE(table.IsInstrumentDefined(0));
    EXPECT_FALSE(table.IsInstrumentDefined(42));
    // An unknown number gives an empty name but still fills values with those of the standard
    // instrument, so a caller recognises the fallback by the name or by IsInstrumentDefined.
    EXPECT_EQ(table.GetInstrumentValues(42, values), QString());
    EXPECT_DOUBLE_EQ(values[KxInstrument::kSigma1], 4.0);
    EXPECT_DOUBLE_EQ(values[KxInstrument::kSigHz], 1.0);
    EXPECT_DOUBLE_EQ(values[KxInstrument::kWave], 10.0);

    // The list of used numbers reports the standard's values under the asked number.
    InstrumentReports reports;
    KxIntArray used;
    used.Add(42);
    table.ListInstruments(reports, &used);
    EXPECT_EQ(reports.log.value(0), QStringLiteral("Load Raw.UsedInstruments"));
    EXPECT_EQ(reports.log.value(1), QStringLiteral("INSTR=42"));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("SIGMA1=4")));
}

// The first table is destroyed at the end of the inner block, and the second has to find the
// record in the file.
TEST_F(KxInstrumentFiles, StandardInstrumentIsNeverWrittenAndRecordsRoundTrip)
{
    {
        KxInstruments table(1);
        table.SetFeedback(&feedback);
        auto* record = new KxInstrument;
        record->ParseRecord(kInstrumentLine);
        ASSERT_TRUE(table.AddInstrument(record));
        table.SetModified(1);
        ASSERT_EQ(table.SaveData(), 1);
    }
    const QByteArray written = InstrumentBytes(folders.settings + QStringLiteral("GERAET.DAT"));
    EXPECT_TRUE(written.contains(kInstrumentLine.toUtf8()));
    EXPECT_TRUE(written.contains("!  1.Eintrag: Nummer des Instruments (1-99)"));
    // A line starting with "0|" would be the record of the standard instrument.
    EXPECT_FALSE(written.contains("\n0|"));
    EXPECT_FALSE(QFile::exists(folders.dat + QStringLiteral("GERAET.DAT")));

    KxInstruments reread(1);
    KxInstrument* record = reread.GetInstrument(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FormatRecord(), kInstrumentLine);
    EXPECT_EQ(reread.GetCount(1), 2); // the record and the standard instrument
    EXPECT_EQ(reread.GetModified(), 0);
}

// INSTR_SIGMA1 and INSTR_SIGHZ come from the file; INSTR_SIGMA2 is not in it, so the second sigma
// keeps its default 4.0.
TEST_F(KxInstrumentFiles, FirstLookupOfTheStandardTakesTheSettings)
{
    InstrumentWrite(folders.settings + QStringLiteral("CONFIG.INI"),
                    "[StandardInstrument]\r\nINSTR_SIGMA1=2.5\r\nINSTR_SIGHZ=0.7\r\n");
    // Makes the persistence read its files anew, so the CONFIG.INI just written takes effect.
    app.GetPersist()->ResetChain();
    KxInstruments table(1);
    KxInstrument::Values values;
    table.GetInstrumentValues(0, values);
    EXPECT_DOUBLE_EQ(values[KxInstrument::kSigma1], 2.5);
    EXPECT_DOUBLE_EQ(values[KxInstrument::kSigHz], 0.7);
    EXPECT_DOUBLE_EQ(values[KxInstrument::kSigma2], 4.0);
}

TEST_F(KxInstrumentFiles, SavingIntoTheMissingGlobalFolderFailsAndKeepsTheRecord)
{
    KxInstruments table(1);
    table.SetFeedback(&feedback);
    auto* record = new KxInstrument;
    record->ParseRecord(kInstrumentLine);
    // Placed with AddDataSet so that saving needs folders.dat, which is removed below.
    ASSERT_EQ(table.AddDataSet(record->GetKey(), 1, record, 1), 1);
    table.SetModified(1);
    // As root a read-only folder would still be written; a data folder that is gone cannot be.
    ASSERT_TRUE(QDir(folders.dat).removeRecursively());
    EXPECT_EQ(table.SaveData(), 0);
    // The table stays marked as modified after the failure, so the change is not taken for saved.
    EXPECT_EQ(table.GetModified(), 1);
    // Compares pointers: the table holds the very object that was added, not a copy, and has not
    // dropped it.
    EXPECT_EQ(table.GetInstrument(7), record);
    EXPECT_FALSE(feedback.Questions().isEmpty());
}

// Two outcomes are kept apart: a missing name or date refuses the record whatever the answer,
// while an unusual value leaves the decision to the user.
TEST(KxInstrument, CheckValuesRefusesIncompleteRecordsAndAsksAboutRanges)
{
    KxRecordingFeedback feedback;
    KxInstrument unnamed;
    unnamed.ParseRecord(QString(kInstrumentLine).replace(QStringLiteral("|06.15|Nr7"), QStringLiteral("|00.00|")));
    EXPECT_FALSE(unnamed.CheckValues(false, feedback));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("Folgende Werte bei Instrument 07 liegen außerhalb des üblichen Bereichs:\n\n"
                             "Leerer Name\nUngültiges Datum\n\n\nDas Instrument kann nicht angelegt werden."));

    KxInstrument record;
    record.ParseRecord(kInstrumentLine);
    EXPECT_TRUE(record.CheckValues(true, feedback)); // H1 196 mm and BBI 0 are in range
    // Still the one question from the unnamed record, so a record in range passes without asking.
    EXPECT_EQ(feedback.Questions().size(), 1);
    record.SetValue(KxInstrument::kAngleDiv, 2);
    // The same record is refused with -2 and accepted with 1, so the answer alone decides.
    feedback.AnswerNext(-2);
    EXPECT_FALSE(record.CheckValues(true, feedback));
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Messages().at(1).contains(QStringLiteral(
        "\n\nWinkelteilung horizontal/vertikal. \n\nSollen die Werte trotzdem übernommen werden?")));
    feedback.AnswerNext(1);
    EXPECT_TRUE(record.CheckValues(true, feedback));
}

// SaveData is not called: the changed sigma reaches the settings when the table is destroyed at
// the end of the inner block.
TEST_F(KxInstrumentFiles, ChangedStandardAccuraciesAreWrittenBackToTheSettings)
{
    {
        KxInstruments table(1);
        KxInstrument* standard = table.GetInstrument(0);
        ASSERT_NE(standard, nullptr);
        standard->GetValue(KxInstrument::kSigma1); // binds the settings
        standard->SetValue(KxInstrument::kSigma1, 2.5);
    }
    app.GetPersist()->ResetChain();
    KxInstruments reread(1);
    KxInstrument::Values values;
    reread.GetInstrumentValues(0, values);
    EXPECT_DOUBLE_EQ(values[KxInstrument::kSigma1], 2.5);
    EXPECT_DOUBLE_EQ(values[KxInstrument::kSigma2], 4.0);
}
