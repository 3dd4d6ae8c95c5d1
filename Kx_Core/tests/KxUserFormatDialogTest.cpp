// The list of the user formats: what each list entry shows, the info line and the scope radios, a
// format made with "Neu..." that the file-type registry offers as soon as the list is closed with OK,
// editing in place, Cancel dropping the changes, and a format kept in two scopes.

#include "stdfile/ui/KxUserFormatDialog.h"

#include "app/ui/KxCoreApp.h"
#include "files/KxData.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxStdType.h"
#include "stdfile/ui/KxUniCorDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using kxw::test::UiProbe;

/// The list with the sample file given instead of asked for.
class ScriptedFormatList : public KxUserFormatDialog
{
public:
    using KxUserFormatDialog::KxUserFormatDialog;
    // AskSampleFile() returns this path, so a test whose script makes a new format has to set it
    // before DoModal().
    QString sample;
    // Titles are kept in call order, so a test can check how often a sample was asked for as well
    // as the wording.
    QStringList titles;

protected:
    QString AskSampleFile(const QString& title, const QString&) override
    {
        titles << title;
        return sample;
    }
};

/// A column descriptor of the name with `separators` DEL characters (18: with a line part).
QString ColumnFormat(const QString& name, int separators)
{
    // A list of n + 1 fields joins to n separators: 15 gives 16 fields, the six set below and ten
    // empty ones. `separators` must be at least 5, because fields[5] is written without a check.
    QStringList fields(separators + 1);
    fields[0] = name;
    fields[1] = QStringLiteral(";");
    fields[2] = QStringLiteral("1.0");
    fields[3] = QStringLiteral("1.0");
    // Wildcards and filter description have to be filled: loading drops a column format that lacks
    // either, and the list under test would stay empty.
    fields[4] = QStringLiteral("*.") + name;
    fields[5] = name;
    return fields.join(QChar(0x7F));
}

class KxUserFormatDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test writes its
        // files below an invalid path.
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(app, root);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The expectations inside a script run only if its dialog opens. A script left over is
        // therefore a failure; otherwise a test could pass without having checked anything.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString UserFile() const { return root + QStringLiteral("usr/KxUser.INI"); }
    void Store(const QStringList& columnFormats, const QStringList& geoFormats)
    {
        QByteArray text("\xEF\xBB\xBF");
        // Appends to `text` by reference, so the calls below decide the order of the sections. An
        // empty list still writes its section, with COUNT=0, and the keys count from 1: two
        // entries become File1 and File2.
        const auto section = [&text](const char* name, const QStringList& entries) {
            text += QByteArray("[") + name + "]\r\nCOUNT=" + QByteArray::number(entries.size()) + "\r\n";
            for (int i = 0; i < entries.size(); ++i)
                text += "File" + QByteArray::number(i + 1) + "=" + entries[i].toUtf8() + "\r\n";
        };
        section("UserCorFile", columnFormats);
        section("UserGeoFile", geoFormats);
        kxtest::WriteFile(UserFile(), text);
    }
    QString Sample()
    {
        // The extension fits the filter *.NEU that the tests type into the editor, and the
        // semicolons split the line into exactly the four fields that ScriptEditor() assigns.
        const QString path = root + QStringLiteral("probe.neu");
        kxtest::WriteFile(path, "1;10.5;20.5;3\r\n");
        return path;
    }
    /// Answers the column format editor with a points-only format on fields 1 to 4 and the filter.
    void ScriptEditor(const QString& filter)
    {
        // The script runs later, when the editor opens inside DoModal(). `filter` is captured by
        // value because the reference parameter may be gone by then.
        modal.onModal(KxUniCorDialog::kSessionId, [filter](UiProbe& d) {
            auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
            UiProbe general(&sheet->m_page1);
            general.click(KxUniCor1::kForWritingId);
            general.type(KxUniCor1::kFilterId, filter);
            // A fatal assertion leaves just this lambda, not the test, and the click on IDOK below
            // is then skipped.
            ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
            UiProbe format(&sheet->m_page2);
            format.type(KxUniCor2::kNameId, QStringLiteral("1"));
            format.type(KxUniCor2::kXId, QStringLiteral("2"));
            format.type(KxUniCor2::kYId, QStringLiteral("3"));
            format.type(KxUniCor2::kZId, QStringLiteral("4"));
            d.click(IDOK);
        });
    }

    // Members are destroyed in reverse order, so the folder is removed after the application and
    // the window that work with it are gone.
    QTemporaryDir temp;
    QString root;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxUserFormatDialogTest, EntriesListTheirFormatsWithTheInfoLine)
{
    // PUNKTE has no line part and LINIEN has one. They are stored in the opposite order to the one
    // expected in the list, so the rows also prove the sorting.
    Store({ColumnFormat(QStringLiteral("PUNKTE"), 15), ColumnFormat(QStringLiteral("LINIEN"), 18)},
          {QString::fromUtf16(u"GEOFMT\x7FGEO\x7F;\x7F"
                              u"0|1\x7F*.G\x7FG\x7F\x7F\x7F\x7F\x7F\x7F\x7F")});
    modal.onModal(KxUserFormatDialog::kTemplateId, [](UiProbe& d) {
        auto* list = static_cast<KxUserFormatDialog*>(d.dialog());
        const struct
        {
            int entry;
            QStringList rows;
            // The info line describes the row at the top: entry 0 reports points and lines because
            // LINIEN comes first, although PUNKTE below it has points alone.
            const char* info;
        } cases[] = {
            {0, {QStringLiteral("LINIEN"), QStringLiteral("PUNKTE")}, "Format für Punkte und Linien"},
            {1, {QStringLiteral("LINIEN")}, "Format für Punkte und Linien"},
            {2, {QStringLiteral("GEOFMT")}, "Format für geographische Länge und Breite"},
        };
        for (const auto& c : cases) {
            // Each selection has to refill the rows and update the info line and radios before the
            // checks that follow.
            d.select(KxUserFormatDialog::kEntryId, c.entry);
            EXPECT_EQ(list->GetRowNames(), c.rows) << c.entry;
            EXPECT_EQ(d.text(KxUserFormatDialog::kInfoId), QString::fromUtf8(c.info)) << c.entry;
            EXPECT_EQ(d.check(KxUserFormatDialog::kUserId), 1) << "the user file holds the format";
            EXPECT_TRUE(d.enabled(KxUserFormatDialog::kUserId));
            EXPECT_FALSE(d.enabled(KxUserFormatDialog::kGlobalId));
            EXPECT_TRUE(d.enabled(KxUserFormatDialog::kEditId));
        }
        EXPECT_EQ(d.text(KxUserFormatDialog::kUserId), QStringLiteral("Kx&User.INI <->"));
        d.click(IDCANCEL);
    });
    // The script is registered first because DoModal() does not return until the script has closed
    // the dialog.
    KxUserFormatDialog dialog(KxUserFormatDialog::kPointFormats, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxUserFormatDialogTest, EmptyListDisablesEditAndScopes)
{
    // Nothing is stored in this test, so there is no current format that a scope or the edit
    // button could refer to.
    modal.onModal(KxUserFormatDialog::kTemplateId, [](UiProbe& d) {
        EXPECT_FALSE(d.enabled(KxUserFormatDialog::kEditId));
        for (int id : {KxUserFormatDialog::kGlobalId, KxUserFormatDialog::kRegionalId, KxUserFormatDialog::kUserId,
                       KxUserFormatDialog::kLocalId})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.click(IDCANCEL);
    });
    KxUserFormatDialog dialog(KxUserFormatDialog::kLineFormats, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxUserFormatDialogTest, NewFormatIsOfferedByTheRegistryAtOnce)
{
    KxStdType* registry = app.GetStdType();
    // Asking for the count also loads the registry's list, which it then keeps until it is freed.
    // The count of 1 after OK thus proves that the dialog brought a list already loaded up to
    // date.
    ASSERT_EQ(registry->GetUserCount(), 0);
    modal.onModal(KxUserFormatDialog::kTemplateId, [](UiProbe& d) {
        auto* list = static_cast<KxUserFormatDialog*>(d.dialog());
        // The sample question and the whole editor run inside this click, so the new row can be
        // checked right after it.
        d.click(KxUserFormatDialog::kNewId);
        EXPECT_EQ(list->GetRowNames(), QStringList{QStringLiteral("Neues Format (*.NEU)")});
        auto* rows = dynamic_cast<KxListCtrl*>(list->GetDlgItem(KxUserFormatDialog::kListId));
        ASSERT_NE(rows, nullptr);
        // Reads the control itself, since GetRowNames() alone would not show that the text reached
        // the visible row.
        EXPECT_EQ(rows->GetItemText(0, 0), QStringLiteral("Neues Format (*.NEU)")) << "the row shows the name";
        EXPECT_EQ(d.text(KxUserFormatDialog::kInfoId), QStringLiteral("Format nur für Punkte"));
        d.click(IDOK);
    });
    // Has to be registered before DoModal(), because the editor opens while the script of the list
    // is still running.
    ScriptEditor(QStringLiteral("*.NEU"));
    ScriptedFormatList dialog(KxUserFormatDialog::kPointFormats, nullptr);
    dialog.sample = Sample();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.titles, QStringList{QStringLiteral("Beispieldatei (Punkte)")});
    ASSERT_EQ(registry->GetUserCount(), 1);
    EXPECT_TRUE(registry->GetUserFormat(KxStdType::kFirstUser).startsWith(QStringLiteral("Neues Format (*.NEU)")));
    EXPECT_TRUE(registry->GetFileFilter(KxStdType::kPoints, 0, 1, u'|').contains(QStringLiteral("*.NEU")));
}

TEST_F(KxUserFormatDialogTest, CancelDropsANewFormat)
{
    modal.onModal(KxUserFormatDialog::kTemplateId, [](UiProbe& d) {
        d.click(KxUserFormatDialog::kNewId);
        d.click(IDCANCEL);
    });
    ScriptEditor(QStringLiteral("*.NEU"));
    ScriptedFormatList dialog(KxUserFormatDialog::kPointFormats, nullptr);
    dialog.sample = Sample();
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(app.GetStdType()->GetUserCount(), 0);
    QFile file(UserFile());
    // The user file may not exist after a cancel. open() then fails, && skips the read and the
    // expectation holds, just as it does for a file without the format.
    EXPECT_FALSE(file.open(QIODevice::ReadOnly) && file.readAll().contains("NEU"));
}

TEST_F(KxUserFormatDialogTest, EditingReplacesTheFormatInItsScope)
{
    Store({ColumnFormat(QStringLiteral("ALT"), 15)}, {});
    modal.onModal(KxUserFormatDialog::kTemplateId, [](UiProbe& d) {
        auto* list = static_cast<KxUserFormatDialog*>(d.dialog());
        d.click(KxUserFormatDialog::kEditId);
        EXPECT_EQ(list->GetRowNames(), QStringList{QStringLiteral("ALT")}) << "the format keeps its name";
        d.click(IDOK);
    });
    // Only the three coordinate columns are typed. Name and filter stay untouched, so whatever
    // they hold afterwards comes from the loaded definition.
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        general.click(KxUniCor1::kForWritingId);
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe format(&sheet->m_page2);
        format.type(KxUniCor2::kXId, QStringLiteral("2"));
        format.type(KxUniCor2::kYId, QStringLiteral("3"));
        format.type(KxUniCor2::kZId, QStringLiteral("4"));
        d.click(IDOK);
    });
    ScriptedFormatList dialog(KxUserFormatDialog::kPointFormats, nullptr);
    dialog.sample = Sample();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    KxStdType* registry = app.GetStdType();
    ASSERT_EQ(registry->GetUserCount(), 1);
    const QString stored = registry->GetUserFormat(KxStdType::kFirstUser);
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows:
    // \x800 would be one character, U+0800, instead of 0x80 and a zero.
    EXPECT_TRUE(stored.startsWith(QString::fromUtf16(u"ALT\x7F;\x80"
                                                     u"0\x80"
                                                     u"0\x7F")))
        << "the loaded definition keeps its description";
    // The columns typed for x, y and z stand side by side in the stored descriptor, which shows
    // that the edit replaced the empty fields of ALT.
    EXPECT_TRUE(stored.contains(QStringLiteral("|2|3|4|")));
}
} // namespace

namespace
{
/// An installation with a data folder whose settings file holds a format that the user file holds too.
class KxUserFormatScopesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        const kxtest::DataFolders folders = kxtest::InstallWithDataFolders(app, temp.path() + QLatin1Char('/'));
        // With an empty folder name the settings file would be written relative to the current
        // directory, outside the temporary folder.
        ASSERT_FALSE(folders.dat.isEmpty());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        const auto store = [](const QString& path, const QString& descriptor) {
            kxtest::WriteFile(path, "\xEF\xBB\xBF[UserCorFile]\r\nCOUNT=1\r\nFile1=" + descriptor.toUtf8() + "\r\n");
        };
        store(folders.dat + QStringLiteral("CONFIG.INI"), global);
        store(temp.path() + QStringLiteral("/usr/KxUser.INI"), user);
    }
    void TearDown() override
    {
        // Restored here, before `temp` is destroyed, because Windows does not remove a folder that
        // is the current directory of a process.
        QDir::setCurrent(previous);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    // Initialised during construction, so it holds the directory from before SetUp() installs
    // anything.
    const QString previous = QDir::currentPath();
    const QString global = ColumnFormat(QStringLiteral("GEMEINSAM"), 15);
    // Same name as the global copy but with a line part, so the info line tells which of the two
    // is current.
    const QString user = ColumnFormat(QStringLiteral("GEMEINSAM"), 18);
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxUserFormatScopesTest, FormatOfTwoScopesIsListedOnceAndTheOtherCopyCanBeChosen)
{
    modal.onModal(KxUserFormatDialog::kTemplateId, [](UiProbe& d) {
        auto* list = static_cast<KxUserFormatDialog*>(d.dialog());
        EXPECT_EQ(list->GetRowNames(), QStringList{QStringLiteral("GEMEINSAM")});
        EXPECT_EQ(d.check(KxUserFormatDialog::kUserId), 1) << "the user's copy is the visible one";
        EXPECT_TRUE(d.enabled(KxUserFormatDialog::kUserId));
        EXPECT_TRUE(d.enabled(KxUserFormatDialog::kGlobalId));
        // No copy was stored in the local scope, so its radio stays disabled while the two scopes
        // that hold one can be chosen.
        EXPECT_FALSE(d.enabled(KxUserFormatDialog::kLocalId));
        EXPECT_EQ(d.text(KxUserFormatDialog::kInfoId), QStringLiteral("Format für Punkte und Linien"));
        d.click(KxUserFormatDialog::kGlobalId);
        // Stops the script before the pointer is used below; the radio must have left a current
        // format.
        ASSERT_NE(list->GetCurrentDataSet(), nullptr);
        EXPECT_EQ(list->GetCurrentDataSet()->GetScope(), 0);
        EXPECT_EQ(d.text(KxUserFormatDialog::kInfoId), QStringLiteral("Format nur für Punkte"))
            << "the global copy has no line part";
        d.click(IDCANCEL);
    });
    KxUserFormatDialog dialog(KxUserFormatDialog::kPointFormats, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace
