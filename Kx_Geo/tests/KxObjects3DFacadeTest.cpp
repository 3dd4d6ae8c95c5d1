// The container of the 3D objects: the ".O" file written by tests/data/objects3d/make_fixtures.py read and written
// back byte for byte, the order of the list, the changes through ReplaceObject3D with their undo records, and the
// questions before a transformation.

#include "KxO3DTestProject.h"
#include "KxTestEnv.h"
#include "api/KxGeoO3Dline.h"
#include "app/KxCoreServices.h"
#include "objects3d/KxO3DFileDecision.h"
#include "objects3d/KxO3Dsphere.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"
#include "transform/KxTransformation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Drives the container of 3D objects through reading, saving, sorting, editing with undo,
// transforming and the file dialogs, using fixture files and a temporary folder. Expected bytes
// come from the fixtures, so the fixture class first zeroes two process-wide settings and puts
// them back afterwards. Tests of pure container behaviour build it with a null project, while
// those that check undo or the modified state go through KxO3DTestProject and its undo log.
// Questions, notes and dialogs end in KxRecordingFeedback, which plays the user with prepared
// answers and records what was asked.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("objects3d/") + QString::fromLatin1(name));
}

/// The core settings and precision level of one test, restored afterwards.
class KxObjects3DFacadeTest : public testing::Test
{
protected:
    // The settings belong to the one KxCoreServices of the process, so the old values are read
    // before the zeros are written. With setting 27 at 1 a save puts three lines before the
    // records, and every comparison with a fixture's bytes would fail.
    void SetUp() override
    {
        m_comment = Services().GetSetting(27);
        m_encoding = Services().GetSetting(37);
        m_level = Services().GetPrecision();
        Services().SetSetting(0, 27);
        Services().SetSetting(0, 37);
    }
    // GoogleTest calls this even when an ASSERT has ended the test body early, so a changed
    // setting or precision level does not reach the next test.
    void TearDown() override
    {
        Services().SetSetting(m_comment, 27);
        Services().SetSetting(m_encoding, 37);
        Services().SetPrecision(m_level);
    }
    static KxCoreServices& Services() { return KxCoreServices::Get(); }
    // Collects the names in index order, so comparing the result checks the sorting and the count
    // along with the names.
    QStringList Names(const KxObjects3DFacade& objects) const
    {
        QStringList names;
        for (std::int64_t i = 0; i < objects.GetCount(); ++i) names << objects.GetName(i);
        return names;
    }
    // Lines made here differ in name and length alone, as the five base parameters are fixed. Two
    // calls with the same arguments therefore give equal objects, and "a" with 5.0 and "a" with
    // 7.0 give unequal ones of one name.
    std::unique_ptr<KxObject3D> Line(const char* name, double length) const
    {
        const double params[5] = {1.0, 2.0, 3.0, 50.0, 100.0};
        const QString text = QString::fromLatin1(name);
        return std::make_unique<KxO3Dline>(params, length, &text, 0, nullptr);
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with an empty
    // folder, and QTemporaryDir removes it at the end.
    QTemporaryDir m_folder;
    // Collects across all calls of one test; where an exact number of questions matters, the tests
    // use a recorder of their own.
    KxRecordingFeedback m_feedback;

private:
    int m_comment = 0;
    int m_encoding = 0;
    int m_level = 0;
};
} // namespace

TEST_F(KxObjects3DFacadeTest, TheFileRoundTripsByteForByteAtBothPrecisionLevels)
{
    for (const auto& [level, name] : {std::pair{0, "objects-standard.O"}, std::pair{1, "objects-laboratory.O"}}) {
        // The level is set before the container is made, so reading and writing both run under it;
        // TearDown puts the old one back.
        Services().SetPrecision(level);
        KxObjects3DFacade objects(nullptr, Services());
        ASSERT_EQ(objects.LoadFile(Fixture(name), m_feedback), 1) << name;
        EXPECT_EQ(objects.GetCount(), 9);
        const QString saved = m_folder.filePath(QString::fromLatin1(name));
        ASSERT_EQ(objects.SaveFile(saved, 4, m_feedback), 1);
        EXPECT_EQ(FileBytes(saved), FileBytes(Fixture(name))) << name;
        // SaveFile to another path leaves the container's file name at the loaded file. Save
        // through the dialog is different: it takes over the chosen path.
        EXPECT_EQ(objects.GetFileName(), Fixture(name));
    }
}

TEST_F(KxObjects3DFacadeTest, ReadingSkipsCommentsUnknownKindsAndRejectedRecordsAndSortsTheRest)
{
    KxObjects3DFacade objects(nullptr, Services());
    ASSERT_EQ(objects.LoadFile(Fixture("objects-mixed.O"), m_feedback), 1);
    // The kind comes before the name, as P1 stands before C1. Within a kind, numbers go by value,
    // 9 before 10 although "10" is the smaller text, and then letters regardless of case, "a"
    // before "B".
    EXPECT_EQ(Names(objects), QStringList({"9", "10", "a", "B", "L1", "P1", "C1", "Z1", "K1"}));
    // The first five names, 9 to L1, are the objects of type 1, and P1 is the one of type 2.
    EXPECT_EQ(objects.GetTypeCount(1), 5);
    EXPECT_EQ(objects.GetTypeCount(2), 1);
    const QString saved = m_folder.filePath(QStringLiteral("mixed.O"));
    ASSERT_EQ(objects.SaveFile(saved, 4, m_feedback), 1);
    // A save writes the sorted list, so the mixed file becomes the standard one byte for byte, and
    // nothing of the skipped records is carried along.
    EXPECT_EQ(FileBytes(saved), FileBytes(Fixture("objects-standard.O")));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxObjects3DFacadeTest, ANameHoldingALoneCarriageReturnReadsBackAsTheSameObject)
{
    // In a file of LF lines a lone CR is text; the CR LF file written ended the name's line at it, so the object read
    // back as a record of another name (or another kind) made of the rest of its line.
    const QString path = m_folder.filePath(QStringLiteral("lone-cr.O"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written in binary mode, so the line ends stay plain LF. Both records hold a CR inside
        // the name, followed by a digit that could pass for the start of a new record.
        file.write("! LF lines\n1|A\r1||1||0||\r|\n5|K\r5|1|2|3|0|0|0|1.5|\n");
    }
    KxObjects3DFacade objects(nullptr, Services());
    ASSERT_EQ(objects.LoadFile(path, m_feedback), 1);
    // The count is asserted first because the loop below asks for the indices 0 and 1 without a
    // further check.
    ASSERT_EQ(objects.GetCount(), 2);
    const QString saved = m_folder.filePath(QStringLiteral("saved.O"));
    ASSERT_EQ(objects.SaveFile(saved, 4, m_feedback), 1);
    KxObjects3DFacade reread(nullptr, Services());
    ASSERT_EQ(reread.LoadFile(saved, m_feedback), 1);
    ASSERT_EQ(reread.GetCount(), 2);
    for (std::int64_t i = 0; i < 2; ++i) {
        EXPECT_EQ(reread.GetType(i), objects.GetType(i));
        EXPECT_EQ(reread.GetName(i), objects.GetName(i));
    }
    // The CR comes back as a space. Since the loop found the same names in the first container,
    // the replacement shows there already and not just after the second read.
    EXPECT_EQ(Names(reread), QStringList({"A 1", "K 5"}));
}

TEST_F(KxObjects3DFacadeTest, NamesDifferingOnlyInCaseKeepTheirOrderThroughASaveAndARead)
{
    // Names equal but for their case formed one group, and an object went before the first of its group it was not
    // equal to: read back in the saved order, the two swapped places on every save and read.
    KxObjects3DFacade objects(nullptr, Services());
    // 0xCE and 0xEE are a capital and a small i with circumflex in Latin-1, so the case pair is
    // tested outside ASCII too. All four lines have the same length and differ in their names
    // alone.
    for (const char* name : {"a", "A", "\xce", "\xee"}) objects.ReplaceObject3D(-1, Line(name, 5.0), -1, 0);
    const QString first = m_folder.filePath(QStringLiteral("first.O"));
    ASSERT_EQ(objects.SaveFile(first, 4, m_feedback), 1);
    KxObjects3DFacade reread(nullptr, Services());
    ASSERT_EQ(reread.LoadFile(first, m_feedback), 1);
    // Compared with the order in memory and not with a fixed list: what counts is that a read
    // keeps the order, whichever of the pair comes first.
    EXPECT_EQ(Names(reread), Names(objects));
    const QString second = m_folder.filePath(QStringLiteral("second.O"));
    ASSERT_EQ(reread.SaveFile(second, 4, m_feedback), 1);
    // The second round catches a pair that changes places on each save and read.
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_F(KxObjects3DFacadeTest, AFileWithoutAValidObjectLoadsNothing)
{
    KxO3DTestProject project;
    // A file with no usable record and a path that does not exist give the same answer, 0, and
    // both leave the container as it was: no name, no objects, not modified.
    EXPECT_EQ(project.objects.LoadFile(Fixture("nothing-valid.O"), m_feedback), 0);
    EXPECT_EQ(project.objects.LoadFile(m_folder.filePath(QStringLiteral("missing.O")), m_feedback), 0);
    EXPECT_EQ(project.objects.GetCount(), 0);
    EXPECT_TRUE(project.objects.GetFileName().isEmpty());
    EXPECT_EQ(project.objects.GetModified(), 0);
    EXPECT_TRUE(project.named.isEmpty());
}

TEST_F(KxObjects3DFacadeTest, AnEmptyContainerWritesNoFile)
{
    KxObjects3DFacade objects(nullptr, Services());
    const QString path = m_folder.filePath(QStringLiteral("empty.O"));
    // The answer is 1 although nothing is written, so a caller cannot conclude from success that
    // the file exists.
    EXPECT_EQ(objects.SaveFile(path, 4, m_feedback), 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(KxObjects3DFacadeTest, TheCommentSettingPutsThreeLinesBeforeTheRecords)
{
    // Has to come after SetUp, which has set the same setting to 0.
    Services().SetSetting(1, 27);
    KxObjects3DFacade objects(nullptr, Services());
    ASSERT_EQ(objects.LoadFile(Fixture("objects-standard.O"), m_feedback), 1);
    const QString path = m_folder.filePath(QStringLiteral("commented.O"));
    ASSERT_EQ(objects.SaveFile(path, 4, m_feedback), 1);
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    ASSERT_GT(lines.size(), 3);
    // The file ends its lines with CR LF and the split is at LF, so each piece keeps its CR. The
    // expected line is "!", 85 dashes and that CR, 87 bytes in all.
    const QByteArray dashes = "!" + QByteArray(85, '-') + "\r";
    EXPECT_EQ(lines[0], dashes);
    EXPECT_TRUE(lines[1].startsWith("! Folgende 3D-Objekte wurden von ")) << lines[1].constData();
    // Looked for anywhere in the line, as the CR still follows at its end.
    EXPECT_TRUE(lines[1].contains(" gespeichert."));
    EXPECT_EQ(lines[2], dashes);
    // Joining the rest with LF restores the bytes after the comment, the empty last piece giving
    // back the final line end. The records must not change through the setting.
    EXPECT_EQ(lines.mid(3).join('\n'), FileBytes(Fixture("objects-standard.O")));
}

TEST_F(KxObjects3DFacadeTest, TheCommentTellsTheTimeOfTheSuitesClock)
{
    // A generator that must write the same file on every run fixes the suite's clock; the comment follows it.
    Services().SetSetting(1, 27);
    // Must stay alive until SaveFile has run, since the comment takes its time from this clock.
    const kxw::ManualClock clock(1'000, QDateTime(QDate(2023, 3, 7), QTime(8, 5)));
    KxTime expected;
    // Formatted by KxTime itself, so the test fixes the moment, 7 March 2023 at 08:05, and leaves
    // the notation of date and time to that class.
    expected.SetTime(2023, 3, 7, 8, 5, 0);
    KxObjects3DFacade objects(nullptr, Services());
    ASSERT_EQ(objects.LoadFile(Fixture("objects-standard.O"), m_feedback), 1);
    const QString path = m_folder.filePath(QStringLiteral("clock.O"));
    ASSERT_EQ(objects.SaveFile(path, 4, m_feedback), 1);
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    ASSERT_GT(lines.size(), 1);
    const QString stamp = QStringLiteral(" am %1 um %2 ").arg(expected.FormatDate(), expected.FormatTime());
    // The file is written in the ANSI code page: "März" has one byte for its umlaut.
    EXPECT_TRUE(QString::fromLatin1(lines[1]).contains(stamp)) << lines[1].constData();
}

TEST_F(KxObjects3DFacadeTest, AppendingKeepsTheOldLinesAndAFailedSaveKeepsTheOldFile)
{
    KxObjects3DFacade objects(nullptr, Services());
    ASSERT_EQ(objects.LoadFile(Fixture("objects-standard.O"), m_feedback), 1);
    const QString path = m_folder.filePath(QStringLiteral("twice.O"));
    ASSERT_EQ(objects.SaveFile(path, 4, m_feedback), 1);
    // Mode 4 writes the file anew, mode 5 appends. Without the comment setting, the second save
    // adds exactly the same bytes once more.
    ASSERT_EQ(objects.SaveFile(path, 5, m_feedback), 1);
    const QByteArray once = FileBytes(Fixture("objects-standard.O"));
    EXPECT_EQ(FileBytes(path), once + once);

    const QString locked = m_folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString kept = locked + QStringLiteral("/kept.O");
    ASSERT_EQ(objects.SaveFile(kept, 4, m_feedback), 1);
    // The folder loses its write permission as well as the file: on POSIX systems a read-only file
    // can still be replaced by a new one when its folder is writable.
    QFile(locked).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile(kept).setPermissions(QFileDevice::ReadOwner);
    KxRecordingFeedback refused;
    KxObjects3DFacade other(nullptr, Services());
    // One line with another name, so bytes written by mistake would differ from the kept content.
    other.ReplaceObject3D(-1, Line("X", 1.0), -1, 0);
    const int result = other.SaveFile(kept, 4, refused);
    // The rights are given back before the results are checked, so the temporary folder can be
    // removed however the test ends.
    QFile(locked).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFile(kept).isWritable()) GTEST_SKIP() << "the test runs with the rights to write any file";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileBytes(kept), once);
    // Holds when the refusal was reported in at least one of the two ways, as a question or as a
    // note.
    EXPECT_FALSE(refused.Questions().isEmpty() && refused.Notes().isEmpty());
}

TEST_F(KxObjects3DFacadeTest, LoadingTwiceDoublesEveryObjectBehindItsTwin)
{
    KxObjects3DFacade objects(nullptr, Services());
    ASSERT_EQ(objects.LoadFile(Fixture("objects-standard.O"), m_feedback), 1);
    // The address is kept to tell the first object from its equal copy, which a comparison by
    // value could not do.
    const KxObject3D* first = objects.GetObject3D(0);
    // A second read adds to the list and does not replace it: 9 + 9 = 18 objects. The new twin
    // goes behind the old one, so index 0 still holds the first object and the pairs are 0 and 1,
    // 2 and 3 and so on.
    ASSERT_EQ(objects.LoadFile(Fixture("objects-standard.O"), m_feedback), 1);
    ASSERT_EQ(objects.GetCount(), 18);
    EXPECT_EQ(objects.GetObject3D(0), first);
    for (std::int64_t i = 0; i < 18; i += 2) {
        EXPECT_EQ(objects.GetName(i), objects.GetName(i + 1));
        EXPECT_TRUE(objects.GetObject3D(i)->IsEqual(*objects.GetObject3D(i + 1), objects.GetPrecision()));
    }
}

TEST_F(KxObjects3DFacadeTest, NamesSortAsNumbersFirstThenIgnoringCaseAndUnequalTwinsGoFirst)
{
    KxObjects3DFacade objects(nullptr, Services());
    // Index -1 inserts at the sorted place, and the last argument 0 asks for no undo record.
    for (const char* name : {"B", "10", "a", "9", "x1"}) objects.ReplaceObject3D(-1, Line(name, 5.0), -1, 0);
    objects.ReplaceObject3D(-1, std::make_unique<KxO3Dsphere>(0, 0, 0, 1), -1, 0);
    // The sphere has no name and still comes last, because its kind sorts behind the lines.
    EXPECT_EQ(Names(objects), QStringList({"9", "10", "a", "B", "x1", ""}));
    auto longer = Line("a", 7.0);
    // Taken before the move. The container then owns the object, and its address serves to find it
    // again.
    const KxObject3D* twin = longer.get();
    objects.ReplaceObject3D(-1, std::move(longer), -1, 0);
    // The unequal "a" goes before the old one, to index 2. The list is now 9, 10, a, a, B, x1 and
    // the sphere, which moves "B" from 3 to 4.
    EXPECT_EQ(objects.GetObject3DIndex(twin), 2);
    EXPECT_EQ(objects.GetObject3DIndex(QStringLiteral("B")), 4);
    // The search by name respects case, although the sorting does not.
    EXPECT_EQ(objects.GetObject3DIndex(QStringLiteral("b")), -1);

    std::vector<std::int64_t> indices{99};
    QStringList names{QStringLiteral("before")};
    // "*1" must match up to the end of the name: "x1" fits and "10" does not. The indices are
    // replaced, so 99 is gone, while the names are appended behind "before".
    EXPECT_EQ(objects.GetObject3DIndex(QStringLiteral("*1"), 1, 0, 0, indices, names), 1);
    EXPECT_EQ(indices, std::vector<std::int64_t>({5}));
    EXPECT_EQ(names, QStringList({"before", "x1"}));
    // With seven objects, 7 is the first index out of range. Reading there throws, whereas
    // deleting at -1 just answers 0.
    EXPECT_THROW(objects.GetObject3D(7), kx::InvalidArgument);
    EXPECT_EQ(objects.DeleteObject3D(-1, 0), 0);
}

TEST_F(KxObjects3DFacadeTest, ChangesAreUndoneAndRedoneToTheSameIndex)
{
    KxO3DTestProject project;
    KxObjects3DFacade& objects = project.objects;
    ASSERT_EQ(objects.LoadFile(Fixture("objects-standard.O"), m_feedback), 1);
    // Reading a file marks the container as modified. Setting the mark to 0 makes this the state
    // that undo has to come back to.
    EXPECT_EQ(objects.GetModified(), 1);
    objects.SetModified(0);
    EXPECT_EQ(objects.GetModified(), 0);

    const QString removed = objects.GetName(3);
    ASSERT_EQ(objects.DeleteObject3D(3, 1), 1);
    EXPECT_EQ(objects.GetCount(), 8);
    EXPECT_EQ(objects.GetModified(), 1);
    project.undo.Undo();
    EXPECT_EQ(objects.GetName(3), removed);
    EXPECT_EQ(objects.GetCount(), 9);
    // Undoing the one change made since SetModified(0) also takes back the mark.
    EXPECT_EQ(objects.GetModified(), 0);
    project.undo.Redo();
    EXPECT_EQ(objects.GetCount(), 8);
    // Brings the ninth object back, so the steps below start from the loaded list.
    project.undo.Undo();

    objects.RenameObject3D(1, QStringLiteral("renamed"), 1, m_feedback);
    // Renaming does not sort again: the object stays at index 1, although "renamed" belongs behind
    // "a" and "B".
    EXPECT_EQ(objects.GetName(1), QStringLiteral("renamed"));
    project.undo.Undo();
    EXPECT_EQ(objects.GetName(1), QStringLiteral("10"));
    project.undo.Redo();
    EXPECT_EQ(objects.GetName(1), QStringLiteral("renamed"));

    // ReplaceObject3D hands back the object it took out of the list. An insertion takes none out,
    // so the pointer is null and its index is -1; the place of the new line is checked through its
    // name.
    const std::int64_t inserted = objects.GetObject3DIndex(objects.ReplaceObject3D(-1, Line("0", 1.0), -1, 1).get());
    EXPECT_EQ(inserted, -1);
    EXPECT_EQ(objects.GetName(0), QStringLiteral("0"));
    project.undo.Undo();
    EXPECT_EQ(objects.GetName(0), QStringLiteral("9"));
    project.undo.Redo();
    EXPECT_EQ(objects.GetName(0), QStringLiteral("0"));
}

TEST_F(KxObjects3DFacadeTest, AnEqualReplacementWritesNoRecord)
{
    KxO3DTestProject project;
    KxObjects3DFacade& objects = project.objects;
    objects.ReplaceObject3D(-1, Line("L", 5.0), -1, 0);
    const int before = project.undo.CanUndo();
    // The replacement equals the object at index 0, so nothing is exchanged and null comes back,
    // even though an undo record was asked for.
    EXPECT_FALSE(objects.ReplaceObject3D(0, objects.CopyObject3D(0), -1, 1));
    EXPECT_EQ(project.undo.CanUndo(), before);
    // Covers the first insertion too: a change made without an undo record does not set the mark.
    EXPECT_EQ(objects.GetModified(), 0);
}

TEST_F(KxObjects3DFacadeTest, ACopyFromAnotherContainerAnswersItsIndex)
{
    KxO3DTestProject project;
    KxObjects3DFacade other(nullptr, Services());
    for (const char* name : {"5", "7"}) project.objects.ReplaceObject3D(-1, Line(name, 5.0), -1, 0);
    other.ReplaceObject3D(-1, Line("6", 5.0), -1, 0);
    // Answers the sorted place in the target, not the index in the source: "6" goes between "5"
    // and "7", to 1.
    EXPECT_EQ(project.objects.AddObject3D(other, 0), 1);
    EXPECT_EQ(project.objects.GetName(1), QStringLiteral("6"));
    // AddObject3D writes its record without being asked; the insertions above were told to write
    // none.
    EXPECT_EQ(project.undo.CanUndo(), 1);
}

TEST_F(KxObjects3DFacadeTest, TheTransformationQuestionOffersScaleOnlyWhereItMatters)
{
    KxObjects3DFacade objects(nullptr, Services());
    objects.ReplaceObject3D(-1, Line("L", 5.0), -1, 0);
    KxTransformation shift;
    // The values at 3, 6 and 7 are all 1 here, while the second set has 2, 2 and 1 there; that
    // scale is what makes the question a different one.
    const double params[12] = {10, 20, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0};
    shift.SetParams(params, 12);
    KxTransformation scale;
    const double scaled[12] = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 0, 0};
    scale.SetParams(scaled, 12);
    struct Case
    {
        const KxTransformation* transformation;
        std::int64_t answer;
        int mode;
        unsigned text;
    } const cases[] = {{nullptr, -2, 1, 24506}, {&scale, 1, 2, 24506}, {&scale, -3, 0, 24506},
                       {&shift, 1, 1, 24505},   {&shift, -3, -1, 24505}, {&shift, 2, -1, 24505}};
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(objects.AskTransformation(c.transformation, feedback), c.mode);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, c.text);
        // The formatted question separates its parts by "|", so the count shows whether the one
        // part more for the scale is offered: 4 with text 24506, 3 with 24505.
        const int buttons = static_cast<int>(feedback.Questions()[0].question.Formatted().count(u'|'));
        EXPECT_EQ(buttons, c.text == 24506 ? 4 : 3);
    }
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2);
    EXPECT_EQ(objects.AskLevelShift(0, feedback), 0);
}

TEST_F(KxObjects3DFacadeTest, SavingModifiedObjectsIsAskedOnlyAfterAChange)
{
    KxO3DTestProject project;
    KxRecordingFeedback quiet;
    // Nothing has changed, so the answer is 1, meaning go on, and no question is asked.
    EXPECT_EQ(project.objects.SaveModified(quiet), 1);
    ASSERT_EQ(project.objects.LoadFile(Fixture("objects-standard.O"), quiet), 1);
    project.objects.SetModified(0);
    EXPECT_EQ(project.objects.SaveModified(quiet), 1);
    EXPECT_TRUE(quiet.Questions().isEmpty());
    project.objects.DeleteObject3D(0, 1);
    // Of these answers just -2 lets the caller go on. The mark survives all three rounds, as each
    // new round asks again.
    for (const auto& [answer, result] : {std::pair{-2LL, 1}, std::pair{-3LL, 0}, std::pair{2LL, 0}}) {
        KxRecordingFeedback asked;
        asked.AnswerNext(answer);
        EXPECT_EQ(project.objects.SaveModified(asked), result);
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Questions()[0].question.textId, 24502u);
    }
}

TEST_F(KxObjects3DFacadeTest, TransformingWithTheProjectRecordsEachObject)
{
    KxO3DTestProject project;
    ASSERT_EQ(project.objects.LoadFile(Fixture("objects-standard.O"), m_feedback), 1);
    project.objects.SetModified(0);
    KxTransformation scale;
    const double scaled[12] = {0, 0, 0, 1.5, 0, 0, 1.5, 1.5, 0, 0, 0, 0};
    scale.SetParams(scaled, 12);
    scale.SetType(4);
    // Index -1 takes all objects, and mode 2 is what AskTransformation returns for applying a
    // scale. The next values are the level shift of 0.0015 and the request for undo records.
    ASSERT_EQ(project.objects.Transform(-1, scale, 2, 0.0015, 1), 1);
    const auto* line = dynamic_cast<const KxO3Dline*>(project.objects.GetObject3D(4));
    ASSERT_TRUE(line);
    // 25 * 1.5 = 37.5 for the length. The third parameter is scaled first and shifted afterwards:
    // 50 * 1.5 + 0.0015 = 75.0015.
    EXPECT_NEAR(line->GetLength(), 37.5, 1e-9);
    double params[5];
    line->GetBaseParameters(params);
    EXPECT_NEAR(params[2], 75.0015, 1e-9);
    // Nine objects make nine records, so it takes nine steps to reach the unmodified state again.
    for (int i = 0; i < 9; ++i) project.undo.Undo();
    EXPECT_EQ(project.objects.GetModified(), 0);
}

TEST_F(KxObjects3DFacadeTest, TheFileDialogsChooseTheFileAndTheOpenMode)
{
    KxO3DTestProject project;
    QString offered;
    KxRecordingFeedback feedback;
    const QString path = m_folder.filePath(QStringLiteral("chosen.O"));
    int mode = 4;
    // The captures are by reference, so setting the mode to 5 further down changes the next dialog
    // without a new callback, and the last caption can be read from outside.
    feedback.DecideWith([&](KxDecision& decision) {
        // A cast to a reference throws when another kind of decision arrives, so a wrong dialog
        // cannot pass unnoticed.
        auto& choice = dynamic_cast<KxO3DFileDecision&>(decision);
        offered = choice.GetText();
        choice.path = choice.save ? path : Fixture("objects-standard.O");
        choice.openMode = mode;
        return true;
    });
    ASSERT_EQ(project.objects.Load(feedback), 1);
    EXPECT_EQ(offered, QStringLiteral("3D-Objekte laden"));
    EXPECT_EQ(project.objects.GetCount(), 9);
    ASSERT_EQ(project.objects.Save(feedback), 1);
    EXPECT_EQ(offered, QStringLiteral("3D-Objekte speichern"));
    EXPECT_EQ(project.objects.GetFileName(), path);
    mode = 5;
    ASSERT_EQ(project.objects.Save(feedback), 1);
    const QByteArray once = FileBytes(Fixture("objects-standard.O"));
    EXPECT_EQ(FileBytes(path), once + once);

    KxRecordingFeedback empty;
    empty.DecideWith([&](KxDecision& decision) {
        dynamic_cast<KxO3DFileDecision&>(decision).path = Fixture("nothing-valid.O");
        return true;
    });
    // Through the dialog, a file without a valid object is also reported by a message with its
    // name.
    EXPECT_EQ(project.objects.Load(empty), 0);
    ASSERT_EQ(empty.Messages().size(), 1);
    EXPECT_TRUE(empty.Messages()[0].contains(QStringLiteral("nothing-valid.O")));
    // With no callback given the dialog counts as cancelled. Load answers 0, and the nine objects
    // read before are still there after both failed attempts.
    KxRecordingFeedback cancelled;
    EXPECT_EQ(project.objects.Load(cancelled), 0);
    EXPECT_EQ(project.objects.GetCount(), 9);
}
