// What the profile exchange formats share: the registry that LoadFile and SaveFile dispatch to (a registered code
// loads and saves, an unregistered one and saving an import-only one answer "not implemented"), the field and word
// readers with their number checks, the line reader that names file, line and reason, the writer that leaves the
// old file untouched until a complete write (also when appending), and the filing of imported points with the
// near-axis rule and the dropping of an unused longitudinal profile.

#include "profile/formats/KxProfExchange.h"

#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace kxprofexchangetest
{
// Collects the text ids in the order the questions were asked, so back() is the latest one.
std::vector<unsigned> ExchangeQuestionIds(const KxRecordingFeedback& feedback)
{
    std::vector<unsigned> ids;
    for (const auto& asked : feedback.Questions())
        ids.push_back(asked.question.textId);
    return ids;
}

QByteArray ExchangeBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function ends, so the bytes can be read back right after the call.
// It returns void because ASSERT_TRUE needs that.
void ExchangeWriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// Keeps the format registry as the process had it and puts it back.
class ExchangeKeptRegistry
{
public:
    ExchangeKeptRegistry() : m_formats(KxProfExchange::GetFormats()) {}
    ~ExchangeKeptRegistry() { KxProfExchange::SetFormats(m_formats); }

private:
    // A copy by value, so registrations made during the test do not change what will be restored.
    std::map<int, KxProfExchange::Format> m_formats;
};

/// The not-implemented message of the collection.
constexpr unsigned kExchangeNotImplemented = 1003;
} // namespace kxprofexchangetest

using kxprofexchangetest::ExchangeBytes;
using kxprofexchangetest::ExchangeKeptRegistry;
using kxprofexchangetest::ExchangeQuestionIds;
using kxprofexchangetest::ExchangeWriteBytes;
using kxprofexchangetest::kExchangeNotImplemented;

TEST(KxProfExchange, RegisteredCodesLoadAndSaveThroughTheCollectionOthersAreNotImplemented)
{
    ExchangeKeptRegistry kept;
    QString loadedPath;
    int savedMode = 0;
    // The stub functions record their arguments in local variables of this test. They must not
    // stay registered after it, and kept takes care of that.
    KxProfExchange::RegisterFormat(
        KxProfExchange::kCodeDa66,
        [&loadedPath](KxProfilesFacade& profiles, const QString& path, KxFeedback&) {
            loadedPath = path;
            // Creates one cross section, which the later check of GetCount sees, and which makes
            // the collection non-empty for the refused loads.
            profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, 1);
            return 1;
        },
        [&savedMode](KxProfilesFacade&, const QString&, int openMode, KxFeedback&) {
            savedMode = openMode;
            return 1;
        });
    // Takes out a format that the process may have registered, so that the refused cases below
    // meet a code without functions.
    KxProfExchange::UnregisterFormat(KxProfExchange::kCodeEwawi);
    // These codes are given a save function on purpose. CanSave must stay false for them all the
    // same: an import-only code refuses saving whatever is registered.
    for (const int importOnly : {112, 113, 114})
        KxProfExchange::RegisterFormat(importOnly, {},
                                       [](KxProfilesFacade&, const QString&, int, KxFeedback&) { return 1; });

    KxProfilesFacade profiles(nullptr);
    KxRecordingFeedback feedback;
    EXPECT_EQ(profiles.LoadFile(QStringLiteral("road.d66"), 111, feedback), 1);
    EXPECT_EQ(loadedPath, QStringLiteral("road.d66"));
    EXPECT_EQ(profiles.GetCount(), 1);
    EXPECT_EQ(profiles.GetLoadName(), QStringLiteral("road.d66"));
    EXPECT_EQ(profiles.SaveFile(QStringLiteral("road.d66"), 111, KxProfilesFacade::kOpenAppend, feedback), 1);
    EXPECT_EQ(savedMode, KxProfilesFacade::kOpenAppend);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    const struct
    {
        int code;
        bool load;
    } refused[] = {{121, true}, {112, false}, {113, false}, {114, false}, {121, false}};
    for (const auto& c : refused) {
        // A new feedback for each case, so the last question can only come from this call. Loading
        // may ask something else first, which is why back() is compared and not the whole list.
        KxRecordingFeedback answers;
        answers.AnswerNext(1); // the question whether to load into the existing profiles: "Weiter"
        const int result = c.load ? profiles.LoadFile(QStringLiteral("x"), c.code, answers)
                                  : profiles.SaveFile(QStringLiteral("x"), c.code, 4, answers);
        EXPECT_EQ(result, 0) << c.code;
        EXPECT_EQ(ExchangeQuestionIds(answers).back(), kExchangeNotImplemented) << c.code;
        EXPECT_FALSE(KxProfExchange::CanSave(c.code)) << c.code;
    }
}

// Codes 2 and 124 lie outside the accepted range and are ignored without an error, whereas 123 is
// taken. A code can have one direction alone: 123 gets a load function and CanSave remains false.
TEST(KxProfExchange, RegistryTakesOnlyTheExchangeCodes)
{
    ExchangeKeptRegistry kept;
    const auto load = [](KxProfilesFacade&, const QString&, KxFeedback&) { return 1; };
    KxProfExchange::RegisterFormat(2, load, {});
    KxProfExchange::RegisterFormat(124, load, {});
    KxProfExchange::RegisterFormat(123, load, {});
    EXPECT_FALSE(KxProfExchange::CanLoad(2));
    EXPECT_FALSE(KxProfExchange::CanLoad(124));
    EXPECT_TRUE(KxProfExchange::CanLoad(123));
    EXPECT_FALSE(KxProfExchange::CanSave(123)) << "no save function";
    KxProfExchange::RegisterFormat(123, {}, {});
    EXPECT_FALSE(KxProfExchange::CanLoad(123)) << "two empty functions remove the code";
}

// Registers nothing itself but relies on what start-up has put into the registry. It holds in any
// test order only as long as tests that change the registry restore it.
TEST(KxProfExchange, TheImportDialogsOfThisFamilyAreRegisteredAtStartUp)
{
    for (const int code : {KxProfExchange::kCodeBaw41, KxProfExchange::kCodeDesy}) {
        EXPECT_TRUE(KxProfExchange::CanLoad(code)) << code;
        EXPECT_FALSE(KxProfExchange::CanSave(code)) << code;
    }
}

TEST(KxProfExchange, FieldsAreReadAsNumbersOnlyWhenTheyHoldOne)
{
    // The bars sit at the positions 7, 15, 21, 25 and 30, and each field lies between two of them,
    // except the last, which ends with the line at 34.
    const QString line = QStringLiteral("  12,5 |-3.25  |  7  |1 5|12a |   ");
    const struct
    {
        int start;
        int length;
        bool good;
        // The expected output. A failed read has to give 0.0, not leave the old content.
        double value;
    } cases[] = {{0, 7, true, 12.5},  {8, 7, true, -3.25}, {16, 5, true, 7.0},   {22, 3, false, 0.0},
                 {26, 4, false, 0.0}, {31, 3, false, 0.0}, {30, 10, false, 0.0}, {80, 5, false, 0.0}};
    for (const auto& c : cases) {
        // Starts at -1 so that a reader which forgets to set the value on failure is noticed.
        double value = -1.0;
        EXPECT_EQ(KxProfExchange::ReadDouble(line, c.start, c.length, value), c.good) << c.start;
        EXPECT_DOUBLE_EQ(value, c.value) << c.start;
    }
    std::int64_t number = -1;
    // The leading zero does not make the number octal: the result is 42.
    EXPECT_TRUE(KxProfExchange::ReadInt(QStringLiteral("  042 "), 0, 6, number));
    EXPECT_EQ(number, 42);
    EXPECT_FALSE(KxProfExchange::ReadInt(QStringLiteral("4.2"), 0, 3, number));
    double word = -1.0;
    EXPECT_FALSE(KxProfExchange::WordToDouble(QStringLiteral("1e5"), word)) << "no exponent";
    EXPECT_TRUE(KxProfExchange::WordToDouble(QStringLiteral("-0,25"), word));
    EXPECT_DOUBLE_EQ(word, -0.25);
}

// Compares a fast path with the general reader over 200000 fields. The fixed seed makes a failure
// repeat with the same field.
TEST(KxProfExchange, IntegerFieldsReadAsTheGeneralReaderReadsThem)
{
    // Seeded random fields of blanks, signs, digits, tabs, letters, points and terminators, short and long (beyond
    // the 18 digits an integer takes without overflow), against GetInt as a field is read: false when blank or
    // unreadable, else its value.
    std::mt19937 random(68);
    const char16_t alphabet[] = u"  0123456789 9-+\tx.\0";
    // The bounds are inclusive. The array holds the written \0 and the terminator the compiler
    // adds, 21 elements in all, so size minus 2 is 19, the index of the written \0.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(alphabet)) - 2);
    std::uniform_int_distribution<int> length(0, 22);
    int differing = 0;
    for (int i = 0; i < 200000; ++i) {
        QString field;
        for (int k = length(random); k > 0; --k) field += QChar(alphabet[pick(random)]);
        // Mostly the plain forms of the records: blanks, a minus now and then, digits, blanks.
        if (i % 2 == 0) {
            field.clear();
            field += QString(length(random) % 4, u' ');
            if (i % 6 == 0) field += u'-';
            for (int k = length(random); k > 0; --k) field += QChar(u'0' + pick(random) % 10);
            field += QString(length(random) % 3, u' ');
        }
        // An empty field counts as blank too, since the loop does not run. Blank fields need this
        // check of their own because the expected result for them is false, whatever GetInt
        // reports.
        bool blank = true;
        for (const QChar c : field) blank = blank && (c == u' ' || c == u'\t');
        int error = 0;
        const std::int64_t general = GetInt(QStringView(field).utf16(), 0, field.size(), &error);
        const bool readable = !blank && error == 0;
        // A start value other than 0, so that a failed read which does not reset the value shows
        // up as a difference.
        std::int64_t value = -7;
        const bool read = KxProfExchange::ReadInt(field, 0, static_cast<int>(field.size()), value);
        if (read == readable && value == (readable ? general : 0)) continue;
        // Prints the first four differences and goes on counting the rest, which keeps the output
        // short if many fields fail.
        if (++differing < 5) ADD_FAILURE() << "\"" << field.toStdString() << "\": " << read << " " << value;
    }
    EXPECT_EQ(differing, 0);
}

TEST(KxProfExchange, WordsAndRecordFields)
{
    // By default only blanks separate words, so "B,C" stays whole. With both blank and comma
    // given, a run of separators such as ",," produces no empty word.
    EXPECT_EQ(KxProfExchange::Words(QStringLiteral("  A  B,C  ")), (QStringList{"A", "B,C"}));
    EXPECT_EQ(KxProfExchange::Words(QStringLiteral("A,,B C"), QStringLiteral(" ,")), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(KxProfExchange::Words(QStringLiteral("   ")).isEmpty());

    // Each PutDouble fills the next field of # marks, right-aligned and rounded to the places
    // after the point. The first field is 8 wide and takes " -12.346", the second is 5 wide and
    // takes " 0.50".
    QString record = QStringLiteral("66 ####.### ##.##");
    EXPECT_TRUE(KxProfExchange::PutDouble(record, -12.3456));
    EXPECT_TRUE(KxProfExchange::PutDouble(record, 0.5));
    EXPECT_EQ(record, QStringLiteral("66  -12.346  0.50"));
    QString narrow = QStringLiteral("##.#");
    // The field is 4 wide but 12345.0 needs 7 characters, so the call must return false.
    EXPECT_FALSE(KxProfExchange::PutDouble(narrow, 12345.0)) << "too wide for its field";
    QString text = QStringLiteral("AB");
    // The record is extended with blanks up to position 4, then "xy" is set right-aligned into the
    // positions 4 to 8. The next call starts at 9 and has room for 3 characters, so "long text" is
    // cut to "lon".
    KxProfExchange::PutText(text, 4, 5, QStringLiteral("xy"), true);
    KxProfExchange::PutText(text, 9, 3, QStringLiteral("long text"));
    EXPECT_EQ(text, QStringLiteral("AB     xylon"));
    EXPECT_EQ(KxProfExchange::Trimmed(QStringLiteral("a b   ")), QStringLiteral("a b"));
    EXPECT_EQ(KxProfExchange::Padded(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(KxProfExchange::Padded(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
}

TEST(KxProfExchange, TheReaderNumbersLinesAndNamesFileLineAndReasonOfAFailure)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("in.txt"));
    ExchangeWriteBytes(path, QByteArray("first\r\nsecond line\r\nthird\r\n"));
    KxRecordingFeedback feedback;
    KxProfExchangeReader reader(feedback);
    ASSERT_TRUE(reader.Open(path));
    QString line;
    QStringList lines;
    // With width 8 and padding on, each line comes back exactly 8 long: "first" is filled up with
    // blanks and "second line" is cut to "second l".
    while (reader.Next(line, 8, true))
        lines << line;
    EXPECT_EQ(lines, (QStringList{"first   ", "second l", "third   "}));
    // The last call of Next found no line and did not count, so the number still names the third
    // line.
    EXPECT_EQ(reader.LineNumber(), 3);
    // Fail reports the problem and always gives false here, so an import can return its result
    // directly.
    EXPECT_FALSE(reader.Fail(QStringLiteral("kaputt")));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxProfExchange::kBadLineText);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("ProfImEx"));
    const QString message = feedback.Messages().front();
    EXPECT_TRUE(message.contains(path) && message.contains(QStringLiteral("Zeile 3: kaputt"))) << message.toStdString();

    KxProfExchangeReader missing(feedback);
    EXPECT_FALSE(missing.Open(folder.filePath(QStringLiteral("none.txt"))));
    // A reader whose Open failed simply has no lines.
    EXPECT_FALSE(missing.Next(line));
}

TEST(KxProfExchange, TheWriterReplacesOrExtendsTheFileOnlyAfterACompleteWrite)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.d66"));
    ExchangeWriteBytes(path, QByteArray("old\r\n"));
    KxRecordingFeedback feedback;
    {
        KxProfExchangeWriter writer(feedback);
        ASSERT_TRUE(writer.Open(path, KxProfExchangeWriter::kOverwrite));
        EXPECT_TRUE(writer.Write(QStringLiteral("new   ")));
        // Output is gathered away from the target, so the old file can still be read in full while
        // the export is running.
        EXPECT_EQ(ExchangeBytes(path), QByteArray("old\r\n")) << "nothing changes before the file is complete";
        writer.Abandon();
    }
    EXPECT_EQ(ExchangeBytes(path), QByteArray("old\r\n")) << "a dropped export keeps the old file";
    {
        // No Close is called in this block. The destructor at its end must drop the written lines,
        // as Abandon does explicitly above.
        KxProfExchangeWriter writer(feedback);
        ASSERT_TRUE(writer.Open(path, KxProfExchangeWriter::kAppend));
        EXPECT_TRUE(writer.Write(QStringLiteral("added")));
        EXPECT_TRUE(writer.Write(QStringLiteral("  kept  "), true));
    }
    EXPECT_EQ(ExchangeBytes(path), QByteArray("old\r\n")) << "an export not closed keeps the old file";
    // One writer can serve several files in turn, each with its own Open and Close. It is opened
    // again further down after a completed append.
    KxProfExchangeWriter writer(feedback);
    ASSERT_TRUE(writer.Open(path, KxProfExchangeWriter::kAppend));
    // Blanks at the end are removed unless the caller asks to keep them, so the file receives
    // "added" and a line end.
    EXPECT_TRUE(writer.Write(QStringLiteral("added   ")));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ExchangeBytes(path), QByteArray("old\r\nadded\r\n"));
    ASSERT_TRUE(writer.Open(path, KxProfExchangeWriter::kOverwrite));
    EXPECT_TRUE(writer.Write(QStringLiteral("only")));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ExchangeBytes(path), QByteArray("only\r\n"));
    // Hidden files are listed as well, because a staging file left over could be one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.d66"})
        << "no staging file is left";
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // A folder that does not exist is reported when the file is opened, before a record has been
    // produced.
    EXPECT_FALSE(writer.Open(folder.filePath(QStringLiteral("no/such/folder/out.d66")), 4));
    EXPECT_EQ(ExchangeQuestionIds(feedback), std::vector<unsigned>{KxProfExchange::kNotWrittenText});
}

// The distance text "-0,1" counts as 0.1, so sign and decimal comma do not matter. The limit
// itself is excluded: an offset of 0.0999 is copied but 0.1 is not. In the last case the existing
// point at station 100.05 is less than 0.1 away from 100.0, so nothing is added.
TEST(KxProfExchange, NearAxisPointsReachTheLongitudinalProfileOnceWithinTheDistance)
{
    const struct
    {
        double offset;
        bool existing; ///< the longitudinal profile has a point at station 100.05, offset 0.08
        bool copied;
    } cases[] = {{-0.05, false, true}, {0.1, false, false}, {0.0999, false, true}, {-0.05, true, false}};
    for (const auto& c : cases) {
        KxProfilesFacade profiles(nullptr);
        if (c.existing)
            profiles.GetProfile(QStringLiteral("A"), KxProfile::kLongSection, 0.0, 1)
                ->AddPoint(QStringLiteral("L"), 0.08, 100.05, 1.0, nullptr, 7);
        KxRecordingFeedback feedback;
        KxProfExchangeImport import(profiles, QStringLiteral("A"), feedback);
        import.SetNearAxis(true, KxProfExchangeImport::ReadDistance(QStringLiteral("-0,1")));
        ASSERT_TRUE(import.Begin());
        // Points are filed into cross sections; the longitudinal profile is filled on the side by
        // AddPoint. Begin has to come first and Finish last, as Finish drops a longitudinal
        // profile that stayed unused.
        KxProfile* section = import.CrossSection(100.0);
        ASSERT_NE(section, nullptr);
        EXPECT_GE(import.AddPoint(*section, QString(), c.offset, 50.0), 0);
        import.Finish();
        KxProfile* longSection = profiles.GetProfile(QStringLiteral("A"), KxProfile::kLongSection, 0.0, 0);
        // With neither an existing nor a copied point, the lookup must find no profile at all, not
        // an empty one.
        const std::int64_t expected = (c.existing ? 1 : 0) + (c.copied ? 1 : 0);
        if (expected == 0) {
            EXPECT_EQ(longSection, nullptr) << c.offset << ": a longitudinal profile made for nothing is dropped";
            continue;
        }
        ASSERT_NE(longSection, nullptr) << c.offset;
        EXPECT_EQ(longSection->GetPointCount(), expected) << c.offset;
        if (!c.copied) continue;
        // No case is both existing and copied, so at this place the copied point is the only one
        // and has index 0.
        const PTPROF& point = longSection->GetPoint(0);
        EXPECT_DOUBLE_EQ(point.station, 100.0);
        EXPECT_DOUBLE_EQ(point.offset, c.offset);
        EXPECT_DOUBLE_EQ(point.elevation, 50.0);
        EXPECT_EQ(point.flags, 7u);
    }
}

TEST(KxProfExchange, OfSeveralNearAxisPointsAtOneStationOnlyTheFirstIsCopied)
{
    KxProfilesFacade profiles(nullptr);
    KxRecordingFeedback feedback;
    KxProfExchangeImport import(profiles, QStringLiteral("A"), feedback);
    import.SetNearAxis(true, 0.1);
    ASSERT_TRUE(import.Begin());
    // The second round at 100.0 returns to the same station with the same offset 0.02. Both points
    // go into the cross section, but the longitudinal profile gets one for 100.0 and one for
    // 120.0.
    for (const double station : {100.0, 100.0, 120.0}) {
        KxProfile* section = import.CrossSection(station);
        ASSERT_NE(section, nullptr);
        EXPECT_GE(import.AddPoint(*section, QString(), station == 100.0 ? 0.02 : 0.0, station / 2.0), 0);
    }
    import.Finish();
    KxProfile* longSection = profiles.GetProfile(QStringLiteral("A"), KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(longSection, nullptr);
    ASSERT_EQ(longSection->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(longSection->GetPoint(0).station, 100.0);
    EXPECT_DOUBLE_EQ(longSection->GetPoint(1).station, 120.0);
    // The points were added without names, so the import has to give each a number of its own.
    EXPECT_NE(longSection->GetPointName(0), longSection->GetPointName(1)) << "its points are numbered";
}

TEST(KxProfExchangeImport, PointsAddToExistingCrossSectionsNumberedAndAnEmptyOldLongitudinalProfileStays)
{
    KxProfilesFacade profiles(nullptr);
    // This profile is empty but was there before the import. Finish may remove only one the import
    // has created, so it must still be found at the end.
    profiles.GetProfile(QStringLiteral("A"), KxProfile::kLongSection, 0.0, 1);
    KxProfile* existing = profiles.GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 20.0, 1);
    existing->AddPoint(QStringLiteral("OLD"), 4.0, 20.0, 9.0, nullptr, 7);
    KxRecordingFeedback feedback;
    KxProfExchangeImport import(profiles, QStringLiteral("A"), feedback);
    import.SetNearAxis(false, 0.1);
    ASSERT_TRUE(import.Begin());
    // 20.00004 differs from 20.0 by 0.00004, which counts as the same station, so the old section
    // is returned and no second one is made beside it.
    KxProfile* section = import.CrossSection(20.00004);
    EXPECT_EQ(section, existing) << "within the identity tolerance";
    // A name made of blanks is treated like a missing one and replaced by a number.
    ASSERT_GE(import.AddPoint(*section, QStringLiteral("    "), -2.0, 10.0), 0);
    ASSERT_GE(import.AddPoint(*section, QString(), 0.0, 10.5), 0);
    // The refused point gives a negative result and leaves no trace: the section holds the old
    // point and two new ones, and AddedPoints is 2.
    EXPECT_LT(import.AddPoint(*section, QString(), std::nan(""), 10.5), 0) << "a value that is no number";
    import.Finish();
    EXPECT_EQ(section->GetPointCount(), 3);
    EXPECT_EQ(import.AddedPoints(), 2);
    QStringList names;
    for (std::int64_t k = 0; k < section->GetPointCount(); ++k) {
        EXPECT_FALSE(section->GetPointName(k).trimmed().isEmpty());
        names << section->GetPointName(k);
    }
    // Three names remaining after removing duplicates means that no generated number repeats
    // another name in the section.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 3) << "the points are numbered";
    EXPECT_NE(profiles.GetProfile(QStringLiteral("A"), KxProfile::kLongSection, 0.0, 0), nullptr);
}
