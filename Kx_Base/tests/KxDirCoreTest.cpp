// The list logic of the directory panes: the order of rows, header clicks, finding rows by name, extension and
// typed prefix, the selection commands and the refresh rules, over small folders made by the test.

#include "dirview/KxDirCore.h"
#include "dirview/KxDirSpace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The sort keys alone are filled in; the defaults let a case name just the key it compares. A call
// with two arguments gives a row of size 0 and time 0.
tagITEMINFO Item(const char* name, int type, double size = 0, unsigned long long ticks = 0)
{
    tagITEMINFO item;
    item.DispName = QString::fromLatin1(name);
    item.Type = type;
    item.Size = size;
    item.Time.ticks = ticks;
    return item;
}

// Stops at the first file that can't be opened or doesn't take all four bytes, and leaves the
// files made before it. Opening an existing file cuts it to nothing first, and an empty list of
// names succeeds.
bool MakeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write("data") != 4) return false;
    }
    return true;
}

// The row number -1 stands for the focused row, so a test can check where a command left the focus
// without knowing row numbers.
QString Focused(const KxDirCore& core)
{
    return core.GetItemName(-1, 0);
}

// Compares the shown name with regard to case and returns the first match. The result -1 means
// that the list has no such row, which the refresh tests use to show that a new file isn't listed
// yet.
int RowOf(const KxDirCore& core, const char* name)
{
    for (int i = 0; i < core.GetItemCount(); ++i)
        if (core.GetItem(i)->DispName == QLatin1String(name)) return i;
    return -1;
}
} // namespace

// The size of the mode picks the column (1 name, 2 extension, 3 size, 4 date) and its sign the
// direction. The row types are compared before the column, and the sign doesn't turn them: -7
// stands before -4, -4 before -3, and folders before files of type 0 in modes 1 and -1 alike.
TEST(KxDirCoreOrder, CompareItemsFollowsGroupsThenTheColumn)
{
    struct Case
    {
        tagITEMINFO a;
        tagITEMINFO b;
        int mode;
        int sign; // of CompareItems(a, b, mode)
    };
    // Dates run against sizes: in mode 3 the row of size 10 comes after the row of size 9, while
    // in mode 4 the row with 100 ticks, the older one, comes after the row with 200.
    const Case cases[] = {
        {Item("abc.txt", 0), Item("abc1.txt", 0), 1, -1}, // the point before every other character
        {Item("abc.txt", 0), Item("abc1.txt", 0), -1, 1},
        {Item("ABC", 0), Item("abcd", 0), 1, -1},     // the shorter name first, case ignored
        {Item("zeta", -4), Item("alpha", 0), 1, -1},  // folders above files ...
        {Item("zeta", -4), Item("alpha", 0), -1, -1}, // ... in both directions
        {Item("..", -7), Item("alpha", -4), -3, -1},  // the up-folder row first
        {Item("a.zip", 0), Item("b.txt", 0), 2, 1},   // extension
        {Item("a", 0, 10), Item("b", 0, 9), 3, 1},    // size, smaller first
        {Item("a", 0, 10), Item("b", 0, 9), -3, -1},
        {Item("a", 0, 0, 100), Item("b", 0, 0, 200), 4, 1}, // date, newer first
        {Item("a", 0, 0, 100), Item("b", 0, 0, 200), -4, -1},
        {Item("a", -3), Item("b", -4), 1, 1}, // drive roots below folders
    };
    for (const Case& c : cases) {
        // The result is folded to -1, 0 or 1 before the comparison, so the test relies on its sign
        // and not on its amount.
        const int order = KxDirCore::CompareItems(c.a, c.b, c.mode);
        EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), c.sign)
            << c.a.DispName.toStdString() << " " << c.b.DispName.toStdString() << " mode " << c.mode;
    }
}

// Columns count from 0 and modes from 1, so a click on column 2 asks for mode 3. If the list is
// already in mode 3 the answer is -3, and from -3 it is 3 again. A click on another column starts
// with the positive mode even when the old one was negative: -3 and column 3 give 4.
TEST(KxDirCoreOrder, HeaderClicksTurnTheDirectionOfTheSameColumn)
{
    KxDirCore core;
    struct Case
    {
        int current;
        int column;
        int next;
    };
    const Case cases[] = {{1, 0, -1}, {-1, 0, 1}, {1, 2, 3}, {3, 2, -3}, {-3, 2, 3}, {-3, 3, 4}, {4, 3, -4}};
    for (const Case& c : cases) {
        // The answer depends on the current mode, so it is set anew for each case.
        core.SetSortModus(c.current, 1);
        EXPECT_EQ(core.GetModusOfColumnClick(c.column), c.next) << c.current << " " << c.column;
    }
}

// A pane over a real folder with two subfolders and five files. With the up-folder row that makes
// the eight rows SetUp asks for; if one of its checks fails, the test body doesn't run.
class KxDirCoreFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        ASSERT_TRUE(QDir(m_Dir.path()).mkdir(QStringLiteral("docs")));
        ASSERT_TRUE(QDir(m_Dir.path()).mkdir(QStringLiteral("data")));
        ASSERT_TRUE(MakeFiles(m_Dir.path(),
                              {QStringLiteral("alpha.txt"), QStringLiteral("beta.TXT"), QStringLiteral("dart.dxf"),
                               QStringLiteral("delta.csv"), QStringLiteral("gamma.kxz")}));
        // The folder is filled before the pane reads it, as later files would need a refresh to be
        // listed.
        m_Pane.SetFolder(m_Dir.path());
        ASSERT_EQ(Core().GetItemCount(), 8);
    }
    KxDirCore& Core() { return *m_Pane.GetDirCore(); }

    // Declared before the pane, so the pane is destroyed first and the folder is removed after it.
    QTemporaryDir m_Dir;
    KxDirSpace m_Pane;
};

// A text with a leading point is looked up as an extension, another text as a whole name, and the
// start of a name counts only when the best match is asked for. For "dar" the folder data shares
// two leading letters and dart.dxf three, so the file wins.
TEST_F(KxDirCoreFolder, FindsRowsByNameExtensionAndBestMatch)
{
    struct Case
    {
        const char* text;
        int bestMatch;
        int typed;
        int found;
        const char* focused;
    };
    const Case cases[] = {
        {"DELTA.CSV", 0, 0, 1, "delta.csv"}, // a name without case
        {".tx", 0, 0, 1, "alpha.txt"},       // an extension prefix in row order
        {".KX", 0, 0, 1, "gamma.kxz"},
        {".", 0, 0, 0, ".."},         // a lone point finds nothing: the first row
        {"de", 0, 0, 0, ".."},        // no best match asked for
        {"de", 1, 0, 1, "delta.csv"}, // files only without typing
        {"da", 1, 1, 1, "data"},      // a folder scoring as high as a file wins while no file is focused
        {"dar", 1, 1, 1, "dart.dxf"}, // the higher score
        {"xyz", 1, 1, 0, ".."},
    };
    for (const Case& c : cases) {
        // Every case starts from the up-folder row, because the focused row has a say in the
        // search and the last hit would otherwise influence the next case.
        Core().SelectItemById(0, 0);
        EXPECT_EQ(Core().SelectItem(QString::fromLatin1(c.text), 1, c.bestMatch, c.typed), c.found) << c.text;
        EXPECT_EQ(Focused(Core()), QString::fromLatin1(c.focused)) << c.text;
        // The count leaves out the up-folder row, so the focus test adds it. A hit gives 1 + 0 and
        // a miss 0 + 1: in both cases a single row is selected.
        EXPECT_EQ(Core().CountSelFileItems(0, nullptr) + (Focused(Core()) == QLatin1String("..")), 1) << c.text;
    }
}

// The time is passed in as milliseconds, so the test needs no waiting. Gaps of 400 ms (1000 to
// 1400) and 1499 ms (2901 to 4400) lengthen the typed text, while 1501 ms (1400 to 2901) throws it
// away.
TEST_F(KxDirCoreFolder, TypeAheadStartsAfreshAfterOneAndAHalfSeconds)
{
    EXPECT_EQ(Core().TypeAhead(QLatin1Char('d'), 1000), 1);
    EXPECT_EQ(Core().TypeAhead(QLatin1Char('e'), 1400), 1);
    EXPECT_EQ(Core().GetTypeAheadBuffer(), QStringLiteral("de"));
    EXPECT_EQ(Focused(Core()), QStringLiteral("delta.csv"));
    EXPECT_EQ(Core().TypeAhead(QLatin1Char('g'), 2901), 1); // 1501 ms later: a new search
    EXPECT_EQ(Core().GetTypeAheadBuffer(), QStringLiteral("g"));
    EXPECT_EQ(Focused(Core()), QStringLiteral("gamma.kxz"));
    EXPECT_EQ(Core().TypeAhead(QLatin1Char('a'), 4400), 1); // exactly 1500 ms: the same search
    EXPECT_EQ(Core().GetTypeAheadBuffer(), QStringLiteral("ga"));
}

// What the command does to a row depends on how many are selected, so the steps build on each
// other: row 3 alone, then rows 3 and 4 together, then row 3 taken out again.
TEST_F(KxDirCoreFolder, InsertTogglesAndMovesDown)
{
    Core().SelectItemById(0, 0);
    EXPECT_EQ(Core().OnSelectToggle(), 1); // row 0 is unselected and the focus moves on
    EXPECT_EQ(Core().IsSelected(0), 0);
    EXPECT_EQ(Core().GetItemFocus(), 1);

    Core().SelectItemById(3, 0);
    Core().OnSelectToggle(); // the only selected row stays selected
    EXPECT_EQ(Core().IsSelected(3), 1);
    EXPECT_EQ(Core().GetItemFocus(), 4);
    Core().OnSelectToggle(); // an unselected row becomes selected
    EXPECT_EQ(Core().IsSelected(4), 1);
    // This moves the focus back and must leave the selection alone, since the next step needs rows
    // 3 and 4 both selected.
    Core().SetItemFocus(3, 0);
    Core().OnSelectToggle(); // with two selected, a selected row is unselected
    EXPECT_EQ(Core().IsSelected(3), 0);
}

TEST_F(KxDirCoreFolder, SelectionCommandsLeaveTheUpFolderRowOut)
{
    EXPECT_EQ(Core().OnSelectAll(), 1);
    EXPECT_EQ(Core().IsSelected(0), 0);
    // The first argument chooses what is counted: 1 files, 2 folders, 0 both. The up-folder row is
    // in none of these counts.
    EXPECT_EQ(Core().CountSelFileItems(1, nullptr), 5);
    EXPECT_EQ(Core().CountSelFileItems(2, nullptr), 2);
    Core().SetSelected(RowOf(Core(), "docs"), 0);
    // All rows but docs are selected here, so the inversion leaves docs as the single selected row
    // and the focus follows it.
    Core().OnSelInvert();
    EXPECT_EQ(Core().IsSelected(0), 0);
    EXPECT_EQ(Core().CountSelFileItems(0, nullptr), 1);
    EXPECT_EQ(Focused(Core()), QStringLiteral("docs"));
    Core().OnDeselectAll();
    EXPECT_EQ(Core().CountSelFileItems(0, nullptr), 0);
}

TEST(KxDirCoreRefresh, AnAutomaticRefreshOfALargeListWaitsForTheUsersOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList names;
    // The numbers are padded to three digits, f000.txt onwards. Together with the up-folder row
    // these files give 501 rows, just over the limit for an automatic refresh.
    for (int i = 0; i < KxDirCore::MaxAutoRefreshRows; ++i)
        names << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(MakeFiles(dir.path(), names));
    KxDirSpace pane;
    pane.SetFolder(dir.path());
    KxDirCore& core = *pane.GetDirCore();
    ASSERT_EQ(core.GetItemCount(), 501);
    ASSERT_TRUE(MakeFiles(dir.path(), {QStringLiteral("new.txt")}));
    // The argument 0 is an automatic refresh and 1 the user's own. The result tells whether the
    // list was rebuilt, so 0 goes with a file that is on disk but not in a row.
    EXPECT_EQ(core.RefreshList(0), 0);
    EXPECT_EQ(RowOf(core, "new.txt"), -1);
    EXPECT_EQ(core.RefreshList(1), 1);
    EXPECT_NE(RowOf(core, "new.txt"), -1);
}

TEST(KxDirCoreRefresh, AnAutomaticRefreshRebuildsOnlyAChangedFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(MakeFiles(dir.path(), {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    KxDirSpace pane;
    // The second argument names the row to be focused; the last check wants the same row focused
    // after the rebuild.
    pane.SetFolder(dir.path(), QStringLiteral("b.txt"));
    KxDirCore& core = *pane.GetDirCore();
    EXPECT_EQ(core.RefreshList(0), 0);
    // The lock holds back even the user's own refresh. The change isn't lost by it: once the lock
    // is off, an automatic refresh still notices c.txt.
    core.SetRefreshAllowed(0);
    ASSERT_TRUE(MakeFiles(dir.path(), {QStringLiteral("c.txt")}));
    EXPECT_EQ(core.RefreshList(1), 0); // a modal dialog of the list is open
    core.SetRefreshAllowed(1);
    EXPECT_EQ(core.RefreshList(0), 1);
    EXPECT_NE(RowOf(core, "c.txt"), -1);
    EXPECT_EQ(Focused(core), QStringLiteral("b.txt"));
}

TEST_F(KxDirCoreFolder, ASelectionByMaskTakesFilesOnlyAndLeavesTheUpFolderRowOut)
{
    Core().SelectItemById(0, 0); // the up-folder row selected
    // The second argument selects with 1 and unselects with 0, and the result counts the rows
    // concerned. The files selected go from 2 to 4 with "d*" and down to 3 with "*.csv".
    EXPECT_EQ(Core().SelectByMask(QStringLiteral("*.txt"), 1), 2);
    EXPECT_EQ(Core().IsSelected(0), 0);
    EXPECT_EQ(Core().CountSelFileItems(1, nullptr), 2) << "alpha.txt and beta.TXT without regard to case";
    EXPECT_EQ(Core().IsSelected(RowOf(Core(), "docs")), 0);
    EXPECT_EQ(Core().SelectByMask(QStringLiteral("d*"), 1), 2) << "dart.dxf and delta.csv, not the folders";
    EXPECT_EQ(Core().CountSelFileItems(1, nullptr), 4);
    EXPECT_EQ(Core().SelectByMask(QStringLiteral("*.csv"), 0), 1);
    EXPECT_EQ(Core().CountSelFileItems(1, nullptr), 3);
    EXPECT_EQ(Core().SelectByMask(QStringLiteral("*.csv"), 0), 0) << "nothing selected matches any more";
    EXPECT_EQ(Core().SelectByMask(QStringLiteral("*.none"), 1), 0);
    EXPECT_EQ(Core().CountSelFileItems(1, nullptr), 3) << "no match leaves the selection";
    EXPECT_EQ(Core().IsSelected(Core().GetItemFocus()), 1);
}

// The result tells whether the row was unselected. That needs a second selected row, here
// alpha.txt, which keeps its selection.
TEST_F(KxDirCoreFolder, TheUpFolderRowLeavesAMultipleSelectionOnly)
{
    Core().SelectItemById(0, 0);
    EXPECT_EQ(Core().UnselectUpDir(), 0) << "alone it stays selected";
    EXPECT_EQ(Core().IsSelected(0), 1);
    Core().SetSelected(RowOf(Core(), "alpha.txt"), 1);
    EXPECT_EQ(Core().UnselectUpDir(), 1);
    EXPECT_EQ(Core().IsSelected(0), 0);
    EXPECT_EQ(Core().CountSelFileItems(1, nullptr), 1);
}
