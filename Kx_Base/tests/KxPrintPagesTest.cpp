// The pages of the print sheet: the margins page's preview, the font page's slots, the header page's
// slots and switches, and the header summary of the stored-setup dialog.

#include "editor/ui/KxEditCtrl.h"
#include "print/ui/KxMyPrintDialog.h"
#include "print/ui/KxPrintDialog.h"
#include "print/ui/KxPrintDlg3.h"

#include "KxPrintSheetTestHelpers.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// The header editor's text: its lines with their line ends.
QString HeaderShown(const KxPrintDlg5& page)
{
    // Without an editor the loop does not run and the result is an empty text.
    KxEditCtrl* editor = page.GetEditor();
    QString text;
    // The bound is inclusive: lines are read from 0 up to and including GetLineCount().
    for (std::int64_t line = 0; editor && line <= editor->GetLineCount(); ++line)
        text += editor->GetLineText(line, 1);
    return text;
}

/// The user replaces the header editor's text.
void EditHeader(const KxPrintDlg5& page, const QString& text)
{
    KxEditCtrl* editor = page.GetEditor();
    ASSERT_NE(editor, nullptr);
    // The old text is removed first, because the tests expect the page to hold exactly the new
    // text afterwards.
    editor->Empty();
    editor->LoadText(text, 0, 1);
}

// The sheet works on params and editor through pointers given in SetParameters. Members are
// destroyed in reverse order of declaration, so the sheet goes first and the objects it was given
// outlast it.
class KxPrintPagesTest : public kxtest::PrintSheetFixture
{
protected:
    void Open(int equalTop)
    {
        // Loading comes first, since an EQUALTOP key in the settings would overwrite a value set
        // earlier. The sheet then receives the finished parameters.
        params.LoadINI(0);
        params.m_bEqualTop = equalTop;
        ASSERT_EQ(sheet.SetParameters(&params, editor.get(), KxPrintDialog::EditView, 1, 1), 1);
    }
    std::unique_ptr<KxEditCtrl> editor = kxtest::EditorWithLines(300);
    CPrintParams params;
    KxPrintDialog sheet{nullptr};
};
} // namespace

TEST(KxPrintMargins, PreviewStandsForAPage250By180Millimetres)
{
    // Frame 100 pixels high: page 72 wide; margins in millimetres × 100 / 250, in integer arithmetic.
    const QRect page = KxPrintDlg3::PreviewPage(QRect(10, 20, 90, 100));
    EXPECT_EQ(page, QRect(10, 20, 72, 100));
    // Each margin is scaled and cut on its own: 22 mm gives 22 × 100 / 250 = 8 pixels, so the left
    // edge is 10 + 8 = 18, and 12 mm gives 4. The right and lower edges are measured from x +
    // width = 82 and y + height = 120, not from QRect::right() and bottom(), which are one less.
    struct Case
    {
        int top, bottom, left, right;
        QRect area;
    } cases[] = {
        {20, 10, 22, 12, QRect(QPoint(18, 28), QPoint(82 - 4, 120 - 4))},
        {0, 0, 0, 0, QRect(QPoint(10, 20), QPoint(82, 120))},
        {260, 260, 0, 0, QRect(QPoint(10, 124), QPoint(82, 16))}, // the printable area vanishes
    };
    for (const Case& c : cases) {
        const QRect area = KxPrintDlg3::PreviewArea(page, c.top, c.bottom, c.left, c.right);
        EXPECT_EQ(area, c.area) << c.top << " " << c.left;
    }
    // 260 mm scale to 104 pixels, which puts the top at 124 and the bottom at 16. QRect calls a
    // rectangle with crossed edges invalid, which is how a vanished area can be recognised.
    EXPECT_FALSE(KxPrintDlg3::PreviewArea(page, 260, 260, 0, 0).isValid());
}

TEST(KxMyPrintSummary, SummarisesTheHeadersThatArePrinted)
{
    CPrintParams p;
    p.m_strTop[0] = QStringLiteral("Titel\r\nErste Seite\r\n");
    p.m_strTop[1] = QStringLiteral("Kopf A\r\nKopf B\r\nKopf C\r\nKopf D\r\nKopf E\r\n") + QString(50, u'x') + "\r\n";
    // With equal headers slot 1 alone decides, and the switch of slot 0 is ignored: {1, 1, 0} has
    // no header at all. With separate headers a single one may fill the four lines, while two
    // share them with two lines each. The caption repeats the switches that count.
    struct Case
    {
        int equalTop, head0, head1;
        const char* text;
        const char* caption;
    } cases[] = {
        {1, 0, 1, "Kopf A\nKopf B\nKopf C\nKopf D\n", "(1)"},
        {1, 1, 0, "(Keine Kopfzeilen)", ""},
        {0, 1, 0, "Titel\nErste Seite\n\n\n", "(1+0)"}, // always four lines
        {0, 0, 1, "Kopf A\nKopf B\nKopf C\nKopf D\n", "(0+1)"},
        {0, 1, 1, "Titel\nErste Seite\nKopf A\nKopf B\n", "(1+1)"},
        {0, 0, 0, "(Keine Kopfzeilen)", ""},
    };
    for (const Case& c : cases) {
        p.m_bEqualTop = c.equalTop;
        p.m_bHead[0] = c.head0;
        p.m_bHead[1] = c.head1;
        const auto summary = KxMyPrintDialog::HeaderSummary(p);
        EXPECT_EQ(summary.text.toStdString(), c.text) << c.equalTop << c.head0 << c.head1;
        EXPECT_EQ(summary.caption.toStdString(), c.caption) << c.equalTop << c.head0 << c.head1;
    }
    // Lines are cut to 40 characters.
    p.m_bEqualTop = 0;
    // Slot 0 still holds its two lines but is switched off, so the text comes from slot 1 alone:
    // one cut line and three empty ones.
    p.m_bHead[0] = 0;
    p.m_bHead[1] = 1;
    p.m_strTop[1] = QString(50, u'x') + "\r\n";
    EXPECT_EQ(KxMyPrintDialog::HeaderSummary(p).text, QString(40, u'x') + "\n\n\n\n");
}

TEST_F(KxPrintPagesTest, CommonHeaderIsEditedForAllPagesAndCopiedOnLeaving)
{
    // A header common to all pages lives in slot 1, the slot of the following pages.
    Open(1);
    // This only registers the steps; they run once DoModal below has opened the sheet.
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        sheet.SetActivePage(&sheet.m_Page5);
        test::UiProbe header(&sheet.m_Page5);
        EXPECT_EQ(header.check(KxPrintDlg5::kEqualTopId), 1);
        EXPECT_FALSE(header.enabled(KxPrintDlg5::kFirstTopId));
        EXPECT_FALSE(header.enabled(KxPrintDlg5::kFollowTopId));
        EXPECT_EQ(header.text(KxPrintDlg5::kGroupId), "");
        EXPECT_TRUE(HeaderShown(sheet.m_Page5).contains(QStringLiteral("Seite:###")));
        EditHeader(sheet.m_Page5, QStringLiteral("Gemeinsamer Kopf\r\nSeite:###"));
        // Leaving the page is what copies the editor's text into the page's slot; until then the
        // change exists in the editor alone.
        sheet.SetActivePage(&sheet.m_Page1);
        // The typed text had no line end after its last line. The slot holds one, so that line
        // ends and line count agree.
        EXPECT_EQ(sheet.m_Page5.m_Text[1], QStringLiteral("Gemeinsamer Kopf\r\nSeite:###\r\n"));
        EXPECT_EQ(sheet.m_Page5.m_nLines[1], 2);
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Closing with OK carries the slot over into the parameters, including the line count and the
    // number of lines to print.
    EXPECT_EQ(params.m_strTop[1], QStringLiteral("Gemeinsamer Kopf\r\nSeite:###\r\n"));
    EXPECT_EQ(params.m_nTopLines[1], 2);
    EXPECT_EQ(params.m_nTopPrinted[1], 2);
}

TEST_F(KxPrintPagesTest, HeadersOfFirstAndFollowingPagesAreSwitched)
{
    Open(0);
    // Read after Open and before the dialog changes anything, as the value to compare with.
    const int linesFirst = params.m_nLinesPerPage[0];
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        sheet.SetActivePage(&sheet.m_Page5);
        test::UiProbe header(&sheet.m_Page5);
        EXPECT_TRUE(header.enabled(KxPrintDlg5::kFirstTopId));
        EXPECT_EQ(header.check(KxPrintDlg5::kFollowTopId), 1);
        EXPECT_EQ(header.text(KxPrintDlg5::kGroupId), "Folgeseiten");
        // Switching the button loads the other slot into the editor and renames the group.
        header.click(KxPrintDlg5::kFirstTopId);
        EXPECT_EQ(header.text(KxPrintDlg5::kGroupId), "Erste Seite");
        EXPECT_TRUE(HeaderShown(sheet.m_Page5).startsWith(QStringLiteral("Dies sind die Titelzeilen")));
        // One line more on the first page: leaving the page lays the pages out again.
        EditHeader(sheet.m_Page5, HeaderShown(sheet.m_Page5) + QStringLiteral("Noch eine Zeile\r\n"));
        // Switching away stores the first-page header: its five default lines and the added one
        // make 6.
        header.click(KxPrintDlg5::kFollowTopId);
        EXPECT_EQ(sheet.m_Page5.m_nLines[0], 6);
        // The switch acts on the slot being shown. Clicked before the change to the following
        // pages, it would have turned off the first-page header instead.
        header.click(KxPrintDlg5::kHeaderId); // the following pages without header: controls greyed
        for (int id : {KxPrintDlg5::kEditorId, KxPrintDlg5::kFrameId, KxPrintDlg5::kLoadId, KxPrintDlg5::kSaveId})
            EXPECT_FALSE(header.enabled(id)) << id;
        sheet.SetActivePage(&sheet.m_Page1);
        // One more header line leaves less room for text on the first page.
        EXPECT_LT(params.m_nLinesPerPage[0], linesFirst);
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(params.m_nTopLines[0], 6);
    EXPECT_EQ(params.m_bHead[1], 0);
    EXPECT_EQ(params.m_bHead[0], 1);
}

TEST_F(KxPrintPagesTest, HeaderEditorShowsThePrintFontAndWarnsAboutOthers)
{
    Open(0);
    // The character set is tested first: type 0 lacks both bits but warns about the OEM font only.
    // A font with both bits gives no warning.
    const struct
    {
        int type; // bit 0 ANSI character set, bit 1 TrueType
        const char* warning;
    } cases[] = {{3, nullptr}, {1, "keine True-Type-Schrift"}, {2, "OEM-Schrift"}, {0, "OEM-Schrift"}};
    for (const auto& c : cases) {
        if (c.warning) modal.onBoxContaining(QString::fromUtf8(c.warning), 1);
    }
    QStringList warnings;
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        // Index 0 on the font page is the header's font, the one the header editor has to show.
        sheet.m_Page4.m_FontName[0] = QStringLiteral("Liberation Mono");
        sheet.m_Page4.m_FontSize[0] = 11;
        sheet.m_Page4.m_Bold[0] = 0;
        for (const auto& c : cases) {
            // Comparing the box count before and after tells whether this activation warned; an
            // empty entry stands for no warning.
            const qsizetype before = modal.boxes().size();
            sheet.m_Page4.m_FontType[0] = c.type;
            sheet.SetActivePage(&sheet.m_Page5);
            warnings << (modal.boxes().size() > before ? modal.boxes().last().text : QString());
            // Going back to page 1 makes the next round a new activation of the header page, which
            // is when the font is checked.
            sheet.SetActivePage(&sheet.m_Page1);
        }
        // A type without a warning, so the last activation opens no box.
        sheet.m_Page4.m_FontType[0] = 3;
        sheet.SetActivePage(&sheet.m_Page5);
        const KxEditCtrl* editor = sheet.m_Page5.GetEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->m_FontName, QStringLiteral("Liberation Mono"));
        EXPECT_EQ(editor->m_FontSize, 11);
        EXPECT_EQ(editor->m_FontBold, 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_EQ(warnings.size(), 4);
    for (int i = 0; i < 4; ++i) {
        if (cases[i].warning)
            EXPECT_TRUE(warnings[i].contains(QString::fromUtf8(cases[i].warning))) << warnings[i].toStdString();
        else
            EXPECT_TRUE(warnings[i].isEmpty()) << warnings[i].toStdString();
    }
}

TEST_F(KxPrintPagesTest, HeaderEditorIsGreyedWithoutHeader)
{
    Open(0);
    // Packs a colour with red in the lowest byte, then green, then blue: red 255, green 128, blue
    // 0 gives 255 + 128 × 256 = 33023.
    const auto colorRef = [](QPalette::ColorRole role) {
        const QColor color = QPalette().color(role);
        return unsigned(color.red()) | unsigned(color.green()) << 8 | unsigned(color.blue()) << 16;
    };
    // If both palette colours were equal, the checks below could not tell a greyed editor from an
    // active one.
    ASSERT_NE(colorRef(QPalette::Base), colorRef(QPalette::Button));
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        sheet.SetActivePage(&sheet.m_Page5);
        test::UiProbe header(&sheet.m_Page5);
        const KxEditCtrl* editor = sheet.m_Page5.GetEditor();
        ASSERT_NE(editor, nullptr);
        // The click toggles the switch. The header is on at first, so the first click turns it off
        // and the second on again. The ruler keeps the button colour in both states.
        for (int on : {0, 1}) {
            header.click(KxPrintDlg5::kHeaderId);
            EXPECT_EQ(editor->m_ColorBkText, colorRef(on ? QPalette::Base : QPalette::Button)) << on;
            EXPECT_EQ(editor->m_ColorBkRuler, colorRef(QPalette::Button)) << on;
            EXPECT_EQ(editor->m_bEnabled, on);
            EXPECT_EQ(header.enabled(KxPrintDlg5::kEditorId), on != 0);
        }
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(KxPrintPagesTest, FontPageBorrowsTheTextFontForTheHeader)
{
    // Open is not used here because the source is a file: no editor is handed over and so no view
    // exists to take a font from. Header and text sizes differ, 12 and 10, to show which font is
    // in effect.
    params.LoadINI(0);
    params.m_strFont1 = QStringLiteral("Courier New");
    params.m_nFontSize1 = 12;
    params.m_nFontSize2 = 10;
    ASSERT_EQ(sheet.SetParameters(&params, nullptr, KxPrintDialog::FileSource, 1, 1), 1);
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        sheet.SetActivePage(&sheet.m_Page4);
        test::UiProbe fonts(&sheet.m_Page4);
        EXPECT_FALSE(fonts.visible(1513)); // no calling view: "Wie Ansicht" hidden
        EXPECT_EQ(fonts.comboSel(1511), 1);
        EXPECT_FALSE(fonts.enabled(1512)); // the text font cannot borrow from itself
        // Entry 0 of the list is the header font, entry 1 the text font.
        fonts.select(1511, 0);
        EXPECT_TRUE(fonts.enabled(1512));
        fonts.click(1512);
        EXPECT_FALSE(fonts.enabled(1514));
        EXPECT_FALSE(fonts.enabled(1517));
        const KxPrintDlg4::FontChoice header = sheet.m_Page4.GetHeaderFont();
        // The borrowed size is the text font's 10, not the header's own 12.
        EXPECT_EQ(header.size, 10);
        sheet.SetActivePage(&sheet.m_Page1); // lays out again with the header in the text font
        // These values are read while the sheet is still open: changing the page already writes to
        // the parameters, ahead of OK or Cancel.
        EXPECT_EQ(params.m_bAsText1, 1);
        EXPECT_EQ(params.m_nFontSize1, 12); // the stored header font stays as it was
        // Equal line heights show that the layout really used the text font for the header,
        // although the stored size did not change.
        EXPECT_EQ(params.m_nLineHeight1, params.m_nLineHeight2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}
