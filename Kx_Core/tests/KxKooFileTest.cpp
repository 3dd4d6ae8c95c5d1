// The KOO and KSD point and line files: the fixtures written by data/koo/make_koo_fixtures.py from the record
// columns are read into their records and written back byte for byte.

#include "koo/KxKooFile.h"
#include "koo/KxKooDecision.h"
#include "koo/KxKooLinFile.h"
#include "koo/KxKooPtFile.h"
#include "koo/KxKsdLinFile.h"
#include "koo/KxKsdPtFile.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
QString KooFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("koo/") + QString::fromUtf8(name));
}

// Makes the file class for a type, without project points. Any value other than the three listed
// ends in the KSD line file, so a mistyped number gives no error here.
std::unique_ptr<KxKooFile> MakeKoo(int type)
{
    switch (type) {
    case KxKooFile::kKooPointType:
        return std::make_unique<KxKooPtFile>(nullptr);
    case KxKooFile::kKooLineType:
        return std::make_unique<KxKooLinFile>(nullptr);
    case KxKooFile::kKsdPointType:
        return std::make_unique<KxKsdPtFile>(nullptr);
    default:
        return std::make_unique<KxKsdLinFile>(nullptr);
    }
}

/// The names (trimmed) of the records read, start records included.
QStringList KooNames(const std::vector<kxrebtest::ReadPoint>& records)
{
    QStringList names;
    for (const kxrebtest::ReadPoint& record : records)
        names << record.name.trimmed();
    return names;
}

// Fixture for round trips: Load reads a file into records and Save writes such records back, so
// that a test can compare the bytes with the fixture. The offsets and the joining travel through
// the answer members, which the decision callback copies into the file's dialog.
class KxKooFileTest : public kxrebtest::FileTest
{
protected:
    /// The file's dialog answers the offsets and the joining given to Load or Save (0 for a file made otherwise).
    KxKooFileTest()
    {
        // The callback reads the answer members when the dialog is asked, not when it is installed
        // here, so they must be set before Open. Returning true confirms the dialog.
        feedback.DecideWith([this](KxDecision& decision) {
            // The cast is to a reference: a decision of another kind throws std::bad_cast and
            // fails the test.
            auto& options = dynamic_cast<KxKooDecision&>(decision);
            // The options hold the offsets as text, so 2500000 is handed over as "2500000.000". An
            // offset with more than three decimals would be rounded here.
            options.xOffset = QString::number(answerX, 'f', 3);
            options.yOffset = QString::number(answerY, 'f', 3);
            options.joinLines = answerJoin;
            return true;
        });
    }

    std::vector<kxrebtest::ReadPoint> Load(const QString& path, int type, double xOffset = 0, double yOffset = 0, int join = 0)
    {
        std::unique_ptr<KxKooFile> file = MakeKoo(type);
        file->SetFeedback(&feedback);
        file->SetShowDialog(1);
        // Set before Open, since Open is where the dialog takes them.
        answerX = xOffset;
        answerY = yOffset;
        answerJoin = join;
        EXPECT_EQ(file->Open(path, 1), 1) << path.toStdString();
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(*file);
        file->Close();
        return read;
    }

    /// Writes the records as they were read (start records included); Close's result.
    int Save(const QString& path, int type, const std::vector<kxrebtest::ReadPoint>& records, double xOffset = 0,
             double yOffset = 0)
    {
        std::unique_ptr<KxKooFile> file = MakeKoo(type);
        file->SetFeedback(&feedback);
        answerX = xOffset;
        answerY = yOffset;
        if (!file->Open(path, 4))
            return 0;
        // Start records go through the same Write as points, told apart by their validity of 0x20.
        // The records must therefore be passed in the order read, or points would end up under
        // another line number.
        for (const kxrebtest::ReadPoint& p : records)
            EXPECT_EQ(file->Write(reinterpret_cast<const char16_t*>(p.name.utf16()), p.x, p.y, p.z, p.validity,
                                  &p.info, nullptr),
                      1);
        // Close decides whether the save succeeded: a failed Write also shows in its result.
        return file->Close();
    }

    KxRecordingFeedback feedback;
    double answerX = 0;
    double answerY = 0;
    int answerJoin = 0;
};

TEST_F(KxKooFileTest, TheWriterFillsTheColumnsOfTheLineFile)
{
    // P1 before any start record carries line 0 and type 0; the start records number the lines and give their
    // type; the arc record writes nothing; halves go away from zero; a long name keeps its last 10 characters.
    const std::vector<kxrebtest::Point> records = {
        {u"              P1", 1000.0625, 2000.5, 0.0, 3, "7"},
        {u"        L-000001", 0, 0, 0, 0x20, "12"},
        {u"   LONGNAME12345", -12.0625, 5.25, 100.125, 7, "3"},
        {u"                ", 25.0, 0.0, 0.0, 1, ""},
        {u"               A", 3, 4, 0, 7, "GEB"},
        {u"        L-000002", 0, 0, 0, 0x20, "40"},
        {u"               B", 99, 98, 55.5, 4, ""},
    };
    KxKooLinFile file(nullptr);
    file.SetFeedback(&feedback);
    // 1000.0625 and -12.0625 are exact in binary, so they are true halves at three decimals and
    // must give 1000.063 and -12.063. LONGNAME12345 has 13 characters and is cut to GNAME12345.
    EXPECT_EQ(kxrebtest::WritePoints(file, Path("out.koo"), records), 1);
    EXPECT_EQ(kxrebtest::Bytes(Path("out.koo")).toStdString(), kxrebtest::Bytes(KooFixture("written.koo")).toStdString());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxKooFileTest, TheLineFileReadsStartRecordsAndHeightsAndIsWrittenBackByteForByte)
{
    const std::vector<kxrebtest::ReadPoint> read = Load(KooFixture("written.koo"), KxKooFile::kKooLineType);
    kxrebtest::ExpectPoints(read,
                            {{u"              P1", 1000.063, 2000.5, -999.999, 3, "7"},
                             {u"        L-000001", 0, 0, 0, 0x20, "12"},
                             {u"      GNAME12345", -12.063, 5.25, 100.125, 7, "3"},
                             {u"               A", 3, 4, 0, 7, "0"},
                             {u"        L-000002", 0, 0, 0, 0x20, "40"},
                             {u"               B", 0, 0, 55.5, 7, "0"}},
                            true);
    // The records were already rounded and shortened by the first writing, so a second one has
    // nothing left to change and the bytes must match.
    EXPECT_EQ(Save(Path("back.koo"), KxKooFile::kKooLineType, read), 1);
    EXPECT_EQ(kxrebtest::Bytes(Path("back.koo")).toStdString(), kxrebtest::Bytes(KooFixture("written.koo")).toStdString());
}

TEST_F(KxKooFileTest, OffsetsAreAddedWhenReadingAndSubtractedWhenWriting)
{
    struct Case
    {
        double x, y;
    };
    // The first case is the neutral one. With 2500000 the x of P1 reads as 2501000.063, and
    // subtracting the same offset on writing gives 1000.063 again; the last case covers a negative
    // and a fractional offset.
    for (const Case c : {Case{0, 0}, Case{2500000, 5600000}, Case{-300, 12.5}}) {
        const std::vector<kxrebtest::ReadPoint> read = Load(KooFixture("written.koo"), KxKooFile::kKooLineType, c.x, c.y);
        // Asserted because the next lines index into the records.
        ASSERT_EQ(read.size(), 6u);
        // Compared with a tolerance, since the sum of offset and coordinate need not be exact in
        // binary.
        EXPECT_NEAR(read[0].x, 1000.063 + c.x, 1e-6) << c.x;
        EXPECT_NEAR(read[0].y, 2000.5 + c.y, 1e-6) << c.y;
        EXPECT_EQ(Save(Path("offsets.koo"), KxKooFile::kKooLineType, read, c.x, c.y), 1);
        EXPECT_EQ(kxrebtest::Bytes(Path("offsets.koo")).toStdString(), kxrebtest::Bytes(KooFixture("written.koo")).toStdString()) << c.x;
    }
}

TEST_F(KxKooFileTest, ThePointFileGathersEveryPointOfALineNumberInAscendingOrder)
{
    const std::vector<kxrebtest::ReadPoint> read = Load(KooFixture("points.koo"), KxKooFile::kKooPointType);
    // Lines 5, 2, 5: the point of line 2 first; a height of -999.99 is none.
    kxrebtest::ExpectPoints(read,
                            {{u"              Q2", 11, 21, 31, 7, "12"},
                             {u"              Q1", 10, 20, 30, 7, "11"},
                             {u"              Q3", 12, 22, -999.99, 3, "13"}},
                            true);
}

TEST_F(KxKooFileTest, TheLineFileKeepsItsRunsOrJoinsAndChainsThem)
{
    // The joined order of line 7 is the script's numpy chain (nearest end, earliest point on ties).
    QFile chainFile(KooFixture("runs_chain.txt"));
    ASSERT_TRUE(chainFile.open(QIODevice::ReadOnly));
    // simplified() turns line breaks and repeated blanks into single blanks, so the split yields
    // no empty names.
    const QStringList chain = QString::fromUtf8(chainFile.readAll()).simplified().split(u' ');
    ASSERT_EQ(chain.size(), 6);
    struct Case
    {
        int type;
        int join;
        QStringList names;
    };
    // Z1 and Z2 come first in each of the three cases, and no start record precedes them.
    const QStringList points = {QStringLiteral("Z1"), QStringLiteral("Z2")};
    const QStringList runs = {QStringLiteral("L-000007"), QStringLiteral("a1"), QStringLiteral("a2"),
                              QStringLiteral("a3"),       QStringLiteral("L-000007"), QStringLiteral("c1"),
                              QStringLiteral("c2"),       QStringLiteral("c3"), QStringLiteral("L-000008"),
                              QStringLiteral("b1"),       QStringLiteral("b2")};
    const QStringList joined = points + QStringList{QStringLiteral("L-000007")} + chain +
                               QStringList{QStringLiteral("L-000008"), QStringLiteral("b1"), QStringLiteral("b2")};
    const QStringList gathered = points + QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                                                      QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                                      QStringLiteral("b1"), QStringLiteral("b2")};
    for (const Case& c : {Case{KxKooFile::kKooLineType, 0, points + runs}, Case{KxKooFile::kKooLineType, 1, joined},
                          Case{KxKooFile::kKooPointType, 0, gathered}}) {
        const std::vector<kxrebtest::ReadPoint> read = Load(KooFixture("runs.koo"), c.type, 0, 0, c.join);
        EXPECT_EQ(KooNames(read), c.names) << c.type << " " << c.join;
        for (const kxrebtest::ReadPoint& record : read) {
            // The point file yields no such names, so for the third case this check has nothing to
            // do.
            if (record.name.trimmed().startsWith(QStringLiteral("L-"))) {
                EXPECT_EQ(record.validity, KxStdFile::kHeaderRecord);
                const QString type = record.name.trimmed() == QStringLiteral("L-000007") ? QStringLiteral("3")
                                                                                          : QStringLiteral("4");
                EXPECT_EQ(KxObjInfoText::ToString(record.info), type);
            }
        }
    }
}

TEST_F(KxKooFileTest, KsdRecordsCarryTheirAttributesFromColumn72AndAreWrittenBackByteForByte)
{
    // K1 has attributes, which follow its type separated by bars, as in 7|A1|B2. K2 has none, and
    // its info is the type alone. It also lacks a height, shown by validity 3.
    const std::vector<kxrebtest::ReadPoint> read = Load(KooFixture("attrs.ksd"), KxKooFile::kKsdPointType);
    kxrebtest::ExpectPoints(read,
                            {{u"              K1", 12345678.125, 5600000.063, 99.5, 7, "7|A1|B2"},
                             {u"              K2", 1.5, 2.5, -999.999, 3, "8"}},
                            true);
    EXPECT_EQ(Save(Path("back.ksd"), KxKooFile::kKsdPointType, read), 1);
    EXPECT_EQ(kxrebtest::Bytes(Path("back.ksd")).toStdString(), kxrebtest::Bytes(KooFixture("attrs.ksd")).toStdString());
}

TEST_F(KxKooFileTest, MalformedLinesAreNamedSkippedOrRefusedInBatchMode)
{
    // Interactive: the file is named with the format's text, the records among the malformed lines are read.
    const std::vector<kxrebtest::ReadPoint> read = Load(KooFixture("mixed.koo"), KxKooFile::kKooPointType);
    // The same names in the same order as from points.koo, so the malformed lines in between don't
    // disturb the grouping by line number.
    EXPECT_EQ(KooNames(read), (QStringList{QStringLiteral("Q2"), QStringLiteral("Q1"), QStringLiteral("Q3")}));
    // One question for the whole file, however many of its lines are malformed.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.helpId, 6500u);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("nicht das KOO-Format")));
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("mixed.koo")));

    // Every line malformed: named, and nothing is read.
    kxrebtest::WriteText(Path("junk.ksd"), "no record at all\r\n\r\n");
    KxKsdLinFile junk(nullptr);
    // A recorder of its own, because the fixture's one already holds the question about mixed.koo
    // and the count below must start at zero.
    KxRecordingFeedback junkFeedback;
    junk.SetFeedback(&junkFeedback);
    junk.SetShowDialog(1);
    // Unlike mixed.koo, where Open succeeds after the question, a file without a single usable
    // record makes Open return 0.
    EXPECT_EQ(junk.Open(Path("junk.ksd"), 1), 0);
    ASSERT_EQ(junkFeedback.Questions().size(), 1);
    EXPECT_EQ(junkFeedback.Questions().front().question.helpId, 6520u);
    EXPECT_TRUE(junkFeedback.Questions().front().question.Message().contains(QStringLiteral("KSD-Format")));

    // Batch mode: refused with one line in the error file, nobody asked.
    const kxrebtest::BatchReports reports;
    // The file is the one read successfully above; in batch mode its malformed lines are enough to
    // refuse it whole.
    KxKooPtFile batch(nullptr);
    kxrebtest::ExpectBatchRefusal(batch, KooFixture("mixed.koo"), reports);
}

TEST_F(KxKooFileTest, AValueTooWideForItsFieldFailsTheSaveAndKeepsTheOldFile)
{
    // The target exists beforehand, so that the test can tell whether a failed save touches it.
    kxrebtest::WriteText(Path("old.koo"), "old content\r\n");
    KxKooPtFile file(nullptr);
    file.SetFeedback(&feedback);
    const tag_OBJINFO info = kxrebtest::Info("1");
    ASSERT_EQ(file.Open(Path("old.koo"), 4), 1);
    EXPECT_EQ(file.Write(u"              P1", 1.0, 2.0, 0.0, 3, &info, nullptr), 1);
    // 1.0e12 takes 13 digits before the decimals and doesn't fit the x field. Write reports this
    // at once with 0 instead of cutting digits off, which would store a different coordinate.
    EXPECT_EQ(file.Write(u"              P2", 1.0e12, 2.0, 0.0, 3, &info, nullptr), 0);
    // The failure is remembered until Close. P1 was accepted, but it is dropped as well: the
    // target is either replaced as a whole or left as it was.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(kxrebtest::Bytes(Path("old.koo")), QByteArray("old content\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The message names the point that failed, not the one before it.
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("P2")));
}

TEST_F(KxKooFileTest, TheRegistryMakesTheFourFiles)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    struct Case
    {
        int type;
        int dialogs;
    };
    // The plain numbers are the types passed to the registry. Only type 17 reports a load and a
    // save dialog; the batch value 3 holds for all four.
    for (const Case c : {Case{17, 1}, Case{64, 0}, Case{50, 0}, Case{65, 0}}) {
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path("ANY.KOO"), static_cast<unsigned>(c.type), &store, 0, feedback);
        auto* koo = dynamic_cast<KxKooFile*>(file.get());
        // The cast gives null for a null pointer or a file of another class, so this must be
        // asserted before koo is used.
        ASSERT_NE(koo, nullptr) << c.type;
        EXPECT_EQ(koo->GetType(), c.type);
        // The same store, compared by address: the file works on the project's points and not on a
        // copy, so the store must outlive it.
        EXPECT_EQ(koo->GetProjectPoints(), &store);
        EXPECT_EQ(koo->HasLoadDialog(), c.dialogs) << c.type;
        EXPECT_EQ(koo->HasSaveDialog(), c.dialogs) << c.type;
        EXPECT_EQ(koo->CanBatch(), 3) << c.type;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace

namespace
{
// An offset is proposed for an axis only if no point lies below it; otherwise that axis gets 0,
// and the two axes are decided separately. A point at exactly 2500000 keeps the offset, one at
// 2499999 drops the east to 0.000 while the north stays, and a north of 5599999.5 drops only the
// north. An empty project gets both offsets.
TEST(KxKooDecisionTest, TheOffsetsProposedFollowTheProjectsPoints)
{
    struct Case
    {
        std::vector<std::pair<double, double>> points;
        const char* east;
        const char* north;
    };
    const Case cases[] = {
        {{}, "2500000.000", "5600000.000"},
        {{{2600000.0, 5700000.0}, {2500000.0, 5600000.0}}, "2500000.000", "5600000.000"},
        {{{2600000.0, 5700000.0}, {2499999.0, 5800000.0}}, "0.000", "5600000.000"},
        {{{2600000.0, 5599999.5}}, "2500000.000", "0.000"},
    };
    for (const Case& c : cases) {
        KxPointArray store(10, 0);
        int k = 0;
        for (const auto& [x, y] : c.points) {
            // Numbered names keep the points of one case distinct.
            const std::u16string name = u"P" + QString::number(++k).toStdU16String();
            store.AddPoint(name.c_str(), 3, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1);
        }
        KxKooDecision decision(KxKooDecision::kLoadLines, KxKooFile::kKooLineType);
        decision.ProposeOffsets(&store);
        EXPECT_EQ(decision.xOffset, QString::fromUtf8(c.east)) << c.points.size();
        EXPECT_EQ(decision.yOffset, QString::fromUtf8(c.north)) << c.points.size();
    }
    KxKooDecision none(KxKooDecision::kSave, KxKooFile::kKooPointType);
    // No store at all counts like an empty project.
    none.ProposeOffsets(nullptr);
    EXPECT_EQ(none.xOffset, QStringLiteral("2500000.000"));
    none.xOffset = QStringLiteral("2500000,5");
    EXPECT_DOUBLE_EQ(none.OffsetX(), 2500000.5) << "a decimal comma reads as a point";
    // An empty field means no offset, not an error.
    none.yOffset.clear();
    EXPECT_DOUBLE_EQ(none.OffsetY(), 0.0);
}

// Each case opens one file and compares the dialogs recorded, as help number and title, with the
// one expected. KOO files ask on reading and writing; the KSD line file asks only on reading, and
// the KSD point file not even then. With interactive 0 nothing is asked. The second half answers
// with a cancel.
TEST_F(KxKooFileTest, EachFileAsksItsOwnDialogAndACancelRefusesTheFile)
{
    struct Case
    {
        int type;
        int mode;
        int interactive;
        const char* asked; // the decision recorded, empty for none
    };
    const Case cases[] = {
        {KxKooFile::kKooPointType, 1, 1, "6502: KOO-Punkte laden"},
        {KxKooFile::kKooPointType, 4, 1, "6501: KOO-Punkte speichern"},
        {KxKooFile::kKooPointType, 1, 0, ""},
        {KxKooFile::kKooLineType, 1, 1, "6500: KOO-Linien laden"},
        {KxKooFile::kKooLineType, 4, 1, "6501: KOO-Linien speichern"},
        {KxKooFile::kKsdLineType, 1, 1, "6520: KSD-Linien laden"},
        {KxKooFile::kKsdLineType, 4, 1, ""},
        {KxKooFile::kKsdPointType, 1, 1, ""},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the decisions compared are those of this file alone. It
        // is declared before the file and so outlives it.
        KxRecordingFeedback asked;
        asked.DecideWith([](KxDecision&) { return true; });
        std::unique_ptr<KxKooFile> file = MakeKoo(c.type);
        file->SetFeedback(&asked);
        file->SetShowDialog(c.interactive);
        // Each format reads a fixture of its own kind; a malformed file would raise a question or
        // be refused before the dialogs could be compared.
        const QString path = c.mode == 1 ? KooFixture(c.type == KxKooFile::kKsdLineType || c.type == KxKooFile::kKsdPointType
                                                          ? "attrs.ksd"
                                                          : "written.koo")
                                         : Path("new.koo");
        // Open must succeed even where no dialog is expected, so an empty list of decisions can't
        // come from a refused file.
        EXPECT_EQ(file->Open(path, c.mode), 1) << c.type << " " << c.mode;
        file->Close();
        // Joined with a separator, a second dialog would show in the text and fail the comparison.
        EXPECT_EQ(asked.Decisions().join(u';'), QString::fromUtf8(c.asked)) << c.type << " " << c.mode;
    }

    KxRecordingFeedback cancelled;
    cancelled.DecideWith([](KxDecision&) { return false; });
    // SetShowDialog isn't called here, and still the cancel takes effect: a file asks unless told
    // otherwise.
    KxKooLinFile file(nullptr);
    file.SetFeedback(&cancelled);
    EXPECT_EQ(file.Open(KooFixture("written.koo"), 1), 0);
    EXPECT_EQ(file.Open(Path("cancelled.koo"), 4), 0);
    // The cancel comes before anything is written, so no empty file is left at the target.
    EXPECT_FALSE(QFileInfo::exists(Path("cancelled.koo")));
}

TEST_F(KxKooFileTest, InBatchTheLineFileTakesTheStoredJoiningAndAsksNothing)
{
    kxrebtest::Settings settings;
    // The fixture's own answer for the joining is 0, so a joined line can only come from this
    // stored value.
    int join = 1;
    settings.persist.SaveKey(1, QStringLiteral("KooLoadDialog"), QStringLiteral("JOINLINES"), &join);
    KxKooLinFile file(nullptr);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    // Set before Open, which is where the stored joining must be available.
    file.SetPersist(&settings.persist);
    ASSERT_EQ(file.Open(KooFixture("runs.koo"), 1), 1);
    const QStringList names = KooNames(kxrebtest::ReadAll(file));
    file.Close();
    // Without joining, runs.koo gives this start record twice, once for each run.
    EXPECT_EQ(names.count(QStringLiteral("L-000007")), 1) << "the two runs of line 7 joined: "
                                                          << names.join(u' ').toStdString();
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace

namespace
{
TEST_F(KxKooFileTest, TheJoinedLineOfManyEquallyNearPointsIsTheNumpyChain)
{
    // 300 nodes of a 1 m grid in shuffled runs of line 7: at almost every step several points are equally near to
    // an end, and the earliest of them must win as in the script's greedy chain.
    QFile chainFile(KooFixture("grid_chain.txt"));
    ASSERT_TRUE(chainFile.open(QIODevice::ReadOnly));
    const QStringList chain = QString::fromUtf8(chainFile.readAll()).simplified().split(u' ');
    // Fixes the length of the expected chain, so a damaged script file is told apart from a wrong
    // order.
    ASSERT_EQ(chain.size(), 300);
    QStringList names = KooNames(Load(KooFixture("grid.koo"), KxKooFile::kKooLineType, 0, 0, 1));
    // Ten records come before the line, then one start record for all its runs, then the 300
    // nodes. A second start record would mean that a run was left unjoined.
    ASSERT_EQ(names.size(), 10 + 1 + 300);
    EXPECT_EQ(names.mid(10, 1), QStringList{QStringLiteral("L-000007")});
    // The whole order is compared: a single tie decided differently changes the end of the chain
    // and with it the steps that follow.
    EXPECT_EQ(names.mid(11), chain);
}
} // namespace
