// The sounding files (German month names in the names of the time form): the B fixture and the DESY conversion written from the column tables
// (tests/data/sonar/make_sonar_fixtures.py): soundings before a start record, the name forms, two runs with their
// dates, the tide correction; the B file of a DESY file equal to the fixture, and the refusals.

#include "sonar/KxDesyFile.h"

#include "sonar/KxDesyDecision.h"
#include "sonar/KxSonarDecision.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace
{
QString SonarFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("sonar/") + QString::fromUtf8(name));
}

// Tests the files without any dialog: the recording feedback takes the dialog's place, either
// filling in the decision through DecideWith or keeping the questions asked, so that a test can
// check their text ids.
class KxSonarFileTest : public kxrebtest::FileTest
{
protected:
    /// The soundings of the fixture read with `settings` as the answer of the load dialog.
    std::vector<kxrebtest::ReadPoint> Soundings(const KxSonarSettings& settings, bool shortNames = false)
    {
        KxSonarFile file;
        file.SetFeedback(&feedback);
        file.SetShortNames(shortNames);
        // The settings are captured by value, and the cast picks out the load decision. A decision
        // of another kind is left untouched and answered with false.
        feedback.DecideWith([settings](KxDecision& decision) {
            auto* sonar = dynamic_cast<KxSonarDecision*>(&decision);
            if (sonar)
                sonar->settings = settings;
            return sonar != nullptr;
        });
        // An EXPECT, since the ASSERT macros of GoogleTest return without a value and cannot stand
        // in a function that returns the points.
        EXPECT_EQ(file.Open(SonarFixture("soundings.b"), 1), 1);
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }
    // The defaults are start number 1 and the tide correction switched on, so a test names just
    // what it changes.
    static KxSonarSettings Named(int mode, const char* start = "1", int tide = 1)
    {
        KxSonarSettings settings;
        settings.nameMode = mode;
        settings.start = QString::fromUtf8(start);
        settings.tide = tide;
        return settings;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxSonarFileTest, SoundingsBeforeTheFirstStartGiveErrorLinesAndTheOthersPointsWithTheTide)
{
    // Has to exist before the file is read, because the error lines checked below are taken from
    // the log of its report writer.
    kxrebtest::BatchReports reports;
    const std::vector<kxrebtest::ReadPoint> read = Soundings(Named(KxSonarSettings::kRecordNumber));
    // The names are the record numbers 10 to 12, set to the right in 16 characters. The first
    // height contains the tide: -3.25 without the correction, as the next test shows, becomes
    // -2.85 with it.
    kxrebtest::ExpectPoints(read,
                            {{u"              10", 4500000.125, 5600000.25, -2.85, 7},
                             {u"              11", 4500001.5, 5600001.75, -3.5, 7},
                             {u"              12", 4500002.0, 5600002.0, -5.5, 7}},
                            false);
    const QStringList errors = reports.app.reports->log.filter(QStringLiteral("Peilungen ohne Startzeile"));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("1 Peilungen ohne Startzeile in B-Datei")));
    EXPECT_TRUE(errors[1].contains(QStringLiteral("2 Peilungen ohne Startzeile in B-Datei")));
    EXPECT_TRUE(errors[1].contains(QStringLiteral("soundings.b")));
}

TEST_F(KxSonarFileTest, TheNamesAreRunningNumbersRecordNumbersOrTheTimesOfTheirRuns)
{
    // The time form fills all 16 characters, as in "Jan-03: 08:15:30"; the short form drops the
    // date and pads with blanks on the left. The third sounding belongs to another run, hence its
    // other date. Its height is -5.5 with and without the tide, while the first one changes from
    // -3.25 to -2.85.
    const struct
    {
        int mode;
        const char* start;
        bool shortNames;
        int tide;
        std::vector<const char*> names;
        double lastHeight;
    } cases[] = {
        {KxSonarSettings::kRunningNumber, "100", false, 1, {"             100", "             101", "             102"}, -5.5},
        {KxSonarSettings::kTime, "1", false, 0, {"Jan-03: 08:15:30", "Jan-03: 08:16:00", "Mär-04: 09:00:05"}, -5.5},
        {KxSonarSettings::kTime, "1", true, 1, {"        08:15:30", "        08:16:00", "        09:00:05"}, -5.5},
    };
    for (const auto& c : cases) {
        const std::vector<kxrebtest::ReadPoint> read = Soundings(Named(c.mode, c.start, c.tide), c.shortNames);
        // An ASSERT, because the lines below index the points up to the third one.
        ASSERT_EQ(read.size(), c.names.size()) << c.names[0];
        for (std::size_t k = 0; k < read.size(); ++k)
            EXPECT_EQ(read[k].name, QString::fromUtf8(c.names[k])) << k;
        EXPECT_DOUBLE_EQ(read[0].z, c.tide ? -2.85 : -3.25) << c.names[0];
        EXPECT_DOUBLE_EQ(read[2].z, c.lastHeight);
    }
    // A second pass from record 1 starts the running numbers again.
    KxSonarFile file;
    // With the dialog off there is nobody to ask for settings, so they are handed over by
    // SetSettings after Open and before the first read.
    file.SetShowDialog(0);
    KxSonarSettings running = Named(KxSonarSettings::kRunningNumber, "100");
    ASSERT_EQ(file.Open(SonarFixture("soundings.b"), 1), 1);
    file.SetSettings(running);
    // The file stays open between the passes. Without a restart at record 1 the second pass would
    // go on with 103, after 100, 101 and 102.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(read[0].name.trimmed(), QStringLiteral("100")) << pass;
    }
}

TEST_F(KxSonarFileTest, DateAndTimeOnOneFieldAndSavingAreRefused)
{
    KxSonarDecision decision;
    decision.settings.take = 1;
    decision.settings.dateAttribute = QStringLiteral("INFO");
    decision.settings.timeAttribute = QStringLiteral("INFO");
    // The refusal needs both conditions: take is on and the two attributes are equal. Accept then
    // asks its question and returns false, which is what keeps the dialog open.
    EXPECT_FALSE(decision.Accept(feedback));
    decision.settings.timeAttribute = QStringLiteral("ZEIT");
    EXPECT_TRUE(decision.Accept(feedback));
    // Still one question: the accepted second try, with INFO and ZEIT, added none.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxSonarDecision::kSameFieldText);

    for (int type : {KxSonarFile::kType, KxDesyFile::kDesyType}) {
        // A new feedback for each type, so that the count of one question below belongs to this
        // file alone.
        KxRecordingFeedback asked;
        // The conditional compiles because a pointer to KxDesyFile converts to one to its base
        // KxSonarFile, which also lets one loop test both types.
        std::unique_ptr<KxSonarFile> file =
            type == KxSonarFile::kType ? std::make_unique<KxSonarFile>() : std::make_unique<KxDesyFile>();
        file->SetFeedback(&asked);
        EXPECT_EQ(file->Open(Path("OUT.B"), 4), 0) << type;
        ASSERT_EQ(asked.Questions().size(), 1) << type;
        EXPECT_EQ(asked.Questions().front().question.textId, KxSonarFile::kNoSavingText) << type;
        // Writing has to fail as well after the refused Open, and not only the Open itself.
        EXPECT_EQ(file->Write(u"              P1", 1, 2, 3, 7, nullptr, nullptr), 0);
    }
}

TEST_F(KxSonarFileTest, ADesyFileBecomesTheBFileBesideItWithItsGapsAndIsReadFromThere)
{
    const QString desy = Path("SURVEY.DES");
    ASSERT_TRUE(QFile::copy(SonarFixture("survey.des"), desy));
    KxDesyFile file;
    file.SetFeedback(&feedback);
    feedback.DecideWith([](KxDecision& decision) {
        auto* conversion = dynamic_cast<KxDesyDecision*>(&decision);
        if (conversion) {
            conversion->height = 2;
            conversion->date = QDate(2026, 1, 3);
            conversion->firstLine = 2;
        }
        return conversion != nullptr;
    });
    // The conversion is complete when Open returns: the B file is compared while the file is still
    // open, and the soundings are then read through the same object.
    ASSERT_EQ(file.Open(desy, 1), 1);
    EXPECT_EQ(kxrebtest::Bytes(KxDesyFile::BFileOf(desy)), kxrebtest::Bytes(SonarFixture("survey.b")));
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name.trimmed(), QStringLiteral("4")) << "named by their DESY lines";
    EXPECT_DOUBLE_EQ(read[1].z, -3.0);
    file.Close();
}

TEST_F(KxSonarFileTest, ADesyConversionIsRefusedForABFileNothingToConvertAndBatchUse)
{
    KxRecordingFeedback asked;
    // A source that is itself a B file would be its own target. The refusal has to come before
    // anything is written, as the path given here is the fixture used by the other tests.
    EXPECT_TRUE(KxDesyFile::ConvertToBFile(SonarFixture("soundings.b"), 1, QDate(2026, 1, 3), 1, asked).isEmpty());
    const QString header = Path("HEADER.DES");
    // A file with just a header line holds no sounding to convert, which is a refusal with its own
    // text and again an empty result.
    kxrebtest::WriteText(header, "DESY HEADER 2026\r\n");
    EXPECT_TRUE(KxDesyFile::ConvertToBFile(header, 1, QDate(2026, 1, 3), 1, asked).isEmpty());
    ASSERT_EQ(asked.Questions().size(), 2);
    EXPECT_EQ(asked.Questions()[0].question.textId, KxDesyFile::kSameNameText);
    EXPECT_EQ(asked.Questions()[1].question.textId, KxDesyFile::kNothingText);

    kxrebtest::BatchReports reports;
    KxDesyFile batch;
    kxrebtest::ExpectBatchRefusal(batch, SonarFixture("survey.des"), reports);
}

TEST_F(KxSonarFileTest, TheRegistryMakesBothReadOnlyFiles)
{
    // The store is declared before the two files, so it is destroyed after them.
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    std::unique_ptr<KxStdFile> b = registry.CreateStdFile(Path("ANY.B"), KxSonarFile::kType, &store, 0, feedback);
    std::unique_ptr<KxStdFile> des =
        registry.CreateStdFile(Path("ANY.DES"), KxDesyFile::kDesyType, &store, 0, feedback);
    ASSERT_NE(dynamic_cast<KxSonarFile*>(b.get()), nullptr);
    // KxDesyFile derives from KxSonarFile, so the cast above would also succeed for a DESY file;
    // this one proves that the B type gives the plain class.
    EXPECT_EQ(dynamic_cast<KxDesyFile*>(b.get()), nullptr);
    ASSERT_NE(dynamic_cast<KxDesyFile*>(des.get()), nullptr);
    EXPECT_EQ(b->CanBatch(), 0);
    EXPECT_EQ(des->HasLoadDialog(), 1);
}
} // namespace
