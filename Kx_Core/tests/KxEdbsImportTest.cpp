// The import of EDBS files through their sheet: the statuses the fixtures (tests/data/edbs/make_edbs_fixture.py)
// offer with their sums and counts, the question on blocks that do not start in column 110, the check of the
// sheet's answer, the answer becoming the reading options, and the registry's file for the type.

#include "edbs/KxEdbsDecision.h"
#include "edbs/KxEdbsFile.h"
#include "edbs/KxEdbsStatii.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

namespace
{
QString EdbsImportFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("edbs/") + QString::fromLatin1(name));
}

struct EdbsImportPoint
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
};

/// The points of an opened file (lines giving no point left out).
std::vector<EdbsImportPoint> EdbsImportRead(KxEdbsFile& file)
{
    std::vector<EdbsImportPoint> points;
    // Record numbers start at 1, and a negative result ends the reading. A result of 0 does not:
    // it belongs to a line without a point, and more lines may follow.
    for (std::int64_t n = 1;; ++n) {
        char16_t name[KxStdFile::kNameLength] = {};
        EdbsImportPoint p{};
        if (file.Read(name, &p.validity, n, &p.x, &p.y, &p.z, nullptr, nullptr) < 0)
            break;
        // The conversion takes all kNameLength characters and does not stop at a terminator;
        // trimmed() removes the blanks that fill the field.
        p.name = QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
        // Validity 0 marks a line that gave no point. A point with a position alone has 3, one
        // with a height as well has 7.
        if (p.validity != 0)
            points.push_back(p);
    }
    // The file is closed here, so a caller can take the points once and has to check the options
    // or open state it needs separately.
    file.Close();
    return points;
}

// Counting by text id lets a test state how often one question came, whatever else was asked.
std::size_t EdbsImportQuestions(const KxRecordingFeedback& feedback, unsigned textId)
{
    std::size_t count = 0;
    for (const auto& asked : feedback.Questions())
        count += asked.question.textId == textId ? 1 : 0;
    return count;
}

class KxEdbsImportTest : public kxrebtest::FileTest
{
protected:
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxEdbsImportTest, TheScanFindsTheStatusesInTheirOrderWithSumsCountsAndTheSample)
{
    feedback.AnswerNext(2); // "&Nein": the record with prefix 7 stays unread
    const KxEdbsStatii found = KxEdbsStatii::Detect(EdbsImportFixture("points.edb"), feedback);
    EXPECT_EQ(EdbsImportQuestions(feedback, KxEdbsStatii::kOtherStartText), 1u);
    EXPECT_EQ(found.dataStart, 110);
    ASSERT_EQ(found.positions.size(), 2u);
    // 150 in records 1 and 2, 100 in records 1 and 5; the record with prefix 7 adds nothing.
    EXPECT_EQ(found.positions[0].status, 150);
    EXPECT_EQ(found.positions[0].count, 2);
    EXPECT_NEAR(found.positions[0].MeanFirst(), 3512060.123, 1e-6);
    EXPECT_NEAR(found.positions[0].MeanSecond(), 5805930.456, 1e-6);
    EXPECT_EQ(found.positions[1].status, 100);
    EXPECT_EQ(found.positions[1].count, 2);
    // first and second hold sums, not means: status 100 adds 3512061.000 and 3512060.100 to
    // 7024121.100, and MeanFirst divides by the count of 2 to give 3512060.550.
    EXPECT_NEAR(found.positions[1].first, 3512061.000 + 3512060.100, 1e-6);
    EXPECT_NEAR(found.positions[1].second, 5805931.000 + 5805930.000, 1e-6);
    ASSERT_EQ(found.heights.size(), 2u);
    EXPECT_EQ(found.heights[0].status, 200);
    // A height status keeps its heights in first, so MeanFirst is the mean height.
    EXPECT_NEAR(found.heights[0].MeanFirst(), 45.5, 1e-9);
    EXPECT_EQ(found.heights[1].status, 300);
    EXPECT_NEAR(found.heights[1].MeanFirst(), 45.55, 1e-9);
    // The sample is the start of a record, long enough to hold the point identifier at offset 48.
    // Its ten characters are NBZ 1234, PAT 5 and PNR 00012, from which the sheet makes the preview
    // 1234-5-00012.
    EXPECT_EQ(found.sample.size(), 64);
    EXPECT_TRUE(found.sample.startsWith(QStringLiteral("EDBS")));
    EXPECT_EQ(found.sample.mid(48, 10), QStringLiteral("1234500012"));
}

TEST_F(KxEdbsImportTest, BlocksFromColumn106AreFoundOnlyWhenTheQuestionIsAnsweredYes)
{
    // Answer 1 moves the start to column 106, where two statuses are found. Answer 2 keeps 110,
    // and since neither record has its blocks there, no status is found.
    struct Case
    {
        std::int64_t answer;
        int start;
        std::size_t positions;
    } cases[] = {{1, 106, 2}, {2, 110, 0}};
    for (const Case& c : cases) {
        // A new feedback for each answer keeps the count of questions from adding up over the
        // cases.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        const KxEdbsStatii found = KxEdbsStatii::Detect(EdbsImportFixture("start106.edb"), asked);
        // Both records have a prefix that is no 0 at column 110, yet the question comes once.
        EXPECT_EQ(EdbsImportQuestions(asked, KxEdbsStatii::kOtherStartText), 1u) << c.answer;
        EXPECT_EQ(found.dataStart, c.start) << c.answer;
        EXPECT_EQ(found.positions.size(), c.positions) << c.answer;
    }
}

TEST_F(KxEdbsImportTest, TheSheetsAnswerBecomesTheOptionsOfTheRead)
{
    // The answer is queued before Open because the scan for statuses asks during that call, ahead
    // of the sheet.
    feedback.AnswerNext(1); // "&Ja": the blocks start in column 106
    // The function stands in for the user at the sheet: it changes the decision in place, and
    // returning true accepts it.
    feedback.DecideWith([](KxDecision& decision) {
        // The cast is to a reference, so a decision of another type throws instead of being filled
        // in wrongly.
        auto& sheet = dynamic_cast<KxEdbsDecision&>(decision);
        EXPECT_EQ(sheet.PreviewName(), QStringLiteral("0042-1-00001"));
        // PNR comes first and the other two parts are empty, but both separators stay, which gives
        // "00001--".
        sheet.parts = {3, 0, 0};
        sheet.positionIndex = 1; // status 120
        sheet.heightIndex = 0;   // status 200
        return true;
    });
    KxEdbsFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(EdbsImportFixture("start106.edb"), 1), 1);
    // The list has exactly one entry, so the sheet is shown once per open.
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("6700: EDBS Punktimport")});
    EXPECT_EQ(file.GetOptions().dataStart, 106);
    EXPECT_EQ(file.GetOptions().positionStatus, 120);
    EXPECT_EQ(file.GetOptions().heightStatus, 200);
    const std::vector<EdbsImportPoint> points = EdbsImportRead(file);
    // Only the first record has status 120; the name is PNR with both separators.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, QStringLiteral("00001--"));
    // 7 is the position's 3 plus 4 for the height, which is there because status 200 was chosen.
    EXPECT_EQ(points[0].validity, 7u);
    EXPECT_NEAR(points[0].x, 1001.0, 1e-9);
    EXPECT_NEAR(points[0].y, 2003.0, 1e-9);
    EXPECT_NEAR(points[0].z, 10.0, 1e-9);
}

TEST_F(KxEdbsImportTest, ACancelledSheetOrAFileWithoutPointsIsNotOpened)
{
    KxEdbsFile cancelled;
    cancelled.SetFeedback(&feedback);
    // No DecideWith is set here, so the sheet is recorded but not accepted, and Open returns 0.
    feedback.AnswerNext(1);
    EXPECT_EQ(cancelled.Open(EdbsImportFixture("start106.edb"), 1), 0);
    EXPECT_FALSE(cancelled.IsOpen());
    EXPECT_EQ(feedback.Decisions().size(), 1);

    const QString path = Path("nothing.edb");
    // The first line begins like a record but holds no point, and the second is plain text, so the
    // scan finds no status to offer.
    kxrebtest::WriteText(path, QByteArray("EDBS        XXXX\r\nfree text\r\n"));
    KxRecordingFeedback empty;
    KxEdbsFile none;
    none.SetFeedback(&empty);
    EXPECT_EQ(none.Open(path, 1), 0);
    EXPECT_EQ(EdbsImportQuestions(empty, KxEdbsFile::kNoPointsText), 1u);
    // The message about missing points comes in place of the sheet, not after it.
    EXPECT_TRUE(empty.Decisions().isEmpty());
}

TEST_F(KxEdbsImportTest, TheAnswerIsCheckedForTheNameAndTheStatuses)
{
    KxEdbsStatii found;
    // Padding to 48 characters puts the identifier at the offset at which the scan's sample has
    // it.
    found.sample = QStringLiteral("EDBS        BSPE").leftJustified(48, u' ') + QStringLiteral("1234500012");
    // With one status in each list, index 0 is that status and index 1 lies just behind it. For
    // heights this is the empty entry and is accepted as status 0; for positions it is no choice
    // and is refused.
    found.positions = {{100, 0.0, 0.0, 1}};
    found.heights = {{200, 0.0, 0.0, 1}};
    struct Case
    {
        const char* what;
        std::array<int, 3> parts;
        int nameMaxLen;
        int positionIndex;
        int heightIndex;
        unsigned message; // 0: accepted
        int heightStatus;
    } cases[] = {
        {"1234-5-00012 with 16", {1, 2, 3}, 16, 0, 0, 0, 200},
        {"1234-5-00012 with MAX8", {1, 2, 3}, 8, 0, 0, KxEdbsDecision::kNameText, 0},
        {"no PNR", {1, 2, 0}, 16, 0, 0, KxEdbsDecision::kNameText, 0},
        {"the empty height entry", {0, 0, 3}, 8, 0, 1, 0, 0},
        {"no position status", {1, 2, 3}, 16, 1, 0, KxEdbsFile::kNoEdbsText, 0},
    };
    for (const Case& c : cases) {
        KxEdbsDecision decision(QStringLiteral("A.EDB"), found);
        decision.parts = c.parts;
        decision.positionIndex = c.positionIndex;
        decision.heightIndex = c.heightIndex;
        KxRecordingFeedback messages;
        KxEdbsFile::Options options;
        EXPECT_EQ(decision.Apply(c.nameMaxLen, &messages, options), c.message == 0) << c.what;
        // A refusal gives exactly one message and an accepted answer none.
        ASSERT_EQ(messages.Questions().size(), c.message == 0 ? 0u : 1u) << c.what;
        if (c.message != 0) {
            EXPECT_EQ(messages.Questions().front().question.textId, c.message) << c.what;
            // After a refusal the options are not looked at; their values count for accepted
            // answers alone.
            continue;
        }
        EXPECT_EQ(options.positionStatus, 100) << c.what;
        EXPECT_EQ(options.heightStatus, c.heightStatus) << c.what;
        EXPECT_EQ(options.parts, c.parts) << c.what;
    }
    // A name that is too long and one without PNR share the same text id, so the wording has to be
    // checked to know that the length was the reason.
    KxEdbsDecision tooLong(QStringLiteral("A.EDB"), found);
    KxRecordingFeedback messages;
    KxEdbsFile::Options options;
    ASSERT_FALSE(tooLong.Apply(8, &messages, options));
    EXPECT_TRUE(messages.Questions().front().question.Message().contains(QStringLiteral("als 8 Zeichen")));
}

TEST_F(KxEdbsImportTest, TheRegistryMakesTheEdbsFile)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    // The store is declared before the file that is given its address, so it is destroyed after
    // it.
    KxPointArray store(10, 0);
    // The test writes no ANY.EDB: the file object is made from the type passed in, without opening
    // anything.
    std::unique_ptr<KxStdFile> file =
        registry.CreateStdFile(Path("ANY.EDB"), KxEdbsFile::kType, &store, 0, feedback);
    // The cast pointer just looks at the object; the unique_ptr keeps owning it.
    auto* edbs = dynamic_cast<KxEdbsFile*>(file.get());
    ASSERT_NE(edbs, nullptr);
    EXPECT_EQ(edbs->HasLoadDialog(), 1);
    // There is no save sheet because the type is read only, and no batch use because the statuses
    // are chosen in the sheet.
    EXPECT_EQ(edbs->HasSaveDialog(), 0);
    EXPECT_EQ(edbs->CanBatch(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
