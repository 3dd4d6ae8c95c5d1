// KxPropertySheet and KxPropertyPage: the German button captions, the free arrangement of the buttons,
// OK that asks only the active page, settings sections, the pointer on OK, sheets embedded in a dialog,
// tab titles, page bands, and a screenshot of a sheet for the reviewer.

#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxPropertySheet.h"

#include "files/KxFolders.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWinApp.h"
#include "KxSettingsFileHelpers.h"
#include "KxTestInstallation.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingCursor.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;
using kxtest::ReadAll;
using kxtest::WriteFile;

namespace
{
// Shows property sheets with small test pages and checks their buttons, data exchange, settings
// and layout. For a modal sheet a test first registers a handler under the sheet's id and then
// calls DoModal, which runs the handler while the sheet is open; the handler has to close the
// sheet, and its click decides what DoModal returns. Embedded sheets have no such loop: they
// become children of a host dialog and are placed and destroyed by direct calls. The fixture
// supplies the application, the main window, the fixed dialog units and a sheet with two pages.
constexpr unsigned kSheetId = 4700;

/// A page with a number field, a check box and a radio pair, in German.
class NumberPage : public KxPropertyPage
{
public:
    // The control ids follow from the page id: page 4710 has the edit field 4711, the check box
    // 4712 and the radio buttons 4713 and 4714. Page ids must therefore lie at least five apart.
    // The caption becomes the tab title, "&" included.
    NumberPage(unsigned id, const QString& caption, const QString& label, QSize dlu)
        : KxPropertyPage(Dlg(id, caption)
                             .size(dlu.width(), dlu.height())
                             .label(-1, label)
                             .edit(int(id) + 1)
                             .check(int(id) + 2, u"&Höhen übernehmen")
                             .radio(int(id) + 3, u"&Lage", Group | TabStop)
                             .radio(int(id) + 4, u"Lage und H&öhe")
                             .end())
    {
    }
    int m_value = 0;
    int m_applied = 0;
    // Moves the number between the edit field and m_value. Text that is not a whole number brings
    // up the message box scripted in OkAsksOnlyTheActivePage and keeps the page from being left.
    void DoDataExchange(DataExchange& dx) override { DDX_Text(dx, int(GetTemplateId()) + 1, m_value); }
    // Counts the call and agrees to it; the comma expression returns true. The counter is how a
    // test sees whether an apply round took place.
    bool OnApply() override { return ++m_applied, true; }
    using KxPropertyPage::GetRadioOf;
};

/// A page whose list (placeholder) stretches with the page and whose button row stays at the bottom.
class BandPage : public KxPropertyPage
{
public:
    BandPage()
        : KxPropertyPage(Dlg(4750, u"Liste").size(200, 120).placeholder(4751, Kind::ListBox).at(4, 4, 192, 90)
                             .button(4752, u"&Neu").at(75, 100, 50, 14))
    {
        // AddResizingBand returns the band that the control is then put into. With 2 the band and
        // the list take up added space; with 0 in the next line the button keeps its size and only
        // moves.
        AddResizingCtrl(AddResizingBand(2), 4751, 2);
        AddResizingCtrl(AddResizingBand(0), 4752, 0);
    }
};

class KxPropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(app, root);
        mainWidget = new QWidget;
        mainWidget->setGeometry(200, 150, 800, 600);
        mainWindow.Create(mainWidget);
        app.SetMainWnd(&mainWindow);
        // The key state is one object for the whole process, so a key left pressed by an earlier
        // test would otherwise act here.
        KeyState::Instance().Reset();
        // The order of adding sets the index: general is page 0 and active at first, format is
        // page 1.
        sheet.AddPage(&general);
        sheet.AddPage(&format);
    }
    void TearDown() override
    {
        // The checks inside a handler do not run if its sheet never opens. The script left over
        // then fails the test, which would otherwise pass without having checked anything.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    DialogUnits::Scoped units{6, 13};
    ManualClock clock;
    FakeScreenInfo screen;
    RecordingCursor cursor;
    KxWinApp app;
    Wnd mainWindow;
    QWidget* mainWidget = nullptr;
    test::ModalDriver modal;
    QTemporaryDir temp;
    QString root;
    // The sheet is given the addresses of both pages. They are declared before it, so they are
    // destroyed after it.
    NumberPage general{4710, QStringLiteral("&Allgemein"), QStringLiteral("&Punktnummer:"), QSize(200, 90)};
    NumberPage format{4720, QStringLiteral("&Format"), QStringLiteral("&Nachkommastellen:"), QSize(160, 110)};
    KxPropertySheet sheet{nullptr, kSheetId};
};
} // namespace

TEST_F(KxPropertySheetTest, StandardButtonsShowTheGermanCaptions)
{
    // Set before DoModal, so that the sheet is built with a Help button.
    sheet.SetSheetFlags(PropertySheet::HasHelp);
    modal.onModal(kSheetId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "P");
        EXPECT_EQ(d.text(IDOK), "OK");
        EXPECT_EQ(d.text(IDCANCEL), "Abbrechen");
        EXPECT_EQ(d.text(ID_APPLY_NOW), "Ü&bernehmen");
        EXPECT_EQ(d.text(IDHELP), "&Hilfe");
        // Ends the modal loop; without it DoModal would not return.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(sheet.HasStackedTabs());
}

TEST_F(KxPropertySheetTest, ShowButtonsArrangesTheRow)
{
    // 6 × 13 units: buttons 75 × 23 pixels, 6 apart; the sheet is made 400 pixels wide.
    struct Case
    {
        // A value of 0 hides a button and closes the gap, so Help stands at 243, where the hidden
        // Apply would be. A value of 2 hides it but keeps its place, so Apply comes at 162 after
        // OK and not at 81.
        int ok, cancel, apply;
        unsigned flags;
        int centre, width;
        // An okX of -1 marks a row that is not centred: OK stays where it was, and the other
        // positions are offsets from it, as in 75 + 6 = 81 for Cancel.
        int okX, cancelX, applyX, helpX, buttonWidth;
        bool cancelShown, applyShown, helpShown;
    } cases[] = {
        // three buttons centred: row 3 × 75 + 2 × 6 = 237, starting at (400 − 237) / 2 = 81
        {1, 1, 0, 1, 1, 400, 81, 162, 243, 243, 75, true, false, true},
        // Cancel hidden but keeping its place; the row starts where OK was
        {1, 2, 0, 0, 0, 400, -1, 81, 162, 162, 75, false, false, false},
        // narrow sheet: (200 − 5 × 6) / 4 = 42 pixels each, row 186, starting at 7
        {1, 1, 1, 1, 1, 200, 7, 55, 103, 151, 42, true, true, true},
    };
    sheet.SetSheetFlags(PropertySheet::HasHelp);
    modal.onModal(kSheetId, [&](test::UiProbe& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.width);
            sheet.GetWidget()->setFixedWidth(c.width);
            // Read after the width has changed and before the row is arranged, since the uncentred
            // case is measured from here.
            const int okBefore = d.rect(IDOK).left();
            sheet.ShowButtons(c.ok, c.cancel, c.apply, c.flags, c.centre);
            EXPECT_EQ(d.rect(IDOK).left(), c.okX < 0 ? okBefore : c.okX);
            EXPECT_EQ(d.rect(IDCANCEL).left(), c.okX < 0 ? okBefore + c.cancelX : c.cancelX);
            EXPECT_EQ(d.rect(ID_APPLY_NOW).left(), c.okX < 0 ? okBefore + c.applyX : c.applyX);
            EXPECT_EQ(d.rect(IDHELP).left(), c.okX < 0 ? okBefore + c.helpX : c.helpX);
            EXPECT_EQ(d.rect(IDOK).width(), c.buttonWidth);
            EXPECT_EQ(d.rect(IDOK).height(), 23);
            EXPECT_TRUE(d.visible(IDOK));
            EXPECT_EQ(d.visible(IDCANCEL), c.cancelShown);
            EXPECT_EQ(d.visible(ID_APPLY_NOW), c.applyShown);
            EXPECT_EQ(d.visible(IDHELP), c.helpShown);
            sheet.ShowButtons(1, 1, 1, 1, 0); // back to full-size buttons for the next case
            sheet.GetWidget()->setFixedWidth(600);
            // At 600 pixels the share of a button would be (600 − 5 × 6) / 4 = 142, more than the
            // full 75, so the 42 pixels of the narrow case do not carry over.
            sheet.ShowButtons(1, 1, 1, 1, 1);
        }
        sheet.ShowButtons(1, 1, 0, 2, 1);
        // Flag 2 does not concern the row: it switches on the context help style of the sheet.
        EXPECT_TRUE(sheet.GetExStyle() & PropertySheet::ExContextHelp);
        sheet.ShowButtons(0, 0, 0, 0, 1); // no button at all: nothing placed, nothing divided by zero
        EXPECT_FALSE(d.visible(IDOK));
        // All buttons are hidden by now, so the sheet is closed by key.
        d.pressKey(Qt::Key_Escape);
    });
    sheet.DoModal();
}

TEST_F(KxPropertySheetTest, OkAsksOnlyTheActivePage)
{
    // Stands for the one refusal of "drei"; the second OK must pass without a box.
    modal.onBox(DataExchange::MsgInteger(), 1);
    modal.onModal(kSheetId, [&](test::UiProbe& d) {
        sheet.SetActivePage(1);
        test::UiProbe page(&format);
        page.type(4721, "drei");
        d.click(IDOK);
        EXPECT_TRUE(sheet.IsWindow()); // the page refused to be left
        page.type(4721, "3");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(format.m_value, 3);
    // Neither counter can fall below 0, so a sum of 0 proves it for both pages.
    EXPECT_EQ(general.m_applied + format.m_applied, 0); // no apply round on OK
}

TEST_F(KxPropertySheetTest, SectionsAreSavedInOrderAndReleasedWithoutPosition)
{
    class SettingsSheet : public KxPropertySheet
    {
    public:
        SettingsSheet()
        {
            // Registers the address of the member under a key. The next call with a section name
            // gathers what was registered since the last one and loads it, so Genau belongs to
            // SheetA and Name to SheetB. The defaults of the members are already set when this
            // body runs.
            LoadINI(QStringLiteral("Genau"), &m_digits);
            LoadINI(1, QStringLiteral("SheetA"));
            LoadINI(QStringLiteral("Name"), &m_name);
            LoadINI(1, QStringLiteral("SheetB"));
        }
        int m_digits = 3;
        QString m_name = QStringLiteral("Netz");
    };
    // Written before the sheet is constructed, because the constructor does the reading. Name is
    // missing from the file on purpose of the next checks: it keeps its default "Netz", while
    // Genau changes from 3 to 5.
    WriteFile(root + "usr/KxUser.INI", "[SheetA]\r\nGenau=5\r\n");
    {
        SettingsSheet settings;
        EXPECT_EQ(settings.m_digits, 5);
        EXPECT_EQ(settings.m_name, "Netz");
        settings.m_name = QStringLiteral("Lage");
        // Writes the current values through the registered addresses, which is why the new name
        // reaches the file, and then releases the sections.
        EXPECT_EQ(settings.SaveINI(1), 1);
        EXPECT_EQ(settings.SaveINI(1), 0); // the sections are gone
    }
    const QByteArray written = ReadAll(root + "usr/KxUser.INI");
    EXPECT_TRUE(written.contains("[SheetB]\r\nName=Lage\r\n"));
    EXPECT_FALSE(written.contains("XPOS"));
    {
        SettingsSheet cancelled; // its destructor releases the registrations
    }
    // Nothing may stay registered under the section: the addresses pointed into a sheet that no
    // longer exists, and a later save would read through them.
    EXPECT_EQ(app.GetPersist()->SaveINI(QStringLiteral("SheetA"), 1), 0);
}

TEST_F(KxPropertySheetTest, PointerGoesOntoOkUnlessTheSheetSitsInADialog)
{
    QRect ok;
    modal.onModal(kSheetId, [&](test::UiProbe& d) {
        // Taken inside the handler, because the button has a window only while the sheet is open.
        ok = d.ctrl(IDOK)->GetWindowRect();
        d.click(IDCANCEL);
    });
    sheet.DoModal();
    ASSERT_FALSE(cursor.Moves().isEmpty());
    const int right = ok.x() + ok.width(), bottom = ok.y() + ok.height();
    // The target lies two thirds of the way across and down the button: with the left edge at 300
    // and a width of 75 it is (300 + 2 × 375) / 3 = 350.
    EXPECT_EQ(cursor.Moves().last(), QPoint((ok.x() + 2 * right) / 3, (ok.y() + 2 * bottom) / 3));

    cursor.Clear();
    KxDialog host(Dlg(4760, u"Optionen").size(300, 200).placeholder(4761, Kind::Custom).at(5, 5, 290, 170));
    ASSERT_TRUE(host.Create(static_cast<Wnd*>(nullptr)));
    KxPropertySheet embedded(&host);
    NumberPage page(4730, QStringLiteral("Seite"), QStringLiteral("&Wert:"), QSize(100, 60));
    embedded.AddPage(&page);
    ASSERT_EQ(KxPropertySheet::CreateEmbeddedSheet(&host, &embedded, ws::Child | ws::Visible, 0), 1);
    // Works off posted messages first, so that a pointer move that was only queued would be seen
    // by the check.
    test::UiProbe(&embedded).pumpPosted();
    EXPECT_TRUE(cursor.Moves().isEmpty());
    // Closes the windows while the sheet and its page still exist; the page, declared last, is the
    // first of the locals to be destroyed.
    host.DestroyWindow();
}

TEST_F(KxPropertySheetTest, EmbeddedSheetFillsItsPlaceAndKeepsThePageInside)
{
    Dialog host(Dlg(4760, u"Optionen").size(300, 200).placeholder(4761, Kind::Custom).at(5, 5, 290, 170));
    ASSERT_TRUE(host.Create(static_cast<Wnd*>(nullptr)));
    ASSERT_EQ(KxPropertySheet::CreateEmbeddedSheet(&host, &sheet, ws::Child | ws::Visible, 0), 1);
    EXPECT_TRUE(sheet.IsEmbedded());
    EXPECT_TRUE(sheet.GetStyle() & ws::TabStop);
    EXPECT_TRUE(sheet.GetExStyle() & PropertySheet::ExControlParent);
    // Creating the sheet does not yet create this page's window; that happens when the sheet is
    // positioned.
    EXPECT_FALSE(format.IsWindow());

    KxPropertySheet::PositionEmbeddedSheet(&host, &sheet, 4761u);
    EXPECT_EQ(sheet.GetWidget()->geometry(), host.GetDlgItem(4761)->GetWidget()->geometry());
    EXPECT_TRUE(format.IsWindow()); // every page was made once
    EXPECT_EQ(sheet.GetActivePage(), &general);

    sheet.MoveWindow(10, 10, 420, 260);
    // The tab control takes the whole sheet, with no space kept for a button row.
    EXPECT_EQ(sheet.GetTabControl()->GetWidget()->geometry(), QRect(0, 0, 420, 260));
    const QRect page = general.GetWidget()->geometry();
    // The page starts below the tabs and keeps 4 pixels free at the right and the bottom: in a
    // sheet 260 high it runs from 22 to 256 and is 234 high.
    EXPECT_EQ(page.top(), 22);
    EXPECT_EQ(420 - (page.x() + page.width()), 4);
    EXPECT_EQ(260 - (page.y() + page.height()), 4);
    host.DestroyWindow();

    Dialog noWindow(Dlg(4762, u"Leer").size(50, 50));
    KxPropertySheet orphan;
    // The host was never created, so there is no window to be a child of; the call answers 0 and
    // the sheet does not count as embedded.
    EXPECT_EQ(KxPropertySheet::CreateEmbeddedSheet(&noWindow, &orphan, ws::Child, 0), 0);
    EXPECT_FALSE(orphan.IsEmbedded());
}

TEST_F(KxPropertySheetTest, TitleOfOnePageChangesOnlyItsTab)
{
    modal.onModal(kSheetId, [&](test::UiProbe& d) {
        format.SetTitle(QStringLiteral("&Ausgabe"));
        EXPECT_EQ(format.GetTitle(), "&Ausgabe");
        EXPECT_EQ(general.GetTitle(), "&Allgemein");
        EXPECT_EQ(format.GetSheet(), &sheet);
        d.click(IDCANCEL);
    });
    sheet.DoModal();
    NumberPage loose(4740, QStringLiteral("Lose"), QStringLiteral("&Wert:"), QSize(100, 60));
    loose.SetTitle(QStringLiteral("x"));
    // A title lives in the tab of a sheet. Without a sheet the new text is dropped, and the
    // caption "Lose" from the template is not returned either.
    EXPECT_EQ(loose.GetTitle(), "");
    EXPECT_EQ(loose.GetSheet(), nullptr);
    EXPECT_EQ(loose.GetHelpID(), 4740u);
}

TEST_F(KxPropertySheetTest, PageBandsFollowThePageSize)
{
    BandPage page;
    Dialog host(Dlg(4765, u"Wirt").size(300, 200));
    ASSERT_TRUE(host.Create(static_cast<Wnd*>(nullptr)));
    // The page is created straight in a dialog, since its bands work without a sheet.
    ASSERT_TRUE(page.Create(&host));
    EXPECT_EQ(page.IsInitialised(), 1);
    // The positions after creation are the base for the comparison, so they are read before the
    // page is resized.
    const QRect list = page.GetDlgItem(4751)->GetWidget()->geometry();
    const QRect button = page.GetDlgItem(4752)->GetWidget()->geometry();
    const QSize size = page.GetClientRect().size();
    page.MoveWindow(0, 0, size.width() + 80, size.height() + 100);
    EXPECT_EQ(page.GetDlgItem(4751)->GetWidget()->geometry(), list.adjusted(0, 0, 80, 100));
    // The button moves by half of the 80 added pixels and so stays centred, as in the template
    // with 75 units on either side; it goes down by the full 100 that the list above it gained.
    EXPECT_EQ(page.GetDlgItem(4752)->GetWidget()->geometry(), button.translated(40, 100));
    host.DestroyWindow();
}

TEST_F(KxPropertySheetTest, ScreenshotShowsTwoGermanPages)
{
    QImage image;
    QSize sheetSize;
    modal.onModal(kSheetId, [&](test::UiProbe& d) {
        sheet.SetWindowText(QStringLiteral("Einstellungen der Punktdatei"));
        test::UiProbe(&general).type(4711, "1001");
        sheet.GetWidget()->repaint();
        // Has to happen inside the handler, while the sheet is open; the image is a copy and can
        // be checked after DoModal.
        image = sheet.GetWidget()->grab().toImage();
        sheetSize = sheet.GetWidget()->size();
        d.click(IDCANCEL);
    });
    sheet.DoModal();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), sheetSize);
    // Larger than the widest page (200 DLU = 300 pixels) and the highest (110 DLU = 179 pixels).
    EXPECT_GT(image.width(), 300);
    EXPECT_GT(image.height(), 179);
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough to tell a drawn sheet from a blank one, at a
    // quarter of the work.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8); // text, frames and buttons, not one blank colour
    // Saved beside the test program and not in the temporary folder, which is deleted with the
    // fixture. Each run overwrites the picture.
    const QString path = QCoreApplication::applicationDirPath() + "/KxPropertySheet.png";
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
}
