// Geodimeter label-word coordinate files: points assembled from the words of consecutive lines, names from
// stationing and offset, areas, the read check, the words written byte-exact and a save that does not fit.
// The fixtures are written here line by line as the instrument writes its words: "label=value", one or more
// per line, CR LF.

#include "instruments/KxGeodiFile.h"
#include "instruments/KxGeodiSettings.h"
#include "instruments/ui/KxGeodiDialog.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "KxRebFileTesting.h"
#include "KxUniFormatTesting.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace
{
// A point as read or to be written. In validity 3 stands for x and y, 4 for z and 7 for all three;
// 0 means no coordinate at all. By default x comes from label 38, y from 37 and z from 39.
struct GeodiPoint
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
    QString code;
};

class KxGeodiFileTest : public kxunitest::UniFileFixture
{
protected:
    // Comparisons with the result include the CR LF that ends each line.
    QByteArray Bytes(const QString& path) const { return ReadFile(path).toLatin1(); }

    /// The points of the lines read record by record as the preload reads them.
    std::vector<GeodiPoint> ReadLines(const QString& text, const KxGeodiFile::Parameters& parameters,
                                      KxFeedback& feedback)
    {
        const QString path = Path(QStringLiteral("IN.JOB"));
        WriteFile(path, text);
        KxGeodiFile file(15, nullptr, 0);
        file.SetFeedback(&feedback);
        file.SetParameters(parameters);
        // Mode 0 is followed by ReadRecord, mode 1 by the preloaded points and mode 4 by Write.
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_EQ(file.Open(path, 0), 1);
        std::vector<GeodiPoint> points;
        // Sixteen characters and one more. Exactly 16 are converted below whatever they hold, so a
        // shorter name has to be padded with blanks for trimmed() to remove the rest.
        char16_t name[17];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        QString lineCode;
        // Records count from 1, and only a negative result ends the loop; a record without a point
        // is passed over.
        for (std::int64_t n = 1; file.ReadRecord(name, &validity, n, &x, &y, &z, &info, &lineCode) >= 0; ++n) {
            // One coordinate is enough: the word 39 alone gives validity 4 and is kept, a record
            // with 0 is dropped.
            if (validity & 7)
                points.push_back({QString::fromUtf16(name, 16).trimmed(), validity, x, y, z,
                                  KxObjectTypes::CodeFromObjInfo(info)});
            // Keeps the test from running forever should the reader never report the end.
            if (n > 1000)
                break;
        }
        file.Close();
        return points;
    }

    /// A file of the text, shown no dialog, asking `feedback`.
    std::unique_ptr<KxGeodiFile> BatchFile(const QString& path, const QString& text, KxFeedback& feedback)
    {
        // The text is on the disk before the file object opens it, also where the test then saves
        // over it. The file holds a pointer to the feedback, so callers declare the feedback first
        // and it is destroyed last.
        WriteFile(path, text);
        auto file = std::make_unique<KxGeodiFile>(15, nullptr, 0);
        file->SetShowDialog(0);
        file->SetFeedback(&feedback);
        return file;
    }

    /// Saves the points in batch use; each write succeeds.
    void WritePoints(const QString& path, const KxGeodiFile::Parameters& parameters,
                     const std::vector<GeodiPoint>& points)
    {
        KxGeodiFile file(15, nullptr, 0);
        file.SetShowDialog(0);
        file.SetParameters(parameters);
        ASSERT_EQ(file.Open(path, 4), 1);
        for (const GeodiPoint& point : points) {
            // A fresh info for each point, so that a point without a code does not inherit the one
            // before.
            tag_OBJINFO info;
            if (!point.code.isEmpty())
                KxTachyFile::SetObjInfoField(&info, 0, point.code, 0, static_cast<int>(point.code.size()), 1);
            // Kept in a variable because constData() points into it until the message after the
            // call is done.
            const QByteArray name = point.name.toLatin1();
            // A point with validity 0 is expected to give 1 as well, although it leaves no line in
            // the file.
            EXPECT_EQ(file.Write(kxunitest::Name16(name.constData()), point.x, point.y, point.z, point.validity, &info,
                                 nullptr),
                      1)
                << name.constData();
        }
        // The save is complete only when Close gives 1; after a failed Write it gives 0.
        ASSERT_EQ(file.Close(0), 1);
    }

    // Counts the log entries that contain the text, upper and lower case being distinct. Without
    // reports the count is 0.
    int ErrorsWith(const QString& text) const
    {
        return app.reports ? static_cast<int>(app.reports->log.filter(text).size()) : 0;
    }
};
} // namespace

TEST_F(KxGeodiFileTest, PointsAreAssembledFromTheWordsOfConsecutiveLines)
{
    // In the last case 5=9 and nine words 0=0 fill the ten words that count, so 39=1 is the
    // eleventh and is not read. Name 9 is left without a coordinate: no point comes out and one
    // error is logged.
    const struct
    {
        const char* text;
        int numbering;
        std::vector<GeodiPoint> expected;
        int previousInvalid; ///< errors "Vorpunkt ungültig"
    } cases[] = {
        // The second point is completed by the end of the file.
        {"5=1\r\n38=100.0\r\n37=200.0\r\n5=2\r\n38=110.0\r\n37=210.0\r\n", 0,
         {{"1", 3, 100.0, 200.0, 0.0, ""}, {"2", 3, 110.0, 210.0, 0.0, ""}}, 0},
        {"5=7\r\n39=12.5\r\n", 0, {{"7", 4, 0.0, 0.0, 12.5, ""}}, 0},
        // A name after a name completes nothing; the second replaces the first.
        {"5=1\r\n5=2\r\n38=1\r\n37=2\r\n", 0, {{"2", 3, 1.0, 2.0, 0.0, ""}}, 1},
        // Without a name the next is numbered on, else the point is not delivered.
        {"5=1004\r\n38=1\r\n37=2\r\n38=3\r\n37=4\r\n", 1, {{"1004", 3, 1.0, 2.0, 0.0, ""}, {"1005", 3, 3.0, 4.0, 0.0, ""}},
         0},
        {"5=1004\r\n38=1\r\n37=2\r\n38=3\r\n37=4\r\n", 0, {{"1004", 3, 1.0, 2.0, 0.0, ""}}, 1},
        // One code word codes all following points.
        {"4=120\r\n5=1\r\n38=1\r\n37=2\r\n5=2\r\n38=3\r\n37=4\r\n", 0,
         {{"1", 3, 1.0, 2.0, 0.0, "120"}, {"2", 3, 3.0, 4.0, 0.0, "120"}}, 0},
        // Stationing and offset make the name; station and reference names read as point names.
        {"80=1+020.00\r\n83=-2.5\r\n38=1\r\n37=2\r\n", 0, {{"1+020.00-2.5", 3, 1.0, 2.0, 0.0, ""}}, 0},
        {"80=0+100\r\n83=3\r\n38=1\r\n37=2\r\n", 0, {{"0+100+3", 3, 1.0, 2.0, 0.0, ""}}, 0},
        {"2=ST1 38=1.5 37=2.5 39=3.5\r\n62=R1 38=4 37=5\r\n", 0,
         {{"ST1", 7, 1.5, 2.5, 3.5, ""}, {"R1", 3, 4.0, 5.0, 0.0, ""}}, 0},
        // Words without a label are passed over; the first ten words of a line count.
        {"5=9 123456=7 XY 38=1 37=2\r\n", 0, {{"9", 3, 1.0, 2.0, 0.0, ""}}, 0},
        {"5=9 0=0 0=0 0=0 0=0 0=0 0=0 0=0 0=0 0=0 39=1\r\n", 0, {}, 1},
    };
    for (const auto& c : cases) {
        // The log belongs to the fixture's app and lasts through all cases, so the count of one
        // case would otherwise include the errors of those before it.
        app.reports->log.clear();
        KxRecordingFeedback feedback;
        // Defaults(true) is the set for reading; the saves below start from Defaults(false).
        KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(true);
        parameters.numbering = c.numbering;
        const std::vector<GeodiPoint> points = ReadLines(QString::fromLatin1(c.text), parameters, feedback);
        // Asserted so that the index stays inside both lists below.
        ASSERT_EQ(points.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].name, c.expected[i].name) << c.text;
            EXPECT_EQ(points[i].validity, c.expected[i].validity) << c.text;
            // A coordinate without a word is expected as 0.0: point 7 has only 39=12.5, so its x
            // and y must be 0.
            EXPECT_DOUBLE_EQ(points[i].x, c.expected[i].x) << c.text;
            EXPECT_DOUBLE_EQ(points[i].y, c.expected[i].y) << c.text;
            EXPECT_DOUBLE_EQ(points[i].z, c.expected[i].z) << c.text;
            EXPECT_EQ(points[i].code, c.expected[i].code) << c.text;
        }
        EXPECT_EQ(ErrorsWith(QStringLiteral("Vorpunkt ungültig")), c.previousInvalid) << c.text;
        // Errors in the points go to the log alone; the user is asked nothing.
        EXPECT_TRUE(feedback.Questions().empty()) << c.text;
    }
}

TEST_F(KxGeodiFileTest, AnEmptyNameIsMarkedAndItsZeroCoordinatesAreNoPosition)
{
    KxRecordingFeedback feedback;
    const KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(true);
    const std::vector<GeodiPoint> points =
        ReadLines(QStringLiteral("5=\r\n38=0\r\n37=0.00001\r\n5=\r\n38=5\r\n37=6\r\n"), parameters, feedback);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, QStringLiteral("#"));
    EXPECT_DOUBLE_EQ(points[0].x, 5.0);
    const QStringList empty = app.reports->log.filter(QStringLiteral("Leerer Punktname"));
    ASSERT_EQ(empty.size(), 2);
    // The log entry starts with the error type 2 and the sender Geodi, followed by the text.
    EXPECT_TRUE(empty[0].startsWith(QStringLiteral("Error 2 Geodi: Leerer Punktname in Zeile 1 der Geodimeterdatei")))
        << empty[0].toStdString();
    // The blank after the 4 keeps a line number such as 40 from matching.
    EXPECT_TRUE(empty[1].contains(QStringLiteral("Zeile 4 ")));
}

// A word 15=3 switches reading on and any other area number switches it off again. In the first
// case point 1 is read, point 2 lies in area 4 and is skipped, and the second 15=3 brings point 3.
// A file without any word 15 counts as lacking the area, too.
TEST_F(KxGeodiFileTest, OnlyTheRequestedAreaIsReadAndAMissingOneIsReported)
{
    const struct
    {
        const char* text;
        std::vector<QString> names;
        int missing;
    } cases[] = {
        {"15=3\r\n5=1 38=1 37=2\r\n15=4\r\n5=2 38=3 37=4\r\n15=3\r\n5=3 38=5 37=6\r\n", {"1", "3"}, 0},
        {"15=4\r\n5=1\r\n38=1\r\n37=2\r\n", {}, 1},
        {"5=1\r\n38=1\r\n37=2\r\n", {}, 1},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(true);
        parameters.area = 3;
        const std::vector<GeodiPoint> points = ReadLines(QString::fromLatin1(c.text), parameters, feedback);
        std::vector<QString> names;
        for (const GeodiPoint& point : points)
            names.push_back(point.name);
        EXPECT_EQ(names, c.names) << c.text;
        // The missing area is told to the user through the feedback, once for the file. Asserted
        // because front() needs a message.
        ASSERT_EQ(static_cast<int>(feedback.Messages().size()), c.missing) << c.text;
        if (c.missing) {
            EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("wurde die Daten-Area 3 nicht gefunden")))
                << feedback.Messages().front().toStdString();
        }
    }
}

// Numbers are decimal, so 38= is 38, while the single letters A and F count as the hexadecimal
// digits 10 and 15; X is none and gives -1. The equal sign is the first character in "=5" and the
// fifth in "1234=5", both out of range. The value may be missing, as in "F=".
TEST(KxGeodiFileLabels, TheLabelStandsBeforeAnEqualSignAtTheSecondToFourthCharacter)
{
    const struct
    {
        const char* word;
        int label;
    } cases[] = {
        {"5=1", 5}, {"38=100.0", 38}, {"100=X", 100}, {"A=5", 10}, {"F=", 15}, {"123456=7", -1},
        {"1234=5", -1}, {"=5", -1}, {"ABC", -1}, {"X=1", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxGeodiFile::WordLabel(QString::fromLatin1(c.word)), c.label) << c.word;
}

// Kinds 1 and 2 are numbers with count decimals, rounded: 4512345.6785 with 3 gives .679, and with
// 0 gives 4512346 without a point. Kinds 0 and 5 lose their blanks, so "A B" becomes AB. Kind 4
// takes the first count characters, 120 of 120456. The value 1e16 has seventeen integer places and
// gives an empty word.
TEST_F(KxGeodiFileTest, EachFieldIsFormattedAsTheWordWritten)
{
    const struct
    {
        int kind;
        int label;
        QVariant value;
        int count;
        int digitsOnly;
        const char* word;
    } cases[] = {
        {1, 38, 4512345.6785, 3, 0, "38=4512345.679"},
        {1, 38, 4512345.678, 0, 0, "38=4512346"},
        {2, 37, -12.5, 2, 0, "37=-12.50"},
        {0, 5, QStringLiteral("            A 17"), 16, 0, "5=A17"},
        {0, 5, QStringLiteral("            A 17"), 16, 1, "5=17"},
        {5, 72, QStringLiteral("A B"), 0, 0, "72=AB"},
        {4, 4, QStringLiteral("120456"), 3, 0, "4=120"},
        {6, 73, QString(70, u'x'), 0, 0, nullptr},
        // Sixteen integer places only.
        {1, 38, 1e16, 3, 0, ""},
    };
    for (const auto& c : cases) {
        KxGeodiFile file(15, nullptr, 0);
        KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(false);
        // When writing, this field holds the digits-only option: the name "A 17" becomes A17 with
        // 0 and 17 with 1.
        parameters.numbering = c.digitsOnly;
        file.SetParameters(parameters);
        // A null word marks the long text: of 70 characters 63 are written after the label.
        const QString expected = c.word ? QString::fromLatin1(c.word) : QStringLiteral("73=") + QString(63, u'x');
        EXPECT_EQ(file.FormatLabel(c.kind, c.label, c.value, c.count), expected) << c.label;
        QString text;
        // The same word must result when the label comes as the text of an entry, such as "38=*",
        // instead of a number.
        EXPECT_EQ(file.GetRecordInfo(text, c.kind, QString::number(c.label) + QStringLiteral("=*"), c.value, c.count),
                  expected);
    }
}

// The first save gives the reference bytes; reading them and saving the points again has to
// reproduce them.
TEST_F(KxGeodiFileTest, PointsAreWrittenWordByWordAndReadBackToTheSameBytes)
{
    const QString path = Path(QStringLiteral("OUT.JOB"));
    const QString again = Path(QStringLiteral("AGAIN.JOB"));
    KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(false);
    // The code has no label when writing by default, so label 4 is given here to get the code
    // words into the file.
    parameters.labels[KxGeodiFile::kInfoEntry] = 4;
    // With digits only the name "P 2" would shrink to 2; with 0 it loses just the blank.
    parameters.numbering = 0;
    // The code read carries over to the points after it: each point written here has its own.
    WritePoints(path, parameters,
                {{"1001", 7, 4512345.678, 5412345.123, 245.5, "120"},
                 {"NONE", 0, 1.0, 1.0, 1.0, ""},
                 {"P 2", 3, 10.0, 20.0, 0.0, "7"}});
    // NONE has validity 0 and leaves no line. The second point has no word 39 because its validity
    // 3 lacks the height. Label 37, the y value, stands before 38.
    const QByteArray written = Bytes(path);
    EXPECT_EQ(written, QByteArray("5=1001\r\n37=5412345.123\r\n38=4512345.678\r\n39=245.500\r\n4=120\r\n"
                                  "5=P2\r\n37=20.000\r\n38=10.000\r\n4=7\r\n"));

    KxRecordingFeedback feedback;
    // The code word follows the coordinates of its point. It still belongs to that point, since
    // only the next name or the end of the file completes it.
    const std::vector<GeodiPoint> points =
        ReadLines(QString::fromLatin1(written), KxGeodiFile::Parameters::Defaults(true), feedback);
    ASSERT_EQ(points.size(), 2u);
    WritePoints(again, parameters, points);
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(Bytes(again).toStdString(), written.toStdString());
}

// The area word stands once, before the first point. The defaults for writing keep digits only, so
// "A-12/3" becomes 123, and with one decimal 1.25 is rounded to 1.3. Only the point with validity
// 7 gets a word 39.
TEST_F(KxGeodiFileTest, AnAreaIsWrittenFirst)
{
    const QString path = Path(QStringLiteral("AREA.ARE"));
    KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(false);
    parameters.area = 3;
    parameters.decimals = 1;
    WritePoints(path, parameters, {{"A-12/3", 3, 1.25, 2.0, 0.0, ""}, {"7", 7, 3.0, 4.0, 5.0, ""}});
    EXPECT_EQ(Bytes(path), QByteArray("15=3\r\n5=123\r\n37=2.0\r\n38=1.3\r\n5=7\r\n37=4.0\r\n38=3.0\r\n39=5.0\r\n"));
}

TEST_F(KxGeodiFileTest, ANumberTooLongForTheWordFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("KEEP.JOB"));
    KxRecordingFeedback feedback;
    std::unique_ptr<KxGeodiFile> file = BatchFile(path, QStringLiteral("5=1\r\n"), feedback);
    ASSERT_EQ(file->Open(path, 4), 1);
    tag_OBJINFO none;
    EXPECT_EQ(file->Write(kxunitest::Name16("BIG"), 1e17, 0.0, 0.0, 3, &none, nullptr), 0);
    EXPECT_EQ(file->Close(0), 0);
    EXPECT_EQ(Bytes(path), QByteArray("5=1\r\n"));
    // One message for the whole failed save: Close adds none to that of Write.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Der Punkt BIG passt nicht")));
}

// One fitting line is enough, and it need not be the first: 100=X passes after an empty line and a
// title. In ABCD=1 the equal sign is the fifth character, and an empty file has no fitting line at
// all; both are refused.
TEST_F(KxGeodiFileTest, TheReadCheckWantsAnEqualSignAtTheSecondToFourthCharacter)
{
    const struct
    {
        const char* text;
        int result;
    } cases[] = {
        {"5=1\r\n", 1},
        {"\r\nTITLE\r\n100=X\r\n", 1},
        {"ABCD=1\r\nXXXXX=2\r\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("CHECK.RAW"));
        WriteFile(path, QString::fromLatin1(c.text));
        KxRecordingFeedback feedback;
        KxGeodiFile file(15, nullptr, 0);
        file.SetFeedback(&feedback);
        // The check takes the path itself and needs no Open before it.
        EXPECT_EQ(file.CheckFormat(path), c.result) << c.text;
        ASSERT_EQ(feedback.Messages().size(), c.result ? 0 : 1) << c.text;
        if (!c.result) {
            EXPECT_EQ(feedback.Messages().front(),
                      QStringLiteral("Die Datei %1 ist offensichtlich nicht im Geodimeter-Format.").arg(path));
        }
    }
}

// With the dialog switched off nobody is there to answer, so the refusal must go to the log and
// not to the feedback. Open gives 0 in batch use, too.
TEST_F(KxGeodiFileTest, ABatchReadCheckGoesToTheErrorFile)
{
    const QString path = Path(QStringLiteral("NOT.JOB"));
    KxRecordingFeedback feedback;
    std::unique_ptr<KxGeodiFile> file = BatchFile(path, QStringLiteral("ABCD=1\r\n"), feedback);
    EXPECT_EQ(file->Open(path, 1), 0);
    EXPECT_TRUE(feedback.Messages().empty());
    const QStringList errors = app.reports->log.filter(QStringLiteral("Formatfehler festgestellt"));
    ASSERT_EQ(errors.size(), 1) << app.reports->log.join(u'\n').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("NOT.JOB")));
}

namespace
{
/// Records as the recording reports do and counts the warnings of the summary as the application's reports do.
class KxGeodiSummingReports : public KxRecordingReports
{
public:
    // Both calls are needed: the first puts the entry into the log the test reads, the second does
    // the counting and supplies the result. They name their class and so do not come back to this
    // override.
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        KxRecordingReports::WriteError(type, sender, text);
        return KxReports::WriteError(type, sender, text);
    }
    // The start of a summary goes both ways as well, so that the log and the count begin together.
    void StartSumReport() override
    {
        KxRecordingReports::StartSumReport();
        KxReports::StartSumReport();
    }
};

// Hands its own reports to the application in place of the usual ones and lets the test reach
// their log.
class KxGeodiSummingApp : public KxCoreApp
{
public:
    // Not owned: the application holds the reports. Null until CreateReports has run.
    KxGeodiSummingReports* reports = nullptr;

protected:
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto made = std::make_unique<KxGeodiSummingReports>();
        // Taken before the ownership is handed on with the return.
        reports = made.get();
        return made;
    }
};
} // namespace

// Uses its own app instead of the file fixture, because the summary depends on reports that really
// count. The empty name in the second case is logged as a warning, which brings the note; the
// first case has none and ends with an empty text.
TEST(KxGeodiFileSummary, WarningsWhileLoadingEndTheSummaryWithTheirNote)
{
    KxGeodiSummingApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    // Has the application create its reports; until then the pointer checked in the loop is null.
    app.GetReports(1);
    QTemporaryDir dir;
    const struct
    {
        const char* text;
        const char* summary;
    } cases[] = {
        {"5=1\r\n38=1\r\n37=2\r\n", "EndSum "},
        {"5=\r\n38=1\r\n37=2\r\n", "EndSum Während des Imports der Geodimeterdaten wurden Warnungen aufgezeichnet."},
    };
    for (const auto& c : cases) {
        ASSERT_NE(app.reports, nullptr);
        app.reports->log.clear();
        const QString path = dir.filePath(QStringLiteral("SUM.JOB"));
        {
            // The block ends the life of this QFile, which writes out and closes the file before
            // it is read. Opened without the text flag, it leaves the CR LF of the cases as they
            // are.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.text);
        }
        KxRecordingFeedback feedback;
        KxGeodiFile file(15, nullptr, 0);
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(path, 1), 1) << c.text;
        ASSERT_NE(file.GetPreloadedPoints(), nullptr);
        file.Close();
        const QStringList sums = app.reports->log.filter(QStringLiteral("EndSum"));
        // Each load ends exactly one summary; the log was cleared for this case.
        ASSERT_EQ(sums.size(), 1) << app.reports->log.join(u'\n').toStdString();
        // The expected text holds an umlaut, hence the conversion from UTF-8.
        EXPECT_EQ(sums.front(), QString::fromUtf8(c.summary));
    }
}

// Type 68 is the same file in line mode. The object reports type 15 in both cases, so only
// GetLineMode tells them apart.
TEST_F(KxGeodiFileTest, TheFileTypesMakeTheLabelWordFileInPointAndLineMode)
{
    const QString path = Path(QStringLiteral("T.JOB"));
    KxStdType registry(nullptr);
    for (const unsigned type : {15u, 68u}) {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, type, nullptr, type == 68u ? 1 : 0, KxFeedback::Silent());
        auto* geodi = dynamic_cast<KxGeodiFile*>(file.get());
        ASSERT_NE(geodi, nullptr) << type;
        EXPECT_EQ(geodi->GetType(), 15) << type;
        EXPECT_EQ(geodi->GetLineMode() != 0, type == 68) << type;
    }
}

// An entry is a row of columns: a bar, the label in 9 characters, a bar, 16 blanks, a bar and the
// description, all filled up to 74 characters. An entry whose label column is blank has no label
// and gives -1.
TEST(KxGeodiSettings, AFreshSheetHasTheDefaultLabelEntries)
{
    const KxGeodiSettings settings = KxGeodiSettings::Defaults(true, nullptr);
    EXPECT_EQ(settings.eastEntry, (QStringLiteral("| 38=*    |") + QString(16, u' ') + QStringLiteral("|Easting"))
                                      .leftJustified(74, u' '));
    EXPECT_EQ(settings.lineLinkEntry.left(11), QStringLiteral("|         |"));
    const struct
    {
        // Refers to the settings above, which outlive the table.
        const QString& entry;
        int label;
    } cases[] = {{settings.nameEntry, 5},       {settings.eastEntry, 38},     {settings.northEntry, 37},
                 {settings.heightEntry, 39},    {settings.infoEntries[0], 4}, {settings.infoEntries[1], -1},
                 {settings.lineLinkEntry, -1}};
    // The raw-data sheet keeps the same keys as "where|condition|description".
    EXPECT_EQ(KxGeodiSettings::EntryLabel(QStringLiteral("81=*||Easting")), 81);
    // The bar may stand before the label or after it, but the description is never searched for
    // one.
    EXPECT_EQ(KxGeodiSettings::EntryLabel(QStringLiteral("|Easting")), -1);
    for (const auto& c : cases)
        EXPECT_EQ(KxGeodiSettings::EntryLabel(c.entry), c.label) << c.entry.toStdString();
}

TEST(KxGeodiSettings, TheStoredEntriesAndOptionsReachTheFile)
{
    kxrebtest::Settings store;
    KxPersistence& persist = store.persist;
    const QString labels = QStringLiteral("DG:GEODIMETER-Tachy");
    QString east = QStringLiteral("|  81=*   |                |Easting");
    QString attribute = QStringLiteral("|  72=*   |                |Attribute 2");
    int one = 1;
    int three = 3;
    int decimals = 1;
    persist.SaveKey(2, labels, QStringLiteral("DG47"), &east);
    persist.SaveKey(2, labels, QStringLiteral("DG23"), &attribute);
    // AREA switches the area on and AREANO gives its number; together they make the area 3
    // expected below.
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("AREA"), &one);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("AREANO"), &three);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("AUTONO"), &one);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("DECIMALS"), &decimals);
    // An option of saving only: attribute 1 gets its label 72 when writing and none when reading.
    // The code is the reverse, with label 4 when reading and none when writing, as no option for
    // saving it is stored.
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("SAVEINFO2"), &one);
    const struct
    {
        bool load;
        int code;      ///< label of the code
        int attribute; ///< label of attribute 1
    } cases[] = {{true, 4, -1}, {false, -1, 72}};
    for (const auto& c : cases) {
        KxGeodiFile file(15, nullptr, 0);
        // Load and ApplyTo get the same flag, since it selects both the options read and the
        // meaning they have for the file.
        KxGeodiSettings::Load(c.load, &persist, nullptr).ApplyTo(file, c.load);
        const KxGeodiFile::Parameters& parameters = file.GetParameters();
        EXPECT_EQ(parameters.labels[KxGeodiFile::kEastEntry], 81) << c.load;
        // Not stored above, so the default label stays.
        EXPECT_EQ(parameters.labels[KxGeodiFile::kNorthEntry], 37) << c.load;
        EXPECT_EQ(parameters.labels[KxGeodiFile::kNameEntry], 5) << c.load;
        EXPECT_EQ(parameters.labels[KxGeodiFile::kInfoEntry], c.code) << c.load;
        EXPECT_EQ(parameters.labels[KxGeodiFile::kInfoEntry + 1], c.attribute) << c.load;
        EXPECT_EQ(parameters.area, 3) << c.load;
        EXPECT_EQ(parameters.decimals, 1) << c.load;
        // Numbering when reading, digits only (1 at first) when writing.
        EXPECT_EQ(parameters.numbering, 1) << c.load;
    }
}

namespace
{
class KxGeodiDialogTest : public KxGeodiFileTest
{
protected:
    KxInstrumentSheetDialogs sheets;

    // The settings chain is the process's: each test starts from, and leaves behind, a fresh sheet's settings.
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }
    void ResetSettings()
    {
        // Reading and writing keep separate options, so both sets are put back.
        for (const bool load : {true, false})
            KxGeodiSettings::Defaults(load, nullptr).Save(load, *app.GetPersist(), nullptr);
    }

    /// A label entry as the coordinate sheet keeps it: column 1 in 9 characters, column 2 blank, the description.
    static QString Entry(const char* column1, const char* description)
    {
        // Bars and blanks take 28 characters together with the label column, which leaves 46 for
        // the description up to the width of 74.
        return (QStringLiteral("|") + QString::fromLatin1(column1).leftJustified(9, u' ') + u'|' + QString(16, u' ') +
                u'|' + QString::fromLatin1(description))
            .leftJustified(74, u' ');
    }
};

// The import sheet shows the first column of the label entries; a label changed there and a constant are read
// with, the changed entry is kept with the new label before its first bar and the others stay as they were.
TEST_F(KxGeodiDialogTest, TheImportSheetReadsWithTheLabelsAndConstantsGivenThere)
{
    const QString path = Path(QStringLiteral("IMPORT.JOB"));
    // The file has words for both 81 and 38. Which of them becomes x shows whether the label
    // changed in the sheet is really used.
    WriteFile(path, QStringLiteral("5=1\r\n81=100.5\r\n37=200.25\r\n38=9.0\r\n4=12\r\n"));
    KxGeodiFile file(15, nullptr, 0);
    // Open shows the sheet and runs this script before it reads the points, so what is changed
    // here already applies to them.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxGeodiDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Geodimeter Import"));
        EXPECT_EQ(sheet->m_page1.m_nVisibleOptions, 1) << "automatic numbering only";
        EXPECT_EQ(sheet->m_page2.m_strLabelHeader, QStringLiteral("Label?"));
        EXPECT_EQ(sheet->m_page2.m_strNumberLabel, QStringLiteral("5=*"));
        EXPECT_EQ(sheet->m_page2.m_strEastLabel, QStringLiteral("38=*"));
        EXPECT_EQ(sheet->m_page2.m_strNorthLabel, QStringLiteral("37=*"));
        EXPECT_EQ(sheet->m_page2.m_strHeightLabel, QStringLiteral("39=*"));
        EXPECT_EQ(sheet->m_page3.m_strWord[0], QStringLiteral("4=*"));
        EXPECT_EQ(sheet->m_page3.m_nUse[0], 1);
        EXPECT_TRUE(sheet->m_page3.m_strWord[1].isEmpty());
        EXPECT_EQ(sheet->m_page2.m_strConstantX, QStringLiteral("0.000"));
        // Set directly in the page, from where OK takes them over.
        sheet->m_page2.m_strEastLabel = QStringLiteral("81=*");
        sheet->m_page2.m_strConstantX = QStringLiteral("1000");
        sheet->m_page2.m_strConstantZ = QStringLiteral("-5");
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    ASSERT_NE(file.GetPreloadedPoints(), nullptr);
    // The word 38=9.0 must not start a point of its own.
    ASSERT_EQ(file.GetPreloadedPoints()->GetCount(), 1);
    char16_t name[17];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    // Preloaded points count from 0, unlike the records, which count from 1.
    ASSERT_TRUE(file.GetPreloadedPoints()->GetPoint(0, name, &validity, &x, &y, &z, &info));
    file.Close();
    EXPECT_EQ(QString::fromUtf16(name, 16).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(validity, 3u) << "label 38 is no coordinate any more";
    // The constant is added to the value read: 100.5 + 1000. The constant for z has no effect on
    // the validity, as the file has no word 39.
    EXPECT_DOUBLE_EQ(x, 1100.5);
    EXPECT_DOUBLE_EQ(y, 200.25);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("12"));

    // Loaded anew from the store, so this checks what OK saved and not what the sheet holds.
    const KxGeodiSettings kept = KxGeodiSettings::Load(true, app.GetPersist(), nullptr);
    // Written as the raw-data sheet reads its rows: where, condition and description.
    EXPECT_EQ(kept.eastEntry,
              QStringLiteral("81=*|") + QString(16, u' ') + u'|' + QStringLiteral("Easting").leftJustified(46, u' '));
    EXPECT_EQ(kept.northEntry, Entry(" 37=*", "Northing"));
    EXPECT_EQ(kept.constantX, 0.0) << "the constants are not kept";
}

// The export sheet offers the digits-only option and the decimals; a cancelled sheet opens nothing.
TEST_F(KxGeodiDialogTest, TheExportSheetWritesWithItsDecimalsAndACancelOpensNothing)
{
    const QString path = Path(QStringLiteral("EXPORT.JOB"));
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        // Without this the file saved in the first pass would still exist when the cancelled pass
        // checks that none was made.
        QFile::remove(path);
        KxGeodiFile file(15, nullptr, 0);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxGeodiDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(d.caption(), QStringLiteral("Geodimeter Export"));
            EXPECT_EQ(sheet->m_page1.m_nVisibleOptions, 8) << "digits only";
            EXPECT_EQ(sheet->m_page1.m_nOnlyDigits, 1);
            EXPECT_EQ(sheet->m_page3.m_nUse[0], 0) << "no code written at first";
            sheet->m_page2.m_nDecimals = 1;
            // The area is entered through the controls of the first page, which need a probe of
            // their own because d stands for the whole sheet.
            kxw::test::UiProbe general(&sheet->m_page1);
            general.click(KxTachyPage1::kAreaOnId);
            general.type(KxTachyPage1::kAreaId, QStringLiteral("3"));
            d.click(answer);
        });
        if (answer == IDCANCEL) {
            // Cancel must end Open before anything is created on the disk.
            EXPECT_EQ(file.Open(path, 4), 0);
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        ASSERT_EQ(file.Open(path, 4), 1);
        tag_OBJINFO info;
        ASSERT_EQ(file.Write(kxunitest::Name16("A-17"), 4512345.678, 5412345.123, 0.0, 3, &info, nullptr), 1);
        ASSERT_EQ(file.Close(0), 1);
        // The name A-17 keeps its digits, both coordinates are rounded to the one decimal set in
        // the sheet, and the area 3 typed there comes first. Validity 3 brings no word 39.
        EXPECT_EQ(Bytes(path), QByteArray("15=3\r\n5=17\r\n37=5412345.1\r\n38=4512345.7\r\n"));
    }
}

// The label entries of the section shared with the raw-data sheet keep the form that sheet wrote them in: an entry
// not changed stays as it was, a changed one gets the new label before its first bar.
TEST_F(KxGeodiDialogTest, EntriesOfTheRawSheetKeepTheirForm)
{
    // Here the label stands before the first bar, whereas the default entries begin with one.
    const QString rawRow = QStringLiteral("62=*|                |Target point name");
    const struct
    {
        const char* field;
        const char* kept;
    } cases[] = {{"62=*", "62=*|                |Target point name"},
                 {"5=*", "5=*|                |Target point name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QString row = rawRow;
        // Stored anew in each pass, since the OK of the pass before has saved its own entry under
        // this key. It has to be there before the sheet is made.
        app.GetPersist()->SaveKey(2, QStringLiteral("DG:GEODIMETER-Tachy"), QStringLiteral("DG12"), &row);
        KxGeodiFile file(15, nullptr, 0);
        // Made directly and not by Open, so the script can use the sheet without a cast and no
        // data file is needed.
        KxGeodiDialog sheet(&file, 1);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(sheet.m_page2.m_strNumberLabel, QStringLiteral("62=*"));
            sheet.m_page2.m_strNumberLabel = QString::fromLatin1(c.field);
            d.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        // The new label replaces just the text before the first bar. From 62 to 5 the row gets one
        // character shorter and the rest is not padded.
        EXPECT_EQ(KxGeodiSettings::Load(true, app.GetPersist(), nullptr).nameEntry, QString::fromLatin1(c.kept));
        // OK also hands the labels to the file: 62 if the entry was left alone, 5 if it was
        // changed.
        EXPECT_EQ(file.GetParameters().labels[KxGeodiFile::kNameEntry], c.field[0] == '6' ? 62 : 5);
    }
}
} // namespace
