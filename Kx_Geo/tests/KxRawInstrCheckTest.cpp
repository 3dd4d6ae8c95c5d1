// Which instrument the slope distances of a calibration belong to: counted per instrument of the stations, taken
// without a question when there is one numbered instrument, else asked for; an undefined number goes through the
// instrument editor first.

#include "calib/KxRawInstrCheck.h"
#include "KxCalibTestSupport.h"
#include "calib/KxEdmCalibration.h"
#include "calib/KxInstrumentEditDecision.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>

namespace
{
// Each test writes its own Z-file, loads it into a KxRawData and lets the check set the instrument
// of calib. The inherited feedback is built before the members here, so calib can take it in its
// initializer.
class KxRawInstrCheckTest : public KxCalibFiles
{
protected:
    /// Writes the lines as a Z-file and loads every station.
    void Load(KxRawData& data, const QStringList& lines)
    {
        const QString path = temp.filePath(QStringLiteral("check.z"));
        // The ASSERT macros return without a value, so Load has to stay void. A failure ends Load,
        // not the test that called it.
        ASSERT_TRUE(kxcalibtest::WriteZFile(path, lines));
        ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1)
            << feedback.Messages().join(u'\n').toStdString() << reports.log.join(u'\n').toStdString();
        data.SelectAll(1);
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
    }
    /// Two stations of instruments a and b, each with one slope distance.
    static QStringList TwoStations(int a, int b)
    {
        // Equal numbers give one instrument with two distances, different ones two instruments
        // with one distance each; 0 stands for a station without a number.
        return {kxcalibtest::StationLine(1, QStringLiteral("S1"), a, 1500),
                kxcalibtest::ReadingLine(2, 20, QStringLiteral("P1"), 1, 1300, 50, 123.4, 100),
                kxcalibtest::StationLine(3, QStringLiteral("S2"), b, 1500),
                kxcalibtest::ReadingLine(4, 20, QStringLiteral("P2"), 1, 1300, 60, 123.4, 100)};
    }
    KxRecordingReports reports;
    KxEdmCalibration calib{6371000.0, 0.0, feedback};
};
} // namespace

TEST_F(KxRawInstrCheckTest, OnlyCentricSlopeDistancesAreCounted)
{
    KxRawData data(feedback, &reports);
    // P1 and P2 make up the count of 2. P3 differs from P1 only in its distance of 0.00004 and
    // drops out, while 0.0004 still counts; the readings with codes 50, 60, 22 and 31 add nothing.
    Load(data, {kxcalibtest::StationLine(1, QStringLiteral("S1"), 3, 1500),
                kxcalibtest::ReadingLine(2, 20, QStringLiteral("P1"), 1, 1300, 50.0, 123.4, 100),
                kxcalibtest::ReadingLine(3, 30, QStringLiteral("P2"), 1, 1300, 0.0004, 123.4,
                                         100), // too short for the pillars only
                kxcalibtest::ReadingLine(4, 20, QStringLiteral("P3"), 1, 1300, 0.00004, 123.4, 100),
                kxcalibtest::ReadingLine(5, 50, QStringLiteral("P4"), 1, 1300, 40.0, 123.4, 1.2),
                kxcalibtest::ReadingLine(6, 60, QStringLiteral("P5"), 1, 1300, 40.0, 123.4, 0),
                kxcalibtest::ReadingLine(7, 22, QStringLiteral("P6"), 1, 300, 40.0, 123.4, 100),
                kxcalibtest::ReadingLine(8, 31, QStringLiteral("P7"), 1, 300, 40.0, 123.4, 100)});
    const KxRawInstrCounts counted = KxRawInstrCheck::CountSlopeDistances(data);
    EXPECT_EQ(counted.counts[3], 2);
    // A total equal to counts[3] shows that no distance was booked under another number.
    EXPECT_EQ(counted.total, 2);
    EXPECT_EQ(counted.Candidate(), 3);
}

TEST_F(KxRawInstrCheckTest, OneInstrumentIsTakenWithoutAQuestion)
{
    KxRawData data(feedback, &reports);
    Load(data, TwoStations(3, 3));
    KxInstruments table(1);
    // Starts as true, so the expectation below proves that the check clears it.
    bool noNumber = true;
    ASSERT_TRUE(KxRawInstrCheck::Check(data, table, calib, feedback, noNumber));
    EXPECT_FALSE(noNumber);
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    ASSERT_NE(calib.GetInstrument(), nullptr);
    EXPECT_EQ(calib.GetInstrument()->GetNumber(), 3);
    // Name and constant show that the whole record of number 3 arrived, not just its number.
    EXPECT_EQ(calib.GetInstrument()->GetName(), QStringLiteral("EDM3"));
    EXPECT_EQ(calib.GetInstrument()->GetValue(KxInstrument::kBbi), 282.0);
}

TEST_F(KxRawInstrCheckTest, SeveralInstrumentsAreAskedForAndAnUndefinedOneIsEdited)
{
    KxRawData data(feedback, &reports);
    Load(data, TwoStations(3, 5));
    KxInstruments table(1);
    QString found;
    int first = -1;
    feedback.DecideWith([&](KxDecision& decision) {
        if (auto* ask = dynamic_cast<KxInstrNumberDecision*>(&decision)) {
            found = ask->FoundText();
            first = ask->FirstNumber();
            // The answer differs from the proposed 3, so the result shows that the typed number
            // wins.
            ask->number = 5;
            return true;
        }
        // The cast to a reference throws on a decision of another type, so an unexpected question
        // cannot pass unnoticed.
        auto& edit = dynamic_cast<KxInstrumentEditDecision&>(decision);
        edit.GetRecord().SetName(QStringLiteral("Neu"));
        return true;
    });
    bool noNumber = true;
    ASSERT_TRUE(KxRawInstrCheck::Check(data, table, calib, feedback, noNumber));
    EXPECT_FALSE(noNumber);
    EXPECT_EQ(found, QStringLiteral("Gefundene Instrumente: 3, 5"));
    EXPECT_EQ(first, 3);
    // The order counts: the number is asked for first, and only the answer 5 leads to the editor.
    EXPECT_EQ(feedback.Decisions(),
              QStringList({QStringLiteral("21780: Instrument"), QStringLiteral("21720: Instrument")}));
    // Number 5 is not in the table: the standard instrument's values under that number, as edited.
    EXPECT_EQ(calib.GetInstrument()->GetNumber(), 5);
    EXPECT_EQ(calib.GetInstrument()->GetName(), QStringLiteral("Neu"));
    // The edit changed the name alone, so this value still equals that of entry 0.
    EXPECT_EQ(calib.GetInstrument()->GetValue(KxInstrument::kBbi),
              table.GetInstrument(0)->GetValue(KxInstrument::kBbi));
}

TEST_F(KxRawInstrCheckTest, StationsWithoutANumberAskAndSetTheFlag)
{
    KxRawData data(feedback, &reports);
    // Both stations agree on 0, yet this is no numbered instrument, so the question comes.
    Load(data, TwoStations(0, 0));
    KxInstruments table(1);
    struct Case
    {
        int typed;
        bool confirmed;
        bool taken;
    };
    // 0 and 100 are refused although confirmed, and 3 is taken only when confirmed. The taken case
    // stays last because calib is shared by all passes.
    for (const Case c : {Case{0, true, false}, Case{100, true, false}, Case{3, false, false}, Case{3, true, true}}) {
        int first = -1;
        // The handler refers to first and c of this pass, so each pass sets its own.
        feedback.DecideWith([&](KxDecision& decision) {
            auto& ask = dynamic_cast<KxInstrNumberDecision&>(decision);
            first = ask.FirstNumber();
            ask.number = c.typed;
            return c.confirmed;
        });
        // The flag starts as false here, so that true can only come from the check.
        bool noNumber = false;
        EXPECT_EQ(KxRawInstrCheck::Check(data, table, calib, feedback, noNumber), c.taken) << c.typed;
        EXPECT_EQ(first, 0); // the edit shows 0
        if (c.taken) {
            EXPECT_TRUE(noNumber);
            EXPECT_EQ(calib.GetInstrument()->GetNumber(), 3);
        }
    }
}

TEST_F(KxRawInstrCheckTest, NoStationIsRefusedWithAMessage)
{
    // Nothing is loaded, so there is no distance to count and the check ends with a message
    // instead of asking for a number.
    KxRawData data(feedback, &reports);
    KxInstruments table(1);
    bool noNumber = false;
    EXPECT_FALSE(KxRawInstrCheck::Check(data, table, calib, feedback, noNumber));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Message(),
              QStringLiteral("Es konnten keine Schrägdistanzen gefunden werden."));
    EXPECT_EQ(calib.GetInstrument(), nullptr);
}
