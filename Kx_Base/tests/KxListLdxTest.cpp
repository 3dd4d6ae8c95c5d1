// List data files (".LDX"): what a list writes for its key and value columns, what it takes back, the
// remembered file, the last-file string of the dialog form and the messages of a failed load or save.

#include "KxAppWithWindow.h"
#include "KxListTestHelpers.h"
#include "KxSettingsFileHelpers.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>

namespace
{
using kxw::FileDialogRecord;

// An empty brace list gives an empty array, the form with which a test below switches the exchange
// off.
KxUIntArray Columns(std::initializer_list<unsigned> columns)
{
    KxUIntArray array;
    for (unsigned column : columns)
        array.Add(column);
    return array;
}

/// A list of points with check boxes: name, description, code; key the name, values check state and code.
class KxListLdx : public kxtest::ListFixture
{
protected:
    // Every test starts with the exchange enabled and both forms of it available. EnableExchange
    // has to answer 1 here, since the tests read and write through the columns it sets up.
    void SetUp() override
    {
        ListFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        list.SetTitle(QStringLiteral("Punkt|Text|Code"), 1);
        list.SetListMode(1, 0);
        // Column 0 is the key, and the values follow in the order given: 100 stands for the check
        // state and is no text column, 2 is the code. Point 1001, checked, with code 12 is thus
        // written as "1001|1|12". Column 1, the description, never gets into a file. The list is
        // also given the address of lastFile, which the dialog forms update.
        ASSERT_EQ(list.EnableExchange(Columns({0}), Columns({100, 2}), QStringLiteral("Punkte"), &lastFile,
                                      KxListCore::ExchangeFileAndFast),
                  1);
    }
    // checks may be shorter than rows; the rows beyond it keep the state Fill gave them. The log
    // is cleared last, so that messages caused by filling and checking don't count in a test's
    // expectations.
    void FillPoints(kxtest::TestList& l, const QStringList& rows, const QList<int>& checks)
    {
        Fill(l, rows);
        for (int row = 0; row < checks.size(); ++row)
            l.SetCheck(row, checks[row]);
        owner.log.clear();
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    /// The file's lines (CR LF removed, an end-of-file character dropped).
    QStringList Lines(const QString& path) const
    {
        // The end-of-file character is optional, but the last line must end with CR LF. That pair
        // is cut off before the split, as otherwise the result would have an extra empty entry at
        // its end.
        QByteArray bytes = kxtest::ReadAll(path);
        if (bytes.endsWith('\x1a'))
            bytes.chop(1);
        EXPECT_TRUE(bytes.endsWith("\r\n")) << bytes.constData();
        bytes.chop(2);
        return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    }

    // Removed with its content when the fixture goes. As each test gets its own fixture, no test
    // sees files of another one.
    QTemporaryDir folder;
    kxtest::AppWithWindow app; ///< the messages are shown
    QString lastFile;
};

TEST_F(KxListLdx, savesCheckStateAndCodeSortedByKeyAfterTheIdentification)
{
    // The rows are filled in the order 1002, 1001 and come out sorted. The empty code of 1002
    // still gets its separator, so its line is "1002|0|" and the number of fields stays the same
    // in both lines.
    FillPoints(list, {"1002|Mauer||", "1001|Baum|12|"}, {0, 1});
    list.ExportList(Path("p.LDX"));
    EXPECT_EQ(Lines(Path("p.LDX")), (QStringList{"[Punkte]", "1001|1|12", "1002|0|"}));
}

TEST_F(KxListLdx, loadsValuesOntoTheRowsWithTheSameKeys)
{
    // Before the identification, comments and blank lines are passed over, and blanks around the
    // identification itself don't matter. Key 1003 has no row in the list and so leaves no trace
    // in the columns checked below.
    kxtest::WriteFile(Path("in.LDX"), "! comment\r\n\r\n  [Punkte]  \r\n1001|1|12\r\n 1003|1|77 \r\n1004|1|\r\n"
                                      "1005| 1|5\r\n1006|01|6|extra\r\n1007|1\r\n1001|1|13\r\n");
    FillPoints(list, {"1001|a|x|", "1002|b|y|", "1004|c|z|", "1005|d||", "1006|e||", "1007|f|w|"}, {0, 1, 0, 1, 1, 0});
    list.ImportList(Path("in.LDX"));
    // 1001: the later line wins; 1002: not in the file, unchanged; 1004: an empty code is set;
    // 1005/1006: only "1" exactly checks, surplus values are dropped; 1007: a missing code becomes empty.
    EXPECT_EQ(Column(list, 2), (QStringList{"13", "y", "", "5", "6", ""}));
    QList<int> checks;
    for (int row = 0; row < list.GetItemCount(); ++row)
        checks << list.GetCheck(row);
    EXPECT_EQ(checks, (QList<int>{1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(owner.log.last(), QStringLiteral("1041:0"));
}

struct LoadFailure
{
    const char* content;
    unsigned message;
    // With nullptr only the message number is compared, not the text.
    const char* text;
};

TEST_F(KxListLdx, reportsABrokenFileAndLeavesTheRowsAlone)
{
    // A foreign identification and a file without one give the same message, 2856. In the third
    // case a good line for 1001 comes before the broken one, yet the row must keep "x" and stay
    // unchecked: values may reach the rows only after the whole file has been read.
    const LoadFailure cases[] = {
        {"[Andere]\r\n1001|1|12\r\n", 2856,
         "Die Datei bad.LDX enthält nicht die benötigte Identifikation Punkte.\nDas Laden wird abgebrochen."},
        {"! only comments\r\n", 2856, nullptr},
        {"[Punkte]\r\n1001|1|12\r\n[Punkte]\r\n", 2855,
         "Die Datei bad.LDX enthält zu wenige Schlüsselfelder.\nDas Laden wird abgebrochen."},
    };
    FillPoints(list, {"1001|a|x|"}, {0});
    for (const LoadFailure& c : cases) {
        kxtest::WriteFile(Path("bad.LDX"), c.content);
        // A new driver for each case, so that its list of boxes starts empty and must hold exactly
        // one afterwards.
        kxw::test::ModalDriver modal;
        modal.onBoxId(c.message, 1);
        list.ImportList(Path("bad.LDX"));
        ASSERT_EQ(modal.boxes().size(), 1) << c.content;
        if (c.text) {
            EXPECT_EQ(modal.boxes()[0].text, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("ListCore"));
        EXPECT_EQ(modal.boxes()[0].picture, 1090u);
        EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("x"));
        EXPECT_EQ(list.GetCheck(0), 0);
    }
    // A broken file sends the owner nothing, unlike a finished import, which sends 1041.
    EXPECT_TRUE(owner.log.isEmpty());
}

TEST_F(KxListLdx, passesOverAMissingFileOnImportButReportsItOnLoad)
{
    FillPoints(list, {"1001|a|x|"}, {0});
    {
        kxw::test::ModalDriver modal;
        list.ImportList(Path("none.LDX"));
        EXPECT_TRUE(modal.boxes().isEmpty());
        // The import of a missing file still ends with the message of a finished import.
        EXPECT_EQ(owner.log, QStringList{"1041:0"});
    }
    // LoadExchangeFast takes no path: it uses "Punkte.LDX", made from the identification, in the
    // current folder. The test therefore moves into its empty folder. It goes back before the next
    // ASSERT, because a failing ASSERT leaves the function at once and the process would stay in a
    // folder about to be removed.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    kxw::test::ModalDriver modal;
    modal.onBoxId(2854, 1);
    list.LoadExchangeFast();
    QDir::setCurrent(previous);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Der Zugriff auf die Datei Punkte.LDX wurde verweigert."));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("x"));
}

TEST_F(KxListLdx, keepsEntriesOfEarlierFilesUntilTheExchangeIsEnabledAgain)
{
    kxtest::WriteFile(Path("old.LDX"), "[Punkte]\r\n9000|1|99\r\n");
    FillPoints(list, {"1001|a|12|"}, {1});
    list.ImportList(Path("old.LDX"));
    // Key 9000 has no row, but the import put it into the map. The export merges the map with the
    // rows, so the entry is written again, sorted in behind 1001.
    list.ExportList(Path("both.LDX"));
    EXPECT_EQ(Lines(Path("both.LDX")), (QStringList{"[Punkte]", "1001|1|12", "9000|1|99"}));

    // An empty column array only switches the feature off: nothing is written, the map stays.
    EXPECT_EQ(list.EnableExchange(Columns({}), Columns({100}), QStringLiteral("Punkte"), nullptr,
                                  KxListCore::ExchangeFile),
              0);
    EXPECT_EQ(list.GetExchangeType(), KxListCore::ExchangeNone);
    list.ExportList(Path("off.LDX"));
    EXPECT_FALSE(QFileInfo::exists(Path("off.LDX")));

    // Enabling with real columns empties the map: 9000 is gone, while 1001 is there again because
    // it comes from its row.
    ASSERT_EQ(list.EnableExchange(Columns({0}), Columns({100, 2}), QStringLiteral("Punkte"), nullptr,
                                  KxListCore::ExchangeFile),
              1);
    list.ExportList(Path("new.LDX"));
    EXPECT_EQ(Lines(Path("new.LDX")), (QStringList{"[Punkte]", "1001|1|12"}));
}

TEST_F(KxListLdx, remembersAndRestoresThroughTheFileOfTheIdentification)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    FillPoints(list, {"1001|a|12|", "1002|b|7|"}, {1, 0});
    EXPECT_EQ(list.IsExchangeFastAvailable(), 0);
    list.SaveExchangeFast();
    EXPECT_EQ(list.IsExchangeFastAvailable(), 1);
    EXPECT_EQ(Lines(Path("Punkte.LDX")), (QStringList{"[Punkte]", "1001|1|12", "1002|0|7"}));

    // Both value columns are changed after saving, the check state in row 0 and the code in row 1
    // from 7 to 8, so that the load has to restore each of them.
    list.SetCheck(0, 0);
    list.SetItemText(1, 2, QStringLiteral("8"));
    list.LoadExchangeFast();
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("7"));
    EXPECT_TRUE(lastFile.isEmpty()); // the remembered form never touches the last file
    QDir::setCurrent(previous);
}

TEST_F(KxListLdx, dialogFormsKeepTheChosenFileAsLastFile)
{
    FillPoints(list, {"1001|a|12|"}, {1});
    kxw::test::ModalDriver modal;
    // The handler plays the user: it puts a name into the record and confirms with true.
    modal.onFileDialog([this](FileDialogRecord& r) {
        EXPECT_EQ(r.kind, FileDialogRecord::Kind::Save);
        EXPECT_EQ(r.caption, QStringLiteral("Listdaten speichern"));
        EXPECT_EQ(r.filter, QStringLiteral("Listdaten (*.LDX)"));
        r.fileName = Path("saved.LDX");
        return true;
    });
    list.SaveExchangeFile(0);
    EXPECT_EQ(lastFile, Path("saved.LDX"));

    // A load that fails keeps the last file; one that succeeds takes the chosen file.
    kxtest::WriteFile(Path("wrong.LDX"), "[Other]\r\n");
    modal.onFileDialog([this](FileDialogRecord& r) {
        // The dialog opens with the last file already filled in.
        EXPECT_EQ(r.fileName, Path("saved.LDX"));
        r.fileName = Path("wrong.LDX");
        return true;
    });
    modal.onBoxId(2856, 1);
    list.LoadExchangeFile(0);
    EXPECT_EQ(lastFile, Path("saved.LDX"));

    modal.onFileDialog([this](FileDialogRecord& r) {
        r.fileName = Path("saved.LDX");
        return true;
    });
    // The row is unchecked first; otherwise the check expected after the load would prove nothing.
    list.SetCheck(0, 0);
    list.LoadExchangeFile(0);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(lastFile, Path("saved.LDX"));
}

TEST_F(KxListLdx, refusesToWriteAValueThatWouldReadBackSplit)
{
    kxtest::WriteFile(Path("keep.LDX"), "[Punkte]\r\n1001|0|old\r\n");
    // With ';' as separator of the list, "1|2" is a single cell, but the file always separates
    // with '|'. The line would read back as code "1" with a surplus "2", which a load drops. The
    // export is refused before the existing file is touched, so its old line survives.
    list.SetSeparator(u';');
    list.InsertItem(0, QStringLiteral("1001;a;1|2;"), 1);
    kxw::test::ModalDriver modal;
    modal.onBoxId(2857, 1);
    list.ExportList(Path("keep.LDX"));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Lines(Path("keep.LDX")), (QStringList{"[Punkte]", "1001|0|old"}));
}
} // namespace
