// The network facade's files and lifecycle: the kind a ".N" file holds judged before it is loaded, merging a second
// file, and giving a network up with or without the user's consent.

#include "KxNetFacadeFixture.h"

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "facade/KxNetFileDecision.h"
#include "facade/KxNetTitleDecision.h"
#include "points/KxPointArray.h"

#include <QFile>
#include <QTemporaryDir>

namespace kxnetfacadefilestest
{
/// A coordinate line of the network file: name right-aligned in 16 characters, validity, east, north, height.
QString PointLine(const char* name, int validity)
{
    // A positive field width makes arg pad on the left, so "P1" comes out as 14 blanks and the
    // name, filling columns 1 to 16. The coordinates are the same for every point; lines differ in
    // name and validity alone.
    return QStringLiteral("%1 %2   3000.000000   5000.000000   312.406000 |")
        .arg(QString::fromLatin1(name), 16)
        .arg(validity);
}

/// A block: its header letter and one row between the first two points.
QString Block(const char* letter)
{
    const QString header = QString::fromLatin1(letter);
    // An F row names one point followed by a number, while the other letters share a row with a
    // second point, a value and its error. The letter is raised to upper case for this choice
    // alone: the header goes out as given, so "d" and "e" reach the file in lower case.
    const QString value = header.toUpper() == u"F" ? QStringLiteral("               3            ")
                                                   : QStringLiteral("              P2    1.000000 0.0010000");
    return header + QStringLiteral("\n              P1") + value + QStringLiteral("\n\n");
}

// One file to be judged: a coordinate line per validity, then a block per letter. In the table
// below kind 0 goes with a message and a nonzero kind with none.
struct PreloadCase
{
    const char* what;
    // One entry per point, as a sum of bits: 3 for a position, 4 for a height, 7 for both. NetFile
    // has names for three points; a fourth would be called P3 again.
    std::vector<int> validities;
    std::vector<const char*> blocks;
    // What Preload is to return: the kind a network for this file can be created with, or 0 when
    // the file is refused.
    unsigned kind;
    const char* message; // a part of the one message expected, or null for none
};

class KxNetFacadeFilesTest : public KxNetFacadeFixture
{
protected:
    // Puts the text into the test's own folder and returns the full path. A second call with the
    // same name replaces the file. The file is closed when the local QFile goes out of scope, so
    // the content is on disk before the caller hands the path on.
    QString Write(const QString& name, const QString& text)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Latin-1 gives one byte per character, which keeps the fixed columns of the format in
        // place.
        file.write(text.toLatin1());
        return path;
    }
    // Each call writes the same case.N, so a returned path stands for its case only until the next
    // call.
    QString NetFile(const PreloadCase& c)
    {
        QString text;
        int k = 0;
        // The condition increments k before the second comparison is made. The first point sees 0
        // and becomes P1; for the second, k has become 2, which gives P2; for the third it is 3,
        // which gives P3.
        for (const int v : c.validities)
            text += PointLine(k++ == 0 ? "P1" : k == 2 ? "P2" : "P3", v) + u'\n';
        // The empty line ends the coordinate lines; the block letters follow behind it.
        text += u'\n';
        for (const char* b : c.blocks)
            text += Block(b);
        return Write(QStringLiteral("case.N"), text);
    }
    // Google Test builds a new fixture object for each test, so each starts with an empty folder,
    // which is removed with its content at the end.
    QTemporaryDir folder;
};

TEST_F(KxNetFacadeFilesTest, TheKindOfAFileFollowsItsPointValiditiesAndBlockLetters)
{
    // Neighbouring rows differ by what decides the kind. Full points with E give 2, and an H
    // beside the E makes it 3. Positions alone accept levelled differences (L) but not the height
    // differences of H. In the mixed case the validities are 7, 3, 4, and the message names the
    // third line, where a height without a position meets a position without a height.
    const PreloadCase cases[] = {
        {"positions only with levelled differences and controls", {3, 3}, {"F", "L"}, 1, nullptr},
        {"positions only with distances and directions", {3, 3}, {"E", "R"}, 2, nullptr},
        {"full points with levelled differences", {7, 7}, {"L"}, 1, nullptr},
        {"full points with planned slope distances", {7, 7}, {"d"}, 3, nullptr},
        {"full points with distances and other height differences", {7, 7}, {"E", "H"}, 3, nullptr},
        {"full points with distances", {7, 7}, {"e"}, 2, nullptr},
        {"heights only with a distance", {4, 4}, {"E"}, 0, "ergeben ein Höhennetz"},
        {"positions only with height differences", {3, 3}, {"H"}, 0, "ergeben ein Lagenetz"},
        {"points without observations", {7, 7}, {"T"}, 0, "Keine Beobachtungen in der Netzdatei"},
        {"positions and heights mixed", {7, 3, 4}, {"L"}, 0, "Zeile 3."},
    };
    for (const PreloadCase& c : cases) {
        // A new recorder per case, so that the counts below start from zero and index 0 is this
        // case's own question.
        KxRecordingFeedback recorded;
        EXPECT_EQ(KxNetFacade::Preload(NetFile(c), recorded), c.kind) << c.what;
        if (!c.message) {
            EXPECT_TRUE(recorded.Questions().isEmpty()) << c.what;
            continue;
        }
        // This must stop the test on failure, since the lines below read entry 0 of the lists.
        ASSERT_EQ(recorded.Questions().size(), 1) << c.what;
        // The expected texts contain umlauts, which take two bytes in UTF-8; read as Latin-1 they
        // would not match the message.
        EXPECT_TRUE(recorded.Messages().at(0).contains(QString::fromUtf8(c.message)))
            << c.what << ": " << recorded.Messages().at(0).toStdString();
        // The refusals differ in their text alone; module, help id and picture are the same for
        // all four.
        EXPECT_EQ(recorded.Questions().at(0).question.module, QStringLiteral("Net"));
        EXPECT_EQ(recorded.Questions().at(0).question.helpId, 27500u) << c.what;
        EXPECT_EQ(recorded.Questions().at(0).question.picture, 1085u) << c.what;
    }
}

TEST_F(KxNetFacadeFilesTest, AFileWithoutCoordinateLinesOrThatCannotBeOpenedPreloadsAsNothingWithoutAMessage)
{
    // The file starts straight with a block header. Kind 0 therefore does not imply that the user
    // was told something: here it comes back silently, whereas the refusals in the table above
    // bring a message.
    const QString path = Write(QStringLiteral("bare.N"), QStringLiteral("L\n              P1              P2    1.000000 "
                                                                      "0.0010000\n"));
    EXPECT_EQ(KxNetFacade::Preload(path, feedback), 0u);
    EXPECT_EQ(KxNetFacade::Preload(folder.filePath(QStringLiteral("missing.N")), feedback), 0u);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxNetFacadeFilesTest, MergingASecondFileJoinsBothNetworksOverTheirCommonPoints)
{
    const QString levelling = kxtest::DataFolder() + QStringLiteral("/netfile/levelling.N");
    ASSERT_EQ(facade.LoadFile(levelling, KxNetwork::kVertical, feedback), 1);
    // The counts are taken as plain numbers before the merge, and the network is fetched again
    // after it, so nothing here relies on the facade keeping the same object.
    const std::int64_t records = facade.GetNetwork()->GetObsCount();
    const std::int64_t points = facade.GetNetwork()->GetNetPointCount();
    // The file is merged with itself, which makes every point a common one. With 10 records, 2 of
    // them controls, the result would be 8 + 8 + 2 = 18.
    ASSERT_EQ(facade.MergeFile(levelling, KxNetwork::kVertical, feedback), 1);
    const KxNetwork& merged = *facade.GetNetwork();
    EXPECT_EQ(merged.GetType(), KxNetwork::kVertical);
    EXPECT_EQ(merged.GetNetPointCount(), points) << "the same points once";
    EXPECT_EQ(merged.GetObsCount(), 2 * records - 2) << "every observation twice, the two control marks once";
    // A merge counts as a change, although both files stand unchanged on disk.
    EXPECT_EQ(facade.GetModified(), 1);
    EXPECT_EQ(facade.IsValid(), 1);
}

TEST_F(KxNetFacadeFilesTest, ASecondFileThatFailsToLoadTakesTheFirstNetworkWithIt)
{
    const QString levelling = kxtest::DataFolder() + QStringLiteral("/netfile/levelling.N");
    ASSERT_EQ(facade.LoadFile(levelling, KxNetwork::kVertical, feedback), 1);
    // A failed merge is not undone: the result 0 also means that the network loaded before is
    // gone, so a caller has nothing to fall back on.
    EXPECT_EQ(facade.MergeFile(folder.filePath(QStringLiteral("missing.N")), KxNetwork::kVertical, feedback), 0);
    EXPECT_EQ(facade.IsValid(), 0);
    // The subset of network points belongs to the project's point array and not to the network, so
    // it has to be emptied separately; otherwise points would stay marked for a network that no
    // longer exists.
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0);
}

TEST_F(KxNetFacadeFilesTest, MergingAPlannedAndAnObservedNetworkAsksAndACancelLeavesNoNetwork)
{
    const QString planned = kxtest::DataFolder() + QStringLiteral("/nfile/planned.N");
    const QString observed = kxtest::DataFolder() + QStringLiteral("/nfile/spatial.N");
    ASSERT_EQ(facade.LoadFile(observed, KxNetwork::kSpatial, feedback), 1);
    // The answer is queued before the call because the question comes up inside MergeFile.
    feedback.AnswerNext(-2);
    EXPECT_EQ(facade.MergeFile(planned, KxNetwork::kPlan, feedback), 0);
    EXPECT_EQ(facade.GetNetwork(), nullptr);
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().at(0).contains(QStringLiteral("nur geplant")));

    // The cancelled merge has dropped the observed network as well, so it has to be loaded again
    // before the second attempt.
    ASSERT_EQ(facade.LoadFile(observed, KxNetwork::kSpatial, feedback), 1);
    feedback.AnswerNext(1);
    ASSERT_EQ(facade.MergeFile(planned, KxNetwork::kPlan, feedback), 1);
    EXPECT_EQ(facade.GetNetwork()->GetType(), KxNetwork::kSpatial) << "a plan and a spatial network: spatial";
    // One planned part is enough: the observations of the spatial file no longer count as real
    // after the merge.
    EXPECT_EQ(facade.HasObsReal(), 0) << "the merged network is planned";
}

TEST_F(KxNetFacadeFilesTest, DiscardingAsksAsTheModeSaysAndAClosedQuestionKeepsTheNetwork)
{
    // The result 1 means that the caller may go on, which also holds when there is nothing to
    // discard.
    EXPECT_EQ(facade.DeleteContents(1, feedback), 1) << "without a network at once";
    const QString levelling = kxtest::DataFolder() + QStringLiteral("/netfile/levelling.N");
    ASSERT_EQ(facade.LoadFile(levelling, KxNetwork::kVertical, feedback), 1);
    EXPECT_EQ(facade.SaveModified(feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "nothing changed: no question";

    // Mode 1 announces the removal even for an unchanged network. No answer is queued, so the
    // notice comes back as closed, and that keeps the network.
    EXPECT_EQ(facade.DeleteContents(1, feedback), 0) << "the removal notice closed";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("Das Netz muss entfernt werden. Das lässt sich nicht rückgängig machen."));
    EXPECT_NE(facade.GetNetwork(), nullptr);

    EXPECT_EQ(facade.DeleteContents(0, feedback), 1) << "an unchanged network goes without a question";
    EXPECT_EQ(facade.GetNetwork(), nullptr);
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0);
    // Still the one question from mode 1, which shows that mode 0 asked nothing.
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxNetFacadeFilesTest, AModifiedNetworkIsSavedOrKeptAsTheUserAnswers)
{
    const QString levelling = kxtest::DataFolder() + QStringLiteral("/netfile/levelling.N");
    ASSERT_EQ(facade.LoadFile(levelling, KxNetwork::kVertical, feedback), 1);
    // The network gets a file name in the temporary folder, because saving proposes the network's
    // own file and would otherwise write over the test data.
    facade.GetNetwork()->SetFileName(folder.filePath(QStringLiteral("saved.N")));
    // The change is made inside an undo group, since the project reads the modified state from its
    // undo memory. The group is also the one entry counted after the cancel.
    project.StartUndoGroup(1, 0);
    ASSERT_EQ(facade.FactorSigmas(6, 0, 20000, 1), 1);
    project.CloseUndoGroup();
    ASSERT_EQ(facade.GetModified(), 1);

    feedback.AnswerNext(-3);
    EXPECT_EQ(facade.DeleteContents(1, feedback), 0) << "cancelled";
    EXPECT_TRUE(feedback.Messages().at(0).startsWith(QStringLiteral("Das Netz muss entfernt werden.")));
    EXPECT_TRUE(feedback.Questions().at(0).question.Formatted().contains(
        QStringLiteral("gespeichert werden?|&Ja|&Nein|&Abbrechen")));
    EXPECT_EQ(project.undo.GetCount(), 1) << "the undo memory is kept";

    // Yes to saving leads on to a file decision. No handler is set for it yet, so it counts as
    // refused and SaveModified reports 0: the caller must not discard the network.
    feedback.AnswerNext(1);
    EXPECT_EQ(facade.SaveModified(feedback), 0) << "yes, but no file chosen";
    feedback.DecideWith([](KxDecision&) { return true; }); // the proposed file, the network's own
    feedback.AnswerNext(1);
    EXPECT_EQ(facade.SaveModified(feedback), 1);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("saved.N"))));
    EXPECT_EQ(facade.GetModified(), 0) << "saved: its undo kinds are marked saved";
    ASSERT_EQ(facade.FactorSigmas(6, 0, 20000, 0), 1);

    feedback.AnswerNext(-2);
    EXPECT_EQ(facade.DeleteContents(0, feedback), 1) << "declined: discarded";
    // Undo records are replayed through the facade, as the fixture's SetUp arranges, so records
    // left behind would refer to a network that is gone.
    EXPECT_EQ(project.undo.GetCount(), 0) << "and the project's undo memory emptied";
}

TEST_F(KxNetFacadeFilesTest, BaselinesWithoutAReferenceSystemTheUserWillNotDefineLeaveNoNetwork)
{
    const QString spatial = kxtest::DataFolder() + QStringLiteral("/nfile/spatial.N");
    // Load without a kind judges the file itself. The reference system is asked for through the
    // project, whose answer is 0 at first, and not through the feedback; hence no recorded
    // question at the end either.
    EXPECT_EQ(facade.Load(spatial, feedback), 0);
    EXPECT_EQ(project.reductionQueries, 1);
    EXPECT_EQ(facade.GetNetwork(), nullptr);
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0);

    project.reductionAnswer = 1;
    ASSERT_EQ(facade.Load(spatial, feedback), 1);
    EXPECT_EQ(facade.GetType(), 3);
    EXPECT_EQ(facade.GetModified(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxNetFacadeFilesTest, LoadingBesideAValidNetworkAsksToReplaceOrMergeAndACancelKeepsIt)
{
    const QString levelling = kxtest::DataFolder() + QStringLiteral("/netfile/levelling.N");
    ASSERT_EQ(facade.Load(levelling, feedback), 1);
    const std::int64_t records = facade.GetNetwork()->GetObsCount();
    feedback.AnswerNext(-3);
    EXPECT_EQ(facade.Load(levelling, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().at(0).contains(QStringLiteral("ersetzt")));
    // An unchanged count rules out a merge, which would have given 2 * records - 2.
    EXPECT_EQ(facade.GetNetwork()->GetObsCount(), records);
    // One answer is queued for the next load. Clearing the state keeps a question about saving
    // from taking it before the question about replacing comes up.
    facade.SetModified(0);
    feedback.AnswerNext(1);
    ASSERT_EQ(facade.Load(levelling, feedback), 1) << "replaced";
    EXPECT_EQ(facade.GetNetwork()->GetObsCount(), records);
}

TEST_F(KxNetFacadeFilesTest, TheUsersLoadSaveAndTitleGoThroughTheirDecisions)
{
    EXPECT_EQ(facade.Save(feedback), 1) << "nothing to save";
    EXPECT_EQ(facade.SetTitle(QPoint(10, 10), feedback), 0) << "no network";
    const QString levelling = kxtest::DataFolder() + QStringLiteral("/netfile/levelling.N");
    EXPECT_EQ(facade.Load(feedback), 0) << "no file chosen";
    const QString saved = folder.filePath(QStringLiteral("copy.N"));
    // One handler serves both directions: the decision's save flag tells whether a path to write
    // or one to read is wanted. The cast to a reference throws if another kind of decision
    // arrives, so a wrong dialog fails the test.
    feedback.DecideWith([&](KxDecision& decision) {
        auto& chosen = dynamic_cast<KxNetFileDecision&>(decision);
        chosen.path = chosen.save ? saved : levelling;
        return true;
    });
    ASSERT_EQ(facade.Load(feedback), 1);
    EXPECT_EQ(facade.GetType(), 1);
    ASSERT_EQ(facade.Save(feedback), 1);
    EXPECT_TRUE(QFile::exists(saved));
    // The refused load counts too: refused load, load, save. The save is therefore at index 2.
    EXPECT_EQ(feedback.Decisions().size(), 3);
    EXPECT_TRUE(feedback.Decisions().at(2).endsWith(QStringLiteral("Netz speichern")));

    // The handler is exchanged before the title is set, as the cast to a file decision would throw
    // on a title decision.
    feedback.DecideWith([](KxDecision& decision) {
        dynamic_cast<KxNetTitleDecision&>(decision).title = QStringLiteral("Kontrollnetz 2026");
        return true;
    });
    ASSERT_EQ(facade.SetTitle(QPoint(10, 10), feedback), 1);
    EXPECT_EQ(facade.GetNetwork()->GetTitle(), QStringLiteral("Kontrollnetz 2026"));
}

// The user's load needs unique point names (refused: no file is asked for); a loaded or saved network names a project
// without a name after its file, a save even when the writer fails.
TEST_F(KxNetFacadeFilesTest, LoadingNeedsUniqueNamesAndFilesNameTheProject)
{
    const QString levelling = kxtest::DataFolder() + QStringLiteral("/netfile/levelling.N");
    feedback.DecideWith([&](KxDecision& decision) {
        dynamic_cast<KxNetFileDecision&>(decision).path = levelling;
        return true;
    });
    // The handler above would accept a file at once, so an empty list of decisions proves that the
    // refusal came before the question.
    project.uniqueNames = 0;
    EXPECT_EQ(facade.Load(feedback), 0);
    EXPECT_TRUE(feedback.Decisions().isEmpty()) << "no file asked for";
    project.uniqueNames = 1;
    ASSERT_EQ(facade.Load(feedback), 1);
    EXPECT_EQ(project.namedAfter, QStringList{levelling});
    // The folder "missing" does not exist, so the file cannot be created.
    const QString unwritable = folder.filePath(QStringLiteral("missing/copy.N"));
    EXPECT_EQ(facade.SaveFile(unwritable, feedback), 0);
    EXPECT_EQ(project.namedAfter.last(), unwritable);
}

// A row whose first 32 columns are blank read as a block header whose letter was the first one behind them: a
// plan network took the rows after it as trigonometric height differences, and a header behind a leading blank
// was seen by the load but not by the kind judged before it.
TEST_F(KxNetFacadeFilesTest, ARowBlankInItsHeadColumnsStartsNoBlockOfTheLetterBehindThem)
{
    const QString row = QStringLiteral("              P1              P2    1.000000 0.0010000\n");
    // Both points have positions only, so an H header that is recognised makes the kind 0, as in
    // the table of kinds above.
    const QString points = PointLine("P1", 3) + u'\n' + PointLine("P2", 3) + QStringLiteral("\n\n");
    const struct
    {
        const char* what;
        QString body;
        unsigned kind;
        // The first body puts "H2" behind 34 blanks, past the 32 columns that hold the two names.
        // That line ends the distance block without opening another, so the row after it counts
        // nowhere: one distance, no height. In the second body one blank before the H still leaves
        // a header, and the file is refused.
        std::int64_t distances, heights;
    } cases[] = {
        {"a row shifted behind the head", QStringLiteral("E\n") + row + QString(34, u' ') + QStringLiteral("H2") +
                                              row.mid(16) + row, 2, 1, 0},
        {"a header behind a leading blank", QStringLiteral("E\n") + row + QStringLiteral(" H\n") + row, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const QString path = Write(QStringLiteral("shifted.N"), points + c.body);
        KxSilentFeedback silent;
        const unsigned kind = KxNetFacade::Preload(path, silent);
        EXPECT_EQ(kind, c.kind) << c.what;
        // A refused file has no kind to create a network with, so its expected counts are not
        // used.
        if (kind == 0)
            continue;
        // A project of its own per case keeps the points of one file out of the next load.
        KxNetTestProject other;
        KxNetwork network(other, kind, KxCoreServices::Get());
        ASSERT_TRUE(network.LoadFile(path, silent)) << c.what;
        std::int64_t distances = 0, heights = 0;
        // Only the count handed back through the pointer matters here.
        network.GetObsBlock(kxNetDistance, &distances);
        network.GetObsBlock(kxNetHeight, &heights);
        EXPECT_EQ(distances, c.distances) << c.what;
        EXPECT_EQ(heights, c.heights) << c.what;
    }
}

TEST_F(KxNetFacadeFilesTest, NoNetworkIsMadeForKindZero)
{
    // A new facade has loaded nothing and has no kind yet, so there is nothing to build a network
    // from; the null result must not leave an object behind either.
    EXPECT_EQ(facade.EnsureNetwork(), nullptr);
    EXPECT_EQ(facade.GetNetwork(), nullptr);
}
} // namespace kxnetfacadefilestest
