// The pipe displacement file: separator, header and epochs, values with decimal commas up to the first empty
// line, the epoch nearest to the project date, loading one direction after another into a pipe, and the faults
// that stop the reader with file, line and reason.

#include "pipes/KxPipeShiftFile.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "pipes/KxPipeShift.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxpipeshiftfiletest
{
QString PipeFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("pipes/") + QString::fromLatin1(name));
}
} // namespace kxpipeshiftfiletest

using namespace kxpipeshiftfiletest;

TEST(KxPipeShiftFileTest, SemicolonFileWithDecimalCommasReadsUpToTheFirstEmptyLine)
{
    KxPipeShiftFile file;
    ASSERT_EQ(file.Read(PipeFixture("semicolon_comma.csv")), 1) << file.GetError().toStdString();
    EXPECT_EQ(file.GetDelimiter(), QChar(u';'));
    EXPECT_EQ(file.GetName(), QStringLiteral("R7"));
    EXPECT_EQ(file.GetDirection(), QStringLiteral("B"));
    EXPECT_EQ(file.GetComponent(), KxPipeShift::kAcrossB);
    EXPECT_EQ(file.GetEpochs(), QStringList({QStringLiteral("01.03.2020"), QStringLiteral("01.04.2020")}));
    ASSERT_EQ(file.GetRows().size(), 2u); // the line after the empty one is not read
    EXPECT_DOUBLE_EQ(file.GetRows()[0].station, 12.5);
    EXPECT_EQ(file.GetRows()[0].values, (std::vector<double>{3.2, 4.1}));
    EXPECT_DOUBLE_EQ(file.GetRows()[1].station, 15.0);
    EXPECT_EQ(file.GetRows()[1].values, (std::vector<double>{-1.5, 0.0})); // an empty value reads 0
}

TEST(KxPipeShiftFileTest, QuotedHeaderFieldKeepsTheSeparatorAndLosesItsQuotes)
{
    KxPipeShiftFile file;
    ASSERT_EQ(file.Read(PipeFixture("quoted_header.txt")), 1) << file.GetError().toStdString();
    EXPECT_EQ(file.GetDelimiter(), QChar(u'\t'));
    EXPECT_EQ(file.GetName(), QStringLiteral("R8\tNord"));
    EXPECT_EQ(file.GetDirection(), QStringLiteral("A-A"));
    EXPECT_EQ(file.GetEpochs(), QStringList({QStringLiteral("01.03.2020"), QStringLiteral("01.04.2020")}));
}

TEST(KxPipeShiftFileTest, TheSeparatorIsTheFirstCandidateInOrderOutsideQuotes)
{
    struct Case
    {
        const char* line;
        char16_t expected;
    };
    const Case cases[] = {
        {"Rohr;R7;x;y;B", u';'},     {"Rohr,R7 x|y", u'|'},     {"Rohr R7,x", u','},
        {"\"a;b\" c", u' '},         {"Rohr\tR7;x", u'\t'},     {"RohrR7", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxPipeShiftFile::DetectDelimiter(QString::fromUtf8(c.line)), QChar(c.expected)) << c.line;
}

TEST(KxPipeShiftFileTest, TheEpochNearestTheProjectDateIsPreselected)
{
    KxPipeShiftFile file;
    ASSERT_EQ(file.Read(PipeFixture("semicolon_comma.csv")), 1);
    EXPECT_EQ(file.NearestEpoch(KxPipeShiftFile::EpochDate(QStringLiteral("20.03.2020"))), 1);
    EXPECT_EQ(file.NearestEpoch(KxPipeShiftFile::EpochDate(QStringLiteral("10.03.2020"))), 0);
    EXPECT_EQ(file.NearestEpoch(0.0), 0);
    // 16 March lies 15 days after the first and 16 days before the second epoch.
    EXPECT_EQ(file.NearestEpoch(KxPipeShiftFile::EpochDate(QStringLiteral("16.03.2020"))), 0);
}

TEST(KxPipeShiftFileTest, TheAFileThenTheBFileGiveRowsOfOneComponentWhoseGapsAreFilled)
{
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.SetName(QStringLiteral("Neu"));
    KxPipeShiftFile a;
    KxPipeShiftFile b;
    ASSERT_EQ(a.Read(PipeFixture("pipe_A.csv")), 1);
    ASSERT_EQ(b.Read(PipeFixture("pipe_B.csv")), 1);
    ASSERT_EQ(a.LoadValues(pipe, 0), 1);
    EXPECT_EQ(pipe.GetName(), QStringLiteral("R1"));
    ASSERT_EQ(b.LoadValues(pipe, 1), 1);
    EXPECT_EQ(pipe.GetDate(), QStringLiteral("15.06.2021"));
    ASSERT_EQ(pipe.GetCount(), 4);

    KxRecordingFeedback feedback;
    // A at 2 and 3 (4, 5 mm): extrapolated to 0 (2 mm), interpolated at 1 (3 mm). B at 0 and 1 (10, 20 mm):
    // after them nothing to interpolate between, so stations 2 and 3 stay unset. Longitudinal never set.
    const double expected[4][4] = {{0, 1e100, 2.0, 10.0}, {1, 1e100, 3.0, 20.0}, {2, 1e100, 4.0, 1e100},
                                   {3, 1e100, 5.0, 1e100}};
    for (int i = 0; i < 4; ++i) {
        double s = 0, l = 0, va = 0, vb = 0;
        ASSERT_EQ(pipe.GetShift(i, &s, &l, &va, &vb, 0, feedback), 1);
        EXPECT_DOUBLE_EQ(s, expected[i][0]);
        EXPECT_EQ(l, expected[i][1]);
        EXPECT_NEAR(va, expected[i][2], 1e-12);
        EXPECT_EQ(vb, expected[i][3]);
    }
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("2 Messwerte waren nicht gesetzt und wurden aus den "
                                                     "Nachbarwerten berechnet.\n\nBitte beachten Sie: Davon konnten "
                                                     "1 Werte nur über eine Extrapolation berechnet werden!"));
}

TEST(KxPipeShiftFileTest, MalformedFilesStopWithFileLineAndReason)
{
    struct Case
    {
        const char* file;
        const char* error;
    };
    const Case cases[] = {
        {"bad_station.csv", "bad_station.csv, Zeile 4: Die Station \"abc\" ist keine Zahl."},
        {"bad_value.csv", "bad_value.csv, Zeile 3: Der Wert \"2x\" der Epoche 01.03.2020 ist keine Zahl."},
        {"double_station.csv", "double_station.csv, Zeile 4: Die Station 1,0005 kommt doppelt vor."},
        {"more_values.csv", "more_values.csv, Zeile 3: Die Zeile enthält mehr Werte als Epochen."},
        {"no_epochs.csv", "no_epochs.csv, Zeile 2: Die Zeile der Epochen enthält keine Epoche."},
        {"bad_direction.csv", "bad_direction.csv, Zeile 1: Die Messrichtung \"Quer\" (Feld 5) ist weder A, B noch L."},
        {"no_name.csv", "no_name.csv, Zeile 1: Der Rohrname (Feld 2) fehlt."},
        {"no_values.csv", "no_values.csv, Zeile 3: Die Datei enthält keine Messwerte."},
        {"missing.csv", "missing.csv: Die Datei kann nicht gelesen werden."},
    };
    for (const Case& c : cases) {
        KxPipeShiftFile file;
        EXPECT_EQ(file.Read(PipeFixture(c.file)), 0) << c.file;
        EXPECT_EQ(file.GetError().toStdString(), std::string(c.error));
    }
}

TEST(KxPipeShiftFileTest, LoadingAnEpochOutsideTheFileLeavesThePipeAlone)
{
    KxPipeShiftFile file;
    ASSERT_EQ(file.Read(PipeFixture("pipe_A.csv")), 1);
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.SetName(QStringLiteral("R9"));
    EXPECT_EQ(file.LoadValues(pipe, 2), 0);
    EXPECT_EQ(file.LoadValues(pipe, -1), 0);
    EXPECT_EQ(pipe.GetCount(), 0);
    EXPECT_EQ(pipe.GetName(), QStringLiteral("R9"));
}
