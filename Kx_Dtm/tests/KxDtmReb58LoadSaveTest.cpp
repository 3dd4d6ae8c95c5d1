// KxDtmReb58Model, the whole flow: an REB file with its point records (data types 045 and 030) read into a model and
// the model written into one. Round trips per file code, the horizon choice, the crossing check, invalid
// triangles, the 049 sequence rules, duplicate names, what is and is not written, and the name checks before a
// save. Models from tests/data/reb58/make-reb58.py (its comment gives square.reb) and records written by hand
// from the record layout tables.

#include "model/KxDtmReb58Model.h"

#include "KxDtmReb58Lines.h"
#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// Drives the REB loader and saver through small hand-made models and checks return codes,
// questions, notes and model contents. Text helpers build records by column, and other helpers
// turn a model or a written file into sets, names and counts that can be compared. Fixture tests
// usually load the square, save it to a temporary folder and read it back into a second model with
// its own point store. Results follow one pattern here: 0 is success, -2 a refused or cancelled
// load, -1 a failed write. Recording feedback objects play the user, so answers, stops and
// decisions have to be set before the call they are meant for.
void KxDtmReb58ModelRegisterResources(::kxw::ResourceRegistry& r);

namespace kxdtmreb58loadsavetest
{
using Reb58LsTriple = std::array<std::int64_t, 3>;
using Reb58LsPair = std::array<std::int64_t, 2>;

/// A 058 record as read: the horizon in 8-9 and the corner names right-aligned in 23-30, 33-40, 43-50.
QString Reb58LsTriangle(int horizon, const char* a, const char* b, const char* c)
{
    // Blanks up to column 50 let the fields be placed by position; column n of the record is index
    // n - 1, so the horizon in 8-9 starts at index 7.
    QString line = QStringLiteral("58").leftJustified(50, u' ');
    line.replace(7, 2, QString::number(horizon).rightJustified(2));
    // Keeps the last 8 characters, so a longer name loses its beginning: LONGNAME9 becomes
    // ONGNAME9. The refusal test relies on this cut.
    const auto field = [](const char* name) { return QString::fromLatin1(name).right(8).rightJustified(8); };
    line.replace(22, 8, field(a));
    line.replace(32, 8, field(b));
    line.replace(42, 8, field(c));
    return line;
}

/// A 049 record as read: the kind in 5, the horizon in 8-9, the sequence in 11-12, the names at 13, 23, ...
QString Reb58LsLine(const char* kind, int horizon, const char* sequence, QStringList names)
{
    // With 80 columns and a step of 10 from index 12, up to seven names fit; the seventh takes
    // indexes 72 to 79.
    QString line = QStringLiteral("49").leftJustified(80, u' ');
    line.replace(4, 1, QString::fromLatin1(kind));
    line.replace(7, 2, QString::number(horizon).rightJustified(2));
    // The sequence must be two characters, such as " 1" or two blanks. A shorter text would shrink
    // the line and shift the names to the left.
    line.replace(10, 2, QString::fromLatin1(sequence));
    for (int k = 0; k < names.size(); ++k)
        line.replace(12 + 10 * k, 8, names[k].rightJustified(8));
    return line;
}

// The square as four triangles around the centre P5, all in horizon 1 and without line records, so
// a test can add its own lines or change single triangles.
QStringList Reb58LsSquareTriangles()
{
    return {Reb58LsTriangle(1, "P1", "P2", "P5"), Reb58LsTriangle(1, "P2", "P3", "P5"),
            Reb58LsTriangle(1, "P3", "P4", "P5"), Reb58LsTriangle(1, "P4", "P1", "P5")};
}

// The numbers are 1-based model numbers, not point names. Sets from two models can therefore be
// compared just when both number their points alike.
std::set<Reb58LsTriple> Reb58LsVisibleTriangles(KxDtmBase& model)
{
    return KxDtmReb58VisibleTriangleNumbers(model);
}

std::set<Reb58LsPair> Reb58LsBreaklines(KxDtmBase& model)
{
    return KxDtmReb58BreaklineNumbers(model);
}

// Gives the breaklines by point name, which lets a test state its expectation without knowing how
// the model numbers the points.
std::set<std::array<QString, 2>> Reb58LsBreaklineNames(KxDtmBase& model)
{
    std::set<std::array<QString, 2>> names;
    for (const Reb58LsPair& line : Reb58LsBreaklines(model)) {
        // Zeroed buffers guarantee a terminator for fromUtf16, which is called without a length.
        char16_t a[17] = {}, b[17] = {};
        // Line numbers count from 1 while GetPointName takes an index from 0, hence the - 1.
        model.GetPointName(line[0] - 1, a);
        model.GetPointName(line[1] - 1, b);
        std::array<QString, 2> pair{QString::fromUtf16(a).trimmed(), QString::fromUtf16(b).trimmed()};
        // The number order of a pair need not be its name order. Sorting puts the alphabetically
        // lower name first, so expected pairs have to be written that way, as in P3, P5.
        std::sort(pair.begin(), pair.end());
        names.insert(pair);
    }
    return names;
}

// Reads a written file back as lines, with either line end. Blank lines at the end are dropped,
// but blank lines inside stay and count in size(). A file that cannot be opened gives an empty
// list.
QStringList Reb58LsFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

// Counts records by how the line begins, so the type has to be the two digits in columns 1-2.
qsizetype Reb58LsCount(const QStringList& lines, const char* type)
{
    return std::count_if(lines.begin(), lines.end(), [type](const QString& l) { return l.startsWith(type); });
}

// Searches all recorded questions, so the result does not depend on the order or number of the
// others.
bool Reb58LsAsked(const KxRecordingFeedback& feedback, unsigned textId)
{
    return std::any_of(feedback.Questions().begin(), feedback.Questions().end(),
                       [textId](const KxRecordingFeedback::Asked& a) { return a.question.textId == textId; });
}

// Gives each test its own folder, point store, model and feedback. The feedback also receives what
// LoadSquare causes, so tests that count questions of a later step use a separate recorder.
class KxDtmReb58LoadSaveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // An empty text means that the string table is not registered yet. The check avoids a
        // second registration when another test of the same program has already done it.
        if (kxw::LoadString(KxDtmReb58Model::kSidesCross).isEmpty())
            KxDtmReb58ModelRegisterResources(kxw::ResourceRegistry::Instance());
    }
    // A fatal failure in SetUp keeps the test body from running, so no test writes to an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /// The square model of square.reb, horizon 1.
    void LoadSquare()
    {
        // ASSERT_EQ needs a function that returns void. On a failure it leaves this helper and not
        // the calling test; the notes are printed to show the reason.
        ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1,
                                        feedback),
                  0)
            << feedback.Notes().join(u'\n').toStdString();
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    // Has to stand before the model, which holds a pointer to it: members are built in this order
    // and destroyed in reverse, so the store outlives the model.
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};

/// The program's registry of file types, which makes the point files of the REB model files.
KxStdType* Registry()
{
    // Passed to SaveDataType58 and LoadDataType58; a test can pass a function in its place, as the
    // one without a point file does.
    return KxCoreServices::Get().GetStdType();
}
} // namespace kxdtmreb58loadsavetest

using namespace kxdtmreb58loadsavetest;

TEST_F(KxDtmReb58LoadSaveTest, RoundTripPerFileCodeKeepsTrianglesBreaklinesAndCoordinates)
{
    LoadSquare();
    // Taken before the saves, as the reference for all three file codes.
    const std::set<Reb58LsTriple> triangles = Reb58LsVisibleTriangles(model);
    const std::set<Reb58LsPair> breaklines = Reb58LsBreaklines(model);
    ASSERT_EQ(triangles.size(), 4U);
    ASSERT_EQ(breaklines.size(), 2U);
    for (const int code : {KxDtmReb58Model::kCode045Single, KxDtmReb58Model::kCode045Double, KxDtmReb58Model::kCode030}) {
        SCOPED_TRACE(code);
        // The file code and the point file type belong together. Other tests write the pairs out:
        // 1001 with 29, 1002 with 30 and 1003 with 31.
        const int type = KxDtmReb58Model::PointFileType(code);
        const QString path = Path("round.058");
        KxRecordingFeedback writing;
        // After the type come the horizon (7), the layout of the line records (2) and the choice
        // of parts (0 for all). The last two numbers are the start and the width of the progress
        // range, not its end.
        ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, path, code, type, 7, 2, 0, Registry(), writing, 0.0, 100.0), 0)
            << writing.Notes().join(u'\n').toStdString() << writing.Messages().join(u'\n').toStdString();
        EXPECT_TRUE(Reb58LsAsked(writing, KxDtmReb58Model::kRoundingWarning));
        // The square's names are unique, so there is no reason to offer numbers in their place.
        EXPECT_FALSE(Reb58LsAsked(writing, KxDtmReb58Model::kNumbersForNames));

        KxPointArray againStore{1000, 0};
        KxDtmBase again{nullptr, &againStore};
        KxRecordingFeedback reading;
        ASSERT_EQ(KxDtmReb58Model::LoadDataType58(again, path, type, Registry(), reading), 0)
            << reading.Notes().join(u'\n').toStdString();
        EXPECT_TRUE(reading.Decisions().isEmpty()) << "one horizon is taken without asking";
        // A comparison by number works because the same five corners get the same numbers on
        // reading. The loop over the coordinates below relies on this too.
        EXPECT_EQ(Reb58LsVisibleTriangles(again), triangles);
        EXPECT_EQ(Reb58LsBreaklines(again), breaklines);
        // P6 is no corner, so it is no model point and not written: the five corners come back.
        ASSERT_EQ(again.GetPointCount(0), 5);
        EXPECT_EQ(againStore.GetCount(), 5);
        for (std::int64_t k = 0; k < 5; ++k) {
            double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
            model.GetPoint(k, &x0, &y0, &z0, nullptr, nullptr);
            again.GetPoint(k, &x1, &y1, &z1, nullptr, nullptr);
            EXPECT_DOUBLE_EQ(x1, x0);
            EXPECT_DOUBLE_EQ(y1, y0);
            EXPECT_DOUBLE_EQ(z1, z0);
        }
        // Each pass uses the same file name, and a save to an existing file can append to it, as
        // the two-horizon test shows. Without the removal, records of the previous code could
        // remain.
        QFile::remove(path);
    }
}

TEST_F(KxDtmReb58LoadSaveTest, OnlyTheCornersOfTheHorizonAreModelPointsButAllPointsEnterTheProject)
{
    LoadSquare();
    EXPECT_EQ(model.GetPointCount(0), 5);
    ASSERT_EQ(store.GetCount(), 6);
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        const bool isP6 = store.GetName(k).trimmed() == QStringLiteral("P6");
        // Bit 0x80 of the validity marks the store points that the model uses. It is expected on
        // the five corners and not on P6, which no triangle names.
        EXPECT_EQ((store.GetValidity(k) & 0x80) != 0, !isP6) << store.GetName(k).toStdString();
        // The three low bits must remain set on P6 as well: it is a full project point even though
        // the model leaves it out.
        EXPECT_EQ(store.GetValidity(k) & 7, 7U);
    }
}

TEST_F(KxDtmReb58LoadSaveTest, TwoHorizonsAskAndCancellingLeavesModelAndPointsUnchanged)
{
    LoadSquare();
    const QString path = Path("two.058");
    // Horizon 10 with points, then horizon 20 appended as triangles only, as the difference model writes its file.
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, path, 1001, 29, 10, 0, 0, Registry(), feedback, 0.0, 100.0), 0);
    // A choice of 2 writes triangles alone and adds them to the existing file. Its corners are
    // found among the points written with horizon 10.
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, path, 1001, 29, 20, 0, 2, Registry(), feedback, 0.0, 100.0), 0);

    KxPointArray otherStore{1000, 0};
    KxDtmBase other{nullptr, &otherStore};
    // The target already holds a model, since an empty one could not show that a cancelled load
    // leaves existing data alone.
    ASSERT_EQ(KxDtmReb58Model::Load(other, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0);
    std::int64_t rows = 0;
    other.GetLineTable(&rows);
    const std::set<Reb58LsTriple> before = Reb58LsVisibleTriangles(other);

    KxRecordingFeedback cancelling;
    QStringList offered;
    cancelling.DecideWith([&offered](KxDecision& decision) {
        // The pointer form of the cast gives null for another kind of decision; offered then stays
        // empty and the comparison below fails.
        auto* choice = dynamic_cast<KxDtmChoiceDecision*>(&decision);
        if (choice) {
            offered = choice->rows;
            EXPECT_EQ(choice->listTitle, KxDtmReb58Model::kHorizonListTitle);
            EXPECT_TRUE(choice->buttonBar);
        }
        // Returning false cancels the decision, and the load must answer with -2.
        return false;
    });
    EXPECT_EQ(KxDtmReb58Model::LoadDataType58(other, path, 29, Registry(), cancelling), -2);
    ASSERT_EQ(cancelling.Decisions().size(), 1);
    EXPECT_EQ(cancelling.Decisions().front(), QString::fromUtf8("16173: Horizont wählen"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    // The file's points must not have reached the store by the time the user is asked, so the
    // count stays at the six of the first load.
    EXPECT_EQ(otherStore.GetCount(), 6);
    std::int64_t rowsAfter = 0;
    other.GetLineTable(&rowsAfter);
    EXPECT_EQ(rowsAfter, rows);
    EXPECT_EQ(Reb58LsVisibleTriangles(other), before);

    KxRecordingFeedback choosing;
    choosing.DecideWith([](KxDecision& decision) {
        // The reference form of the cast throws if the decision is of another type, so a wrong
        // dialog cannot pass unnoticed.
        dynamic_cast<KxDtmChoiceDecision&>(decision).row = 1;
        return true;
    });
    KxPointArray freshStore{1000, 0};
    KxDtmBase fresh{nullptr, &freshStore};
    ASSERT_EQ(KxDtmReb58Model::LoadDataType58(fresh, path, 29, Registry(), choosing), 0);
    // Both horizons were written from this model, so the chosen one has to give back its
    // triangles.
    EXPECT_EQ(Reb58LsVisibleTriangles(fresh), Reb58LsVisibleTriangles(model));
}

TEST_F(KxDtmReb58LoadSaveTest, RefusalsAndCancelsLeaveTheModelAsItWas)
{
    LoadSquare();
    const std::set<Reb58LsTriple> before = Reb58LsVisibleTriangles(model);
    std::vector<KxDtmFilePoint> longName = KxDtmReb58SquarePoints();
    // The point keeps all 9 characters while the triangle records hold the last 8, so the lookup
    // of ONGNAME9 finds nothing.
    longName[3].name = QStringLiteral("LONGNAME9");
    QStringList longLines = Reb58LsSquareTriangles();
    // Two triangles name the renamed corner, which is why the first case expects the same note
    // twice but a single question.
    longLines[2] = Reb58LsTriangle(1, "P3", "LONGNAME9", "P5");
    longLines[3] = Reb58LsTriangle(1, "LONGNAME9", "P1", "P5");
    struct Case
    {
        const char* what;
        std::vector<KxDtmFilePoint> points;
        QStringList lines;
        // The number of the progress report at which the user stops; 0 means no stop.
        int stopAtProgress;
        int result;
        // 0 means that no question may be asked. A stop by the user ends the load without one.
        unsigned message;
        QStringList notes;
    };
    const Case cases[] = {
        {"a corner name of 9 characters is read from its 8 columns only", longName, longLines, 0, -2,
         KxDtmReb58Model::kCornersMissing,
         {QStringLiteral("DtmBase: Der Dreieckspunkt ONGNAME9 wurde nicht gefunden."),
          QStringLiteral("DtmBase: Der Dreieckspunkt ONGNAME9 wurde nicht gefunden.")}},
        {"the crossing check is stopped", KxDtmReb58SquarePoints(), Reb58LsSquareTriangles(), 1, -2, 0, {}},
        {"the crossing check is stopped among the sides", KxDtmReb58SquarePoints(), Reb58LsSquareTriangles(), 2, -2, 0,
         {}},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback asked;
        if (c.stopAtProgress)
            asked.StopAtProgress(c.stopAtProgress);
        // All cases load into the same model, which holds the square. The checks after the call
        // show that neither triangles nor store points changed before the next case starts.
        EXPECT_EQ(KxDtmReb58Model::Load(model, c.points, c.lines, 1, asked), c.result) << c.what;
        EXPECT_EQ(asked.Questions().size(), c.message ? 1 : 0) << c.what;
        if (c.message && !asked.Questions().isEmpty()) {
            EXPECT_EQ(asked.Questions().front().question.textId, c.message) << c.what;
        }
        EXPECT_EQ(asked.Notes(), c.notes) << c.what;
        EXPECT_EQ(Reb58LsVisibleTriangles(model), before) << c.what;
        EXPECT_EQ(store.GetCount(), 6) << c.what;
    }
}

TEST_F(KxDtmReb58LoadSaveTest, TwoCrossingTrianglesGiveOneEntryAndTheQuestionWithTwo)
{
    // A (0,0) B (10,0) C (0,10) and A D (2,2) E (-5,5): the side D-E leaves ABC through A-C at x = 0,
    // y = 2 + 3 * 2/7 = 2.857142...; every other pair shares A or lies apart.
    const std::vector<KxDtmFilePoint> points{{QStringLiteral("A"), 0, 0, 1},
                                             {QStringLiteral("B"), 10, 0, 2},
                                             {QStringLiteral("C"), 0, 10, 3},
                                             {QStringLiteral("D"), 2, 2, 4},
                                             {QStringLiteral("E"), -5, 5, 5}};
    const QStringList lines{Reb58LsTriangle(3, "A", "B", "C"), Reb58LsTriangle(3, "A", "D", "E")};
    struct Case
    {
        // The same file is loaded with both answers: -2 cancels and makes the load return -2, 1
        // goes on and gives 0.
        std::int64_t answer;
        int result;
    };
    for (const Case c : {Case{-2, -2}, Case{1, 0}}) {
        // A new store for each answer, so that the count at the end shows what this load alone has
        // added.
        KxPointArray caseStore{1000, 0};
        KxDtmBase caseModel{nullptr, &caseStore};
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        EXPECT_EQ(KxDtmReb58Model::Load(caseModel, points, lines, 3, asked), c.result);
        ASSERT_EQ(asked.Notes().size(), 1);
        EXPECT_EQ(asked.Notes().front(), QStringLiteral("DtmBase: Die Dreiecksseiten A - C und D - E schneiden sich im "
                                                         "Punkt x=0.0000 y=2.8571."));
        // At least one, not exactly one: the check is about the first question and leaves room for
        // later ones when the load goes on.
        ASSERT_GE(asked.Questions().size(), 1);
        const KxQuestion& question = asked.Questions().front().question;
        EXPECT_EQ(question.textId, KxDtmReb58Model::kGoOnWithCrossings);
        EXPECT_EQ(question.helpId, 16130U);
        EXPECT_EQ(question.picture, 1085U);
        EXPECT_EQ(question.flags, 1U);
        ASSERT_EQ(question.args.size(), 1);
        // The number in the question is 2 although there is one note, so it must not be taken from
        // the length of the notes.
        EXPECT_EQ(question.args.front().intValue(), 2);
        EXPECT_TRUE(asked.Texts().contains(QStringLiteral("Prüfe Dreiecksseiten auf Schnitte...")));
        // Going on takes all five points; cancelling leaves the store empty, so points may enter
        // it no sooner than after the answer.
        EXPECT_EQ(caseStore.GetCount(), c.result == 0 ? 5 : 0);
    }
}

TEST_F(KxDtmReb58LoadSaveTest, LineRecordsJoinBySequenceAndSkipSingleLineBorders)
{
    struct Case
    {
        const char* what;
        QStringList lines;
        // Expected pairs with the lower name first, as Reb58LsBreaklineNames returns them.
        std::set<std::array<QString, 2>> breaklines;
    };
    // In the first case the record with P3 alone continues from P5, the last name before it, and
    // gives P3-P5. With sequence 1 the same record starts anew, and one name makes no line. P1-P3
    // marks nothing because that diagonal runs through P5 and is no side of a triangle.
    const Case cases[] = {
        {"sequence 2 continues the line of the previous record",
         {Reb58LsLine(" ", 1, " 1", {"P1", "P5"}), Reb58LsLine(" ", 1, " 2", {"P3"})},
         {{"P1", "P5"}, {"P3", "P5"}}},
        {"sequence 1 starts a new line",
         {Reb58LsLine(" ", 1, " 1", {"P1", "P5"}), Reb58LsLine(" ", 1, " 1", {"P3"})},
         {{"P1", "P5"}}},
        {"a blank sequence starts a new line",
         {Reb58LsLine(" ", 1, " 1", {"P1", "P5"}), Reb58LsLine(" ", 1, "  ", {"P3", "P2"})},
         {{"P1", "P5"}, {"P2", "P3"}}},
        {"single lines: the border record is passed over, the breakline record is read",
         {Reb58LsLine("1", 1, "  ", {"P1", "P2"}), Reb58LsLine("2", 1, "  ", {"P3", "P5"})},
         {{"P3", "P5"}}},
        {"a line of another horizon is not read", {Reb58LsLine(" ", 2, " 1", {"P1", "P5"})}, {}},
        {"a line between points that no model line joins marks nothing", {Reb58LsLine(" ", 1, " 1", {"P1", "P3"})}, {}},
    };
    for (const Case& c : cases) {
        KxPointArray caseStore{1000, 0};
        KxDtmBase caseModel{nullptr, &caseStore};
        KxRecordingFeedback asked;
        ASSERT_EQ(KxDtmReb58Model::Load(caseModel, KxDtmReb58SquarePoints(), Reb58LsSquareTriangles() + c.lines, 1, asked),
                  0)
            << c.what;
        EXPECT_EQ(Reb58LsBreaklineNames(caseModel), c.breaklines) << c.what;
        // Line records mark existing sides and must not change the net, so the four triangles stay
        // in all cases.
        EXPECT_EQ(Reb58LsVisibleTriangles(caseModel).size(), 4U) << c.what;
    }
}

TEST_F(KxDtmReb58LoadSaveTest, InvalidTriangleIsAskedAboutAndItsPointStaysOnHiddenLinesUnwritten)
{
    // P6 (5,20) is a corner only of the triangle P6 P6 P3, which names one point twice; its side P3-P6 lies
    // outside the square and crosses nothing.
    QStringList lines = Reb58LsSquareTriangles();
    // Index 2 makes this the third record, which is where the line number 3 in the expected
    // message comes from.
    lines.insert(2, Reb58LsTriangle(1, "P6", "P6", "P3"));
    // Answer 1 skips the invalid triangle and goes on with the rest.
    feedback.AnswerNext(1);
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), lines, 1, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().front().question;
    EXPECT_EQ(question.textId, KxDtmReb58Model::kInvalidTriangle);
    EXPECT_EQ(question.picture, 1105U);
    EXPECT_EQ(question.Message(),
              QString::fromUtf8("In Zeile 3 der DA58-Datei wurde ein ungültiges Dreieck P6 - P6 - P3 gefunden."));
    // P6 counts as a corner because a record names it, even though that triangle is not taken.
    // Without the record the model has five points.
    ASSERT_EQ(model.GetPointCount(0), 6);
    EXPECT_EQ(Reb58LsVisibleTriangles(model).size(), 4U);

    const QString path = Path("hidden.058");
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, path, 1001, 29, 1, 0, 0, Registry(), feedback, 0.0, 100.0), 0);
    const QStringList written = Reb58LsFileLines(path);
    // The five corners of visible triangles are written. P6 has hidden lines alone and is left
    // out, although it is a model point.
    EXPECT_EQ(Reb58LsCount(written, "45"), 5) << written.join(u'\n').toStdString();
    EXPECT_EQ(Reb58LsCount(written, "58"), 4);
    EXPECT_EQ(Reb58LsCount(written, "49"), 0) << "layout 0 and what 0 write no lines";
    EXPECT_FALSE(written.join(u'\n').contains(QStringLiteral("P6")));
    // 5 point records and 4 triangle records make 9, so the writer adds no header or closing
    // record here.
    EXPECT_EQ(written.size(), 9) << "nothing but points and triangles";
}

TEST_F(KxDtmReb58LoadSaveTest, InvalidTriangleCancelledStopsTakingTriangles)
{
    QStringList lines = Reb58LsSquareTriangles();
    lines.insert(2, Reb58LsTriangle(1, "P6", "P6", "P3"));
    feedback.AnswerNext(-2);
    // Cancelling this question is no refusal of the load: the result is 0 and the triangles read
    // so far stay. Cancelling the question about crossings, by contrast, returns -2.
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), lines, 1, feedback), 0);
    // The two triangles before it are taken, the two after it not.
    EXPECT_EQ(Reb58LsVisibleTriangles(model).size(), 2U);
}

TEST_F(KxDtmReb58LoadSaveTest, DuplicateNamesAreWrittenAsModelNumbersAndReadBack)
{
    LoadSquare();
    char16_t name[17] = {};
    model.GetPointName(0, name);
    // The store has its own order and also holds P6, so the model index must be turned into a
    // store index before the name is set.
    const std::int64_t second = model.GetRealIndex(1);
    // Gives the second model point the name of the first, which makes names useless as keys in the
    // file.
    ASSERT_GE(store.SetNames(name, &second, 1), 0);
    const QString path = Path("numbers.058");
    KxRecordingFeedback writing;
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, path, 1003, 31, 4, 2, 0, Registry(), writing, 0.0, 100.0), 0);
    // The order matters for the checks below: the question about numbers comes before the writing,
    // the rounding warning at the end.
    ASSERT_EQ(writing.Questions().size(), 2) << writing.Messages().join(u'\n').toStdString();
    const KxQuestion& numbers = writing.Questions().front().question;
    EXPECT_EQ(numbers.textId, KxDtmReb58Model::kNumbersForNames);
    EXPECT_EQ(numbers.helpId, 16140U);
    EXPECT_EQ(numbers.picture, 1055U);
    EXPECT_EQ(writing.Questions().back().question.textId, KxDtmReb58Model::kRoundingWarning);

    const QStringList written = Reb58LsFileLines(path);
    for (const QString& line : written)
        if (line.startsWith(QStringLiteral("58")))
            for (const int column : {23, 33, 43}) {
                bool ok = false;
                const int number = line.mid(column, 7).trimmed().toInt(&ok);
                // The square has five model points, so a corner written as a number lies between 1
                // and 5; a name such as P1 fails toInt.
                EXPECT_TRUE(ok && number >= 1 && number <= 5) << line.toStdString();
            }
    KxPointArray againStore{1000, 0};
    KxDtmBase again{nullptr, &againStore};
    ASSERT_EQ(KxDtmReb58Model::LoadDataType58(again, path, 31, Registry(), feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    // The names read back are now numbers, so the comparison is by model number and not by name.
    EXPECT_EQ(Reb58LsVisibleTriangles(again), Reb58LsVisibleTriangles(model));
    EXPECT_EQ(Reb58LsBreaklines(again), Reb58LsBreaklines(model));
}

TEST_F(KxDtmReb58LoadSaveTest, WhatChoosesThePartsAndTheUserSlotFiltersThePoints)
{
    LoadSquare();
    // User slot 1 of P1 and P3 holds -1 (no counterpart): only they pass the filter of the tens digit 2.
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        const QString n = store.GetName(k).trimmed();
        // All 64 bits set is -1 when read as signed. The other points get 0, so the filter has two
        // different values to tell apart.
        store.SetUserData(k, n == QStringLiteral("P1") || n == QStringLiteral("P3") ? ~0ULL : 0ULL, 1);
    }
    struct Case
    {
        const char* what;
        // The ones digit adds up the parts: 1 points, 2 triangles, 4 lines, so 5 is points and
        // lines. The tens digit filters the points by a user slot, 1 for slot 0 and 2 for slot 1;
        // 21 therefore writes the points that hold -1 in slot 1.
        int whatCode;
        int layout;
        qsizetype points, triangles, lines;
    };
    // With layout 0 the two breaklines give two records when lines are asked for by code 4,
    // whereas code 0 with layout 0 writes none. Layout 2 gives six records, four more than there
    // are breaklines.
    const Case cases[] = {
        {"points only", 1, 1, 5, 0, 0},
        {"triangles only", 2, 1, 0, 4, 0},
        {"lines only, layout 0 written as connected lines", 4, 0, 0, 0, 2},
        {"points and lines", 5, 2, 5, 0, 6},
        {"points that pass the user slot filter", 21, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const QString path = Path("parts.058");
        // Removes the file of the previous case, since a save can append and the counts would then
        // include old records.
        QFile::remove(path);
        KxRecordingFeedback writing;
        ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, path, 1001, 29, 5, c.layout, c.whatCode, Registry(), writing,
                                                  0.0, 100.0),
                  0)
            << c.what;
        const QStringList written = Reb58LsFileLines(path);
        EXPECT_EQ(Reb58LsCount(written, "45"), c.points) << c.what;
        EXPECT_EQ(Reb58LsCount(written, "58"), c.triangles) << c.what;
        EXPECT_EQ(Reb58LsCount(written, "49"), c.lines) << c.what;
    }
}

TEST_F(KxDtmReb58LoadSaveTest, AWriteWithoutItsPointFileOrStoppedFails)
{
    LoadSquare();
    // Stands in for the registry and returns no point file, so the save has nothing to write
    // points with and must fail with -1.
    const auto none = [](const QString&, int) { return std::unique_ptr<KxStdFile>(); };
    EXPECT_EQ(KxDtmReb58Model::SaveDataType58(model, Path("none.058"), 1001, 29, 1, 0, 0, none, feedback, 0.0, 100.0), -1);
    // The rounding warning belongs to a completed file, so neither a failed nor a stopped write
    // may show it.
    EXPECT_FALSE(Reb58LsAsked(feedback, KxDtmReb58Model::kRoundingWarning));
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    EXPECT_EQ(
        KxDtmReb58Model::SaveDataType58(model, Path("stop.058"), 1001, 29, 1, 1, 0, Registry(), stopping, 0.0, 100.0),
        -1);
    EXPECT_FALSE(Reb58LsAsked(stopping, KxDtmReb58Model::kRoundingWarning));
    // Reading a missing file gives -2, the code of the loader, not the -1 of the writer.
    EXPECT_EQ(KxDtmReb58Model::LoadDataType58(model, Path("absent.058"), 29, Registry(), feedback), -2);
}

TEST_F(KxDtmReb58LoadSaveTest, TheFileFlowReportsMissingCornersTooFewPointsAndNoTriangles)
{
    LoadSquare();
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        const QString n = store.GetName(k).trimmed();
        // This time slot 0 is set, which the tens digit 1 of the choice 11 reads; P1 and P3 pass.
        store.SetUserData(k, n == QStringLiteral("P1") || n == QStringLiteral("P3") ? ~0ULL : 0ULL, 0);
    }
    const QString full = Path("full.058"), pointsOnly = Path("points.058"), twoPoints = Path("two.058");
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, full, 1001, 29, 10, 0, 0, Registry(), feedback, 0.0, 100.0), 0);
    {
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The extra triangle uses horizon 10 like the rest of the file, so no horizon question
        // comes first, and P99 has no point record. The text is added by hand because the writer
        // would not produce such a corner.
        file.write((Reb58LsTriangle(10, "P1", "P2", "P99") + QStringLiteral("\r\n")).toLatin1());
    }
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, pointsOnly, 1001, 29, 10, 0, 1, Registry(), feedback, 0.0, 100.0),
              0);
    // This and the next save build one file: choice 11 writes the two filtered points, then choice
    // 2 appends all four triangles.
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, twoPoints, 1001, 29, 10, 0, 11, Registry(), feedback, 0.0, 100.0),
              0);
    ASSERT_EQ(KxDtmReb58Model::SaveDataType58(model, twoPoints, 1001, 29, 10, 0, 2, Registry(), feedback, 0.0, 100.0),
              0);
    struct Case
    {
        const char* what;
        QString path;
        int result;
        unsigned message;
        QStringList notes;
    };
    // The missing corner gives two notes: one from reading the file, and the one that Load also
    // writes when called directly. The file with two points returns 0 and has no notes about its
    // missing corners, so the number of points is judged before the corners are looked up.
    const Case cases[] = {
        {"a corner that is no point", full, -2, KxDtmReb58Model::kCornersMissing,
         {QStringLiteral("DtmBase: Ein Dreieck verweist auf den Punkt P99. Dieser ist entweder nicht definiert oder "
                         "wurde aufgrund einer falschen Dateiformatierung nicht richtig ausgelesen."),
          QStringLiteral("DtmBase: Der Dreieckspunkt P99 wurde nicht gefunden.")}},
        {"no triangle record", pointsOnly, -2, 0,
         {QString::fromUtf8("DtmBase: Die Datei enthält keine Dreiecke (Datenart 058).")}},
        {"two points", twoPoints, 0, KxDtmReb58Model::kTooFewOrAmbiguous, {}},
    };
    for (const Case& c : cases) {
        KxPointArray caseStore{1000, 0};
        KxDtmBase caseModel{nullptr, &caseStore};
        KxRecordingFeedback asked;
        EXPECT_EQ(KxDtmReb58Model::LoadDataType58(caseModel, c.path, 29, Registry(), asked), c.result) << c.what;
        EXPECT_EQ(asked.Notes(), c.notes) << c.what;
        ASSERT_EQ(asked.Questions().size(), c.message ? 1 : 0) << c.what;
        if (c.message) {
            EXPECT_EQ(asked.Questions().front().question.textId, c.message) << c.what;
        }
        // Even the result 0 of the two-point case must leave store and model empty; 0 alone does
        // not mean that a model was loaded.
        EXPECT_EQ(caseStore.GetCount(), 0) << c.what;
        EXPECT_EQ(caseModel.GetLineCount(), 0) << c.what;
    }
}

TEST_F(KxDtmReb58LoadSaveTest, TheWriterTracesItsStepsAndReportsProgressWithinItsRange)
{
    LoadSquare();
    // Created after LoadSquare, so the lines of that load are not recorded.
    KxRecordingTrace trace;
    KxRecordingFeedback writing;
    ASSERT_EQ(
        KxDtmReb58Model::SaveDataType58(model, Path("traced.058"), 1002, 30, 3, 1, 0, Registry(), writing, 20.0, 50.0),
        0);
    // These are beginnings of lines: some go on with a pointer value that differs between runs.
    // The 8 lines of the model are the 4 sides of the square and the 4 from its corners to P5.
    const QStringList expected{QStringLiteral("KxDtmBase.SaveDataType58: FileName=") + Path("traced.058") +
                                   QStringLiteral(" FileType=30 HorNo=3 What=0"),
                               QStringLiteral("KxDtmBase.SaveDataType58: m_pPtArray="),
                               QStringLiteral("KxDtmBase.SaveDataType58: PtCount=5 m_LiCount=8"),
                               QStringLiteral("KxDtmBase.SaveDataType58: FileType=30 TypePtr="),
                               QStringLiteral("KxDtmBase.SaveDataType58: SavePoints executed"),
                               QStringLiteral("KxDtmBase.SaveDataType58: SaveTriangles executed")};
    QStringList writer;
    for (const QString& line : trace.Lines())
        if (line.startsWith(QStringLiteral("KxDtmBase.SaveDataType58")))
            writer.push_back(line);
    ASSERT_EQ(writer.size(), expected.size()) << writer.join(u'\n').toStdString();
    for (qsizetype k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(writer[k].startsWith(expected[k])) << writer[k].toStdString();
    ASSERT_FALSE(writing.Percents().isEmpty());
    for (const double percent : writing.Percents()) {
        EXPECT_GE(percent, 20.0);
        // The range starts at 20 and is 50 wide, so it ends at 70, and the last report has to
        // reach that end exactly.
        EXPECT_LE(percent, 70.0);
    }
    EXPECT_DOUBLE_EQ(writing.Percents().back(), 70.0);
}

TEST_F(KxDtmReb58LoadSaveTest, TheReaderTracesEachTriangleAndEachSideItHadToForce)
{
    // Of the two diagonals of this quadrilateral the net takes one; the file with the other must force it.
    const std::vector<KxDtmFilePoint> points{{QStringLiteral("Q1"), 0, 0, 1},
                                             {QStringLiteral("Q2"), 10, 0, 2},
                                             {QStringLiteral("Q3"), 9, 1, 3},
                                             {QStringLiteral("Q4"), 4, 1, 4}};
    // Both lists describe the same four-sided outline and differ in the diagonal: Q1-Q3 here,
    // Q2-Q4 in the next one.
    const QStringList diagonal13{Reb58LsTriangle(1, "Q1", "Q2", "Q3"), Reb58LsTriangle(1, "Q1", "Q3", "Q4")};
    const QStringList diagonal24{Reb58LsTriangle(1, "Q1", "Q2", "Q4"), Reb58LsTriangle(1, "Q2", "Q3", "Q4")};
    QStringList forced;
    qsizetype triangles = 0;
    for (const QStringList& lines : {diagonal13, diagonal24}) {
        KxPointArray caseStore{1000, 0};
        KxDtmBase caseModel{nullptr, &caseStore};
        KxRecordingTrace trace;
        ASSERT_EQ(KxDtmReb58Model::Load(caseModel, points, lines, 1, feedback), 0);
        EXPECT_EQ(Reb58LsVisibleTriangles(caseModel).size(), 2U);
        for (const QString& line : trace.Lines()) {
            // Adds 1 for a matching line. Two files with two triangles each give the 4 expected
            // below.
            triangles += line.startsWith(QStringLiteral("DtmBase.LoadDataType58: Triangulate i1="));
            // The blank after Triangulated separates these lines from the Triangulate lines
            // counted above. Runs of blanks are reduced to one so that padded names do not matter.
            if (line.startsWith(QStringLiteral("DtmBase.LoadDataType58: Triangulated ")))
                forced.push_back(line.simplified());
        }
    }
    EXPECT_EQ(triangles, 4);
    // One of the two files agrees with the net and forces nothing, so both loads together give
    // exactly one such line. Which file it is stays open.
    ASSERT_EQ(forced.size(), 1) << forced.join(u'\n').toStdString();
    // Model numbers in x order: Q1 1, Q4 2, Q3 3, Q2 4; the diagonal forced is Q1-Q3 (first-third) or Q2-Q4.
    const QStringList either{QStringLiteral("DtmBase.LoadDataType58: Triangulated i1=1 Name1 Q1 i3=3 Name3 Q3"),
                             QStringLiteral("DtmBase.LoadDataType58: Triangulated i1=4 Name1 Q2 i3=2 Name3 Q4")};
    EXPECT_TRUE(either.contains(forced.front())) << forced.front().toStdString();
}

TEST(KxDtmReb58NamesCheckTest, LongNamesRefuseAndAlphanumericNamesWarn)
{
    // This test has no fixture and may run alone, so it registers the texts itself if they are not
    // there yet.
    if (kxw::LoadString(KxDtmReb58Model::kLongNames).isEmpty())
        KxDtmReb58ModelRegisterResources(kxw::ResourceRegistry::Instance());
    struct Case
    {
        const char16_t* name;
        bool goesOn;
        unsigned message;
    };
    // Eight digits are refused and seven pass without a question, which fixes the limit between
    // them. A1 is short enough but not numeric, so it brings a warning and the save may go on.
    for (const Case c : {Case{u"12345678", false, KxDtmReb58Model::kLongNames},
                         Case{u"A1", true, KxDtmReb58Model::kAlphaNames}, Case{u"1234567", true, 0}}) {
        KxPointArray points{100, 0};
        points.AddPoint(c.name, 7, 1.0, 2.0, 3.0, nullptr, nullptr, -1, nullptr, 1);
        // A second point with a short numeric name, so that the first point alone decides the
        // outcome.
        points.AddPoint(u"2", 7, 5.0, 2.0, 3.0, nullptr, nullptr, -1, nullptr, 1);
        KxRecordingFeedback asked;
        EXPECT_EQ(KxDtmReb58Model::CheckNamesForSave(points, QStringLiteral("Muster"), asked), c.goesOn);
        ASSERT_EQ(asked.Questions().size(), c.message ? 1 : 0);
        if (!c.message)
            continue;
        EXPECT_EQ(asked.Questions().front().question.textId, c.message);
        EXPECT_EQ(asked.Questions().front().question.module, QStringLiteral("Dtm"));
        // The name passed to the check must appear in the message, so the user can tell which
        // model is meant.
        EXPECT_TRUE(asked.Messages().front().startsWith(QStringLiteral("Das DGM Muster enthält")));
    }
}
