// Macro events of the editor: the text line (fields after character 127, remark after character 3), the
// factory, and the shortening and resolving of the file names they hold.
#include "editor/KxRecordEvent.h"
#include "editor/KxFindEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxRecordEvents.h"
#include "editor/KxReplEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/KxTableRepEvent.h"
#include "files/KxFolders.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
const QString kSep(QChar(127));
const QString kRem(QChar(3));

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // QFile::open creates no folders, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE returns only from this helper. The calling test goes on, with a failure already
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

/// Services whose folders come from a main INI file in a temporary program folder.
class FolderServices : public KxServices
{
public:
    explicit FolderServices(const QString& program) { m_folders.SetExeFolder(program); }
    KxFolders* GetFolders() override { return &m_folders; }

private:
    KxFolders m_folders;
};

// Gives each test its own folder tree and makes services that point into it the installed ones.
// Tests hand root + "macros/m.mak" to events as the main file, though that file itself is not
// created here.
class KxRecordEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        QDir().mkpath(root + "prog");
        QDir().mkpath(root + "dat");
        QDir().mkpath(root + "usr");
        QDir().mkpath(root + "macros");
        // The INI is written before FolderServices is built on this program folder. Its entries
        // are relative to prog, so ../dat means root + "dat" and ../usr means root + "usr".
        WriteBytes(root + "prog/VALMOR.INI", "DAT=../dat\r\nUSR=../usr\r\n");
        services = std::make_unique<FolderServices>(root + "prog/");
        // Install receives a plain pointer while the fixture keeps ownership. The answer is the
        // earlier services object, which TearDown needs.
        previous = KxServices::Install(services.get());
    }
    // Runs before the fixture's members are destroyed, so the installed pointer is switched back
    // while services is still alive.
    void TearDown() override { KxServices::Install(previous); }

    QTemporaryDir temp;
    QString root;
    std::unique_ptr<FolderServices> services;
    KxServices* previous = nullptr;
    KxRecordingFeedback feedback;
};
} // namespace

// ---- The text line --------------------------------------------------------------------------------

TEST_F(KxRecordEventTest, EveryClassRoundTripsThroughItsLineWithItsRemark)
{
    KxFindEvent find;
    find.SetFindText("K12");
    find.SetKind(2);
    find.SetOptions({1, 0, 1, 0, 1, 1});
    KxReplEvent repl;
    repl.SetFindText("alt");
    repl.SetAction(6);
    repl.SetReplaceText("neu");
    repl.SetOptions({0, 1, 0, 1, 0, 0});
    KxSortEvent sort;
    sort.SetParams({3, 2, 1, 0, 1, 0});
    WriteBytes(root + "tables/tab.txt", "A=B\r\n");
    KxTableRepEvent table;
    // This event gets no main file, so the expected line below carries the full path of the table
    // and not its bare name.
    table.SetTableName(root + "tables/tab.txt");
    table.SetOptions({1, 1, 0, 0, 1, 0});
    table.SetAction(5);

    struct Case
    {
        KxFieldEvent* event;
        QString expected;
    };
    // The expected lines fix the field order, which differs from the order of the setter calls. In
    // EditRepl the fourth field is a "00" that no setter here supplied, so the six options start
    // at the fifth. In EditTableRep the five options come before the action 5, which is the last
    // field.
    const Case cases[] = {
        {&find, "EditFind" + kSep + "K12" + kSep + "2" + kSep + "1" + kSep + "0" + kSep + "1" + kSep + "0" + kSep +
                    "1" + kSep + "1" + kRem + "ab!c"},
        {&repl, "EditRepl" + kSep + "alt" + kSep + "6" + kSep + "neu" + kSep + "00" + kSep + "0" + kSep + "1" + kSep +
                    "0" + kSep + "1" + kSep + "0" + kSep + "0" + kRem + "ab!c"},
        {&sort,
         "EditSort" + kSep + "3" + kSep + "2" + kSep + "1" + kSep + "0" + kSep + "1" + kSep + "0" + kRem + "ab!c"},
        {&table, "EditTableRep" + kSep + root + "tables/tab.txt" + kSep + "1" + kSep + "1" + kSep + "0" + kSep + "0" +
                     kSep + "1" + kSep + "5" + kRem + "ab!c"},
    };
    for (const Case& c : cases) {
        // The answer 1 means that the remark changed. The bar is already replaced in the stored
        // text, so the line and the event read back both hold "ab!c".
        EXPECT_EQ(c.event->SetRemark("ab|c"), 1);
        const QString line = c.event->Format();
        EXPECT_EQ(line, c.expected) << c.event->Keyword().toStdString();
        int errors = 0;
        std::unique_ptr<KxRecordEvent> back = KxRecordEvents::ParseRecordEvent(line, &errors, QString(), feedback);
        ASSERT_TRUE(back) << c.event->Keyword().toStdString();
        EXPECT_EQ(back->m_Type, c.event->m_Type);
        EXPECT_EQ(back->GetRemark(), "ab!c");
        // Comparing the whole line again covers the fields too, without a getter for each class.
        EXPECT_EQ(back->Format(), line) << "the parsed event writes the same line";
    }
}

TEST_F(KxRecordEventTest, EveryEngineEventClassRoundTripsItsFieldsAndRemark)
{
    // This table lies beside the main file and holds a valid pair, so the event with code 86 can
    // find it again and errors stays 0.
    WriteBytes(root + "macros/t2.tab", "\"A\" \"B\"\r\n");
    // 92 and 98 are left out because the factory answers null for them.
    const int codes[] = {81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 93, 94, 95, 96, 97, 100};
    for (int code : codes) {
        std::unique_ptr<KxRecordEvent> made = KxRecordEvents::AllocRecordEvent(code);
        // The factory returns the base type, while the loops below need the field access of
        // KxFieldEvent. The assertion stops the test before a null pointer is used.
        auto* event = dynamic_cast<KxFieldEvent*>(made.get());
        ASSERT_TRUE(event) << code;
        EXPECT_EQ(event->m_Type, code);
        // The main file is set before Format, and the same path goes to ParseRecordEvent below.
        // Shortening on writing and resolving on reading must start from the same folder, or the
        // name for code 86 would not come back whole.
        event->SetMainFile(root + "macros/m.mak");
        // Each field gets a value that tells it apart from its neighbours, so swapped fields would
        // show: for code 83, integer field 2 becomes 8302 and text field 2 becomes "T2". Reals end
        // in .25, which is exact in binary, so they can be compared for equality after the trip
        // through text.
        for (int i = 0; i < event->FieldCount(); ++i) {
            if (event->FieldKind(i) == 'i') event->SetInt(i, 100 * code + i);
            if (event->FieldKind(i) == 'r') event->SetReal(i, i + 0.25);
            if (event->FieldKind(i) == 't')
                event->SetText(i, code == 86 ? root + "macros/t2.tab" : "T" + QString::number(i));
        }
        event->SetRemark(QStringLiteral("Bemerkung | %1").arg(code));
        const QString line = event->Format();
        EXPECT_EQ(line.count(kRem), 1) << code;
        // One separator stands before each field, none after the last. A line with three fields
        // therefore holds three of them, and a field value must not contain the character itself.
        EXPECT_EQ(line.count(kSep), event->FieldCount()) << code;
        int errors = 0;
        std::unique_ptr<KxRecordEvent> back =
            KxRecordEvents::ParseRecordEvent(line, &errors, root + "macros/m.mak", feedback);
        ASSERT_TRUE(back) << code;
        EXPECT_EQ(back->m_Type, code);
        EXPECT_EQ(errors, 0) << code;
        EXPECT_EQ(back->GetRemark(), QStringLiteral("Bemerkung ! %1").arg(code));
        auto* parsed = dynamic_cast<KxFieldEvent*>(back.get());
        ASSERT_TRUE(parsed);
        // All three getters are compared for each field whatever its kind, so parsing must not
        // leave a value in a slot that the source event did not fill.
        for (int i = 0; i < event->FieldCount(); ++i) {
            EXPECT_EQ(parsed->GetInt(i), event->GetInt(i)) << code << " field " << i;
            EXPECT_EQ(parsed->GetReal(i), event->GetReal(i)) << code << " field " << i;
            EXPECT_EQ(parsed->GetText(i), event->GetText(i)) << code << " field " << i;
        }
    }
}

TEST_F(KxRecordEventTest, AnOlderLineSelectLineTakesItsOffsetFromTheSecondField)
{
    int errors = 0;
    // Scope 3 and term X>1 are the first and third fields. The 2 between them becomes the offset,
    // the closing 1 becomes ClearFirst, and the extent reads 0.
    const QString line = "EditLineSelect" + kSep + "3" + kSep + "2" + kSep + "X>1" + kSep + "0" + kSep + "1";
    std::unique_ptr<KxRecordEvent> event = KxRecordEvents::ParseRecordEvent(line, &errors, QString(), feedback);
    auto* select = dynamic_cast<KxLineSelectEvent*>(event.get());
    ASSERT_TRUE(select);
    EXPECT_EQ(select->GetScope(), 3);
    EXPECT_EQ(select->GetTerm(), "X>1");
    EXPECT_EQ(select->GetClearFirst(), 1);
    EXPECT_EQ(select->GetOffset(), 2);
    EXPECT_EQ(select->GetExtent(), 0);
}

TEST_F(KxRecordEventTest, AnEmptyRemarkWritesNoRemarkSeparatorAndReadsBackEmpty)
{
    KxSortEvent sort;
    sort.SetParams({-1, 0, 0, 1, 0, 0});
    const QString line = sort.Format();
    EXPECT_FALSE(line.contains(kRem));
    KxSortEvent back;
    // The old remark is there to be cleared: a line without a remark must reset it and not leave
    // it standing.
    back.SetRemark("old");
    ASSERT_EQ(back.Parse(line), 1);
    EXPECT_EQ(back.GetRemark(), "");
    EXPECT_EQ(back.GetParams(), (std::array<int, 6>{-1, 0, 0, 1, 0, 0}));
}

TEST_F(KxRecordEventTest, TheRemarkEndsAtTheNextRemarkSeparator)
{
    KxFindEvent find;
    // The line also stops after two fields, which is enough for the find text and accepted by
    // Parse. Everything from the second remark separator on is dropped.
    ASSERT_EQ(find.Parse("EditFind" + kSep + "x" + kSep + "1" + kRem + "first" + kRem + "second"), 1);
    EXPECT_EQ(find.GetRemark(), "first");
    EXPECT_EQ(find.GetFindText(), "x");
}

TEST_F(KxRecordEventTest, SetRemarkAnswersZeroForTheSameTextAndTurnsBarsIntoExclamationMarks)
{
    KxRecordEvent event;
    // A new event has an empty remark, so setting an empty one changes nothing.
    EXPECT_EQ(event.SetRemark(""), 0);
    EXPECT_EQ(event.SetRemark("a|b|"), 1);
    EXPECT_EQ(event.GetRemark(), "a!b!");
    // The comparison is made with the stored form, in which the bars are already exclamation
    // marks. So "a!b!" counts as unchanged after "a|b|".
    EXPECT_EQ(event.SetRemark("a!b!"), 0);
    EXPECT_EQ(event.SetRemark("A!b!"), 1) << "the comparison is case-sensitive";
}

TEST_F(KxRecordEventTest, MissingFieldsReadAsZeroOrEmptyAndAMissingTableActionAsOne)
{
    KxReplEvent repl;
    ASSERT_EQ(repl.Parse("EditRepl" + kSep + "abc" + kSep + "6"), 1);
    EXPECT_EQ(repl.GetFindText(), "abc");
    EXPECT_EQ(repl.GetAction(), 6);
    EXPECT_EQ(repl.GetReplaceText(), "");
    EXPECT_EQ(repl.GetOptions(), (std::array<int, 6>{}));
    KxTableRepEvent table;
    // The 6 is set beforehand so that the 1 checked below can only come from Parse. The line holds
    // the name and five options but no action, and the default replaces the old value.
    table.SetAction(6);
    ASSERT_EQ(
        table.Parse("EditTableRep" + kSep + "t.txt" + kSep + "1" + kSep + "0" + kSep + "0" + kSep + "0" + kSep + "0"),
        1);
    EXPECT_EQ(table.GetAction(), 1);
    EXPECT_EQ(table.GetOptions()[0], 1);
}

TEST_F(KxRecordEventTest, AKeywordFollowedByFurtherLettersOrAnotherCaseIsRefused)
{
    // The keyword has to match in full and in case. "EditFindX" and "EditSorting" begin with a
    // valid one but run on, "Edit" is too short, and the last entry is a null string.
    for (const QString& line : QStringList{"EditFindX" + kSep + "a" + kSep + "1", "editfind" + kSep + "a",
                                           "EditSorting", QString("Edit"), QString()}) {
        int errors = 0;
        EXPECT_FALSE(KxRecordEvents::ParseRecordEvent(line, &errors, QString(), feedback)) << line.toStdString();
        // A refused line does not raise the error count. A caller learns of it from the null
        // pointer, and a count of 0 alone does not mean that an event was made.
        EXPECT_EQ(errors, 0);
    }
    KxFindEvent find;
    EXPECT_EQ(find.Parse("EditFinder" + kSep + "a"), 0);
    // A failed Parse leaves the type of the event as it was.
    EXPECT_EQ(find.m_Type, KxFindEvent::kType);
}

TEST_F(KxRecordEventTest, CopyToCopiesValuesRemarkAndMainFileButNotTypeFlagOrState)
{
    KxTableRepEvent source;
    source.SetTableName("t.txt");
    source.SetRemark("r");
    source.SetMainFile(root + "macros/m.mak");
    KxTableRepEvent target;
    // Type, flag and state get values that the source does not have, so an accidental copy of any
    // of them would show in the last three checks.
    target.m_Type = 7;
    target.m_bTextChanged = 1;
    target.m_pState = std::make_unique<KxRecordEvent::State>();
    // The plain pointer remembers which state object the target owns. Comparing it afterwards
    // shows that the same object is still there, not an equal one or a copy.
    KxRecordEvent::State* state = target.m_pState.get();
    source.CopyTo(target);
    EXPECT_EQ(target.GetTableName(), "t.txt");
    EXPECT_EQ(target.GetRemark(), "r");
    EXPECT_EQ(target.GetMainFile(), root + "macros/m.mak");
    EXPECT_EQ(target.m_Type, 7);
    EXPECT_EQ(target.m_bTextChanged, 1);
    EXPECT_EQ(target.m_pState.get(), state);
}

// ---- The factory ----------------------------------------------------------------------------------

TEST_F(KxRecordEventTest, AllocGivesNullForCodesOfNoEngineClassAndAnEmptyTableEventFor86)
{
    // These codes give a null pointer, so the result has to be tested before use.
    for (int code : {92, 98, 0, 73})
        EXPECT_FALSE(KxRecordEvents::AllocRecordEvent(code)) << code;
    std::unique_ptr<KxRecordEvent> event = KxRecordEvents::AllocRecordEvent(86);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->m_Type, 86);
    auto* table = dynamic_cast<KxTableRepEvent*>(event.get());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetTableName(), "");
    for (int code : {81, 82, 89}) {
        std::unique_ptr<KxRecordEvent> other = KxRecordEvents::AllocRecordEvent(code);
        ASSERT_TRUE(other) << code;
        EXPECT_EQ(other->m_Type, code);
    }
}

TEST_F(KxRecordEventTest, AMissingShortOrPairlessTableGivesItsMessageAndCountsOneErrorButStillYieldsTheEvent)
{
    // This file exists but holds a single byte. It gets the same message as a file that is not
    // there at all.
    WriteBytes(root + "macros/short.txt", "a");
    WriteBytes(root + "macros/comments.tab", "! nur Kommentar\r\n\r\n");
    WriteBytes(root + "macros/good.tab", "\"a\" \"b\"\r\n");
    struct Case
    {
        // The name as it stands in the macro line; resolved is the full path expected in the
        // event.
        QString name;
        QString resolved;
        QString message; ///< the start of the message, empty for none
    };
    const QString missing = "Die Suche und Ersetze Tabelle mit Namen %1 wurde nicht gefunden.";
    const Case cases[] = {
        {"missing.txt", root + "usr/missing.txt", missing.arg(root + "usr/missing.txt")},
        {"short.txt", root + "macros/short.txt", missing.arg(root + "macros/short.txt")},
        {"comments.tab", root + "macros/comments.tab",
         "Die Datei " + root + "macros/comments.tab" + " enthält keine gültige Suche-Ersetze Zeile."},
        {"good.tab", root + "macros/good.tab", QString()},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case lets the question count start at zero, so a message from
        // one case cannot be taken for the next one's.
        KxRecordingFeedback seen;
        int errors = 0;
        const QString line =
            "EditTableRep" + kSep + c.name + kSep + "0" + kSep + "0" + kSep + "0" + kSep + "0" + kSep + "0" + kSep + "6";
        std::unique_ptr<KxRecordEvent> event =
            KxRecordEvents::ParseRecordEvent(line, &errors, root + "macros/m.mak", seen);
        ASSERT_TRUE(event) << c.name.toStdString();
        // The cast needs no check since the line begins with EditTableRep. The event keeps the
        // resolved name even when the table is unusable, and for missing.txt that is the path in
        // the user folder.
        EXPECT_EQ(static_cast<KxTableRepEvent&>(*event).GetTableName(), c.resolved);
        if (c.message.isEmpty()) {
            EXPECT_EQ(errors, 0);
            EXPECT_TRUE(seen.Questions().isEmpty());
            continue;
        }
        EXPECT_EQ(errors, 1) << c.name.toStdString();
        ASSERT_EQ(seen.Questions().size(), 1) << c.name.toStdString();
        EXPECT_EQ(seen.Questions()[0].question.module, "RepTDlg");
        EXPECT_EQ(seen.Questions()[0].question.helpId, 2220u);
        EXPECT_EQ(seen.Questions()[0].question.picture, 1105u);
        // Only the start is compared, as the message may go on after it.
        EXPECT_TRUE(seen.Messages()[0].startsWith(c.message)) << seen.Messages()[0].toStdString();
    }
}

// ---- File names inside events ---------------------------------------------------------------------

TEST_F(KxRecordEventTest, ATableBesideTheMacroFileIsWrittenBareAndReadBackWithItsFullPath)
{
    WriteBytes(root + "macros/codes.tab", "\"A\" \"B\"\r\n");
    KxTableRepEvent table;
    table.SetMainFile(root + "macros/m.mak");
    table.SetTableName(root + "macros/codes.tab");
    // The main file's folder equals the table's folder, so Format drops the path. RemovePath and
    // AddPath, called directly below, are the two halves of that round trip.
    const QString line = table.Format();
    EXPECT_TRUE(line.startsWith("EditTableRep" + kSep + "codes.tab" + kSep)) << line.toStdString();
    EXPECT_EQ(table.RemovePath(root + "macros/codes.tab"), "codes.tab");
    EXPECT_EQ(table.AddPath("codes.tab"), root + "macros/codes.tab");

    int errors = 0;
    std::unique_ptr<KxRecordEvent> back =
        KxRecordEvents::ParseRecordEvent(line, &errors, root + "macros/m.mak", feedback);
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<KxTableRepEvent&>(*back).GetTableName(), root + "macros/codes.tab");
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRecordEventTest, NamesInTheDataAndUserFoldersAreShortenedOthersKept)
{
    KxTableRepEvent table;
    table.SetMainFile(root + "macros/m.mak");
    EXPECT_EQ(table.RemovePath(root + "dat/d.tab"), "d.tab");
    EXPECT_EQ(table.RemovePath(root + "usr/u.tab"), "u.tab");
    // The program folder is not among those that are shortened, so a name there keeps its path.
    EXPECT_EQ(table.RemovePath(root + "prog/p.tab"), root + "prog/p.tab");
    KxTableRepEvent noMain;
    EXPECT_EQ(noMain.RemovePath(root + "dat/d.tab"), root + "dat/d.tab") << "without a main file nothing is shortened";
}

TEST_F(KxRecordEventTest, ResolvingPrefersTheMacroFolderThenTheDataFolderAndFallsBackToTheUserFolder)
{
    // both.tab exists in two folders to show which one wins, and the two empty.tab files show that
    // an empty file is passed over in both. folder.tab is a directory with a fitting name, which
    // does not count as a file.
    WriteBytes(root + "dat/both.tab", "x=y");
    WriteBytes(root + "macros/both.tab", "x=y");
    WriteBytes(root + "dat/data.tab", "x=y");
    WriteBytes(root + "macros/empty.tab", "");
    WriteBytes(root + "dat/empty.tab", "");
    QDir().mkpath(root + "macros/folder.tab");
    KxTableRepEvent table;
    table.SetMainFile(root + "macros/m.mak");
    struct Case
    {
        const char* name;
        QString expected;
    };
    // The user folder is the answer when no usable file was found, not a proof that one exists
    // there: usr holds none of these names. The wildcard name ends there too.
    const Case cases[] = {
        {"both.tab", root + "macros/both.tab"},    {"data.tab", root + "dat/data.tab"},
        {"nowhere.tab", root + "usr/nowhere.tab"}, {"empty.tab", root + "usr/empty.tab"},
        {"folder.tab", root + "usr/folder.tab"},   {"*.tab", root + "usr/*.tab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.AddPath(c.name), c.expected) << c.name;
    EXPECT_EQ(table.AddPath(root + "dat/data.tab"), root + "dat/data.tab") << "an existing full name stays";
}

TEST_F(KxRecordEventTest, OnlyEventsThatNameFilesKeepTheMainFile)
{
    // A find event names no file, so SetMainFile has no effect on it, and with no main file
    // RemovePath returns the name unchanged.
    KxFindEvent find;
    find.SetMainFile(root + "macros/m.mak");
    EXPECT_EQ(find.GetMainFile(), "");
    EXPECT_EQ(find.RemovePath(root + "macros/x.tab"), root + "macros/x.tab");
    KxRecordEvent program;
    // The type alone decides here: a plain base event with 73 keeps the main file, although
    // AllocRecordEvent makes no event for that code.
    program.m_Type = 73;
    program.SetMainFile(root + "macros/m.mak");
    EXPECT_EQ(program.GetMainFile(), root + "macros/m.mak");
}
