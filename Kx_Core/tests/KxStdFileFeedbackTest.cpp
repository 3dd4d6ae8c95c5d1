// The coordinate-file readers and writers without an application and without a message box: their
// questions, the reports at Close and the progress of long reads go to the feedback that the owner hands
// the file (here a recording one, which also gives the scripted answers), the registry's questions to
// the feedback passed to it.

#include "app/KxCoreServices.h"
#include "KxTestEnv.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxTachyFile.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxUniGeoFile.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
QString FeedbackFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("stdfile/") + QString::fromUtf8(name));
}

/// The built-in semicolon-separated point description (3D, 2D and height layouts).
QString FeedbackCsvDescription()
{
    // The description is one string: 0x7f separates its fields, and 0x80 divides a field further,
    // as in the second field, where it stands between the semicolon and the 1.
    const QChar part(0x7f);
    const QChar sub(0x80);
    // Each layout is a condition, a column list and an output picture. "1002;3512070;5805940;;MAU"
    // has no field 4, so the first condition fails and the second, which needs field 2 or 3,
    // holds. "1003;;;" fails all three conditions. The header "Name;X;Y;Z" meets the first one and
    // is skipped all the same, so filled fields alone do not make a record.
    return QStringList({QStringLiteral("CSV-Format"), QStringLiteral(";") + sub + QStringLiteral("1"),
                        QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("*.CSV;*.TXT"),
                        QStringLiteral("CSV-Datei"), QStringLiteral("{2} # '' & {3} # '' & {4} # ''"),
                        QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|13"),
                        QStringLiteral("{P};{1########.###};{2#######.###};{3####.###};{A};{B};{C}"),
                        QStringLiteral("{2} # '' | {3} # ''"), QStringLiteral("1|2|3||5|6|7|8|9|10|11|12|13"),
                        QStringLiteral("{P};{1########.###};{2#######.###};;{A}"), QStringLiteral("{4} # ''"),
                        QStringLiteral("1|||4|5|6|7|8|9|10|11|12|13"), QStringLiteral("{P};;;{3####.###}"),
                        QString()})
        .join(part);
}

/// A geographic description (format 12) with the angle picture for longitude and latitude.
QString FeedbackGeoDescription(const QString& picture)
{
    // QString::arg replaces every occurrence of the lowest placeholder, so one call puts the
    // picture behind both {1 and {2. The first layout needs field 4, the second has no condition.
    // The empty last entry leaves a separator at the end of the description.
    return QStringList({QStringLiteral("Geo"), QStringLiteral("GEO"), QStringLiteral(";") + QChar(0x80) + u'1',
                        QStringLiteral("12|1"), QStringLiteral("*.GEO"), QStringLiteral("Geo-Datei"),
                        QStringLiteral("{4} # ''"), QStringLiteral("1|2|3|4"),
                        QStringLiteral("{P};{1%1};{2%1};{3####.###}").arg(picture), QString(),
                        QStringLiteral("1|2|3"), QStringLiteral("{P};{1%1};{2%1}").arg(picture), QString()})
        .join(QChar(0x7f));
}

/// Four data lines after a header line; lines 1 and 5 fit no layout of the CSV description.
const QString kFeedbackCsvText = QStringLiteral("Name;X;Y;Z\r\n1001;3512060.5;5805930.25;45.123;GEB;A1\r\n\r\n"
                                                "1002;3512070;5805940;;MAU\r\n1003;;;\r\n");

// Each test gets a new fixture object and so a new, empty directory. Nothing a test writes can be
// met by the next one.
class KxStdFileFeedbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Services left installed by an earlier test in the same process would give the files
        // somewhere else to report to. A fatal failure in SetUp keeps the test body from running
        // at all.
        ASSERT_FALSE(KxServices::IsInstalled()) << "these tests run without an application";
        ASSERT_TRUE(dir.isValid());
    }

    // The text is written as Latin-1, one byte per character, so the size of the QString is also
    // the size of the file; the progress test relies on that. The check is an EXPECT because a
    // gtest ASSERT cannot stand in a function that returns a value. The local QFile closes on
    // return, so the content is on disk before the caller opens the path.
    QString WriteText(const char* name, const QString& text) const
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
        return path;
    }

    // Removes the directory and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
};

/// Reads records from line 1 on until Read answers a negative value; the number of lines read.
std::int64_t ReadAllRecords(KxStdFile& file)
{
    char16_t name[KxStdFile::kNameLength];
    std::int64_t line = 1;
    for (;; ++line) {
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, line, &x, &y, &z, &info, nullptr) < 0)
            break;
    }
    // At the break, line is the number that Read refused, so the last line read is the one before
    // it.
    return line - 1;
}
} // namespace

// The question is asked inside Open, so the scripted answers must be queued and the feedback set
// before that call. Each case takes a new feedback and a new file, which keeps answers and
// question counts apart.
TEST_F(KxStdFileFeedbackTest, TheFormatErrorQuestionDecidesWhetherANativeFileIsRead)
{
    const QString path = FeedbackFixture("bad_number.K");
    const QString message = QStringLiteral("Formatfehler in Datei %1.\n\nEmpfehlung: Brechen Sie den Import ab, "
                                           "bereinigen Sie die Fehlerursache und versuchen Sie dann den Import "
                                           "erneut.")
                                .arg(path);
    const struct
    {
        // Answers number the buttons in the order of the question text: the first is 1, the
        // following ones are -2, -3 and so on, and 2 stands for a closed box. The same numbers are
        // used in the other tables of this file.
        std::vector<std::int64_t> answers;
        int opened;
    } cases[] = {
        {{-2}, 1},    // Fortfahren
        {{-3}, 0},    // Abbrechen
        {{2}, 0},     // the box closed
        {{1, -2}, 1}, // Zeige ERR-Datei: asked again, then Fortfahren
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        for (const std::int64_t answer : c.answers)
            feedback.AnswerNext(answer);
        KxCorFile file(0);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(path, 1), c.opened) << c.answers.front();
        // One question per scripted answer: {1, -2} must give exactly two, while the other cases
        // end after one. An ASSERT is used because the details below mean nothing if the count is
        // wrong.
        ASSERT_EQ(feedback.Questions().size(), static_cast<qsizetype>(c.answers.size()));
        // The repeated question has to be the same as the first one, in text as well as in
        // buttons.
        for (const KxRecordingFeedback::Asked& asked : feedback.Questions()) {
            EXPECT_EQ(asked.question.module, QStringLiteral("StdFile"));
            EXPECT_EQ(asked.question.picture, 1090u);
            EXPECT_EQ(asked.question.Message(), message);
            EXPECT_TRUE(asked.question.Formatted().endsWith(u"|&Zeige ERR-Datei|&Fortfahren|&Abbrechen"));
        }
        EXPECT_EQ(file.IsOpen(), c.opened != 0);
        if (!c.opened)
            continue;
        // After "Fortfahren" the records can be read in spite of the format error. Read takes null
        // for each output the caller does not want; here only the validity and x are asked for.
        std::uint32_t validity = 0;
        double x = 0;
        EXPECT_GT(file.Read(nullptr, &validity, 2, &x, nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(validity, 3u);
        EXPECT_DOUBLE_EQ(x, 1.0);
    }
}

TEST_F(KxStdFileFeedbackTest, TheMixedLayoutQuestionChoosesHowOldLinesAreRead)
{
    const QString path = FeedbackFixture("old_layout.K");
    const struct
    {
        std::int64_t answer;
        int opened;
        bool oldLayout; // of line 2
    } cases[] = {
        {1, 1, false}, // Neues Format
        {-2, 1, true}, // Altes Format
        {-3, 1, true}, // Gemischt: as each line was found
        {-4, 0, false}, // Abbrechen
        {2, 0, false},  // the box closed
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        KxCorFile file(0);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(path, 1), c.opened) << c.answer;
        // This question is asked once whatever the answer, unlike the format error question, which
        // comes back after the error file was shown.
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& question = feedback.Questions().first().question;
        EXPECT_EQ(question.module, QStringLiteral("StdFile"));
        EXPECT_EQ(question.picture, 1075u);
        EXPECT_EQ(question.Formatted(),
                  QStringLiteral("In Datei %1 wurden 1 Zeilen im neuen Format und 2 Zeilen im alten Format gefunden. "
                                 "Wie sollen die Zeilen interpretiert werden?|&Neues Format|&Altes Format|&Gemischt|"
                                 "&Abbrechen")
                      .arg(path));
        if (!c.opened)
            continue;
        // The flag is masked out and compared with zero because GetLineFlags returns several flags
        // in one value.
        EXPECT_EQ((file.GetLineFlags(2) & KxStdFile::kLineOldLayout) != 0, c.oldLayout) << c.answer;
        if (!c.oldLayout)
            continue;
        char16_t name[KxStdFile::kNameLength];
        double x = 0;
        EXPECT_GT(file.Read(name, nullptr, 2, &x, nullptr, nullptr, nullptr, nullptr), 0);
        // The name is a field of fixed length padded with blanks. Passing the length avoids
        // relying on a terminating zero, and trimming leaves the bare "1001".
        EXPECT_EQ(QString::fromUtf16(name, KxStdFile::kNameLength).trimmed(), QStringLiteral("1001"));
        EXPECT_DOUBLE_EQ(x, 3512060.5);
    }
}

TEST_F(KxStdFileFeedbackTest, BatchModeAsksNothingAndRefusesAFileWithErrors)
{
    for (const char* fixture : {"bad_number.K", "old_layout.K"}) {
        KxRecordingFeedback feedback;
        // -2 would accept either file, as "Fortfahren" for the first fixture and as "Altes Format"
        // for the second. If batch mode did ask, Open would succeed and the test would notice.
        feedback.SetDefaultAnswer(-2);
        KxCorFile file(0);
        file.SetFeedback(&feedback);
        // Batch mode has to be set before Open, since both questions are asked while the file is
        // being opened.
        file.SetShowDialog(0);
        EXPECT_EQ(file.Open(FeedbackFixture(fixture), 1), 0) << fixture;
        EXPECT_TRUE(feedback.Questions().isEmpty()) << fixture;
        EXPECT_FALSE(file.IsOpen());
    }
}

// Skipped lines are only counted during reading and are reported once, at Close. The two passes
// differ in nothing but the dialog switch, so the missing question in the second pass is due to
// batch mode.
TEST_F(KxStdFileFeedbackTest, AColumnFileReportsItsSkippedLinesAtCloseWhenInteractive)
{
    const QString path = WriteText("points.csv", kFeedbackCsvText);
    for (const int interactive : {1, 0}) {
        KxRecordingFeedback feedback;
        KxUniCorFile file(44, 0, 0);
        file.SetFeedback(&feedback);
        file.SetShowDialog(interactive);
        ASSERT_TRUE(file.SetFormat(FeedbackCsvDescription(), nullptr, 0, 0, 0));
        ASSERT_EQ(file.Open(path, 1), 1);
        EXPECT_EQ(ReadAllRecords(file), 5);
        EXPECT_TRUE(feedback.Questions().isEmpty()) << "nothing is asked before Close";
        file.Close();
        if (!interactive) {
            EXPECT_TRUE(feedback.Questions().isEmpty()) << "batch mode writes to the error file only";
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& question = feedback.Questions().first().question;
        EXPECT_EQ(question.module, QStringLiteral("StdFile"));
        EXPECT_EQ(question.picture, 1085u);
        EXPECT_EQ(question.Message(), QString::fromUtf8("Achtung: 2 Zeilen der Datei %1 (die erste ist Zeile 1) "
                                                        "passen zu keiner Zeilenart des Formats 'CSV-Format' und "
                                                        "wurden übergangen.")
                                          .arg(path));
    }
}

TEST_F(KxStdFileFeedbackTest, ALongReadReportsItsProgressAndStopsWhenTheFeedbackSaysSo)
{
    const QString path = WriteText("progress.csv", kFeedbackCsvText);
    // The text is plain ASCII, so its 91 characters are 91 bytes: 12, 41, 2, 27 and 9 for the five
    // lines, each with its CR LF.
    const double size = static_cast<double>(kFeedbackCsvText.size());
    const struct
    {
        int interactive;
        int stopAt;          // progress call that answers false; 0 never
        std::int64_t read;   // lines read before Read answered a negative value
        qsizetype progressCalls;
    } cases[] = {
        {1, 0, 5, 6}, // the file's text when 5 % are passed, then one percentage per line
        {1, 3, 1, 3}, // stopped at line 2's progress
        {0, 1, 5, 0}, // batch mode reports no progress
    };
    for (const auto& c : cases) {
        // The trace must exist before Open, because the estimated size is traced there.
        KxRecordingTrace trace;
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(c.stopAt);
        // The file is held by pointer so that the test decides when its destructor runs: the
        // progress display ends there and not at Close. The feedback is declared earlier and
        // therefore outlives the file in any case.
        auto owned = std::make_unique<KxUniCorFile>(44, 0, 0);
        KxUniCorFile& file = *owned;
        file.SetFeedback(&feedback);
        file.SetShowDialog(c.interactive);
        ASSERT_TRUE(file.SetFormat(FeedbackCsvDescription(), nullptr, 0, 0, 0));
        ASSERT_EQ(file.Open(path, 1), 1);
        EXPECT_TRUE(trace.Lines().contains(QStringLiteral("KxStdFile::SetEstimatedSize %1").arg(size)))
            << trace.Lines().join(u'\n').toStdString();
        EXPECT_EQ(ReadAllRecords(file), c.read) << c.stopAt;
        EXPECT_EQ(feedback.Texts().size() + feedback.Percents().size(), c.progressCalls) << c.stopAt;
        file.Close();
        EXPECT_EQ(feedback.EndProgressCalls(), 0) << "the progress display lives as long as the file object";
        // From here on the reference file is dangling; the checks below use the feedback only.
        owned.reset();
        EXPECT_EQ(feedback.EndProgressCalls(), c.interactive ? 1 : 0) << c.stopAt;
        if (!c.interactive)
            continue;
        EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("Datei %1").arg(path)});
        ASSERT_FALSE(feedback.Percents().isEmpty());
        // 12 of 91 bytes are about 13.2 %. That is already past the 5 % threshold, so the display
        // starts with the very first line.
        EXPECT_DOUBLE_EQ(feedback.Percents().first(), 100.0 * 12 / size) << "the header line and its CR LF";
        // A stopped read never gets to the last byte, so the full 100 % is expected only where
        // nothing stops it.
        if (!c.stopAt) {
            EXPECT_DOUBLE_EQ(feedback.Percents().last(), 100.0) << "every byte of the file was read";
        }
    }
}

// A shortened record is still written and Write still answers 1. The file only counts such
// records, and Close turns the count into one message: two writes, one question naming 2 records.
TEST_F(KxStdFileFeedbackTest, RecordsWrittenShortenedAreReportedAtCloseWhenInteractive)
{
    const char16_t* name = u"               X";
    for (const int interactive : {1, 0}) {
        KxRecordingFeedback feedback;
        // Each pass writes to its own path, so the batch pass does not meet the file of the
        // interactive one.
        const QString path = dir.filePath(QStringLiteral("shortened%1.K").arg(interactive));
        KxCorFile file(0);
        file.SetFeedback(&feedback);
        file.SetShowDialog(interactive);
        ASSERT_EQ(file.Open(path, 4), 1);
        // 1e14 with four decimals takes 20 characters, more than the 13 of the x column.
        EXPECT_EQ(file.Write(name, 1e14, 0, 0, 3, nullptr, nullptr), 1);
        EXPECT_EQ(file.Write(name, 1e14, 0, 0, 3, nullptr, nullptr), 1);
        file.Close();
        if (!interactive) {
            EXPECT_TRUE(feedback.Questions().isEmpty());
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& question = feedback.Questions().first().question;
        EXPECT_EQ(question.module, QStringLiteral("StdFile"));
        EXPECT_EQ(question.picture, 1090u);
        EXPECT_EQ(question.flags, 1u);
        EXPECT_EQ(question.Message(),
                  QString::fromUtf8("Achtung: Bei 2 Datensätzen der Datei %1 passten Werte nicht in ihre Spalten und "
                                    "wurden verkürzt ausgegeben!\n\nBitte überprüfen Sie die Ausgabedatei.")
                      .arg(path));
    }
}

TEST_F(KxStdFileFeedbackTest, FilesThatCannotBeWrittenSaySoThroughTheirFeedback)
{
    const struct
    {
        const char* what;
        // Runs the refused operation on a file object of its own and returns its answer, 0 for a
        // refusal. The file is gone when the call returns, so whatever it asks is in the feedback
        // by then.
        std::function<int(KxRecordingFeedback&, const QString&)> open;
        const char* module;
        // Only the two ends of the message are compared; the text between them is left open.
        const char* start; // of the message
        const char* end;   // of the message, "%1" the path
    } cases[] = {
        {"column lines",
         [](KxRecordingFeedback& feedback, const QString& path) {
             // The same description opens for reading in the tests above with the arguments 44, 0,
             // 0. Here the refusal comes from the constructor arguments and the write mode, not
             // from SetFormat, which succeeds.
             KxUniCorFile file(300, 1, 0);
             file.SetFeedback(&feedback);
             EXPECT_TRUE(file.SetFormat(FeedbackCsvDescription(), nullptr, 0, 0, 0));
             return file.Open(path, 4);
         },
         "StdFile", "Eine frei definierte Koordinatendatei muss als Punktdatei",
         " (nicht als Liniendatei) exportiert werden."},
        {"staking lines",
         [](KxRecordingFeedback& feedback, const QString&) {
             KxTachyFile file(15, nullptr, 1);
             file.SetFeedback(&feedback);
             // This case asks the export check directly and opens no file; the bool becomes the 0
             // or 1 the table expects.
             return file.CheckPointExport() ? 1 : 0;
         },
         "Tachy", "Eine Tachymeterdatei für Absteckzwecke muss als Punktdatei",
         " (nicht als Liniendatei) exportiert werden."},
        {"read-only angles",
         [](KxRecordingFeedback& feedback, const QString& path) {
             KxUniGeoFile file(500);
             file.SetFeedback(&feedback);
             // The description itself is accepted; only opening it for writing is refused.
             EXPECT_TRUE(file.SetFormat(FeedbackGeoDescription(QStringLiteral("###d##.###m")), nullptr, 0, 0));
             return file.Open(path, 4);
         },
         "StdFile", "Im Format für Länge und Breite ",
         " können Koordinaten nur gelesen werden. Die Datei %1 wird nicht geschrieben."},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        const QString path = dir.filePath(QString::fromUtf8(c.what));
        EXPECT_EQ(c.open(feedback, path), 0) << c.what;
        // The refusal must come before the output file is created, or an empty file would be left
        // behind.
        EXPECT_FALSE(QFile::exists(path)) << c.what;
        ASSERT_EQ(feedback.Questions().size(), 1) << c.what;
        EXPECT_EQ(feedback.Questions().first().question.module, QString::fromUtf8(c.module));
        EXPECT_EQ(feedback.Questions().first().question.picture, 1090u);
        const QString message = feedback.Messages().first();
        const QString start = QString::fromUtf8(c.start);
        // replace is used instead of arg because two of the three endings have no %1, and
        // QString::arg prints a warning when its placeholder is missing.
        const QString end = QString::fromUtf8(c.end).replace(QStringLiteral("%1"), path);
        EXPECT_TRUE(message.startsWith(start) && message.endsWith(end)) << message.toStdString();
        // Without the length check a message too short to hold both parts could pass, with its
        // start and end overlapping.
        EXPECT_GE(message.size(), start.size() + end.size()) << message.toStdString();
    }
}

TEST_F(KxStdFileFeedbackTest, TheRegistryAsksThroughTheFeedbackItIsGiven)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxRecordingFeedback feedback;
    // A type without a class gives a null pointer and a question, not an exception.
    EXPECT_EQ(registry.CreateStdFile(dir.filePath(QStringLiteral("a.058")), 1003, nullptr, 0, feedback), nullptr)
        << "type 1003 has no file class here";
    EXPECT_NE(registry.CreateStdFile(dir.filePath(QStringLiteral("a.K")), 0, nullptr, 0, feedback), nullptr);
    registry.GuessCoorType(QStringLiteral("/data/punkte.unknown"), feedback);
    // Two questions from three calls: the successful creation of type 0 in between asks nothing.
    ASSERT_EQ(feedback.Questions().size(), 2);
    const struct
    {
        // The rows follow the order of the calls: first the unknown type, then the file name whose
        // type cannot be guessed.
        unsigned picture;
        unsigned textId;
    } expected[] = {{1065, 1003}, {1065, 5594}};
    for (int i = 0; i < 2; ++i) {
        const KxQuestion& question = feedback.Questions()[i].question;
        EXPECT_EQ(question.module, QStringLiteral("StdType"));
        EXPECT_EQ(question.picture, expected[i].picture);
        EXPECT_EQ(question.textId, expected[i].textId);
    }
}

// The check compares the picture found in a description line with the configured format and asks
// only if they differ. The answer becomes the return value: "Ja" keeps the format, while "Nein"
// and a closed box both refuse it.
TEST_F(KxStdFileFeedbackTest, TheAnglePictureQuestionKeepsOrRefusesTheConfiguredFormat)
{
    const QString picture = QString::fromUtf8("###°##'##.###\"");
    // "P1;" takes three characters, so the picture begins at index 3 and is 14 characters long;
    // these are the start and length handed to CheckAnglePicture.
    const QString line = QStringLiteral("P1;") + picture + u';';
    const struct
    {
        std::int64_t answer;
        bool kept;
    } cases[] = {{1, true}, {-2, false}, {2, false}};
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(KxUniGeoFile::CheckAnglePicture(line, 3, picture.size(), 4, feedback), c.kept) << c.answer;
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& question = feedback.Questions().first().question;
        EXPECT_EQ(question.module, QStringLiteral("StdFile"));
        EXPECT_EQ(question.picture, 1075u);
        // Format numbers count from 0 in the calls and from 1 in the text: index 5 is announced as
        // the 6th format.
        EXPECT_EQ(question.Formatted(),
                  QString::fromUtf8("Das Format für Länge und Breite wurde mit %1 angegeben. Wahrscheinlich ist "
                                    "jedoch das 6.-te Format (%2) richtig. Bitte prüfen Sie die Formatangabe.\n\nSoll "
                                    "die Formatangabe trotzdem bestehen bleiben?|&Ja|&Nein")
                      .arg(KxUniGeoFile::GetAnglePicture(4, 0), KxUniGeoFile::GetAnglePicture(5, 0)));
    }
    // The same line checked against index 5 is accepted at once. A feedback of its own shows that
    // nothing was asked.
    KxRecordingFeedback unasked;
    EXPECT_TRUE(KxUniGeoFile::CheckAnglePicture(line, 3, picture.size(), 5, unasked));
    EXPECT_TRUE(unasked.Questions().isEmpty()) << "the configured format fits";
}

TEST_F(KxStdFileFeedbackTest, TheXmlReaderTracesAMissingStartTagAndThrowsWithoutAReportWriter)
{
    KxRecordingTrace trace;
    const QString text = WriteText("text.xml", QStringLiteral("<r>Text<a/></r>"));
    KxXMLFileReader reader(text.toStdWString());
    // This takes the start tag <r>, so the reader stands in front of "Text" when the next start
    // tag is demanded.
    reader.eOpen("r");
    try {
        reader.eOpen();
        // Reached only if eOpen did not throw; FAIL ends the test there.
        FAIL() << "no error";
    } catch (const KxXMLError& error) {
        EXPECT_EQ(error.GetMessage(), 7373);
    }
    // Line and column count from 0, and column 7 is the position just behind "<r>Text". Comparing
    // the whole list also shows that the successful eOpen("r") traced nothing.
    EXPECT_EQ(trace.Lines(), QStringList{QStringLiteral("XMLRead.eOpen: StarttagExpected at line=0 col=7, State=0")});

    // The text ends inside the start tag of a, after a complete <r>, so the first eOpen succeeds
    // and the second one meets the damage.
    const QString broken = WriteText("broken.xml", QStringLiteral("<r>\n<a"));
    KxXMLFileReader parser(broken.toStdWString());
    parser.eOpen("r");
    EXPECT_THROW(parser.eOpen("a"), KxXMLError) << "the warning has no error file to go to";
}
