// The evaluation of levelling lines: the checks of sight distances, set-ups and the two scales of the staves with
// their messages, the loop correction, the report rows and the height-difference targets the observation store
// takes over as levelled observations.
//
// Expected values: tests/data/niv/eval/make-eval.py computes them with numpy from the records of the fixtures
// (standard staff; a sight distance under 1 mm counts 20 m):
//   line.z      section A-B: targets S1 106.5 m +1.0915 m, B 128.5 m +1.5560 m (2 set-ups); rows HDIFF 0.6803,
//               0.8757; section B-C: S2 55 m -0.2980 m (1 set-up), S2 103 m -0.6148 m, C 112 m -0.0702 m (2 set-ups);
//               rows HDIFF -0.8480, 0.7778; line DSUM 240.5 DSUMBACK 130 DSUMFORE 110.5 BSUM 5.5699 FSUM 4.0841
//               HDIFF 1.4858, HTOL 0.0060981 (0.006 + 0.0002 sqrt(L km)); stored distances of B-C: back 65, fore 27
//   loop.z      w 0.004 m over D 500 m: correction -0.000008 per metre, line CORR -0.004, RISE 0; rows CORR -0.002,
//               RISE 0.298 and -0.298; target S3 435 m +0.4970 m (the loop's own target A-A is dropped)
//   twoscale.z  first set-up LRISE 0.2469 RRISE 0.2489 (|dL - dR| 0.002 m against 3 * 0.001 * sqrt(0.1) =
//               0.0009487 m), then 0.2100 and 0.2000 on both scales; three set-ups

#include "niv/KxNivData.h"

#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsStation.h"
#include "tests/KxRecordingReports.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnivevaluatetest
{
struct Target
{
    const char* station;
    const char* name;
    double distance;
    double dH;
    double sigmaE;
};

class KxNivEvaluateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    /// The levelling rule of the project's settings: a + b sqrt(L km).
    void SetTolerance(double a, double b)
    {
        kxtest::WriteFile(folders.settings + QStringLiteral("CONFIG.INI"),
                          QStringLiteral("[TolTravHeightDialog]\r\nTOL1=%1\r\nTOL2=%2\r\n").arg(a).arg(b).toUtf8());
        app.GetPersist()->ResetChain();
    }
    /// Reads the fixture of tests/data/niv/eval (lines as long as possible) and evaluates it; the result of the
    /// evaluation.
    int Evaluate(const char* fixture, const NIVPARAMS& params, int reportType)
    {
        if (!data.Preload(kxtest::DataPath(QStringLiteral("niv/eval/") + QLatin1String(fixture)), KxNivData::kLongLines,
                          nullptr, nullptr, nullptr))
            return -1;
        data.SetReports(&reports);
        return data.Evaluate(params, reportType, 1, 0, 0, 0, &warnings, false, nullptr, &feedback);
    }
    /// The values the lists set for the field, in order (empty ones left out).
    QList<double> Values(const QString& field) const
    {
        QList<double> values;
        for (const QString& line : reports.log)
            if (line.startsWith(field + u'=') && line.size() > field.size() + 1)
                values << line.mid(field.size() + 1).toDouble();
        return values;
    }
    /// The messages of the levelling data written to the error file, in order.
    QStringList Messages() const
    {
        QStringList messages;
        const QString prefix = QStringLiteral("Error 2 NivData: ");
        for (const QString& line : reports.log)
            if (line.startsWith(prefix)) messages << line.mid(prefix.size());
        return messages;
    }
    /// The targets of every section as the observation store takes them over (into `store` when given).
    QList<KxObsTarget> Observations(QStringList* stations = nullptr, KxObsData* store = nullptr)
    {
        QList<KxObsTarget> targets;
        for (std::int64_t l = 0; l < data.GetLineCount(); ++l)
            for (std::int64_t p = 0; p < data.GetLine(l)->GetPartCount(); ++p) {
                const KxNivPart& part = *data.GetLine(l)->GetPart(p);
                KxObsStation station(nullptr, part);
                if (!station.LoadNivPart(part)) continue;
                if (store) store->AddStation(station.Record(), true, feedback);
                for (const KxObsTarget& t : station.Record().targets) {
                    targets << t;
                    if (stations) *stations << station.Record().name;
                }
            }
        return targets;
    }
    static void ExpectValues(const QList<double>& values, const QList<double>& expected, const char* field)
    {
        ASSERT_EQ(values.size(), expected.size()) << field;
        for (qsizetype i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], expected[i], 1e-8) << field << " " << i;
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxNivData data{nullptr, feedback, KxCoreServices::Get().GetReports(1), {nullptr, app.GetPersist()}};
    std::int64_t warnings = -1;
};

NIVPARAMS Limits(double sigmaKm, double maxSum, double maxSetup)
{
    NIVPARAMS params;
    params.sigmaKm = sigmaKm;
    params.maxSumDiff = {maxSum, maxSum, maxSum, maxSum};
    params.maxSetupDiff = maxSetup;
    return params;
}
} // namespace kxnivevaluatetest

using kxnivevaluatetest::KxNivEvaluateTest;

TEST_F(KxNivEvaluateTest, ALineGivesTheRowsTheSummaryAndTheLevelledTargets)
{
    ASSERT_EQ(Evaluate("line.z", kxnivevaluatetest::Limits(0.001, 10, 5), 1), 1);
    ASSERT_EQ(data.GetLineCount(), 1);
    ExpectValues(Values(QStringLiteral("HDIFF")), {0.6803, 0.8757, -0.848, 0.7778, 1.4858}, "HDIFF");
    ExpectValues(Values(QStringLiteral("DSUM")), {240.5}, "DSUM");
    ExpectValues(Values(QStringLiteral("DSUMBACK")), {130}, "DSUMBACK");
    ExpectValues(Values(QStringLiteral("DSUMFORE")), {110.5}, "DSUMFORE");
    ExpectValues(Values(QStringLiteral("BSUM")), {5.5699}, "BSUM");
    ExpectValues(Values(QStringLiteral("FSUM")), {4.0841}, "FSUM");
    ExpectValues(Values(QStringLiteral("HTOL")), {0.0060980869}, "HTOL");
    EXPECT_TRUE(Values(QStringLiteral("CORR")).isEmpty() || Values(QStringLiteral("CORR")) == QList<double>{0})
        << "a line that is no loop carries no correction";
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$LINENAME=L1")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$DISTREM=!!!!"))) << "the set-up of line 11 differs by 40 m";

    // The one set-up beyond 5 m (line 11: 0 against 40 m), the sums of section B-C (stored 27 against 65 m) and of
    // the line (with the missing distance as 20 m: 110.5 against 130 m); S2 is targeted twice from B.
    EXPECT_EQ(
        Messages(),
        QStringList({QStringLiteral("Rück- und Vorblick-Zielweiten in Zeile 11 der Z-Datei differieren um 40.00 "
                                    "(Grenzwert 5.00 m)."),
                     QStringLiteral("Die Summen der Rück- und Vorblick-Zielweiten in der Nivellementstrecke von B "
                                    "nach C differieren um 38.00 (Grenzwert 10.00 m)."),
                     QStringLiteral("Nach dem Rückblick zum Punkt B wurde der Punkt S2 mehrfach angemessen. Alle "
                                    "Messungen werden übernommen."),
                     QStringLiteral("Die Summen der Rück- und Vorblick-Zielweiten in der Nivellementlinie von A "
                                    "nach C differieren um 19.50 (Grenzwert 10.00 m).")}));

    const kxnivevaluatetest::Target expected[] = {{"A", "S1", 106.5, 1.0915, -2},
                                                  {"A", "B", 128.5, 1.556, -2},
                                                  {"B", "S2", 55, -0.298, -1},
                                                  {"B", "S2", 103, -0.6148, -2},
                                                  {"B", "C", 112, -0.0702, -2}};
    QStringList stations;
    KxObsData store;
    const QList<KxObsTarget> targets = Observations(&stations, &store);
    ASSERT_EQ(targets.size(), 5);
    EXPECT_EQ(store.GetStationCount(), 2);
    EXPECT_TRUE(store.HasObsType(kxObsKindLevelled));
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const KxObsTarget& t = targets[i];
        EXPECT_EQ(stations[i], QString::fromLatin1(expected[i].station)) << i;
        EXPECT_EQ(t.name, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_NEAR(t.e, expected[i].distance, 1e-9) << i;
        EXPECT_NEAR(t.dH, expected[i].dH, 1e-9) << i;
        EXPECT_EQ(t.sigmaE, expected[i].sigmaE) << i;
        EXPECT_NEAR(t.sigmaDH, 0.001 * std::sqrt(expected[i].distance / 1000), 1e-12) << i;
        EXPECT_TRUE(t.IsLevelled() && t.sigmaE < -0.5) << "an observation of the levelled kind " << i;
        EXPECT_EQ(t.flags, kxObsDistance | kxObsHeight | kxObsSigmas) << i;
    }
    EXPECT_EQ(data.GetLine(0)->GetPart(1)->GetState(), KxNivPart::kEvaluated);
}

TEST_F(KxNivEvaluateTest, ALoopWithinItsToleranceIsClosedAndOneBeyondItIsToldOnce)
{
    struct Case
    {
        double tolerance;
        QList<double> rowCorrections;
        double s3;
        int messages;
    };
    // 10 mm: the loop misclosing 4 mm over 500 m is closed by -0.000008 per metre; 3 mm: told, not corrected.
    // Rows: the set-ups (250 m each) and the side shot S3 (125 + 60 m); then the summary and the loop's own line.
    const Case cases[] = {{0.010, {-0.002, -0.00148, -0.002, -0.004, -0.004}, 0.497, 0}, {0.003, {}, 0.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        reports.log.clear();
        SetTolerance(c.tolerance, 0);
        ASSERT_EQ(Evaluate("loop.z", kxnivevaluatetest::Limits(0.001, 0, 0), 1), 1);
        ASSERT_EQ(data.GetLine(0)->GetPartCount(), 1);
        if (c.messages == 0) {
            EXPECT_NEAR(data.GetLine(0)->GetLoopCorrection(), -0.000008, 1e-15);
            ExpectValues(Values(QStringLiteral("CORR")), c.rowCorrections, "CORR");
            ExpectValues(Values(QStringLiteral("RISE")), {0.298, -0.298, 0}, "RISE");
        } else {
            EXPECT_EQ(data.GetLine(0)->GetLoopCorrection(), 0);
            EXPECT_EQ(Values(QStringLiteral("CORR")), QList<double>{0}) << "only the summary's own CORR, 0";
        }
        const QStringList messages = Messages();
        EXPECT_EQ(messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(messages.front(),
                      QStringLiteral("Die Niv-Strecke von A nach A ist offenbar keine Schleife, da "
                                     "der Höhenabschlussfehler die Toleranz von 0.003 m übersteigt."));
        }
        const QList<KxObsTarget> targets = Observations();
        ASSERT_EQ(targets.size(), 1) << "the loop's target back to its own station is dropped";
        EXPECT_EQ(targets[0].name, QStringLiteral("S3"));
        EXPECT_NEAR(targets[0].e, 435, 1e-9);
        EXPECT_NEAR(targets[0].dH, c.s3, 1e-9);
    }
}

TEST_F(KxNivEvaluateTest, TwoScaleStavesAreTestedAndAnOddSetUpCountIsTold)
{
    ASSERT_EQ(Evaluate("twoscale.z", kxnivevaluatetest::Limits(0.001, 0, 0), 2), 1);
    ExpectValues(Values(QStringLiteral("LRISE")), {0.2469, 0.21, 0.2}, "LRISE");
    ExpectValues(Values(QStringLiteral("RRISE")), {0.2489, 0.21, 0.2}, "RRISE");
    ExpectValues(Values(QStringLiteral("HDIFF")), {0.2479, 0.21, 0.2, 0.6579}, "HDIFF");
    EXPECT_EQ(
        Messages(),
        QStringList({QStringLiteral("Die Standpunktprobe zwischen den Punkten A und WP 01 ergibt verschiedene "
                                    "Delta-H links und rechts:\nLinke Teilung  R=1.23450 V=0.98760 "
                                    "Delta-H=0.24690 (m)\nRechte Teilung R=1.23460 V=0.98570 Delta-H=0.24890 (m)"),
                     QStringLiteral("Die Nivellementstrecke von A nach B wurde mit einer ungeraden Anzahl von "
                                    "Instrumentenaufstellungen gemessen. In diesem Fall heben sich die "
                                    "Nullpunktfehler der Latten nicht auf.")}));

    // The simple report counts no set-ups; with 3 mm per square root of km the scales may differ by 2.85 mm.
    reports.log.clear();
    KxNivData simple(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(simple.Preload(kxtest::DataPath(QStringLiteral("niv/eval/twoscale.z")), KxNivData::kLongLines, nullptr,
                               nullptr, nullptr));
    simple.SetReports(&reports);
    ASSERT_EQ(simple.Evaluate(kxnivevaluatetest::Limits(0.003, 0, 0), 1, 1, 0, 0, 0, nullptr, false, nullptr, nullptr),
              1);
    EXPECT_EQ(Messages(), QStringList());
}

TEST_F(KxNivEvaluateTest, TheSetUpsAreCountedNotTheSights)
{
    // Section B-C of line.z has six sights, two of them side shots, but two set-ups: even.
    ASSERT_EQ(Evaluate("line.z", kxnivevaluatetest::Limits(0.001, 0, 0), 2), 1);
    const QStringList messages = Messages();
    EXPECT_EQ(messages.filter(QStringLiteral("ungeraden Anzahl")), QStringList()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(messages.size(), 1) << "only S2 targeted twice";
}

TEST_F(KxNivEvaluateTest, AMissingHeaderTemplateStopsTheRunAndACancelStopsIt)
{
    reports.failingTemplates.insert(QStringLiteral("Niv.EvaluateLine1"));
    EXPECT_EQ(Evaluate("line.z", kxnivevaluatetest::Limits(0.001, 0, 0), 1), 0);
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Load Niv.EvaluateLine3 0")));

    reports.failingTemplates.clear();
    reports.log.clear();
    KxNivData other(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(other.Preload(kxtest::DataPath(QStringLiteral("niv/eval/line.z")), KxNivData::kLongLines, nullptr,
                              nullptr, nullptr));
    other.SetReports(&reports);
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    EXPECT_EQ(other.Evaluate(kxnivevaluatetest::Limits(0.001, 0, 0), 1, 1, 0, 0, 0, nullptr, false, nullptr, &stopping),
              0);
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Load Niv.EvaluateLine1 0")));
}

TEST_F(KxNivEvaluateTest, ReportTypeZeroWritesNoRowsAndSwitchesTheLineSumCheckOff)
{
    ASSERT_EQ(Evaluate("line.z", kxnivevaluatetest::Limits(0, 10, 0), 0), 1);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Load Niv.EvaluateLine2 0")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Load Niv.EvaluateLine6 0")));
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Load Niv.EvaluateLine3 0")));
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Load Niv.EvaluateLine4 0")));
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Nivellementstrecke von B nach C")))
        << "the sections check their sums against the limit of type 1";
}

namespace kxnivevaluatetest
{
/// The evaluation through the program's standard templates into the list file.
class KxNivEvaluateListTest : public KxObsListFiles
{
protected:
    /// Evaluates the fixture of tests/data/niv/eval into the list file; the result of the evaluation.
    int Evaluate(const char* fixture, const NIVPARAMS& params, int reportType, const QMap<int, QString>* labels)
    {
        if (!data.Preload(kxtest::DataPath(QStringLiteral("niv/eval/") + QLatin1String(fixture)), KxNivData::kLongLines,
                          nullptr, nullptr, nullptr))
            return -1;
        data.SetReports(&Reports());
        return data.Evaluate(params, reportType, 1, 0, 0, 0, &warnings, false, labels, &feedback);
    }

    KxRecordingFeedback feedback;
    KxNivData data{nullptr, feedback, KxCoreServices::Get().GetReports(1), {nullptr, app.GetPersist()}};
    std::int64_t warnings = -1;
};
} // namespace kxnivevaluatetest

using kxnivevaluatetest::KxNivEvaluateListTest;

TEST_F(KxNivEvaluateListTest, TheSimpleListTakesEveryFieldAndCountsTheWarnings)
{
    QMap<int, QString> labels;
    for (const int group : {10, 20, 30})
        for (int n = group + 1; n <= group + 6; ++n)
            labels[n] = QStringLiteral("Feld %1|Eintrag %1").arg(n);
    ASSERT_EQ(Evaluate("line.z", kxnivevaluatetest::Limits(0.001, 10, 5), 1, &labels), 1);
    EXPECT_EQ(warnings, 4) << "22410, 22411, 22421 and 22412";
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Feld 36 "))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Eintrag 11"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Nivellementlinie L1"))) << list.toStdString();
    // The fore sight on B: its reduced reading, staff, distance and the rise of its set-up.
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("\\bB +0\\.7355000 +0 +34\\.0000 +0\\.8757000"))))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("Zielweiten +240\\.5000 m")))) << list.toStdString();
}

TEST_F(KxNivEvaluateListTest, AFailedLoopIsCountedOnceAndTheTwoScaleListTakesEveryField)
{
    kxtest::WriteFile(folders.settings + QStringLiteral("CONFIG.INI"),
                      "[TolTravHeightDialog]\r\nTOL1=0.003\r\nTOL2=0\r\n");
    app.GetPersist()->ResetChain();
    ASSERT_EQ(Evaluate("loop.z", kxnivevaluatetest::Limits(0.001, 0, 0), 1, nullptr), 1);
    EXPECT_EQ(warnings, 1) << "the 4 mm misclosure beyond 3 mm: 22414 once";
    KxNivData twoScale(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(twoScale.Preload(kxtest::DataPath(QStringLiteral("niv/eval/twoscale.z")), KxNivData::kLongLines,
                                 nullptr, nullptr, nullptr));
    twoScale.SetReports(&Reports());
    ASSERT_EQ(
        twoScale.Evaluate(kxnivevaluatetest::Limits(0.001, 0, 0), 2, 1, 0, 0, 0, &warnings, false, nullptr, &feedback),
        1);
    EXPECT_EQ(warnings, 2) << "22416 and 22419";
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("\\bA +0 +0 +20\\.0000 +21\\.0000 +1\\.2345000"))))
        << list.toStdString();
}
