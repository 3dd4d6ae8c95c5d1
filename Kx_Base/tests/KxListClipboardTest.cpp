// The list's own clipboard of whole rows (copy, cut, paste as undo steps) and the list as tab-separated
// text on the system clipboard with the decimal point of the user's locale.

#include "KxListEditTestHelpers.h"

#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

using namespace kxtest;

namespace
{
// Runs the list's edit commands on short lists and compares the rows, keys and selection they
// leave, then reads what ListToClipboard put on the system clipboard. The row clipboard tests
// start with editing enabled on three rows whose keys and images all differ, so a row that comes
// back with another's data is noticed. The text tests use the base fixture directly, fill in their
// own rows and set the default locale through a scoped object.
class ListClipboard : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        edit.SetListMode(3, 0);
        edit.InsertItem(0, QStringLiteral("1|a|x|"), 11, 1, 2);
        edit.InsertItem(1, QStringLiteral("2|b|y|"), 12, 0, 3);
        edit.InsertItem(2, QStringLiteral("3|c|z|"), 13, 1, 4);
        EnableEditing();
    }
};

/// Sets the default locale for the lifetime of the object.
class ScopedLocale
{
public:
    explicit ScopedLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }

private:
    // Default-constructed, so it holds the default locale in force at that moment. Members are
    // initialised before the constructor's body runs, which is why this is the locale from before
    // setDefault.
    QLocale m_previous;
};
} // namespace

TEST_F(ListClipboard, CopiedRowsComeBackWithKeysChecksAndImagesAfterDeleteAll)
{
    Select(edit, {0, 2});
    edit.EditCopy();
    edit.EditDeleteAll();
    ASSERT_EQ(edit.GetItemCount(), 0);
    ASSERT_EQ(edit.CanPaste(), 1) << "the clipboard survives deleting rows";
    edit.EditPaste(-1);
    ASSERT_EQ(Column(edit), QStringList({"1", "3"}));
    EXPECT_EQ(edit.GetKey(0), 11u);
    EXPECT_EQ(edit.GetKey(1), 13u);
    EXPECT_EQ(edit.GetCheck(0), 1);
    // Row 1 of the pasted list was row 2 of the fixture, inserted with image 4.
    EXPECT_EQ(reinterpret_cast<tagITEMDESC*>(edit.GetItemData(1))->image, 4);
    EXPECT_EQ(edit.Selected(), QList<int>({0, 1})) << "the pasted rows are the selection";
}

// The first paste at 0 gives 2,3,1,2,3 and the second puts another 2,3 in front, so pasting does
// not use up the clipboard. Each undo then takes away both rows of one paste.
TEST_F(ListClipboard, PastingTwiceGivesTwoUndoSteps)
{
    Select(edit, {1, 2});
    edit.EditCopy();
    edit.EditPaste(0);
    edit.EditPaste(0);
    EXPECT_EQ(Column(edit), QStringList({"2", "3", "2", "3", "1", "2", "3"}));
    edit.EditUndo();
    EXPECT_EQ(Column(edit), QStringList({"2", "3", "1", "2", "3"}));
    edit.EditUndo();
    EXPECT_EQ(Column(edit), QStringList({"1", "2", "3"}));
}

TEST_F(ListClipboard, CutIsCopyAndOneDeletionStep)
{
    Select(edit, {0, 1});
    edit.EditCut();
    EXPECT_EQ(Column(edit), QStringList({"3"}));
    edit.EditPaste(1);
    EXPECT_EQ(Column(edit), QStringList({"3", "1", "2"}));
    // The first undo removes the pasted rows, the second brings back both cut rows at their old
    // places; a cut recorded row by row would need a third.
    edit.EditUndo();
    edit.EditUndo();
    EXPECT_EQ(Column(edit), QStringList({"1", "2", "3"}));
}

TEST_F(ListClipboard, PasteIntoAnEmptyListAppendsAtZero)
{
    Select(edit, {1});
    edit.EditCopy();
    edit.DeleteAllItems();
    EXPECT_EQ(edit.CanPaste(), 0) << "DeleteAllItems empties the clipboard";
    Fill(edit, {"9|"});
    Select(edit, {0});
    edit.EditCopy();
    edit.EditDeleteAll();
    edit.EditPaste(-1);
    EXPECT_EQ(Column(edit), QStringList({"9"}));
}

TEST_F(ListClipboard, CopyOfAnEmptyListBeepsAndKeepsTheClipboard)
{
    Select(edit, {0});
    edit.EditCopy();
    edit.EditDeleteAll();
    // Created after the first copy, so the list of beeps holds just the one from copying the empty
    // list.
    kxw::RecordingBeep beep;
    edit.EditCopy();
    EXPECT_EQ(beep.Types(), QList<unsigned>({kxw::MB_ICONWARNING}));
    EXPECT_EQ(edit.CanPaste(), 1);
}

TEST_F(ListClipboard, CopyCutAndPasteDoNothingWithEditingOff)
{
    ASSERT_EQ(edit.EnableEdit(QStringLiteral("A|"), nullptr, 0, 0, 1), 1);
    Select(edit, {0});
    edit.EditCopy();
    EXPECT_EQ(edit.CanPaste(), 0);
    edit.EditCut();
    EXPECT_EQ(edit.GetItemCount(), 3);
}

TEST_F(EditFixture, ListToClipboardWritesTabSeparatedLinesInTheUsersDecimals)
{
    struct Case
    {
        QLocale::Language language;
        const char* expected;
    };
    // Number cells (digits, point, signs, apostrophe, blank) take the locale's decimal separator; an empty
    // first cell still leaves its tab so that the columns stay aligned.
    const Case cases[] = {
        {QLocale::German, "12,5\t-3,25\t1'000,5\tPt.5\r\n\t7,0\t\t\r\n"},
        {QLocale::English, "12.5\t-3.25\t1'000.5\tPt.5\r\n\t7.0\t\t\r\n"},
    };
    edit.SetTitle(QStringLiteral("A|B|C|D|"), 1);
    Fill(edit, {"12.5|-3.25|1'000.5|Pt.5|", "|7.0|||"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Without clearing, a call that wrote nothing could be compared with text left from
        // before.
        QGuiApplication::clipboard()->clear();
        {
            // The locale matters only while the text is being made; it is restored before the
            // clipboard is read.
            const ScopedLocale locale(c.language);
            edit.ListToClipboard();
        }
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.expected));
    }
}

// A single selected row counts like no selection: {1} and {} both give all three rows, {0, 2}
// gives just those two. The column titles are not part of the text.
TEST_F(EditFixture, ListToClipboardTakesTheSelectedRowsOnlyFromTwoOn)
{
    struct Case
    {
        QList<int> selected;
        const char* expected;
    };
    const Case cases[] = {
        {{1}, "12.5\t-3.25\r\n1\t2\r\n3\t4\r\n"},
        {{0, 2}, "12.5\t-3.25\r\n3\t4\r\n"},
        {{}, "12.5\t-3.25\r\n1\t2\r\n3\t4\r\n"},
    };
    edit.SetListMode(2, 0);
    edit.SetTitle(QStringLiteral("A|B|"), 1);
    Fill(edit, {"12.5|-3.25|", "1|2|", "3|4|"});
    const ScopedLocale locale(QLocale::English);
    for (const Case& c : cases) {
        Select(edit, c.selected);
        edit.ListToClipboard();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.expected));
    }
    edit.DeleteAllItems();
    // Text placed here first shows that the empty list really overwrites the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    edit.ListToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()) << "an empty list puts an empty text there";
}
