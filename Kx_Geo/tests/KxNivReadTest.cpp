// Reading a native levelling file into lines and sections (KxNivData::Preload, LoadParts, KxNivPart::Load). The
// fixture tests/data/niv/read/lines.z and the expected height differences, distance sums and the loop's misclosure
// come from tests/data/niv/read/make-read-fixture.py (numpy over the same readings):
//   A-B: dH = 0.828580 m, distance sum = 109.9000 m
//   B-C: dH = 0.117800 m, distance sum = 97.0000 m
//   C-D: dH = 0.734600 m, distance sum = 78.0000 m
//   D-C: dH = -0.731600 m, distance sum = 94.0000 m
//   C-E: dH = 0.150000 m, distance sum = 31.0000 m
//   loop C-D-C misclosure = 0.003000 m

#include "KxPtCalcTaskProject.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivPart.h"
#include "rawfile/KxNivFile.h"
#include "staves/KxStaves.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnivreadtest
{
/// Records the error-file messages of the levelling data as "<module>: <text>".
class Reports : public KxReports
{
public:
    // The message number is dropped and only module and text are kept, so the tests compare the
    // wording and the line numbers in it.
    int WriteError(int, const QString& sender, const QString& text) override
    {
        log << sender + QStringLiteral(": ") + text;
        return 1;
    }
    QStringList log;
};

/// Levelling data with a staff table of its own (only the standard staff reduces) and recording reports.
struct Levelling
{
    explicit Levelling(KxProject* project = nullptr) : data(project, feedback, KxCoreServices::Get().GetReports(1))
    {
        // The data takes over the staff table. The table is made with the same feedback, so
        // questions from either end up in one recording.
        data.SetStaves(std::make_unique<KxStaves>(feedback, 0));
        data.SetReports(&reports);
    }
    // The order of the members matters: data is built with feedback and points to reports, so both
    // must be declared before it in order to be destroyed after it.
    KxRecordingFeedback feedback;
    Reports reports;
    KxNivData data;
};

// first and last are line numbers of the file, counted from 1, and both belong to the section.
struct Section
{
    std::int64_t first;
    std::int64_t last;
    double dH;       ///< m, numpy
    double distance; ///< m, numpy
};

constexpr Section kAB{6, 9, 0.828580, 109.9};
constexpr Section kBC{10, 13, 0.117800, 97.0};
constexpr Section kCD{15, 20, 0.734600, 78.0};
constexpr Section kDC{21, 24, -0.731600, 94.0};
constexpr Section kCE{25, 26, 0.150000, 31.0};
// The sum of the two loop sections, 0.734600 - 0.731600.
constexpr double kLoopMisclosure = 0.003000;

QString FixturePath()
{
    return kxtest::DataPath(QStringLiteral("niv/read/lines.z"));
}

/// A reading line of the levelling file: code, name, distance, reading and, with `second`, the second reading.
QString Reading(int code, const char* name, double distance, double value, double second = 0)
{
    // The fields stand in fixed columns, so the widths must not change. Numbers and names are set
    // to the right, and arg pads but never cuts: a name longer than 16 characters would push the
    // readings out of place. Each arg fills the lowest marker left, so the chain has to follow %1
    // to %6. The record number is 0 in every line; the line numbers expected by the tests are
    // therefore positions in the file.
    return QStringLiteral("   0 %1 %2 %3 %4 %5 %6  |\r\n")
        .arg(code, 2, 10, QChar(u'0'))
        .arg(second != 0 ? QStringLiteral("2000000") : QStringLiteral("0000000"))
        .arg(QString::fromLatin1(name), 16)
        .arg(QString::number(distance, 'f', 4), 11)
        .arg(QString::number(value, 'f', 5), 11)
        .arg(second != 0 ? QString::number(second, 'f', 5) : QStringLiteral("0.0000"), 11);
}

// The file name is fixed, so a second call with the same directory overwrites the first text. The
// caller has to keep the directory object alive while the file is read, since its destructor
// removes the files. An empty path is returned if the file cannot be written.
QString WriteFile(const QTemporaryDir& dir, const QString& text)
{
    const QString path = dir.filePath(QStringLiteral("case.z"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return QString();
    // Latin-1 gives one byte for each character, which keeps the columns in place. The file is
    // flushed and closed when out goes out of scope, before the caller opens it.
    out.write(text.toLatin1());
    return path;
}

/// The messages of the log that hold `id`'s text start.
int CountOf(const QStringList& log, const char* start)
{
    // Counts lines and not occurrences, and finds the text anywhere in the line, as the module
    // name stands in front of it.
    int n = 0;
    for (const QString& line : log)
        if (line.contains(QString::fromUtf8(start))) ++n;
    return n;
}

TEST(KxNivRead, TheFixtureFormsLinesAndSectionsWithAndWithoutLongLines)
{
    struct Case
    {
        int mode;
        std::vector<std::vector<Section>> lines;
        std::vector<const char*> names;
    };
    // The same five sections come out of both modes and only their grouping differs. Long lines
    // join A-B-C and the loop C-D-C, while C-E stays a line of its own; with mode 0 each section
    // is a line.
    const Case cases[] = {
        {KxNivData::kLongLines, {{kAB, kBC}, {kCD, kDC}, {kCE}}, {"L1", "L2", "L2"}},
        {0, {{kAB}, {kBC}, {kCD}, {kDC}, {kCE}}, {"L1", "L1", "L2", "L2", "L2"}},
    };
    for (const Case& c : cases) {
        Levelling l;
        // Each flag starts with the opposite of what is expected, so the checks fail if Preload
        // leaves one of them untouched.
        bool hasProfile = true;
        bool backForeOnly = true;
        bool hasTime = false;
        ASSERT_TRUE(l.data.Preload(FixturePath(), c.mode, &hasProfile, &backForeOnly, &hasTime)) << c.mode;
        EXPECT_FALSE(hasProfile);
        EXPECT_FALSE(backForeOnly) << "the file has side shots";
        EXPECT_TRUE(hasTime);
        // The last line, from F to a change point, is not closed.
        ASSERT_EQ(l.reports.log.size(), 1) << l.reports.log.join(u'\n').toStdString();
        EXPECT_EQ(l.reports.log[0], QStringLiteral("NivData: Die Nivellement-Linie ab Punkt F in Zeile 27 der Z-Datei "
                                                   "ist nicht durch Vorblick abgeschlossen."));
        ASSERT_EQ(l.data.GetLineCount(), std::int64_t(c.lines.size())) << c.mode;
        // Preload only finds where the sections begin and end; heights and distances are there
        // after LoadParts.
        EXPECT_EQ(l.data.GetLine(0)->GetState(), KxNivPart::kNotLoaded);
        ASSERT_TRUE(l.data.LoadParts(nullptr, 0, 100, nullptr));
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const KxNivLine& line = *l.data.GetLine(std::int64_t(i));
            EXPECT_EQ(line.GetName(), QString::fromLatin1(c.names[i])) << c.mode << " line " << i;
            ASSERT_EQ(line.GetPartCount(), std::int64_t(c.lines[i].size())) << c.mode << " line " << i;
            // The limits come from Preload and have to be unchanged after loading, while height
            // difference and distance sum are formed from the sights read.
            for (std::size_t p = 0; p < c.lines[i].size(); ++p) {
                const KxNivPart& part = *line.GetPart(std::int64_t(p));
                const Section& e = c.lines[i][p];
                EXPECT_EQ(part.GetFirstLine(), e.first) << c.mode;
                EXPECT_EQ(part.GetLastLine(), e.last) << c.mode;
                EXPECT_EQ(part.GetState(), KxNivPart::kLoaded);
                EXPECT_NEAR(part.GetHeightDifference(), e.dH, 1e-5) << c.mode << " from " << e.first;
                EXPECT_NEAR(part.GetDistanceSum(), e.distance, 1e-3) << c.mode << " from " << e.first;
            }
        }
        EXPECT_EQ(l.data.GetProject(), QStringLiteral("Nivellement"));
        EXPECT_EQ(l.data.GetCrew(), QStringLiteral("XY"));
    }
}

TEST(KxNivRead, TheLoopClosesWithTheNumpyMisclosure)
{
    Levelling l;
    ASSERT_TRUE(l.data.Preload(FixturePath(), KxNivData::kLongLines, nullptr, nullptr, nullptr));
    ASSERT_TRUE(l.data.LoadParts(nullptr, 0, 100, nullptr));
    const KxNivLine& loop = *l.data.GetLine(1);
    ASSERT_EQ(loop.GetPartCount(), 2);
    EXPECT_EQ(loop.GetFirstName(), QStringLiteral("C"));
    EXPECT_EQ(loop.GetLastName(), QStringLiteral("C"));
    // There and back cancel out but for the misclosure: 0.7346 - 0.7316 = 0.0030 m. The distances
    // are added without sign, 78 + 94 = 172 m.
    const double misclosure = loop.GetPart(0)->GetHeightDifference() + loop.GetPart(1)->GetHeightDifference();
    EXPECT_NEAR(misclosure, kLoopMisclosure, 1e-5);
    EXPECT_NEAR(loop.GetDistanceSum(), kCD.distance + kDC.distance, 1e-3);
}

TEST(KxNivRead, SightsCarryTheirContextAndPlace)
{
    Levelling l;
    ASSERT_TRUE(l.data.Preload(FixturePath(), KxNivData::kLongLines, nullptr, nullptr, nullptr));
    ASSERT_TRUE(l.data.LoadParts(nullptr, 0, 100, nullptr));
    const KxNivPart& ab = *l.data.GetLine(0)->GetPart(0);
    EXPECT_EQ(ab.GetContextLines(), (std::vector<std::int64_t>{2, 3, 4, 5}));
    EXPECT_EQ(ab.GetInstrument(), QStringLiteral("4711"));
    ASSERT_EQ(ab.GetSightCount(), 4);
    const NIVSIGHT& first = *ab.GetSightPtr(0);
    EXPECT_EQ(first.name, QStringLiteral("A").rightJustified(16));
    EXPECT_EQ(first.line, 6);
    EXPECT_DOUBLE_EQ(first.temperature, 18.0);
    EXPECT_DOUBLE_EQ(first.pressure, 1005.0);
    // The expected time goes through KxTime as well, so the comparison does not depend on how a
    // time is stored as a number.
    KxTime expected;
    ASSERT_TRUE(expected.SetTime(2026, 12, 19, 8, 15, 0));
    EXPECT_NEAR(first.time, expected.GetTime(0), 1e-6);
    // The staff pair 1001/1002 leapfrogs over the section without side shots.
    const int staves[] = {1001, 1002, 1002, 1001};
    // Running totals up to and including each sight; the last one, 109.9, is the distance sum of
    // the section.
    const double sums[] = {25.3, 50.1, 80.2, 109.9};
    for (std::int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ab.GetSightPtr(i)->staff, staves[i]) << i;
        EXPECT_NEAR(ab.GetSightPtr(i)->distanceSum, sums[i], 1e-9) << i;
    }
    // Sight 1 goes to a change point without a name. It is shown under a numbered name of its own,
    // padded like the real ones.
    EXPECT_EQ(ab.GetDisplayName(1), QStringLiteral("WP 01").rightJustified(16));

    // C-D: the side shot S2 after the fore sight on D is listed before it; the two-scale records and only they
    // are two-scale; a section with side shots keeps its staff numbers.
    const KxNivPart& cd = *l.data.GetLine(1)->GetPart(0);
    EXPECT_EQ(cd.GetContextLines(), (std::vector<std::int64_t>{2, 3, 5, 14}));
    ASSERT_EQ(cd.GetSightCount(), 6);
    const std::int64_t lines[] = {15, 16, 17, 18, 20, 19};
    const int twoScale[] = {1, 0, 1, 1, 0, 1};
    for (std::int64_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cd.GetSightPtr(i)->line, lines[i]) << i;
        EXPECT_EQ(cd.GetSightPtr(i)->twoScale, twoScale[i]) << i;
        EXPECT_EQ(cd.GetSightPtr(i)->staff, 0) << i;
    }
    EXPECT_DOUBLE_EQ(cd.GetSightPtr(0)->reading2, 1.2347);
    EXPECT_TRUE(cd.HasTwoScaleSights());
    EXPECT_TRUE(cd.HasSideSights());
    // Staff 0 is what the sights of C-D carry. Each number is listed once, however many sights use
    // it.
    const KxIntArray& used = *l.data.GetUsedStaves();
    EXPECT_TRUE(used.IsInArray(1001) && used.IsInArray(1002) && used.IsInArray(0));
    EXPECT_EQ(used.GetSize(), 3);
}

TEST(KxNivRead, MessagesOfTheSections)
{
    struct Case
    {
        const char* name;
        QString text;
        const char* message; ///< the expected message, empty for none
        int sights;          ///< of the first section
        double distance;     ///< its distance sum, m
        double dH;           ///< its height difference, m
    };
    const Case cases[] = {
        {"a repeated back sight replaces the first and its distance",
         Reading(25, "A", 10, 1.5) + Reading(26, "0", 10, 1.0) + Reading(25, "0", 30, 1.2) + Reading(25, "0", 10, 1.3) +
             Reading(26, "B", 12, 1.1),
         "Mehrfacher Rückblick in Zeile 4 der Z-Datei: Letzter Rückblick in Zeile 3 wird überschrieben.", 4, 42, 0.7},
        {"a repeated fore sight replaces the first",
         Reading(25, "A", 30, 1.5) + Reading(26, "B", 10, 1.0) + Reading(26, "B", 12, 1.2),
         "Mehrfacher Vorblick in Zeile 3 der Z-Datei: Letzter Vorblick in Zeile 2 wird überschrieben.", 2, 42, 0.3},
        {"a side shot on a change point is dropped",
         Reading(25, "A", 30, 1.5) + Reading(27, "0", 10, 1.0) + Reading(26, "B", 12, 1.2),
         "Der seitwärts liegende Punkt in Zeile 2 der Z-Datei ist ein unerlaubter Wechselpunkt, da er keinen Namen "
         "hat.",
         2, 42, 0.3},
        {"a fore sight to the point of the back sight", Reading(25, "A", 30, 1.5) + Reading(26, "A", 10, 1.5),
         "Der Vorblick in Zeile 2 der Z-Datei geht zum gleichen Punkt wie der vorherige Rückblick in Zeile 1.", 2, 40,
         0.0},
        {"a missing distance counts 20 m", Reading(25, "A", 0, 1.5) + Reading(26, "B", 10, 1.0), "", 2, 30, 0.5},
        {"an inverted staff negates the reading", Reading(25, "A", 10, 1.5) + Reading(36, "B", 10, 0.5), "", 2, 20,
         2.0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // A fresh object for each case, since the log is compared as a whole and must not hold
        // messages of the case before.
        Levelling l;
        ASSERT_TRUE(l.data.Preload(WriteFile(dir, c.text), 0, nullptr, nullptr, nullptr)) << c.name;
        ASSERT_TRUE(l.data.LoadParts(nullptr, 0, 100, nullptr)) << c.name;
        const QStringList expected =
            *c.message ? QStringList{QStringLiteral("NivData: ") + QString::fromUtf8(c.message)} : QStringList{};
        // Comparing the complete lists also catches a message that comes twice or is not expected
        // at all.
        EXPECT_EQ(l.reports.log, expected) << c.name;
        const KxNivPart& part = *l.data.GetLine(0)->GetPart(0);
        EXPECT_EQ(part.GetSightCount(), c.sights) << c.name;
        EXPECT_NEAR(part.GetDistanceSum(), c.distance, 1e-9) << c.name;
        // The running total at the last sight has to agree with the section's sum. It would not if
        // a replaced or dropped sight were taken out of only one of them.
        EXPECT_NEAR(part.GetSightPtr(part.GetSightCount() - 1)->distanceSum, c.distance, 1e-9) << c.name;
        EXPECT_NEAR(part.GetHeightDifference(), c.dH, 1e-9) << c.name;
    }
}

TEST(KxNivRead, FilesThatGiveNoLine)
{
    struct Case
    {
        const char* name;
        QString text;
        // 22400 is asked when no named point ever starts a line, 22402 when a line was started but
        // none was closed.
        unsigned box;
        int notClosed; ///< messages 22403
    };
    // The name "0" stands for a change point, which can neither start nor close a line. Hence the
    // second file has no line at all, while the third starts one at A and leaves it open.
    const Case cases[] = {
        {"context records only",
         QStringLiteral("   1 04 00000XY      Nivellement\r\n   2 15 0004711               L1\r\n"
                        "   3 16 0000000         10011002\r\n"),
         22400, 0},
        {"change points only", Reading(25, "0", 10, 1.0) + Reading(26, "0", 10, 1.2), 22400, 0},
        {"a line without its closing fore sight", Reading(25, "A", 10, 1.0) + Reading(26, "0", 10, 1.2), 22402, 1},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Levelling l;
        const QString path = WriteFile(dir, c.text);
        EXPECT_FALSE(l.data.Preload(path, KxNivData::kLongLines, nullptr, nullptr, nullptr)) << c.name;
        EXPECT_EQ(l.data.GetLineCount(), 0) << c.name;
        ASSERT_EQ(l.feedback.Questions().size(), 1) << c.name;
        EXPECT_EQ(l.feedback.Questions()[0].question.textId, c.box) << c.name;
        EXPECT_EQ(l.feedback.Questions()[0].question.module, QStringLiteral("NivData")) << c.name;
        // The question for a file without lines names that file; the one for an unclosed line is
        // not checked for it.
        if (c.box == 22400) EXPECT_TRUE(l.feedback.Questions()[0].question.Message().contains(path)) << c.name;
        EXPECT_EQ(CountOf(l.reports.log, "ist nicht durch Vorblick abgeschlossen"), c.notClosed) << c.name;
    }
    Levelling l;
    // The return value alone reports the failure here. Other modules may ask something of their
    // own, so the loop looks at the sender and not at the number of questions.
    EXPECT_FALSE(l.data.Preload(QStringLiteral("/nonexistent/none.z"), 0, nullptr, nullptr, nullptr));
    for (const KxRecordingFeedback::Asked& asked : l.feedback.Questions())
        EXPECT_NE(asked.question.module, QStringLiteral("NivData")) << "a file that cannot be opened gives no message "
                                                                       "of its own";
}

TEST(KxNivRead, ANewStartClearsTheLineBeforeIt)
{
    // A-B is closed; X starts a new line and is left at once for Y: X is not closed (22403), and Y-Z is a line of
    // its own - the closed flag of A-B does not carry over to X.
    const QString text = Reading(25, "A", 10, 1.0) + Reading(26, "B", 10, 1.2) + Reading(25, "X", 10, 1.1) +
                         Reading(25, "Y", 10, 1.3) + Reading(26, "Z", 10, 1.4);
    QTemporaryDir dir;
    Levelling l;
    ASSERT_TRUE(l.data.Preload(WriteFile(dir, text), KxNivData::kLongLines, nullptr, nullptr, nullptr));
    ASSERT_EQ(l.data.GetLineCount(), 2);
    EXPECT_EQ(l.data.GetLine(0)->GetPart(0)->GetLastLine(), 2);
    EXPECT_EQ(l.data.GetLine(1)->GetPart(0)->GetFirstLine(), 4);
    EXPECT_EQ(l.data.GetLine(1)->GetPartCount(), 1);
    EXPECT_EQ(CountOf(l.reports.log, "ab Punkt X in Zeile 3"), 1) << l.reports.log.join(u'\n').toStdString();
}

TEST(KxNivRead, ASideShotFromAChangePointAfterTheClosingForeSightStaysOutOfTheSection)
{
    // Back BM1, fore 5 closes the section; a back sight on a change point and the side shot Z1 follow, and no
    // fore sight closes that set-up. The section ends on its fore sight 5 - it took the change point and Z1 in
    // and ended on a side shot after a back sight. A set-up that a named fore sight closes keeps its side shot.
    struct Case
    {
        const char* name;
        QString path;
        int mode;
        std::vector<int> kinds;
        std::int64_t last;
        const char* lastName;
    };
    QTemporaryDir dir;
    const QString closed = WriteFile(dir, Reading(25, "BM1", 25, 1.2345) + Reading(26, "5", 24, 0.9876) +
                                              Reading(25, "0", 30, 1.1111) + Reading(27, "Z1", 12, 1.5) +
                                              Reading(26, "BM2", 20, 1.4));
    const QString fixture = kxtest::DataPath(QStringLiteral("niv/read/side-shot-after-change-point.z"));
    // A last line of 2 means that the section was cut back to its latest named fore sight. Both
    // modes have to agree on this.
    const Case cases[] = {
        {"the set-up is left open", fixture, 0, {KxNivPart::kBack, KxNivPart::kFore}, 2, "5"},
        {"the set-up is left open, long lines", fixture, KxNivData::kLongLines,
         {KxNivPart::kBack, KxNivPart::kFore}, 2, "5"},
        {"a named fore sight closes the set-up", closed, 0,
         {KxNivPart::kBack, KxNivPart::kFore, KxNivPart::kBack, KxNivPart::kSide, KxNivPart::kFore}, 5, "BM2"},
    };
    for (const Case& c : cases) {
        Levelling l;
        ASSERT_TRUE(l.data.Preload(c.path, c.mode, nullptr, nullptr, nullptr)) << c.name;
        ASSERT_TRUE(l.data.LoadParts(nullptr, 0, 100, nullptr)) << c.name;
        // An open set-up after a closed section is left out without a message, unlike a line that
        // was never closed.
        EXPECT_TRUE(l.reports.log.isEmpty()) << c.name << l.reports.log.join(u'\n').toStdString();
        ASSERT_EQ(l.data.GetLineCount(), 1) << c.name;
        ASSERT_EQ(l.data.GetLine(0)->GetPartCount(), 1) << c.name;
        const KxNivPart& part = *l.data.GetLine(0)->GetPart(0);
        EXPECT_EQ(part.GetFirstLine(), 1) << c.name;
        EXPECT_EQ(part.GetLastLine(), c.last) << c.name;
        // The whole sequence is compared, which shows both that nothing of the open set-up remains
        // and that the side shot stands before the closing fore sight.
        std::vector<int> kinds;
        for (const NIVSIGHT& sight : part.GetSights())
            kinds.push_back(sight.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(part.GetFirstName(), QStringLiteral("BM1")) << c.name;
        EXPECT_EQ(part.GetLastName(), QString::fromLatin1(c.lastName)) << c.name;
    }
}

TEST(KxNivRead, AKnownHeightEndsALineOnlyWithItsModeFlag)
{
    const QString text =
        Reading(25, "A", 10, 1.0) + Reading(26, "B", 10, 1.2) + Reading(25, "B", 10, 1.1) + Reading(26, "C", 10, 1.4);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, text);
    // The project is declared outside the loop and so outlives each Levelling object that is given
    // it.
    KxPtCalcTaskProject project;
    // B is the point where A-B and B-C meet, so a break at a known height can only fall between
    // the two sections.
    project.points.append({QStringLiteral("B"), {}, 4});
    struct Case
    {
        int mode;
        bool listing;
        std::int64_t lines;
    };
    // Long lines alone join both sections in spite of the known B. With kEndAtKnownHeight the line
    // ends at B and two lines come out. In listing mode the flag has no effect, and there is one
    // line again.
    const Case cases[] = {{KxNivData::kLongLines, false, 1},
                          {KxNivData::kLongLines | KxNivData::kEndAtKnownHeight, false, 2},
                          {KxNivData::kLongLines | KxNivData::kEndAtKnownHeight, true, 1}};
    for (const Case& c : cases) {
        Levelling l(&project);
        l.data.SetListingMode(c.listing);
        ASSERT_TRUE(l.data.Preload(path, c.mode, nullptr, nullptr, nullptr));
        EXPECT_EQ(l.data.GetLineCount(), c.lines) << c.mode << c.listing;
    }
}

TEST(KxNivRead, ACancelledLoadKeepsTheStateAndTheSightsSoFar)
{
    Levelling l;
    ASSERT_TRUE(l.data.Preload(FixturePath(), KxNivData::kLongLines, nullptr, nullptr, nullptr));
    // A feedback of its own for the progress, so that the stop applies to loading and not to the
    // data's other questions.
    KxRecordingFeedback progress;
    progress.StopAtProgress(2);
    EXPECT_FALSE(l.data.LoadParts(&progress, 0, 100, nullptr));
    const KxNivPart& first = *l.data.GetLine(0)->GetPart(0);
    // A cancelled section keeps the sights read so far but stays kNotLoaded. Code that uses
    // sections has to go by the state, because a count above 0 does not mean that the section is
    // complete.
    EXPECT_EQ(first.GetState(), KxNivPart::kNotLoaded);
    EXPECT_GT(first.GetSightCount(), 0);
    EXPECT_LT(first.GetSightCount(), 4);
    // Later lines are not touched after the cancel.
    EXPECT_EQ(l.data.GetLine(1)->GetPart(0)->GetSightCount(), 0);
}

TEST(KxNivRead, TheTwoScaleFlagNeedsTheSecondReading)
{
    KxRecordingFeedback feedback;
    auto staves = std::make_unique<KxStaves>(feedback, 0);
    auto* staff = new KxStaff;
    // Staff 12 is the only one in the table and has two scales; the number 99 used below is not
    // defined.
    staff->SetNumber(12);
    staff->SetScales(2);
    ASSERT_TRUE(staves->AddStaff(staff));
    KxNivPart part;
    // The section is given a plain pointer to the table, so staves is declared before part and
    // destroyed after it.
    part.SetStaves(staves.get(), nullptr);
    struct Case
    {
        const char* field;
        bool second;
        int flag;
    };
    // A field that begins with 2 gives the flag by itself, even without a second reading or with
    // the unknown staff 99. Otherwise both are needed: a staff defined with two scales, here 12,
    // and a second reading. Hence 0000012 gives 1 with the reading and 0 without it, and 0000099
    // gives 0 in spite of it.
    const Case cases[] = {{"2000012", false, 1}, {"2000099", true, 1}, {"0000012", true, 1},
                          {"0000012", false, 0}, {"0000099", true, 0}, {"0000000", true, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(part.GetTwoScaleFlag(QString::fromLatin1(c.field), c.second, 0), c.flag) << c.field << c.second;
}
TEST(KxNivRead, ASectionWithoutTheIndexReadsTheFile)
{
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    ASSERT_EQ(file.Open(FixturePath(), 1), 1);
    const std::vector<int> kinds{5, 6, 15, 16};
    const std::vector<std::int64_t> lines{2, 3, 4, 5};
    // Built by hand instead of by Preload, so the section knows only its limits and where its
    // context stands. The lists are passed by pointer and stay alive past the call of Load.
    KxNivPart part(kAB.first, kAB.last, &kinds, &lines);
    ASSERT_EQ(part.Load(file, nullptr, 0, 100, 0), 1);
    // The file is closed before the checks, so everything checked below has to be held by the
    // section itself.
    file.Close(0);
    EXPECT_EQ(part.GetSightCount(), 4);
    // The line name and the temperature come from the context records and not from the sights, so
    // they show that the lines before the section were read as well.
    EXPECT_EQ(part.GetName(), QStringLiteral("L1"));
    EXPECT_NEAR(part.GetHeightDifference(), kAB.dH, 1e-5);
    EXPECT_NEAR(part.GetDistanceSum(), kAB.distance, 1e-3);
    EXPECT_DOUBLE_EQ(part.GetSightPtr(0)->temperature, 18.0);
}

TEST(KxNivRead, UndefinedStavesAskForTheStandardStaff)
{
    struct Case
    {
        std::int64_t answer;
        bool result;
    };
    // Answer 1 accepts the standard staves and the check passes; answer 2 declines and the check
    // fails.
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        Levelling l;
        ASSERT_TRUE(l.data.Preload(FixturePath(), 0, nullptr, nullptr, nullptr));
        // Staff 0 is put among the used ones but does not appear in the expected message, so it
        // counts as defined. The numbers 1001 and 1002 are known after Preload alone, as no
        // section is loaded here.
        l.data.GetUsedStaves()->Add(0, 1);
        // The answer has to be set before CheckStaves, which asks during the call.
        l.feedback.AnswerNext(c.answer);
        EXPECT_EQ(l.data.CheckStaves(), c.result) << c.answer;
        ASSERT_EQ(l.feedback.Questions().size(), 1);
        EXPECT_EQ(l.feedback.Questions()[0].question.textId, 22401u);
        EXPECT_EQ(l.feedback.Questions()[0].question.Message(),
                  QStringLiteral("Folgende Nivellierlatten wurden noch nicht definiert:\n1001, 1002\n\nSollen die "
                                 "Standards benutzt werden?"));
    }
}
} // namespace kxnivreadtest
