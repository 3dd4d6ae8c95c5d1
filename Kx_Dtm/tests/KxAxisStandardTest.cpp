// The native alignment file: every element type, both rounding kinds, a description of 108 characters, the
// comment header and the text encodings load and save byte for byte as the fixtures give them; the old layouts,
// "-" in column 20, "," as decimal point and one name in two runs are read as the column tables say; what is not
// written and what fails to load. Fixtures from tests/data/axisnative/make_fixtures.py, written from the column
// tables of the file.

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisStandardFile.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisstandardtest
{
// 1 writes the comment header before the alignments, 0 leaves it out.
constexpr unsigned kHeaderSetting = 27;
// The values 0 to 4 stand for ANSI, UTF-8, UTF-16 little endian, UTF-16 big endian and DOS, in the
// order of the cases in the encoding test.
constexpr unsigned kEncodingSetting = 37;
constexpr int kNative = 2000;

QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisnative/") + QString::fromLatin1(name);
}

// A file that cannot be opened gives "(missing)", so it differs from one that is there but empty.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

/// Sets the comment header and encoding settings for one test and puts the former values back.
class Settings
{
public:
    // The initialisers read the former values before the body overwrites them. Reading them after
    // Set would make the destructor put the test's own values back.
    Settings(int header, int encoding)
        : m_header(KxCoreServices::Get().GetSetting(kHeaderSetting)),
          m_encoding(KxCoreServices::Get().GetSetting(kEncodingSetting))
    {
        Set(header, encoding);
    }
    // Runs on an early return from a failed ASSERT as well, so that one failing test does not pass
    // its settings on to the next.
    ~Settings() { Set(m_header, m_encoding); }
    // A copy would write the former values back a second time, possibly in the middle of another
    // test.
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static void Set(int header, int encoding)
    {
        // SetSetting takes the value first and the number of the setting second. Both are
        // integers, so swapped arguments would still compile.
        KxCoreServices::Get().SetSetting(header, kHeaderSetting);
        KxCoreServices::Get().SetSetting(encoding, kEncodingSetting);
    }

private:
    int m_header;
    int m_encoding;
};

/// Loads the fixture into a collection of its own (no formats installed); 1 when loaded.
int Load(KxAxesFacade& axes, const QString& path, KxRecordingFeedback& feedback)
{
    return axes.LoadFile(path, kNative, nullptr, feedback);
}

/// The element of the alignment as (s1, s2, k1, k2, x1, y1, φ1, type).
std::vector<double> Hz(const KxAxis& axis, std::int64_t index)
{
    const KxHzElement& e = *axis.GetHzElement(index);
    KxPoint start;
    const double direction = e.GetStart(&start);
    // The expected lists in the tests follow this order. The type is turned into a double so that
    // it fits into the same vector and goes through the same comparison.
    return {e.GetStartStation(),
            e.GetEndStation(),
            e.GetStartCurvature(),
            e.GetEndCurvature(),
            start.x,
            start.y,
            direction,
            static_cast<double>(e.GetType())};
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    // Guards the loop, which indexes both vectors by the size of the first. On a mismatch it
    // leaves this function, while the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < actual.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-9) << what << " value " << k;
}
} // namespace kxaxisstandardtest

TEST(KxAxisStandard, EveryElementTypeBothRoundingKindsAndA108CharacterDescriptionSaveByteIdentical)
{
    using namespace kxaxisstandardtest;
    // Header off and ANSI, the form of the fixture. With other values the byte comparison at the
    // end could not hold.
    Settings settings(0, 0);
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(Load(axes, Fixture("all_types.A"), feedback), 1);
    ASSERT_EQ(axes.GetCount(), 2);
    const KxAxis& first = *axes.GetAxis(std::int64_t{0});
    EXPECT_EQ(first.GetName(), QStringLiteral("Achse 1"));
    EXPECT_EQ(first.GetDescription().size(), 108);
    EXPECT_TRUE(first.GetDescription().endsWith(QStringLiteral("Blatt 17-B/C")));
    // The types expected below run 1, 1, 2, 3, 4, 5, 6, 7: the straight and the arc of clothoid
    // law share type 1, and the other six laws follow in order.
    ASSERT_EQ(first.GetHzElementCount(), 8);
    // A straight, then an arc of clothoid law and every other law once.
    for (std::int64_t i = 0; i < 8; ++i)
        EXPECT_EQ(first.GetHzElement(i)->GetType(), i == 0 ? 1 : i);
    // Curvatures × 1000 in the file, the length added to the start station.
    ExpectNear(Hz(first, 4), {360.5, 420.5, 0.0033333333333, 0.0, 4512490.5, 5612660.25, 35.75, 4.0}, "type 4");
    EXPECT_EQ(first.GetVtElementCount(), 3);
    // 0 stands for parabolic roundings and 1 for circular ones. The fixture has one alignment of
    // each kind, so the save has to keep the two apart.
    EXPECT_EQ(first.GetGradientArc(), 0);
    const KxAxis& second = *axes.GetAxis(std::int64_t{1});
    EXPECT_EQ(second.GetGradientArc(), 1) << "subtype 2: circular roundings";
    // A radius of 20000 m. The tolerance is far below the value, so a slip in the factor of 1000
    // between file and memory would show at once.
    EXPECT_NEAR(second.GetVtElement(std::int64_t{0})->GetEndCurvature(), 5e-5, 1e-15);

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.A"));
    ASSERT_EQ(axes.SaveFile(saved, kNative, 0, feedback), 1);
    EXPECT_EQ(Bytes(saved), Bytes(Fixture("all_types.A")));
    // The same recorder served the load and the save, so this covers both.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxAxisStandard, TheEncodingsOfSetting37AreWrittenAndRecognisedOnReading)
{
    using namespace kxaxisstandardtest;
    const struct
    {
        int encoding;
        const char* fixture;
        // The DOS file has no byte-order mark and would be taken for ANSI. That case loads the
        // UTF-8 fixture in its place and tests just the writing.
        bool readable; // recognised by its byte-order mark (or the ANSI default)
    } cases[] = {
        {0, "umlauts_ansi.A", true},    {1, "umlauts_utf8.A", true}, {2, "umlauts_utf16le.A", true},
        {3, "umlauts_utf16be.A", true}, {4, "umlauts_dos.A", false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // Made anew in each round, so that the former settings are back before the next encoding
        // is set.
        Settings settings(0, c.encoding);
        KxAxesFacade axes(nullptr);
        KxRecordingFeedback feedback;
        ASSERT_EQ(Load(axes, Fixture(c.readable ? c.fixture : "umlauts_utf8.A"), feedback), 1) << c.fixture;
        ASSERT_EQ(axes.GetCount(), 1);
        // The name and description hold umlauts and ß, which would come out as other characters if
        // the encoding were mistaken.
        EXPECT_EQ(axes.GetName(0), QStringLiteral("Straße Ö")) << c.fixture;
        EXPECT_EQ(axes.GetAxis(std::int64_t{0})->GetDescription(), QStringLiteral("Änderung für Überführung"));
        const QString saved = dir.filePath(QString::fromLatin1(c.fixture));
        ASSERT_EQ(axes.SaveFile(saved, kNative, 0, feedback), 1);
        // Each case ends at its own fixture, whichever file it was loaded from.
        EXPECT_EQ(Bytes(saved), Bytes(Fixture(c.fixture))) << c.fixture;
    }
}

TEST(KxAxisStandard, TheCommentHeaderOfSetting27StandsBeforeTheAlignmentsAndIsSkippedOnReading)
{
    using namespace kxaxisstandardtest;
    const QStringList fixture =
        QString::fromLatin1(Bytes(Fixture("header.A"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The first six lines are the header and are cut out below, so there must be at least that
    // many.
    ASSERT_GE(fixture.size(), 6);
    // Program, date and time go in as text, so this part depends on neither the clock nor the
    // build and can be compared exactly.
    EXPECT_EQ(KxAxisStandardFile::HeaderLines(QStringLiteral("ORTELA 12/26"), QStringLiteral("31.12.2026"),
                                              QStringLiteral("10:15:30")),
              fixture.mid(0, 6));

    Settings settings(1, 0);
    // Fixes the time the save puts into the header. It has to stay alive until SaveFile has
    // returned.
    kxw::ManualClock clock(1'000'000, QDateTime(QDate(2026, 12, 31), QTime(10, 15, 30)));
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(Load(axes, Fixture("header.A"), feedback), 1);
    ASSERT_EQ(axes.GetCount(), 1) << "the comment lines name no alignment";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("header.A"));
    ASSERT_EQ(axes.SaveFile(path, kNative, 0, feedback), 1);
    const QStringList written = QString::fromLatin1(Bytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Stops on a different number of lines, since the loop uses one index for both lists.
    ASSERT_EQ(written.size(), fixture.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        // The second line names the running program and its build month, which differ from the
        // fixture. It is matched by pattern after the loop.
        if (i == 1) continue;
        EXPECT_EQ(written[i], fixture[i]) << "line " << i + 1;
    }
    // The program and its build month and year come from the running program; date and time from the clock.
    const QRegularExpression saved(QStringLiteral("^! Folgende Achsen wurden von .+ \\d\\d/\\d\\d am .*2026 um "
                                                  "10:15(:30)? gespeichert\\.$"));
    // The pattern leaves the program name and build month open and takes the time with or without
    // seconds, but it holds the year to 2026 and the time to 10:15.
    EXPECT_TRUE(saved.match(written[1]).hasMatch()) << written[1].toStdString();
}

namespace kxaxisstandardtest
{
/// A program of its own name.
class NamedProgram : public KxServices
{
public:
    // Gives the same name whatever the argument, so the header can be searched for it.
    QString GetAppName(int /*withSuffix*/) const override { return QStringLiteral("VERMESSER"); }
};
} // namespace kxaxisstandardtest

TEST(KxAxisStandard, TheHeaderNamesTheProgramWhoseServicesTheCollectionSavesWith)
{
    using namespace kxaxisstandardtest;
    const QRegularExpression month(QStringLiteral("^Achsprogramm \\d\\d/\\d\\d$"));
    // HeaderProgram adds the month and year to the name it is given, in the form of the "12/26" in
    // the header test.
    EXPECT_TRUE(month.match(KxAxisStandardFile::HeaderProgram(QStringLiteral("Achsprogramm"))).hasMatch());

    Settings settings(1, 0);
    NamedProgram program;
    // Install swaps a pointer shared by the whole process and returns the former one, which has to
    // be kept to be put back.
    KxServices* previous = KxServices::Install(&program);
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    // The results up to the second Install are kept in bools instead of being asserted. An ASSERT
    // that failed here would return with the pointer still on the local program, which is
    // destroyed with the test.
    const bool loaded = Load(axes, Fixture("header.A"), feedback) == 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("named.A"));
    // If the load failed, the save is skipped and saved stays false, so one check after the
    // restore covers both steps.
    const bool saved = loaded && axes.SaveFile(path, kNative, 0, feedback) == 1;
    // Put back before the first ASSERT that can leave the test, and before the local program goes
    // out of scope.
    KxServices::Install(previous);
    ASSERT_TRUE(saved);
    const QStringList written = QString::fromLatin1(Bytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(written.size(), 2);
    const QRegularExpression named(QStringLiteral("^! Folgende Achsen wurden von VERMESSER \\d\\d/\\d\\d am "));
    EXPECT_TRUE(named.match(written[1]).hasMatch()) << written[1].toStdString();
}

// The layout is chosen line by line and not once for the file. A curvature of -0.004 stands as
// -0.004 in the old layout and as -4 in the current ones; taking the old line for a current one
// would give -0.000004 and add its end station to its start.
TEST(KxAxisStandard, OldAndCurrentLayoutsOfOneAlignmentAreEachReadInTheirOwnLayout)
{
    using namespace kxaxisstandardtest;
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(Load(axes, Fixture("mixed_layouts.A"), feedback), 1);
    // Lines of three layouts carry the name ALT, and all of them must end up in one alignment.
    ASSERT_EQ(axes.GetCount(), 1);
    const KxAxis& axis = *axes.GetAxis(std::int64_t{0});
    EXPECT_EQ(axis.GetName(), QStringLiteral("ALT"));
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    // Old layout: curvature in 1/m, the end station itself; current layouts: × 1000 and the length.
    ExpectNear(Hz(axis, 0), {0.0, 40.0, 0.0, -0.004, 1000.0, 2000.0, 50.0, 1.0}, "old layout");
    ExpectNear(Hz(axis, 1), {40.0, 70.0, -0.004, -0.004, 1010.0, 2010.0, 60.0, 1.0}, "8 characters, current");
    // The length of 25.5 is added to the start at 70 and gives 95.5.
    ExpectNear(Hz(axis, 2), {70.0, 95.5, -0.004, 0.0, 1020.0, 2020.0, 70.0, 1.0}, "16 characters");
    ASSERT_EQ(axis.GetVtElementCount(), 1);
    const KxVtElement& grade = *axis.GetVtElement(std::int64_t{0});
    double s1 = 0.0;
    double s2 = 0.0;
    grade.GetStations(&s1, &s2);
    ExpectNear({grade.GetStartElevation(), grade.GetEndElevation(), s1, s2, grade.GetEndCurvature()},
               {10.0, 12.0, 0.0, 60.0, 0.01}, "old gradient line");
    // The old gradient line gives circular roundings, the same value as subtype 2 in the first
    // test.
    EXPECT_EQ(axis.GetGradientArc(), 1);
}

TEST(KxAxisStandard, MinusInColumn20CommaAsDecimalPointAndANameInTwoRuns)
{
    using namespace kxaxisstandardtest;
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(Load(axes, Fixture("odd_lines.A"), feedback), 1);
    ASSERT_EQ(axes.GetCount(), 3) << "one alignment per name, in the order of first appearance";
    const KxAxis& minus = *axes.GetAxis(std::int64_t{0});
    EXPECT_EQ(minus.GetName(), QStringLiteral("Minus"));
    ASSERT_EQ(minus.GetHzElementCount(), 2);
    // -123456789.123 is 14 characters long and fills its field, so the minus stands in column 20,
    // where a blank is usual.
    ExpectNear(Hz(minus, 0), {0.0, 10.0, 0.0, 0.0, -123456789.123, 5000.0, 100.0, 1.0}, "full first field");
    ExpectNear(Hz(minus, 1), {10.0, 20.0, 0.0, 0.0, -123456789.123, 5010.0, 100.0, 1.0}, "5010,0000");
    const KxAxis& two = *axes.GetAxis(std::int64_t{1});
    EXPECT_EQ(two.GetName(), QStringLiteral("Zwei"));
    // A name that comes back further down continues its alignment. Making a new one for each run
    // would give four alignments and leave this one with a single element.
    ASSERT_EQ(two.GetHzElementCount(), 2) << "the elements of both runs";
    ExpectNear(Hz(two, 1), {10.0, 15.0, 0.0, 0.0, 100.0, 210.0, 0.0, 1.0}, "second run");
    const KxAxis& comma = *axes.GetAxis(std::int64_t{2});
    ASSERT_EQ(comma.GetHzElementCount(), 1);
    ExpectNear(Hz(comma, 0), {0.0, 10.75, 0.0, 0.0015, 100.5, 200.25, 50.125, 1.0}, "commas");
}

// Columns 17 to 20 decide: a blank, two digits of a known kind, then a blank or a minus. The known
// kinds in the table are 00, 31, 37 and 42, while 38 and 43 lie just outside. A line of the
// 8-character layout has its kind in columns 10 and 11 and fails, as does a line that ends at
// column 18, before the last column to be looked at.
TEST(KxAxisStandard, TheSixteenCharacterLayoutIsRecognisedByColumns17To20)
{
    const struct
    {
        const char* line;
        int expected;
    } cases[] = {
        {"Achse 1          31     1000.0000", 1}, {"Achse 1          37     1000.0000", 1}, // the cubic parabola
        {"Achse 1          42     1000.0000", 1}, {"Achse 1          00 Beschreibung", 1},
        {"Achse 1          31-123456789.123", 1}, // "-" in column 20
        {"Achse 1          38     1000.0000", 0}, {"Achse 1          43     1000.0000", 0},
        {"Achse 1          3x     1000.0000", 0}, {"Achse 1         x31     1000.0000", 0}, // column 17 not blank
        {"Achse 1          311000.0000", 0},                                                // column 20 a digit
        {"ALT      31     1000.0000", 0},         {"Achse 1          3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxAxis::IsNewFormat16(QString::fromLatin1(c.line)), c.expected) << c.line;
}

// The gradient-only alignment is added first and still leaves no trace: the file starts with the
// second one.
TEST(KxAxisStandard, AnAlignmentWithoutHorizontalElementsIsNotWrittenAndLongLengthsGiveUpDecimals)
{
    using namespace kxaxisstandardtest;
    Settings settings(0, 0);
    KxAxesFacade axes(nullptr);
    auto gradientOnly = std::make_unique<KxAxis>(QStringLiteral("Nur Gradiente"));
    gradientOnly->AddVtElement(10.0, 12.0, 0.0, 60.0, 0.0, 0.0);
    axes.AddAxis(std::move(gradientOnly), 0);
    auto longOne = std::make_unique<KxAxis>(QStringLiteral("Lang"));
    ASSERT_EQ(longOne->AddHzElement(0.0, 0.0, 100.0, 0.0, 100000.0, 0.0, 0.0, 1), 1);
    // Longer than the description column, so the line below must hold 108 characters and drop the
    // last twelve.
    longOne->SetDescription(QString(120, u'x'));
    axes.AddAxis(std::move(longOne), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.A"));
    KxRecordingFeedback feedback;
    ASSERT_EQ(axes.SaveFile(path, kNative, 0, feedback), 1);
    // Splitting at the line feed leaves the carriage return on each line, hence the "\r" in the
    // expected texts, and an empty third piece after the last line end.
    const QList<QByteArray> lines = Bytes(path).split('\n');
    ASSERT_EQ(lines.size(), 3) << Bytes(path).toStdString(); // two lines and the end after the last CR LF
    EXPECT_EQ(lines[0], QByteArray("Lang             00 ") + QByteArray(108, 'x') + "\r");
    // 100000.000 takes all ten characters of the length column and stands directly against the
    // curvature before it. A fourth decimal would need eleven and push the line out of its
    // columns.
    EXPECT_EQ(lines[1], QByteArray("Lang             31        0.0000        0.0000 100.0000000    0.000000  "
                                   "0.0000000000  0.0000000000100000.000\r"));
}

TEST(KxAxisStandard, AValueThatDoesNotFitItsColumnIsRefusedBeforeTheFileIsTouched)
{
    // An easting of 4,512,490,790.5 m fills its 14 columns and takes column 20, where the reader looks for the
    // blank of the 16-character layout: the saved file, reported as saved, read as no alignment. A rounding
    // curvature too wide for its column even without decimals is refused the same way.
    using namespace kxaxisstandardtest;
    Settings settings(0, 0);
    const struct
    {
        // Each case has one value that is too wide: first the easting with a plain gradient, then
        // the curvature with an ordinary easting.
        double x, rounding;
    } cases[] = {{4512490790.5, 0.0}, {4512490.5, 1e12}};
    for (const auto& c : cases) {
        KxAxesFacade axes(nullptr);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("Achse 1"));
        ASSERT_EQ(axis->AddHzElement(c.x, 5612345.5, 45.5, 0.0, 50.0, 0.0, 0.0, 1), 1);
        axis->AddVtElement(10.0, 12.0, 0.0, 50.0, c.rounding, 0.0);
        axes.AddAxis(std::move(axis), 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("weit.A"));
        // A readable file already stands at the target, so that the comparison at the end can show
        // it was not touched.
        ASSERT_TRUE(QFile::copy(Fixture("all_types.A"), path));
        KxRecordingFeedback feedback;
        EXPECT_EQ(axes.SaveFile(path, kNative, 0, feedback), 0) << c.x << " " << c.rounding;
        // Exactly one question: the refusal is reported once, although the alignment has a
        // horizontal and a vertical line.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.textId, 18445u);
        EXPECT_EQ(Bytes(path), Bytes(Fixture("all_types.A"))) << "the old file stays as it was";
    }
}

TEST(KxAxisStandard, LoadingFailsForGradientLinesOnlyAndForFilesWithoutNamesAndAddsNothing)
{
    using namespace kxaxisstandardtest;
    QTemporaryDir dir;
    const QString comments = dir.filePath(QStringLiteral("comments.A"));
    {
        // The inner block closes the file, so its content is on disk before the cases load it.
        QFile file(comments);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("! nur ein Kommentar\r\n\r\n");
    }
    const struct
    {
        QString path;
        // A file with gradient lines has names in it and fails without a word. A file with no
        // names at all and a file that does not exist both end in question 18413.
        unsigned question; // 0: none
    } cases[] = {
        {Fixture("gradient_only.A"), 0u},
        {comments, 18413u},
        {dir.filePath(QStringLiteral("fehlt.A")), 18413u},
    };
    for (const auto& c : cases) {
        KxAxesFacade axes(nullptr);
        // Serves two checks: a count of 1 shows that nothing was added, and because 01 is taken,
        // the name offered in the message must be 02.
        axes.AddAxis(std::make_unique<KxAxis>(QStringLiteral("Achse 01")), 0);
        KxRecordingFeedback feedback;
        EXPECT_EQ(Load(axes, c.path, feedback), 0) << c.path.toStdString();
        EXPECT_EQ(axes.GetCount(), 1) << "nothing added";
        if (c.question == 0) {
            EXPECT_TRUE(feedback.Questions().isEmpty());
            // The silent case ends here, as the checks below look into the first question, which
            // it does not have.
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.textId, c.question);
        EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("Achse 02")))
            << "the next free name";
    }
}

// LoadStandard fills an alignment that already has its name and takes the lines of that name from
// the file. The second argument says whether horizontal elements are read: 1 takes them, 0 leaves
// those already there.
TEST(KxAxisStandard, LoadStandardReadsOnlyItsOwnNameAndWithoutHorizontalOnlyDescriptionAndGradient)
{
    using namespace kxaxisstandardtest;
    KxAxis own(QStringLiteral("Gleis 2"));
    ASSERT_EQ(own.LoadStandard(Fixture("all_types.A"), 1), 1);
    EXPECT_EQ(own.GetHzElementCount(), 1);
    EXPECT_EQ(own.GetVtElementCount(), 2);

    // The gradient loader's copy: its horizontal elements stay, the gradient and the description are added.
    KxAxis copy(QStringLiteral("Achse 1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 900.0)}, 0.0);
    ASSERT_EQ(copy.LoadStandard(Fixture("all_types.A"), 0), 1);
    // The file has eight horizontal elements under this name. A count of one shows that they were
    // passed over and the copy's own element kept.
    EXPECT_EQ(copy.GetHzElementCount(), 1);
    EXPECT_EQ(copy.GetVtElementCount(), 3);
    EXPECT_EQ(copy.GetDescription().size(), 108);

    KxAxis missing(QStringLiteral("Achse 1"));
    // This name is in the fixture, so the missing file is what makes the load fail.
    EXPECT_EQ(missing.LoadStandard(Fixture("fehlt.A"), 1), 0);
    KxAxis unknown(QStringLiteral("Achse 9"));
    EXPECT_EQ(unknown.LoadStandard(Fixture("all_types.A"), 1), 0) << "no line of that name";
}

TEST(KxAxisStandard, AStopFromTheProgressEndsLoadingWithNothingAddedAndSavingWithFailure)
{
    using namespace kxaxisstandardtest;
    Settings settings(0, 0);
    // Stops at the first, second and third progress call. The later ones can come when an
    // alignment has already been read, and the collection must still be empty.
    for (int call : {1, 2, 3}) {
        KxAxesFacade axes(nullptr);
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(call);
        EXPECT_EQ(Load(axes, Fixture("all_types.A"), feedback), 0) << call;
        EXPECT_EQ(axes.GetCount(), 0) << call;
    }
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(Load(axes, Fixture("all_types.A"), feedback), 1);
    // Two alignments with a call before and after each give at least four.
    EXPECT_GE(feedback.Percents().size(), 4) << "before and after each alignment";
    QTemporaryDir dir;
    KxRecordingFeedback stopping;
    // A recorder of its own, so that the calls made during loading do not count towards the stop.
    stopping.StopAtProgress(2);
    EXPECT_EQ(axes.SaveFile(dir.filePath(QStringLiteral("halb.A")), kNative, 0, stopping), 0);
}

TEST(KxAxisStandard, ASaveStoppedPartWayLeavesTheOldFileAsItWasAndSaysSo)
{
    // The comment header goes out before the first progress call and the first alignment before the second: a
    // stop at any of them put the part written so far over the old file, reported as a failure. A new file that
    // is not saved is not left behind.
    using namespace kxaxisstandardtest;
    const struct
    {
        // The stops cover the start, the middle and a later point of the save over an existing
        // file. The last case repeats the second without one.
        int stopAt;
        bool oldFile;
    } cases[] = {{1, true}, {2, true}, {3, true}, {2, false}};
    // The header is switched on so that text has already gone out at the first progress call.
    // Without it, a stop there would come before anything was written.
    Settings settings(1, 0);
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback loading;
    // Loaded once for all cases with a recorder that does not stop. Each case then saves the same
    // collection, which a failed save has to leave usable.
    ASSERT_EQ(Load(axes, Fixture("all_types.A"), loading), 1);
    ASSERT_EQ(axes.GetCount(), 2);
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("alt.A"));
        if (c.oldFile) {
            ASSERT_TRUE(QFile::copy(Fixture("mixed_layouts.A"), path));
        }
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(c.stopAt);
        EXPECT_EQ(axes.SaveFile(path, kNative, 0, feedback), 0) << c.stopAt;
        if (c.oldFile) {
            EXPECT_EQ(Bytes(path), Bytes(Fixture("mixed_layouts.A"))) << c.stopAt;
        }
        // Hidden files are listed too, so that a part-written file under a dotted name would be
        // seen. The list must be the old file alone or, where there was none, empty.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  c.oldFile ? QStringList{QStringLiteral("alt.A")} : QStringList())
            << c.stopAt << " no part-written file is left";
        ASSERT_EQ(feedback.Questions().size(), 1) << c.stopAt;
        // A stopped save has a text of its own, apart from 18445 for a value that does not fit its
        // column, so the two failures can be told apart.
        EXPECT_EQ(feedback.Questions().front().question.textId, 18446u) << c.stopAt;
        EXPECT_TRUE(feedback.Questions().front().question.Message().contains(path)) << c.stopAt;
    }
}
