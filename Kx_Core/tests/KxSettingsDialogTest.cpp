// KxSettingsDialog: the core settings read from and written to a temporary chain of settings files
// (project, data folder and user file), the pages as the user sees them, the offered point formats
// (CCHECK), a refused precision change and the helpers for key lines and terms.

#include "settings/ui/KxSettingsDialog.h"

#include "framework/ui/KxPersMDIFrame.h"
#include "KxDataFoldersFixture.h"
#include "platform/KxIds.h"
#include "platform/KxTimerSet.h"
#include "settings/KxOfferedTypes.h"
#include "tests/KxSettingsFileHelpers.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "testsupport/KxUiProbe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// The value of a key in an INI text ("" when the key is missing).
QString KeyIn(const QString& path, const QString& key)
{
    // The settings files are read as UTF-8, so a value with umlauts compares equal to a QString
    // literal.
    const QString text = QString::fromUtf8(kxtest::ReadAll(path));
    // (?m) lets ^ match at the start of each line, so ANGLE is not found inside a longer key that
    // ends in it. Sections are not looked at and the first hit wins, so a key tested this way must
    // stand once in its file. The value ends before \r or \n.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(?m)^") + key + QStringLiteral("=([^\\r\\n]*)")).match(text);
    // A missing key and a key with nothing after "=" both give an empty string, so a test that
    // expects "" cannot tell them apart.
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// Each test starts from three small files whose contents overlap on purpose, and changes or reads
// them through a sheet. Scripts for the sheet and its message boxes are handed to the modal member
// before DoModal, which runs them.
class KxSettingsDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // ANGLE stands in the project file as 1 and in the data folder as 0, so a test sees from
        // the value which file was taken. MAXATT is in the project file alone, LSTINIT and UNIQUE
        // in the data folder alone.
        kxtest::WriteFile(settings + "CONFIG.INI", "[BaseProjectSettings]\r\nANGLE=1\r\nMAXATT=20\r\n");
        kxtest::WriteFile(dat + "CONFIG.INI", "[BaseProjectSettings]\r\nANGLE=0\r\nLSTINIT=7\r\nUNIQUE=1\r\n");
        // ENCODING=2 and PERIOD=-5 are values the pages cannot show as they are; loading or OK has
        // to turn them into something else, and the tests look at both the field and the file.
        kxtest::WriteFile(UserFile(), "[BaseSettings]\r\nENCODING=2\r\nFIRSTPAGE=7\r\nCCHECK=X-\r\n"
                                      "[AutoSaveDialog]\r\nPERIOD=-5\r\n");
    }
    void TearDown() override
    {
        // Many expectations stand inside the scripts. A sheet or box that did not appear would
        // skip them silently, so a script left over fails the test.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString UserFile() const { return temp.path() + "/usr/KxUser.INI"; }

    test::ModalDriver modal;
};
} // namespace

TEST_F(KxSettingsDialogTest, KeysComeFromTheirScopesWithDefaultsElsewhere)
{
    // The first argument chooses the page to open. With 0 as the second argument the sheet has no
    // precision page.
    KxSettingsDialog sheet(3, 0, nullptr);
    // Loading and saving work without showing the sheet, so this test checks the page fields
    // directly.
    sheet.LoadParameters();
    EXPECT_EQ(sheet.m_page7.m_nAngle, 1);      // the project file before the data folder's
    EXPECT_EQ(sheet.m_page8.m_nMaxAtt, 20);
    EXPECT_EQ(sheet.m_page8.m_nUnique, 1);     // only the data folder holds it
    EXPECT_EQ(sheet.m_page1.m_nLstInit, 7);
    EXPECT_EQ(sheet.GetLstOpenModus(), 5);     // any other value appends
    EXPECT_EQ(sheet.GetErrOpenModus(), 4);     // ERRINIT default 0
    EXPECT_EQ(sheet.m_page4.m_nEncoding, 2);
    EXPECT_EQ(sheet.m_page10.m_nPeriod, 0);    // PERIOD -5: autosave off
    EXPECT_EQ(sheet.m_page3.m_nMaxMru, 4);     // no file holds it
    EXPECT_EQ(sheet.GetFirstPage(), 3);        // given: FIRSTPAGE is not read
    EXPECT_EQ(sheet.m_page9.m_strCheck, "X-");

    // The new value has to return to the project file it was read from, not to the data folder or
    // the user file.
    sheet.m_page8.m_nMaxAtt = 12;
    ASSERT_NE(sheet.SaveParameters(), 0);
    EXPECT_EQ(KeyIn(settings + "CONFIG.INI", "MAXATT"), "12");
    // Nothing set the period here: -5 became 0 on loading, and saving writes that corrected value
    // over the old one.
    EXPECT_EQ(KeyIn(UserFile(), "PERIOD"), "0");
    EXPECT_EQ(KeyIn(UserFile(), "FIRSTPAGE"), "7");  // not registered: left alone
}

TEST_F(KxSettingsDialogTest, EncodingTwoIsShownAsAnsiAndWrittenAsZero)
{
    // DoModal returns after the sheet is closed, so the script has to be registered first.
    // Capturing this is no problem, because the script runs within the test body.
    modal.onModal(KxPropertySheet::DefaultTemplateId, [this](test::UiProbe& d) {
        auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
        EXPECT_EQ(sheet->GetWindowText(), "Allgemeine Einstellungen");
        EXPECT_EQ(sheet->GetActivePage(), &sheet->m_page4);
        test::UiProbe page(&sheet->m_page4);
        EXPECT_EQ(page.check(KxSetDlg4::kUtf8Id), 0);
        // The second button has the id after kUtf8Id. A stored 2 selects it just as a 0 would, as
        // the page offers two encodings.
        EXPECT_EQ(page.check(KxSetDlg4::kUtf8Id + 1), 1);
        d.click(IDOK);
    });
    KxSettingsDialog sheet(4, 0, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // OK writes the number of the shown choice, so 2 becomes 0 although the user changed nothing.
    EXPECT_EQ(KeyIn(UserFile(), "ENCODING"), "0");
    // The sheet was opened on page 4 and confirmed, yet the stored first page stays.
    EXPECT_EQ(KeyIn(UserFile(), "FIRSTPAGE"), "7");
}

TEST_F(KxSettingsDialogTest, AutosaveCheckedWithFifteenMinutesWritesPeriod)
{
    modal.onModal(KxPropertySheet::DefaultTemplateId, [](test::UiProbe& d) {
        auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
        test::UiProbe page(&sheet->m_page10);
        // The -5 of the user file arrives as 0, which shows as an unchecked box and a disabled
        // field with "0".
        EXPECT_EQ(page.check(KxSetDlg10::kAutoSaveId), 0);
        EXPECT_EQ(page.text(KxSetDlg10::kMinutesId), "0");
        EXPECT_FALSE(page.enabled(KxSetDlg10::kMinutesId));
        // The click has to come before the typing, since the minutes field is disabled until the
        // box is checked.
        page.click(KxSetDlg10::kAutoSaveId);
        EXPECT_TRUE(page.enabled(KxSetDlg10::kMinutesId));
        page.type(KxSetDlg10::kMinutesId, "15");
        d.click(IDOK);
    });
    KxSettingsDialog sheet(10, 0, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(KeyIn(UserFile(), "PERIOD"), "15");
    EXPECT_EQ(sheet.m_page10.m_nPeriod, 15);
}

TEST_F(KxSettingsDialogTest, OkHandsTheAutosavePeriodToTheMainFrameTimer)
{
    KxPersMDIFrame frame;
    // This check stands before SetMainWnd, so a failed frame ends the test while the app still has
    // its usual main window.
    ASSERT_TRUE(frame.CreateFrame(QStringLiteral("ORTELA")));
    app.SetMainWnd(&frame);
    // The backup timer is started with a value other than those of the cases, so the 900000 found
    // later can only come from the confirmed sheet.
    frame.SetBackupTimer(30);
    const struct
    {
        const char* minutes;
        bool checked;
        // 15 minutes are 15 * 60 * 1000 = 900000 ms.
        unsigned period;  // milliseconds; 0: no timer
    } cases[] = {{"15", true, 900000u}, {"0", false, 0u}};
    for (const auto& c : cases) {
        modal.onModal(KxPropertySheet::DefaultTemplateId, [&c](test::UiProbe& d) {
            auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
            test::UiProbe page(&sheet->m_page10);
            // The cases build on each other. The first finds the box unchecked (PERIOD=-5 loads as
            // 0) and the second finds it checked, because the first saved 15. A click is made only
            // where the state differs from the wanted one.
            if (page.check(KxSetDlg10::kAutoSaveId) != int(c.checked))
                page.click(KxSetDlg10::kAutoSaveId);
            // Without the check mark the field is disabled, so "0" is not typed; it just labels a
            // failure.
            if (c.checked)
                page.type(KxSetDlg10::kMinutesId, c.minutes);
            d.click(IDOK);
        });
        KxSettingsDialog sheet(10, 0, nullptr);
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(frame.Timers().HasTimer(KxPersMDIFrame::kBackupTimer), c.period != 0) << c.minutes;
        if (c.period) {
            EXPECT_EQ(frame.Timers().Period(KxPersMDIFrame::kBackupTimer), c.period);
        }
    }
    // The frame is a local object and the app belongs to the fixture, so the app must let go of
    // the frame before the test ends.
    app.SetMainWnd(&mainWindow);
}

TEST_F(KxSettingsDialogTest, FirstPageNumbersOpenTheirTabs)
{
    struct Case
    {
        int firstPage;
        // Zero-based position in the tab order below: page 7 is the sixth entry, hence 5, and page
        // 5 the tenth, hence 9. A number without a page opens tab 0.
        int expectedTab;
    };
    // Tabs: 9, 3, 4, 10, 8, 7, 1, 2, 11, 5 (no precision page); 6 and 12 have no page.
    const Case cases[] = {{6, 0}, {12, 0}, {7, 5}, {5, 9}, {0, 5} /* FIRSTPAGE=7 of the user file */};
    for (const Case& c : cases) {
        modal.onModal(KxPropertySheet::DefaultTemplateId, [&c](test::UiProbe& d) {
            auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
            EXPECT_EQ(sheet->GetActiveIndex(), c.expectedTab) << c.firstPage;
            // Cancel keeps the cases independent, as no sheet writes to the files the next one
            // loads.
            d.click(IDCANCEL);
        });
        KxSettingsDialog sheet(c.firstPage, 0, nullptr);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
}

TEST_F(KxSettingsDialogTest, RangeCheckKeepsTheSheetOnTheAttributePage)
{
    // One box is scripted, so one refusal is expected. Its text has to name the limit 50.
    modal.onBoxContaining(QStringLiteral("50"), 1);
    modal.onModal(KxPropertySheet::DefaultTemplateId, [](test::UiProbe& d) {
        auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
        test::UiProbe page(&sheet->m_page8);
        page.type(KxSetDlg8::kMaxAttId, "60");
        // This OK is refused with the box, and the script goes on with the same open sheet. The
        // second OK, with 50, closes it, so the limit itself is allowed.
        d.click(IDOK);
        EXPECT_TRUE(sheet->IsWindow());
        page.type(KxSetDlg8::kMaxAttId, "50");
        d.click(IDOK);
    });
    KxSettingsDialog sheet(8, 0, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(KeyIn(settings + "CONFIG.INI", "MAXATT"), "50");
    EXPECT_EQ(sheet.GetFirstPage(), 8);
}

// ---- offered point formats ------------------------------------------------------------------------------

TEST(KxSettingsPointFormats, MaskFromCheckOffersFormatsBeyondItsEnd)
{
    // The check text is indexed by type number, the mask by position in this list. For "X-X-X-"
    // the types 0, 5, 3, 9 read positions 0, 5, 3 and one past the end, which gives X, -, -, X.
    const std::vector<unsigned> types{0, 5, 3, 9};
    struct Case
    {
        const char* check;
        const char* mask;
    };
    const Case cases[] = {
        {"X-X-X-", "X--X"},        // type 9 lies beyond the end
        {"", "XXXX"},
        {"----------", "----"},
        {"XXXXX-XXX-", "X-X-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxOfferedTypes::MaskFromCheck(QString::fromLatin1(c.check), types), QString::fromLatin1(c.mask))
            << c.check;
}

TEST(KxSettingsPointFormats, UncheckingEverythingKeepsTheFirstAndThePresetFormats)
{
    const std::vector<unsigned> types{0, 5, 3, 9};
    struct Case
    {
        const char* mask;
        // The preset types for loading and saving. Both stay offered even when the mask unchecks
        // them, and so does the first type of the list.
        unsigned load, save;
        const char* check;
        const char* forcedMask;
    };
    // In the first case 0 is the first type and 3 the preset for loading, so both are forced back
    // to X; 5 and 9 stay unchecked and put "-" at positions 5 and 9. The text has ten characters
    // because the highest type is 9, and numbers outside the list get X.
    const Case cases[] = {
        {"----", 3, 0, "XXXXX-XXX-", "X-X-"},
        {"----", 9, 5, "XXX-XXXXXX", "XX-X"},
        {"-XXX", 0, 0, "XXXXXXXXXX", "XXXX"},
        {"", 7, 7, "XXXXXXXXXX", "XXXX"},  // a short mask counts as offered
    };
    for (const Case& c : cases) {
        // CheckFromMask also writes the forced choices back into the mask, so it needs a variable
        // of its own, which is checked after the call.
        QString mask = QString::fromLatin1(c.mask);
        EXPECT_EQ(KxOfferedTypes::CheckFromMask(mask, types, c.load, c.save), QString::fromLatin1(c.check)) << c.mask;
        EXPECT_EQ(mask, QString::fromLatin1(c.forcedMask)) << c.mask;
    }
}

TEST_F(KxSettingsDialogTest, CheckOfTheRegistryFormatsRoundTrips)
{
    KxSettingsDialog sheet(3, 0, nullptr);
    const std::vector<unsigned> types = KxOfferedTypes::BuiltInTypes(app.GetStdType());
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GE(types.size(), 2u);
    sheet.LoadParameters();
    // CCHECK "X-": the type 1 format is not offered, every type beyond the text is.
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(sheet.m_page9.m_strMask[qsizetype(i)], types[i] == 1 ? u'-' : u'X') << types[i];
}

// ---- precision --------------------------------------------------------------------------------------

namespace
{
class RefusingApp : public KxCoreApp
{
public:
    // Returning 0 refuses the change. The text set here is expected word for word in the message
    // box.
    int CheckPrecision(int, QString* message) override
    {
        *message = QStringLiteral("Das Projekt enthält Punkte, die genauer sind.");
        return 0;
    }
};
} // namespace

TEST(KxSettingsPrecision, RefusedPrecisionChangeKeepsTheOldLevel)
{
    // Declared first and therefore destroyed last, so the folders exist as long as the app that
    // uses them.
    QTemporaryDir temp;
    RefusingApp app;
    Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    const kxtest::DataFolders folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
    ASSERT_FALSE(folders.work.isEmpty());
    test::ModalDriver modal;
    modal.onBox(u"Das Projekt enthält Punkte, die genauer sind.", 1);
    modal.onModal(KxPropertySheet::DefaultTemplateId, [](test::UiProbe& d) {
        auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
        sheet->SetActivePage(&sheet->m_page12);
        test::UiProbe page(&sheet->m_page12);
        EXPECT_TRUE(page.text(KxSetDlg12::kDescriptionId).contains("Höhen\t\t\t5 Dezimalstellen"));
        // Choosing another level updates the description at once, before OK: the heights go from 5
        // to 6 decimals.
        page.select(KxSetDlg12::kLevelListId, 1);
        EXPECT_TRUE(page.text(KxSetDlg12::kDescriptionId).contains("Höhen\t\t\t6 Dezimalstellen"));
        d.click(IDOK);
    });
    KxSettingsDialog sheet(0, 1, nullptr);
    // Unlike the range check of the attribute page, the refusal does not hold the sheet open. It
    // closes with OK, and the level goes back to 0 in the page as well as in the app.
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_page12.m_nPrecision, 0);
    EXPECT_EQ(app.GetPrecision(), 0);
    ASSERT_EQ(modal.boxes().size(), 1);  // no question about the laboratory template
    EXPECT_EQ(modal.boxes()[0].tag, "SetDlg");
    EXPECT_EQ(modal.boxes()[0].helpId, 5120u);
}

// ---- key lines and terms --------------------------------------------------------------------------------

TEST(KxSettingsKeyLines, GetKeyEntryReadsTheFixedColumns)
{
    // The fields begin at the zero-based columns 1, 11 and 28. That is why field 3 needs a line of
    // at least 29 characters.
    const QString line = QStringLiteral(" PUNKT     BEZEICHNUNG      ZUSATZTEXT DER ZEILE");
    struct Case
    {
        QString line;
        // For field 2 a width of 2 stops before the third field, while 0 reads on to the end of
        // the line. Field 1 ends before column 11 even with 0.
        int field, width;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral(" ABC  DEF   Z"), 1, 0, QStringLiteral("ABC  DEF")},  // 13 characters: 1 to 9
        {line, 2, 2, QStringLiteral("BEZEICHNUNG")},
        {line, 2, 0, QStringLiteral("BEZEICHNUNG      ZUSATZTEXT DER ZEILE")},
        {line, 3, 0, QStringLiteral("ZUSATZTEXT DER ZEILE")},
        {QString(28, u'A'), 3, 0, QString()},                                  // shorter than 29
        {QString(), 1, 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxSettingsDialog::GetKeyEntry(c.line, c.field, c.width), c.expected) << c.line.toStdString();
}

TEST(KxSettingsKeyLines, SetKeyEntryWritesTheFieldPaddedAndCut)
{
    QString line = QStringLiteral(" ALT       BEZEICHNUNG      REST");
    // The value is trimmed and then padded to the field, so the text at column 11 does not move.
    EXPECT_EQ(KxSettingsDialog::SetKeyEntry(line, QStringLiteral("  NEU"), 1, 0), 1);
    EXPECT_EQ(line, QStringLiteral(" NEU       BEZEICHNUNG      REST"));
    // The value has 20 characters and loses its last word, as the field must not run into REST at
    // column 28.
    KxSettingsDialog::SetKeyEntry(line, QStringLiteral("EIN SEHR LANGER NAME"), 2, 2);
    EXPECT_EQ(KxSettingsDialog::GetKeyEntry(line, 2, 2), QStringLiteral("EIN SEHR LANGER"));
    EXPECT_EQ(KxSettingsDialog::GetKeyEntry(line, 3, 0), QStringLiteral("REST"));

    // The line ends long before column 28 and has to be filled with blanks up to there. It grows
    // to 74 characters, which leaves 74 - 28 = 46 for field 3.
    QString shortLine = QStringLiteral(" P1");
    KxSettingsDialog::SetKeyEntry(shortLine, QStringLiteral("TEXT"), 3, 0);  // the value is not lost
    EXPECT_EQ(KxSettingsDialog::GetKeyEntry(shortLine, 3, 0), QStringLiteral("TEXT"));
    EXPECT_EQ(KxSettingsDialog::GetKeyEntry(shortLine, 1, 0), QStringLiteral("P1"));
    EXPECT_EQ(shortLine.size(), 74);
}

TEST(KxSettingsKeyLines, ConvertToTermQuotesWhatIsMissing)
{
    // The text is split at the first "=", so "a=b=c" keeps "b=c" as its value. Brackets and quotes
    // already there are not doubled, and an empty side or a missing "=" gives an empty term.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(" Gebaeude = Wohnhaus "), QStringLiteral("[Gebaeude] = 'Wohnhaus'")},
        {QStringLiteral("[Typ]='A'"), QStringLiteral("[Typ] = 'A'")},
        {QStringLiteral("a=b=c"), QStringLiteral("[a] = 'b=c'")},
        {QStringLiteral("Name ="), QString()},
        {QStringLiteral("= Wert"), QString()},
        {QStringLiteral("ohne Gleichheitszeichen"), QString()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(KxSettingsDialog::ConvertToTerm(text), expected) << text.toStdString();
}
