// The Access table sheet run by the file's open on the fixture of tests/data/access/punkte.sql (through the SQLite
// ODBC driver): the tables and columns of the database in its lists, OK refused with 6750 while a field has no
// column, the choices becoming the file's settings and the user's settings, the range controls and the project list
// following the ranges flag, the project column and its range, and a cancel.

#include "access/ui/KxAccessDialog.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "testsupport/KxOdbcTestDriver.h"
#include "access/KxAccessFile.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kxaccessdialogtest
{
using kxw::test::UiProbe;
using P1 = KxAccessPage1;
using P2 = KxAccessPage2;
using P3 = KxAccessPage3;

// Every test gets a fresh database built from the SQL script, so a test may write to it without
// touching the next one. m_file is prepared up to the point of Open; the tests register their
// dialog scripts in modal first, because Open blocks in the sheet until a script closes it.
class KxAccessDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        const QString missing = KxOdbcTestDriver::Install();
        // A skip here also skips the test body, but TearDown still runs; no script has been
        // registered by then, so its check passes.
        if (!missing.isEmpty()) GTEST_SKIP() << "missing: " << missing.toStdString();
        m_path = temp.filePath(QStringLiteral("punkte.mdb"));
        ASSERT_TRUE(KxOdbcTestDriver::MakeFile(m_path, kxtest::DataPath(QStringLiteral("access/punkte.sql"))));
        KxDatabaseContext context;
        // The key is the file's extension in capitals; it sends punkte.mdb to the SQLite driver.
        context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
        m_file.SetDatabaseContext(context);
        m_file.SetFeedback(&feedback);
        m_file.SetShowDialog(1);
    }
    void TearDown() override
    {
        // The expectations inside a script run only if its dialog appears. Without this check a
        // sheet or box that never opened would let the test pass with nothing verified.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }

    QString m_path;
    // Declared before m_file, which takes its address: members are built in this order and
    // destroyed in reverse, so the types outlive the file.
    KxObjectTypes m_types;
    KxAccessFile m_file{&m_types};
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxAccessDialogTest, TheChoicesOfThePagesBecomeTheSettingsOfTheWrite)
{
    // Registered before Open because the box appears while the sheet's script is still running,
    // during its first click on OK. Left unused it fails TearDown, which is what proves the
    // refusal.
    modal.onBoxId(KxAccessSettings::kMissingColumnText, 1);
    modal.onModal(KxAccessDialog::kSessionId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Access-Datenbank schreiben"));
        auto* sheet = static_cast<KxAccessDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        EXPECT_EQ(general.comboItems(P1::kTable),
                  (QStringList{QStringLiteral("Punkte"), QStringLiteral("Koord"), QStringLiteral("Leer")}));
        EXPECT_EQ(general.comboSel(P1::kTable), 0) << "no stored table: the first";
        EXPECT_FALSE(general.enabled(P1::kExclusive));
        // Entry 2 is Leer. Changing the table refills the column lists, here with a leading empty
        // entry that stands for no project column.
        general.select(P1::kTable, 2);
        EXPECT_EQ(general.comboItems(P1::kProjectColumn),
                  (QStringList{QString(), QStringLiteral("Name"), QStringLiteral("X"), QStringLiteral("Y"),
                               QStringLiteral("Z"), QStringLiteral("Code")}));
        d.click(IDOK); // no column chosen yet: 6750, the sheet stays
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe coordinates(&sheet->m_page2);
        // Five entries, so this list has no empty one and its indices are one lower than in the
        // project column list: Name is 0 here and 1 there.
        EXPECT_EQ(coordinates.comboItems(P2::kName).size(), 5);
        EXPECT_EQ(coordinates.comboItems(P2::kValidVt),
                  (QStringList{QStringLiteral("Immer"), QStringLiteral("Nicht leer"), QStringLiteral("Ungleich 0"),
                               QStringLiteral("> -9999"), QStringLiteral("Nie")}));
        // The preset is "Nicht leer"; choosing entry 0 below makes the later HeightValidity() of 0
        // evidence of the choice and not of the preset.
        EXPECT_EQ(coordinates.comboSel(P2::kValidVt), 1);
        coordinates.select(P2::kName, 0);
        coordinates.select(P2::kEast, 1);
        coordinates.select(P2::kNorth, 2);
        coordinates.select(P2::kHeight, 3);
        coordinates.select(P2::kValidVt, 0);
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page3));
        UiProbe attributes(&sheet->m_page3);
        // Labels are numbered from the first one, so offset 7 is the eighth attribute.
        EXPECT_EQ(attributes.text(P3::kFirstLabel + 7), QStringLiteral("Attribut 8"));
        attributes.select(P3::kCode, 4);
        d.click(IDOK);
    });
    // Mode 4 opens for writing and mode 1 for reading, which the two captions confirm. The result
    // 1 comes only after the second OK.
    ASSERT_EQ(m_file.Open(m_path, 4), 1);
    EXPECT_EQ(m_file.GetSettings().table, QStringLiteral("Leer"));
    EXPECT_EQ(m_file.GetSettings().columnEast, QStringLiteral("X"));
    EXPECT_EQ(m_file.GetSettings().columns[0], QStringLiteral("Code"));
    EXPECT_EQ(m_file.GetSettings().HeightValidity(), 0);
    // The commit question comes from Close, so its answer has to be registered before that call.
    modal.onBoxId(KxAccessFile::kCommitText, 1);
    // The name is padded with blanks to 16 characters; the table receives it as "S1" without them.
    m_file.Write(u"S1              ", 1.5, 2.5, 3.5, 7, nullptr, nullptr);
    EXPECT_EQ(m_file.Close(), 1);
    EXPECT_EQ(KxOdbcTestDriver::Sqlite3(m_path, "SELECT Name, X, Y, Z FROM Leer;\n"), QByteArray("S1|1.5|2.5|3.5\n"));
    QString table;
    KxServices::Get().GetPersist()->LoadKey(1, KxAccessSettings::Section(), QStringLiteral("TABLENAME"), &table);
    EXPECT_EQ(table, QStringLiteral("Leer"));
}

TEST_F(KxAccessDialogTest, RangesShowTheirControlsAndCutTheProjects)
{
    modal.onModal(KxAccessDialog::kSessionId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Access-Datenbank einlesen"));
        auto* sheet = static_cast<KxAccessDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        EXPECT_FALSE(general.visible(P1::kProjectRange));
        // The empty entry comes first, so 5 is the fifth column of Punkte. Its values fill the
        // project list, each once however many rows carry it.
        general.select(P1::kProjectColumn, 5); // Code
        EXPECT_EQ(general.comboItems(P1::kProject), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        EXPECT_EQ(general.comboSel(P1::kProject), 0);
        general.click(P1::kWithFields);
        EXPECT_TRUE(general.visible(P1::kProjectRange));
        general.type(P1::kProjectRange, QStringLiteral("1-1"));
        // Cut to their first character, P1 and P2 both become "P", and the list shows the equal
        // results as one entry.
        EXPECT_EQ(general.comboItems(P1::kProject), QStringList{QStringLiteral("P")});
        general.type(P1::kProjectRange, QStringLiteral("2-1"));
        EXPECT_EQ(general.comboItems(P1::kProject), QStringList{QStringLiteral("P")})
            << "an invalid range refreshes nothing";
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        // The flag was clicked on the first page; the second page shows its range controls once it
        // is activated.
        EXPECT_TRUE(UiProbe(&sheet->m_page2).visible(P2::kNameRange));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(m_file.Open(m_path, 1), 0);
}
// The registry makes type 42 with the application's drivers: the user's settings map MDB to the SQLite driver, the
// sheet opens on the file's tables, and the connect writes "ORTELA.DSN" into the user folder.
TEST_F(KxAccessDialogTest, TheRegistryMakesTheTableWithTheUsersDriver)
{
    QString driver = QStringLiteral("SQLite3");
    // Saved before the file is created, since this test sets no database context itself and the
    // driver can only come from the user's settings.
    ASSERT_EQ(KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("ODBC"), QStringLiteral("MDB"), &driver,
                                                      KxFeedback::Silent()),
              1);
    std::unique_ptr<KxStdFile> file = app.GetStdType()->CreateStdFile(m_path, 42, nullptr, 0, KxFeedback::Silent());
    // The factory returns the base type, so the cast checks which class was made; it also stops
    // the test before a null pointer is used below.
    ASSERT_NE(dynamic_cast<KxAccessFile*>(file.get()), nullptr);
    file->SetFeedback(&feedback);
    file->SetShowDialog(1);
    modal.onModal(KxAccessDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxAccessDialog*>(d.dialog());
        EXPECT_EQ(UiProbe(&sheet->m_page1).comboItems(P1::kTable).size(), 3);
        d.click(IDCANCEL);
    });
    // Cancelling makes Open return 0, yet the DSN file checked next exists, because the connection
    // is made before the sheet is shown.
    EXPECT_EQ(file->Open(m_path, 1), 0);
    QFile dsn(QDir(app.GetFolders()->GetUsrFolder(0)).filePath(QStringLiteral("ORTELA.DSN")));
    ASSERT_TRUE(dsn.open(QIODevice::ReadOnly));
    // The driver saved as "SQLite3" appears in capitals, and lines end in CR LF. Only the
    // beginning is compared, so further entries may follow.
    EXPECT_TRUE(dsn.readAll().startsWith("[ODBC]\r\nDRIVER=SQLITE3\r\n"));
}
} // namespace kxaccessdialogtest
