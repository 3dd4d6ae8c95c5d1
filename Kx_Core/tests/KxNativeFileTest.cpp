// The native point, line, vertex, profile and network files: byte-exact round trips of the fixtures,
// the line check with its messages and questions, old-layout lines and the network file's layouts (control rows
// voting by the column of their mark) and point block (none at all in a network of no points).
//
// Fixtures: tests/data/stdfile, written by make_native_fixtures.py column by column from the layout of
// the native files with Python's number formatting.

#include "app/ui/KxCoreApp.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "platform/KxWnd.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxLineFile.h"
#include "stdfile/KxNetFile.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxProfileFile.h"
#include "stdfile/KxVertexFile.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace
{
// The full path goes to Open and is also compared inside expected messages, so both have to come
// from here to be spelled the same.
QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("stdfile/") + QString::fromUtf8(name));
}

QByteArray Bytes(const QString& path)
{
    // A file that can't be opened gives a marker text instead of an empty array, so it differs
    // from an empty file. Two unreadable files would still compare equal, so a caller has to know
    // that at least one exists.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

using FileMaker = std::function<std::unique_ptr<KxStdFile>()>;

/// Reads every line of `source` and writes it to `target`: records through Read and Write, comment
/// and empty lines as they stand. 1 when both files opened.
int CopyFile(const FileMaker& make, const QString& source, const QString& target)
{
    // Reader and writer come from the same maker, so the copy is written in the layout it was read
    // in.
    std::unique_ptr<KxStdFile> in = make();
    std::unique_ptr<KxStdFile> out = make();
    // With dialogs off Open asks nothing: a file with format errors is refused with messages in
    // the log, and no box can block the run.
    in->SetShowDialog(0);
    out->SetShowDialog(0);
    // Mode 1 opens for reading, mode 4 for writing. If the source is refused the target is never
    // opened, and 0 makes the caller's assertion fail.
    if (!in->Open(source, 1) || !out->Open(target, 4))
        return 0;
    char16_t name[KxStdFile::kNameLength];
    // Lines are numbered from 1. The loop has no upper bound of its own: it ends when Read gives a
    // negative result, which it does one line past the end.
    for (std::int64_t line = 1;; ++line) {
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        // The object info and the text are new for each line, so a line without them can't pass on
        // those of the line before.
        tag_OBJINFO info;
        QString text;
        if (in->Read(name, &validity, line, &x, &y, &z, &info, &text) < 0)
            break;
        // The flags are asked for after Read. Read does not give a negative result for comment and
        // empty lines, so they arrive here and have to be told apart from records.
        if (in->GetLineFlags(line) & (KxStdFile::kLineComment | KxStdFile::kLineEmpty)) {
            QString raw;
            // The qualified calls take the base class's functions for raw text, which pass the
            // line on without splitting it into name and values.
            in->KxFile::Read(raw, static_cast<std::uint64_t>(line), 0);
            out->KxFile::Write(raw, 0);
            continue;
        }
        // Write takes the validity after the coordinates, while Read has it as its second
        // argument.
        out->Write(name, x, y, z, validity, &info, &text);
    }
    in->Close();
    // The result of the writer's Close is handed on, so a caller that expects 1 checks the closing
    // of the target as well.
    return out->Close();
}

// GoogleTest builds a new object of this class for each test, so log, settings and temporary
// directory start fresh and tests may use the same file names.
class KxNativeFileTest : public ::testing::Test
{
protected:
    KxNativeFileTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // With this setting at 0 names keep up to 16 characters. The network test sets it to 1 to
        // see them cut to 8, and the next test starts from 0 again.
        app.SetSetting(0, KxCoreApp::kMax8);
    }

    // Picks the error entries out of the log, so other entries such as "StartSum" don't disturb a
    // comparison. When no reports object exists yet the list is empty, which counts as no errors.
    QStringList Errors() const
    {
        QStringList errors;
        if (app.reports) {
            for (const QString& line : app.reports->log) {
                if (line.startsWith(QStringLiteral("Error ")))
                    errors << line;
            }
        }
        return errors;
    }

    QString LineError(const char* fixture, int line, const char* text) const
    {
        return QStringLiteral("Error 1 StdFile: Datei %1, Zeile %2: %3")
            .arg(Fixture(fixture))
            .arg(line)
            .arg(QString::fromUtf8(text));
    }

    KxRecordingApp app;
    kxw::Wnd mainWindow;
    // The directory and the files the tests put into it are removed when the test object is
    // destroyed.
    QTemporaryDir dir;
};

// Pairs a fixture with the class that reads it. The maker carries the type, which can't be taken
// from the file's ending: geocentric.0 is opened as type 4.
struct RoundTripCase
{
    const char* fixture;
    FileMaker make;
};
} // namespace

TEST_F(KxNativeFileTest, ReadingAndWritingAnUnchangedFileGivesTheSameBytes)
{
    const RoundTripCase cases[] = {
        {"points.K", [] { return std::make_unique<KxCorFile>(0); }},
        {"lines.L", [] { return std::make_unique<KxLineFile>(); }},
        {"vertices.V", [] { return std::make_unique<KxVertexFile>(); }},
        {"profiles.6", [] { return std::make_unique<KxProfileFile>(); }},
        {"geographic.1", [] { return std::make_unique<KxCorFile>(1); }},
        {"geocentric.0", [] { return std::make_unique<KxCorFile>(4); }},
    };
    for (const RoundTripCase& c : cases) {
        const QString target = dir.filePath(QString::fromUtf8(c.fixture));
        // This has to stop the test before the bytes are compared, because a copy that was never
        // written says nothing about the round trip.
        ASSERT_EQ(CopyFile(c.make, Fixture(c.fixture), target), 1) << c.fixture;
        EXPECT_EQ(Bytes(target), Bytes(Fixture(c.fixture))) << c.fixture;
    }
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();
}

TEST_F(KxNativeFileTest, ThePointReaderHandsOutRecordsAndSkipsHeaderMarkers)
{
    KxCorFile file(0);
    ASSERT_EQ(file.Open(Fixture("points.K"), 1), 1);
    EXPECT_EQ(file.GetLineCountOfFile(), 11);
    struct Expected
    {
        int line;
        const char* name;
        // The validity does not tell which values are filled: the line with validity 4 still gives
        // x -12.5 and z 12, and they are checked like the others.
        std::uint32_t validity;
        double x, y, z;
        const char* info;
    } expected[] = {
        {4, "1001", 7, 3512060.5, 5805930.25, 45.123, "GEB|A1"},
        {6, "A1", 1, 3512080.1234, 5805950.5678, 0, "MAST"},
        {7, "123456789", 4, -12.5, 0, 12, ""},
        {8, "L1", 0, 0, 0, 0, ""},
        {11, "1003", 7, 3512090.0, 5805960.0, -0.5, "GEB||A3"},
    };
    for (const Expected& e : expected) {
        char16_t name[KxStdFile::kNameLength];
        // 99 is no validity in this table, so a Read that leaves the variable untouched is
        // noticed, also on the line where 0 is expected.
        std::uint32_t validity = 99;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        EXPECT_GT(file.Read(name, &validity, e.line, &x, &y, &z, &info, nullptr), 0) << e.line;
        // Names are right-justified in 16 columns without a terminating zero, so the length is
        // given and the leading blanks are trimmed.
        EXPECT_EQ(QString::fromUtf16(name, 16).trimmed(), QString::fromUtf8(e.name)) << e.line;
        EXPECT_EQ(validity, e.validity) << e.line;
        // For a line of validity 0 just the length, the name and the validity are compared;
        // coordinates and object info are left out.
        if (!e.validity)
            continue;
        EXPECT_NEAR(x, e.x, 1e-9) << e.line;
        EXPECT_NEAR(y, e.y, 1e-9) << e.line;
        EXPECT_NEAR(z, e.z, 1e-9) << e.line;
        EXPECT_EQ(KxObjInfoText::ToString(info), QString::fromUtf8(e.info)) << e.line;
    }
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity = 0;
    EXPECT_LT(file.Read(name, &validity, 12, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    file.Close();
    EXPECT_LT(file.Read(name, &validity, 4, nullptr, nullptr, nullptr, nullptr, nullptr), 0) << "closed";
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();
}

TEST_F(KxNativeFileTest, TheRecordFormReadsWhatThePointerFormReads)
{
    // One record is used for every line, as the loaders use it: nothing of an earlier line may stay in it.
    const RoundTripCase cases[] = {
        {"points.K", [] { return std::make_unique<KxCorFile>(0); }},
        {"lines.L", [] { return std::make_unique<KxLineFile>(); }},
        {"vertices.V", [] { return std::make_unique<KxVertexFile>(); }},
        {"profiles.6", [] { return std::make_unique<KxProfileFile>(); }},
        {"geographic.1", [] { return std::make_unique<KxCorFile>(1); }},
        {"geocentric.0", [] { return std::make_unique<KxCorFile>(4); }},
    };
    for (const RoundTripCase& c : cases) {
        // Two objects read the same fixture side by side, one through the pointer form and one
        // through the record form, so neither call can affect the other's state.
        std::unique_ptr<KxStdFile> byPointers = c.make();
        std::unique_ptr<KxStdFile> byRecord = c.make();
        byPointers->SetShowDialog(0);
        byRecord->SetShowDialog(0);
        ASSERT_EQ(byPointers->Open(Fixture(c.fixture), 1), byRecord->Open(Fixture(c.fixture), 1)) << c.fixture;
        KxCoorRecord record;
        // The buffer is one longer than a name and zeroed, because 17 characters of both sides are
        // compared below, the one behind the name included.
        char16_t name[KxStdFile::kNameLength + 1] = {};
        // The loop goes one line past the end, so the two forms also have to agree on the negative
        // result there.
        for (std::int64_t line = 1; line <= byPointers->GetLineCountOfFile() + 1; ++line) {
            // Reading with text comes first. The second pass asks for none and compares with a
            // new, empty string, so text left in the record by the first pass would show.
            for (const int withText : {1, 0}) {
                std::uint32_t validity = 0;
                double x = 0, y = 0, z = 0;
                tag_OBJINFO info;
                QString text;
                const std::int64_t length =
                    byPointers->Read(name, &validity, line, &x, &y, &z, &info, withText ? &text : nullptr);
                ASSERT_EQ(byRecord->ReadRecord(line, record, withText), length) << c.fixture << " " << line;
                EXPECT_EQ(std::u16string(record.name, 17), std::u16string(name, 17)) << c.fixture << " " << line;
                EXPECT_EQ(record.validity, validity) << c.fixture << " " << line;
                // The doubles are compared by their bytes. This is stricter than ==, which takes
                // 0.0 and -0.0 as equal, and it also works for a value that is not a number.
                EXPECT_EQ(std::memcmp(&record.x, &x, sizeof x), 0) << c.fixture << " " << line;
                EXPECT_EQ(std::memcmp(&record.y, &y, sizeof y), 0) << c.fixture << " " << line;
                EXPECT_EQ(std::memcmp(&record.z, &z, sizeof z), 0) << c.fixture << " " << line;
                // The type is compared as a pointer, so both forms have to hand out the same
                // object and not just an equal one.
                EXPECT_EQ(record.info.pObjType, info.pObjType) << c.fixture << " " << line;
                EXPECT_EQ(record.info.attributes, info.attributes) << c.fixture << " " << line;
                EXPECT_EQ(record.text, text) << c.fixture << " " << line;
            }
        }
    }
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();
}

TEST_F(KxNativeFileTest, LineAndVertexFilesGiveArcRecords)
{
    const struct
    {
        FileMaker make;
        const char* fixture;
        int line;
        std::uint32_t validity;
        double radius, arcType;
    } cases[] = {
        {[] { return std::make_unique<KxLineFile>(); }, "lines.L", 3, 1, 12.5, 1.0},
        {[] { return std::make_unique<KxLineFile>(); }, "lines.L", 7, 1, -30.25, 0.0},
        {[] { return std::make_unique<KxVertexFile>(); }, "vertices.V", 3, 1, 12.5, 1.0},
        {[] { return std::make_unique<KxVertexFile>(); }, "vertices.V", 2, 4, 0.0, 0.0},
        {[] { return std::make_unique<KxVertexFile>(); }, "vertices.V", 1, 0x21, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KxStdFile> file = c.make();
        ASSERT_EQ(file->Open(Fixture(c.fixture), 1), 1);
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        // The start value -1 differs from each expected value, so the cases that expect 0.0 prove
        // that Read wrote the zeros.
        double x = -1, y = -1;
        EXPECT_GT(file->Read(name, &validity, c.line, &x, &y, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(validity, c.validity) << c.fixture << " " << c.line;
        EXPECT_NEAR(x, c.radius, 1e-9) << c.fixture << " " << c.line;
        EXPECT_NEAR(y, c.arcType, 1e-9) << c.fixture << " " << c.line;
    }
}

TEST_F(KxNativeFileTest, ProfileLaneLinesCarryTheirTextAndTheLineFileNone)
{
    KxProfileFile profiles;
    ASSERT_EQ(profiles.Open(Fixture("profiles.6"), 1), 1);
    QString text;
    std::uint32_t validity = 0;
    double x = 0;
    // Name, y, z and object info are passed as null; the reader fills the remaining outputs all
    // the same.
    EXPECT_GT(profiles.Read(nullptr, &validity, 5, &x, nullptr, nullptr, nullptr, &text), 0);
    // The extra text is a single string: the lane's name R001 is followed directly by the word
    // rechts, with no blank between them.
    EXPECT_EQ(text, QStringLiteral("R001rechts"));
    // A lane line has 0x20 and none of the three low bits, yet its first value is handed out. Code
    // that looks at the low bits alone would miss the 3.5.
    EXPECT_EQ(validity, 0x20u);
    EXPECT_DOUBLE_EQ(x, 3.5);

    KxCorFile points(0);
    ASSERT_EQ(points.Open(Fixture("points.K"), 1), 1);
    // The string is filled beforehand, since with an empty one a reader that clears it would look
    // the same as one that leaves it alone.
    text = QStringLiteral("unchanged");
    EXPECT_GT(points.Read(nullptr, &validity, 4, nullptr, nullptr, nullptr, nullptr, &text), 0);
    EXPECT_EQ(text, QStringLiteral("unchanged")) << "point files pass no extra text";
}

namespace
{
struct BadInputCase
{
    const char* fixture;
    // The number given to SetType, which decides the rules the lines are checked by.
    int type;
    int line;
    const char* message;
};
} // namespace

TEST_F(KxNativeFileTest, InBatchModeABadLineRefusesTheFileWithItsLineMessageAnd5628)
{
    // The lookup supplies the descriptor of a file type, its fields separated by \x7f; the last
    // field is the one the refusal message quotes. The digit 1 is written as \x31 because a hex
    // escape takes in all hex digits that follow, so \x7f1 would be read as one character.
    KxStdFile::SetDescriptorLookup([](int type) {
        return type == 0 ? QStringLiteral("Standard (K-Datei)\x7fx\x7f\x31\x7f\x31\x7f*.K\x7fStandard (*.K;*.L)")
                         : QString();
    });
    const BadInputCase cases[] = {
        {"bad_digit.K", 0, 2, "Falscher Eintrag (nur Wertigkeit 0-7 erlaubt)"},
        {"bad_number.K", 0, 2, "Fehler im Zahlenformat gefunden"},
        {"short_line.K", 0, 2, "Fehler im Zahlenformat gefunden"},
        {"bad_header.6", 2, 1, "Falscher Achs- bzw. Profileintrag (nur 1-4 erlaubt)"},
        {"no_header.V", 7, 1, "Diese Zeile hat keine Kopfzeile (Standpunkt, Achse usw.)"},
    };
    for (const BadInputCase& c : cases) {
        // The base class is used directly: the check in Open needs the type and no derived reader.
        // The type has to be set before Open.
        KxStdFile file;
        file.SetType(c.type);
        file.SetShowDialog(0);
        // The reports object may not exist before this call, so it comes before the log is used.
        // Clearing the log keeps the messages of one case out of the next.
        app.GetReports(1);
        app.reports->log.clear();
        EXPECT_EQ(file.Open(Fixture(c.fixture), 1), 0) << c.fixture;
        EXPECT_FALSE(file.IsOpen()) << c.fixture;
        // Type 0 has a descriptor and is named by its filter text. For types 2 and 7 the lookup
        // gives an empty string, and the message falls back to the number, as in "im Format '7'".
        const QString filter = c.type == 0 ? QStringLiteral("Standard (*.K;*.L)") : QString::number(c.type);
        // The order counts: first the message for the line, with the full path, then the refusal
        // of the whole file, with the bare file name.
        const QStringList expected = {
            LineError(c.fixture, c.line, c.message),
            QString::fromUtf8("Error 1 StdFile: Beim Laden der Datei %1 im Format '%2' wurden Formatfehler "
                              "festgestellt, die im Stapelbetrieb nicht bereinigt werden können.")
                .arg(QString::fromUtf8(c.fixture), filter)};
        EXPECT_EQ(Errors(), expected) << c.fixture;
    }
    // The lookup is static and outlives this test, so it has to be taken out again or later tests
    // would get these descriptors.
    KxStdFile::SetDescriptorLookup(nullptr);
}

TEST_F(KxNativeFileTest, InteractivelyTheUserDecidesWhetherAFileWithErrorsIsRead)
{
    const struct
    {
        const char* button;
        int opened;
    } cases[] = {{"&Fortfahren", 1}, {"&Abbrechen", 0}};
    for (const auto& c : cases) {
        kxw::test::ModalDriver modal;
        // The list repeats the buttons in the order of the box, because the driver answers by
        // position: "&Fortfahren" is 1 and "&Abbrechen" is 2.
        const QStringList buttons = {QStringLiteral("&Zeige ERR-Datei"), QStringLiteral("&Fortfahren"),
                                     QStringLiteral("&Abbrechen")};
        modal.onBoxContaining(QStringLiteral("Formatfehler in Datei"),
                              kxw::MessageBoxRecord::ResultOfButton(buttons.indexOf(QString::fromUtf8(c.button))));
        KxCorFile file(0);
        // A feedback object is set and dialogs are left on, so Open asks the user where the batch
        // case refuses at once.
        file.SetFeedback(&KxFeedback::Default());
        app.GetReports(1);
        app.reports->log.clear();
        EXPECT_EQ(file.Open(Fixture("bad_number.K"), 1), c.opened) << c.button;
        // Exactly one box may appear. The assertion also guards the access to the first box below.
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_TRUE(modal.boxes().first().text.contains(Fixture("bad_number.K")));
        EXPECT_EQ(app.reports->log.first(), QStringLiteral("StartSum"));
        if (!c.opened)
            continue;
        std::uint32_t validity = 0;
        double x = 0, y = 0;
        EXPECT_GT(file.Read(nullptr, &validity, 2, &x, &y, nullptr, nullptr, nullptr), 0);
        // The line with the number error still gives a record once the user goes on: validity 3
        // and the x that could be read.
        EXPECT_EQ(validity, 3u);
        EXPECT_DOUBLE_EQ(x, 1.0);
        EXPECT_EQ(Errors(), QStringList{LineError("bad_number.K", 2, "Fehler im Zahlenformat gefunden")})
            << "the line check reported it, the reader does not repeat it";
    }
}

TEST_F(KxNativeFileTest, AfterFortfahrenTheLinesThatAreNoRecordsGiveNoPoints)
{
    // A plain list read as a point file: its columns 16 to 18 hold digits of the values, so no line is a record
    // (5603); the digit "0" at 17 would read as a position. The good native line in the middle is read.
    const QString path = dir.filePath(QStringLiteral("list.K"));
    QFile list(path);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // In the native line the name fills columns 0 to 15, column 16 is blank, the digit 7 stands at
    // 17 and column 18 is blank again. The first line has 5, 6, 0 and 0 in columns 15 to 18, the
    // figures of its second value.
    list.write("P1 4500010.123 5600020.456 101.5\r\n"
               "            1001 7        1.0000        2.0000      3.00000 |\r\n"
               "P2\t4500030.370\t5600040.000\t102.25\r\n"
               "P3  4500050.500  5600060.750  103.000\r\n");
    list.close();
    kxw::test::ModalDriver modal;
    // Position 1 is "&Fortfahren" in the box for format errors.
    modal.onBoxContaining(QStringLiteral("Formatfehler in Datei"), kxw::MessageBoxRecord::ResultOfButton(1));
    KxCorFile file(0);
    file.SetFeedback(&KxFeedback::Default());
    app.GetReports(1);
    app.reports->log.clear();
    ASSERT_EQ(file.Open(path, 1), 1);
    QList<std::uint32_t> validities;
    for (std::int64_t line = 1;; ++line) {
        std::uint32_t validity = 99;
        double x = 0, y = 0, z = 0;
        if (file.Read(nullptr, &validity, line, &x, &y, &z, nullptr, nullptr) < 0)
            break;
        validities << validity;
    }
    // One entry for each line in file order: the refused lines give validity 0 in place of a
    // point, and the native line gives 7.
    EXPECT_EQ(validities, (QList<std::uint32_t>{0, 7, 0, 0}));
    const QString refused = QString::fromUtf8("Error 1 StdFile: Datei %1, Zeile %2: Falscher Eintrag (nur Wertigkeit "
                                              "0-7 erlaubt)");
    EXPECT_EQ(Errors(), (QStringList{refused.arg(path).arg(1), refused.arg(path).arg(3), refused.arg(path).arg(4)}))
        << "each refused line is told once, by the check";
}

TEST_F(KxNativeFileTest, OldLayoutLinesAreReadAsTheUserAnswersTheMixedLayoutQuestion)
{
    const struct
    {
        const char* button;
        int opened;
        const char* name; // of line 2, trimmed
        double x;
    } cases[] = {
        {"&Altes Format", 1, "1001", 3512060.5},
        {"&Gemischt", 1, "1001", 3512060.5},
        {"&Abbrechen", 0, "", 0},
    };
    // Answers are again given by position, so all four buttons have to be listed, including the
    // first, which no case presses.
    const QStringList buttons = {QStringLiteral("&Neues Format"), QStringLiteral("&Altes Format"),
                                 QStringLiteral("&Gemischt"), QStringLiteral("&Abbrechen")};
    for (const auto& c : cases) {
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Zeilen im alten Format"),
                              kxw::MessageBoxRecord::ResultOfButton(buttons.indexOf(QString::fromUtf8(c.button))));
        KxCorFile file(0);
        file.SetFeedback(&KxFeedback::Default());
        EXPECT_EQ(file.Open(Fixture("old_layout.K"), 1), c.opened) << c.button;
        ASSERT_EQ(modal.boxes().size(), 1);
        // The question states how many lines were found in each layout, so this also checks the
        // counting: one new line and two old ones.
        EXPECT_TRUE(modal.boxes().first().text.startsWith(
            QStringLiteral("In Datei %1 wurden 1 Zeilen im neuen Format und 2 Zeilen im alten Format gefunden.")
                .arg(Fixture("old_layout.K"))))
            << modal.boxes().first().text.toStdString();
        if (!c.opened)
            continue;
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        double x = 0, z = 0;
        EXPECT_GT(file.Read(name, &validity, 2, &x, nullptr, &z, nullptr, nullptr), 0);
        // A name from an old line comes out in the 16-column form, here as 12 blanks and "1001",
        // so callers need not know which layout it was read from.
        EXPECT_EQ(QString::fromUtf16(name, 16), QString::fromUtf8(c.name).rightJustified(16, u' '));
        EXPECT_EQ(validity, 7u);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(z, 45.123);
    }
}

TEST_F(KxNativeFileTest, AMixedLayoutRefusesTheFileInBatchMode)
{
    KxCorFile file(0);
    file.SetShowDialog(0);
    app.GetReports(1);
    EXPECT_EQ(file.Open(Fixture("old_layout.K"), 1), 0);
    const QStringList errors = Errors();
    // A mixed layout gives a single message for the file. A bad line, in contrast, gives one for
    // the line and another for the file.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("old_layout.K")));
    EXPECT_TRUE(errors.first().contains(QStringLiteral("im Stapelbetrieb")));
}

TEST_F(KxNativeFileTest, AValueTooLongForItsColumnIsWrittenShortenedAndReportedAtClose)
{
    KxCorFile file(0);
    file.SetShowDialog(0);
    const QString path = dir.filePath(QStringLiteral("long.K"));
    ASSERT_EQ(file.Open(path, 4), 1);
    // Names are passed at their full width of 16, right-justified: 15 blanks and the digit.
    const std::u16string name = u"               1";
    // 1e14 has 15 digits before the decimal point, while the first value of a native line has 14
    // columns, 18 to 31. Write still returns 1.
    EXPECT_EQ(file.Write(name.c_str(), 1e14, 1.0, 0, 3, nullptr, nullptr), 1);
    EXPECT_EQ(file.Write(name.c_str(), 2e14, 1.0, 0, 3, nullptr, nullptr), 1);
    // Nothing is reported while writing. The shortened records are counted and Close reports them
    // in one message, here with the count 2.
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_EQ(file.Close(), 1);
    const QStringList errors = Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QString::fromUtf8("Bei 2 Datensätzen der Datei %1").arg(path)))
        << errors.first().toStdString();
}

TEST_F(KxNativeFileTest, TheNetworkFileFindsItsPointBlockAndObservationLayout)
{
    KxNetFile file(3);
    ASSERT_EQ(file.Open(Fixture("network.K"), 1), 1);
    // This is the number of the last line of the point block, counted from 1; the observations
    // come after it.
    EXPECT_EQ(file.GetLastCorLine(), 3);
    EXPECT_EQ(file.IsNewLayout(), 1);
    // The number given to the constructor is handed back unchanged by opening the file.
    EXPECT_EQ(file.GetNetworkKind(), 3);
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity = 0;
    double x = 0;
    EXPECT_GT(file.Read(name, &validity, 2, &x, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(validity, 7u);
    EXPECT_DOUBLE_EQ(x, 3512060.5);

    char16_t line[80];
    // This overload copies a line as text into a buffer of the given size and returns its length.
    // The two names take columns 0 to 15 and 16 to 31.
    EXPECT_EQ(file.Read(line, 80, 7, 0), 51);
    EXPECT_EQ(QString::fromUtf16(line).left(32), QStringLiteral("       123456789      ABCDEFGHIJ"));
    file.Close();

    // The setting is changed before the second object is made and opened, so that file is handled
    // with short names from the start.
    app.SetSetting(1, KxCoreApp::kMax8);
    KxNetFile max8(0);
    ASSERT_EQ(max8.Open(Fixture("network.K"), 1), 1);
    // The length stays 51 because the characters cut from a name become blanks: 123456789 turns
    // into a blank and 23456789, and the columns behind it don't move.
    EXPECT_EQ(max8.Read(line, 80, 7, 0), 51);
    EXPECT_EQ(QString::fromUtf16(line).left(32), QStringLiteral("        23456789        CDEFGHIJ"))
        << "MAX8 keeps the last 8 characters of both names";
}

TEST_F(KxNativeFileTest, OldNetworkObservationLinesAreRebuiltWith16CharacterNames)
{
    KxNetFile file(0);
    ASSERT_EQ(file.Open(Fixture("network_old.K"), 1), 1);
    EXPECT_EQ(file.IsNewLayout(), 0);
    EXPECT_EQ(file.GetLastCorLine(), 1);
    char16_t line[80];
    // The stored line has 28 characters: two names of 8 and 12 columns of value. Each name is
    // widened to 16, which adds twice 8 and gives 44.
    EXPECT_EQ(file.Read(line, 80, 3, 0), 28 + 16);
    EXPECT_EQ(QString::fromUtf16(line), QStringLiteral("            1001            1002   100.12345"));
    EXPECT_EQ(file.Read(line, 80, 2, 0), 1) << "the separator line stays as it is";
    EXPECT_EQ(QString::fromUtf16(line), QStringLiteral("1"));
}

TEST_F(KxNativeFileTest, TheTitleLineDoesNotCountTowardTheObservationLayout)
{
    KxNetFile file(2);
    ASSERT_EQ(file.Open(Fixture("network_title.K"), 1), 1);
    EXPECT_EQ(file.GetLastCorLine(), 2);
    EXPECT_EQ(file.IsNewLayout(), 1) << "one 54-character row against a 35-character title";
    char16_t line[80];
    // A line already in the new layout comes back at its stored length, without the 16 columns
    // that an old line gains.
    EXPECT_EQ(file.Read(line, 80, 8, 0), 54);
    EXPECT_EQ(QString::fromUtf16(line).left(32), QStringLiteral("            1001            1002"));
}

TEST_F(KxNativeFileTest, ControlRowsVoteForTheirLayoutByTheColumnOfTheirMark)
{
    // One point, then four control rows against two observation rows. In the 16-character layout the mark stands
    // in the target field (columns 16-31: 32 characters, or 44 with the value field's blanks); in the 8-character
    // layout in columns 8-15 (16 characters, which an observation row of that length would not be).
    struct Case
    {
        const char* control;
        const char* observation;
        int newLayout;
    };
    // The mark stands at column 31 in the first two rows, at 25 in the third, which is still
    // inside the target field, and at 15 in the last. The third row is 26 characters long, so its
    // length matches neither of the usual ones.
    const Case cases[] = {
        {"              P1               1", "              P1              P2    100.0000   0.00200", 1},
        {"              P1               1            ", "              P1              P2    100.0000   0.00200", 1},
        {"              P1         1", "              P1              P2    100.0000   0.00200", 1},
        {"      P1       1", "      P1      P2    100.0000   0.00200", 0},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("vote.N"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray text("              P1 7     1000.0000     2000.0000    100.00000 |\r\n\r\nT\r\nVote\r\n\r\nF\r\n");
        // Four control rows outnumber the two observation rows, so if they voted for the wrong
        // layout they would decide the result.
        for (int k = 0; k < 4; ++k)
            text += QByteArray(c.control) + "\r\n";
        text += QByteArray("\r\nE\r\n") + c.observation + "\r\n" + c.observation + "\r\n";
        file.write(text);
        file.close();
        KxNetFile net(2);
        ASSERT_EQ(net.Open(path, 1), 1) << c.control;
        EXPECT_EQ(net.IsNewLayout(), c.newLayout) << c.control;
        // Each case writes the same path again, so the file is closed before the next one
        // truncates it.
        net.Close();
    }
}

TEST_F(KxNativeFileTest, ANetworkFileWithoutPointLinesOpensWithAnEmptyPointBlock)
{
    const QString path = dir.filePath(QStringLiteral("empty.N"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A comment and the empty line come before the title, so the point block ends without having
    // held a record.
    file.write("! a comment\r\n\r\nT\r\nNetwork of no points\r\n");
    file.close();
    KxNetFile net(1);
    ASSERT_EQ(net.Open(path, 1), 1) << "the title is no point record";
    // Lines count from 1, so 0 can't be mistaken for a line and stands for an empty point block.
    EXPECT_EQ(net.GetLastCorLine(), 0);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();
    net.Close();
}

TEST_F(KxNativeFileTest, ANetworkFileWithoutSeparatorLineIsRefused)
{
    KxNetFile file(0);
    // An empty point block is accepted, but one that no separator line ends is not: Open gives 0
    // and leaves the file closed.
    EXPECT_EQ(file.Open(Fixture("network_noseparator.K"), 1), 0);
    EXPECT_FALSE(file.IsOpen());
}

// A profile header whose value columns hold a number error is still handed out; its name came unadapted, so a
// control character in it stayed, while the same header written again and read back had it as a blank.
TEST_F(KxNativeFileTest, ARecordWithANumberErrorHasItsNameAdaptedAsAnyOther)
{
    const QString path = dir.filePath(QStringLiteral("fehler.6"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The control character stands in column 2 of the name. The offset 12.5 fills columns 18 to
    // 31, and the second "A1-2" begins at column 46, where the third value belongs, which makes
    // the number error.
    file.write(QByteArray("  \x05           A1-2       12.5000              A1-2   \r\n"));
    file.close();
    KxProfileFile profiles;
    profiles.SetShowDialog(0);
    // The file opens in batch mode, so the line check lets this line pass and the error is met by
    // the reader.
    ASSERT_EQ(profiles.Open(path, 1), 1);
    KxCoorRecord record;
    ASSERT_GT(profiles.ReadRecord(1, record, 0), 0);
    EXPECT_EQ(QString::fromUtf16(record.name, KxStdFile::kNameLength), QStringLiteral("              A1"));
    // The mask keeps the three low bits, so the other flags of a header don't matter here.
    EXPECT_EQ(record.validity & 7, 2u);
}

// A profile header is told from a point by the blank column behind its kind digit; an offset of twelve characters
// or more filled that column, and the written file was refused as one whose headers are points.
TEST_F(KxNativeFileTest, AProfileHeaderWithALargeOffsetIsWrittenSoThatTheFileReadsBackWithEveryRecord)
{
    const struct
    {
        // The low digit is the kind digit written behind the name: 0x22 writes "-2" for a header
        // with an offset. The case with 0x24 also has a station.
        std::uint32_t validity;
        // With four decimals the first three offsets take twelve characters each, as -125000.0000
        // does. The last, 12.5000, takes seven and stands for the ordinary header.
        double offset;
        double station;
    } cases[] = {
        {0x22, -125000.0, 0.0},
        {0x22, 1234567.25, 0.0},
        {0x24, -999999.5, 100.0},
        {0x22, 12.5, 0.0},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("gross.6"));
        {
            KxProfileFile out;
            out.SetShowDialog(0);
            ASSERT_EQ(out.Open(path, 4), 1);
            EXPECT_EQ(out.Write(u"              A1", c.offset, c.station, 0, c.validity, nullptr, nullptr), 1);
            // A point follows the header, so the test also shows that the record behind a wide
            // header is read as a point with validity 7.
            EXPECT_EQ(out.Write(u"              P1", -2.0, 100.0, 101.5, 7, nullptr, nullptr), 1);
            ASSERT_EQ(out.Close(1), 1);
        }
        KxProfileFile in;
        in.SetShowDialog(0);
        // On failure the message shows the bytes of the file, since a refusal depends on the
        // columns they stand in.
        ASSERT_EQ(in.Open(path, 1), 1) << c.offset << "\n" << Bytes(path).toStdString();
        std::uint32_t validity = 0;
        double x = 0, y = 0;
        ASSERT_GT(in.Read(nullptr, &validity, 1, &x, &y, nullptr, nullptr, nullptr), 0) << c.offset;
        EXPECT_EQ(validity, c.validity) << c.offset;
        EXPECT_DOUBLE_EQ(x, c.offset);
        EXPECT_DOUBLE_EQ(y, c.station);
        ASSERT_GT(in.Read(nullptr, &validity, 2, &x, &y, nullptr, nullptr, nullptr), 0) << c.offset;
        EXPECT_EQ(validity, 7u) << c.offset;
        in.Close(1);
    }
}

// A name with a digit between blanks in its tenth column made a lane line without values read as a line of the old
// layout of 8-character names, and the written file was refused as one of mixed layouts.
TEST_F(KxNativeFileTest, ALaneLineWhoseNameHoldsADigitBetweenBlanksReadsBackInTheNewLayout)
{
    const QString path = dir.filePath(QStringLiteral("spur.6"));
    const QString lane = QStringLiteral("L002");
    {
        KxProfileFile out;
        out.SetShowDialog(0);
        ASSERT_EQ(out.Open(path, 4), 1);
        EXPECT_EQ(out.Write(u"              A1", 12.5, 0, 0, 0x22, nullptr, nullptr), 1);
        // The 0 stands at column 9 with blanks on both sides. The lane's own name is not part of
        // the point name and is passed as the extra text.
        EXPECT_EQ(out.Write(u"         0    A1", 0, 0, 0, 0x20, nullptr, &lane), 1);
        ASSERT_EQ(out.Close(1), 1);
    }
    // A lane without values ends behind its name, with no value columns at all. The bytes are
    // checked first, so the reading below is known to meet just this short line.
    ASSERT_EQ(Bytes(path), QByteArray("              A1-2       12.5000\r\n         0    A1-L002\r\n"));
    KxProfileFile in;
    in.SetShowDialog(0);
    ASSERT_EQ(in.Open(path, 1), 1);
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity = 0;
    QString text;
    ASSERT_GT(in.Read(name, &validity, 2, nullptr, nullptr, nullptr, nullptr, &text), 0);
    EXPECT_EQ(QString::fromUtf16(name, KxStdFile::kNameLength), QStringLiteral("         0    A1"));
    EXPECT_EQ(validity, 0x20u);
    EXPECT_EQ(text, lane);
    in.Close(1);
}

// A profile point given by coordinates and a lane line have their names read unadapted, and a control character in
// such a name stayed in it (and in every copy written of it), where the names of the other records read it as a
// blank.
TEST_F(KxNativeFileTest, AControlCharacterInANameThatIsNotAdaptedReadsAsABlankAndTheCopyReadsBack)
{
    const struct
    {
        // The three lines are a point given by coordinates, a lane line and a point given by
        // offset and station. The control characters stand in the blank part of the name, left of
        // P1 or A1.
        QByteArray line;
        const char* name;
    } cases[] = {
        {QByteArray("        \x05     P1 0 3512345.000 5812345.000     101.234\r\n"), "P1"},
        {QByteArray("     \x1e        A1-R001     3.5000      100.0000      0.25000     rechts\r\n"), "A1"},
        {QByteArray("     \x1e\x01\x1f      P1 0       -2.0000      100.0000    101.23400\r\n"), "P1"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("steuer.6"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("              A1-2       12.5000\r\n" + c.line);
        }
        const QString copy = dir.filePath(QStringLiteral("kopie.6"));
        ASSERT_EQ(CopyFile([] { return std::make_unique<KxProfileFile>(); }, path, copy), 1) << c.name;
        // Both files are read: the source shows that the reader turns the character into a blank,
        // the copy that the written file opens and gives the same name.
        for (const QString& file : {path, copy}) {
            KxProfileFile profiles;
            profiles.SetShowDialog(0);
            ASSERT_EQ(profiles.Open(file, 1), 1) << c.name;
            KxCoorRecord record;
            ASSERT_GT(profiles.ReadRecord(2, record, 0), 0) << c.name;
            // The character is replaced and not removed, so P1 stays in the last two of the 16
            // columns.
            EXPECT_EQ(QString::fromUtf16(record.name, KxStdFile::kNameLength),
                      QString::fromUtf8(c.name).rightJustified(KxStdFile::kNameLength, u' '))
                << c.name;
            profiles.Close(1);
        }
        // The bytes have to be looked at too: the reader would give a blank even if the copy still
        // held the control character.
        EXPECT_FALSE(Bytes(copy).contains('\x05') || Bytes(copy).contains('\x1e') || Bytes(copy).contains('\x01'))
            << Bytes(copy).toStdString();
    }
}
