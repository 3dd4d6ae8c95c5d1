// The binary and extended character windows beside an editor view: typing a code selects its row, "&Einfügen" puts
// the character at the caret as typed input and records one "EditXChar" step, a code out of range is refused with
// the window's message, the extended window translates a code through the text's code page or takes any Unicode
// code as an extra entry, and a window that is no longer the view's own inserts nothing.
#include "KxEditViewHostTest.h"
#include "KxTestInstallation.h"
#include "editor/ui/KxBinCharDialog.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxExtCharDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxListBox.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

using namespace kxw;

namespace
{
// Character windows are opened through the key handler of a real editor view and then driven like
// a user would: type a code, pick an entry, press the insert button. The result is read from the
// document's text, from the recorded step or from the view's pointer to its tool window. A window
// has to be opened after the text is loaded and the encoding is set, as its caption, label and
// entries depend on them. Once it is closed, the view's pointer is null.
class CharDialogsTest : public kxtest::EditViewHostTest
{
protected:
    void Install() override { kxtest::InstallUnder(app, temp.path() + QLatin1Char('/')); }
    // The window is taken from the view's own pointer. The cast gives null if no window was opened
    // or it is of the other kind, which is why callers assert the result first.
    template <class Dialog> Dialog* Opened(bool extended)
    {
        if (extended)
            view->Keys().OnExtChar();
        else
            view->Keys().OnBinChar();
        return dynamic_cast<Dialog*>(view->m_pToolDialog);
    }
};
} // namespace

TEST_F(CharDialogsTest, TheBinaryWindowListsTheControlCodesAndInsertsTheTypedOneAsARecordedStep)
{
    Open(u"ab\r\n");
    // Puts the caret between a and b, so the inserted tab must show up as a, tab, b.
    view->GotoLineCol(0, 1, 1, 0);
    auto* dialog = Opened<KxBinCharDialog>(false);
    ASSERT_TRUE(dialog);
    KxListCtrl& list = *dialog->List();
    ASSERT_EQ(list.GetItemCount(), 32);
    EXPECT_EQ(list.GetItemText(0, 4), QStringLiteral("NULL"));
    EXPECT_EQ(list.GetItemText(5, 4), QStringLiteral("ENQU"));
    // The last row shows one code in its notations: decimal 31, hexadecimal 1F, octal 037, binary
    // 00011111, and then its name.
    const QStringList last = {list.GetItemText(31, 0), list.GetItemText(31, 1), list.GetItemText(31, 2),
                              list.GetItemText(31, 3), list.GetItemText(31, 4)};
    EXPECT_EQ(last, QStringList({QStringLiteral("31"), QStringLiteral("1F"), QStringLiteral("037"),
                                 QStringLiteral("00011111"), QStringLiteral("US")}));
    test::UiProbe d(dialog);
    d.type(KxCharDialog::kCodeId, QStringLiteral("9"));
    EXPECT_EQ(list.GetCurSel(), 9);
    EXPECT_EQ(list.GetItemText(9, 4), QStringLiteral("HT"));
    // Recording is on for the click alone, so exactly one step may be recorded.
    view->m_bRecording = 1;
    d.click(KxCharDialog::kInsertId);
    view->m_bRecording = 0;
    EXPECT_EQ(Text(), u"a\tb\r\n");
    ASSERT_EQ(view->recorded.size(), 1u);
    // The literal is split after \x7f on purpose: a hexadecimal escape takes in all hex digits
    // that follow, so an adjoining 9 would become part of it.
    EXPECT_EQ(view->recorded[0]->Format(), QStringLiteral("EditXChar\x7f"
                                                          "9\x7f"
                                                          "1"));

    test::ModalDriver modal;
    // The box is modal and has to be scripted before the click that raises it. 32 is the first
    // code beyond the range.
    modal.onBoxContaining(QStringLiteral("Es sind nur Zeichen ASCII 0 bis 31 erlaubt."), 1);
    d.type(KxCharDialog::kCodeId, QStringLiteral("32"));
    d.click(KxCharDialog::kInsertId);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Text(), u"a\tb\r\n") << "nothing inserted";
    d.click(KxCharDialog::kCloseId);
    EXPECT_EQ(view->m_pToolDialog, nullptr) << "the closed window is gone";
    QString saved;
    app.GetPersist()->LoadKey(1, QStringLiteral("BCHARDLG"), QStringLiteral("EDIT"), &saved);
    EXPECT_EQ(saved, QStringLiteral("32")) << "saved after an insertion";
    EXPECT_EQ(view->Keys().OnCharInsert(U'x', dialog), -1) << "a window that is gone inserts nothing";
    EXPECT_EQ(Text(), u"a\tb\r\n");
}

TEST_F(CharDialogsTest, EachRowOfTheBinaryListShowsTheDosPictureOfItsCode)
{
    Open(u"ab\r\n");
    auto* dialog = Opened<KxBinCharDialog>(false);
    ASSERT_TRUE(dialog);
    KxListCtrl& list = *dialog->List();
    // The image number equals the code, which ties the rows to the strip checked below.
    for (int row = 0; row < 32; ++row) EXPECT_EQ(list.GetImageNo(row), row);
    const QImage& strip = KxBinCharDialog::GlyphStrip();
    ASSERT_EQ(strip.size(), QSize(32 * 16, 16));
    // The pictures lie side by side, 16 pixels each: code 24 begins at x = 384.
    const auto picture = [&strip](int code) { return strip.copy(code * 16, 0, 16, 16); };
    // Counts the pixels that are not pure white in the rows from top up to, but not including,
    // bottom.
    const auto inked = [&picture](int code, int top = 0, int bottom = 16) {
        const QImage image = picture(code);
        int pixels = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 16; ++x) pixels += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return pixels;
    };
    EXPECT_EQ(inked(0), 0) << "the DOS PC showed code 0 as a blank";
    for (int code = 1; code < 32; ++code) {
        EXPECT_GT(inked(code), 4) << "code " << code;
        // The two top and two bottom rows must be empty, so the ink lies in rows 2 to 13 and is
        // not cut off in a list row lower than 16 pixels.
        EXPECT_EQ(inked(code, 0, 2) + inked(code, 14, 16), 0) << "a row of the list's height shows code " << code;
    }
    EXPECT_NE(picture(24), picture(25)) << "up and down arrows";
    EXPECT_NE(picture(1), picture(2)) << "the two faces";
    EXPECT_EQ(KxBinCharDialog::DosGlyph(3), QChar(0x2665)) << "code page 437 shows 3 as a heart";
    dialog->OnCancel();
}

TEST_F(CharDialogsTest, TheExtendedWindowTranslatesThroughTheCodePageOrTakesAnyUnicodeCode)
{
    struct Case
    {
        int encoding;
        const char* code;
        std::u16string inserted;
        const char* extraEntry; ///< the entry appended for a code above 255, null: none
    };
    // By hand: byte 228 of code page 1252 is U+00E4; code 8364 is the euro sign.
    const Case cases[] = {
        {0, "228", u"\u00e4", nullptr},
        {1, "8364", u"\u20ac", " 8364   \u20ac"},
    };
    for (const Case& c : cases) {
        // Empties the buffer, so that the second case does not find the character inserted by the
        // first.
        document.base.InitEdit();
        Open(u"x\r\n");
        // Set before the window opens, since the caption and the label checked below follow the
        // encoding.
        document.base.SetEncoding(c.encoding, 0);
        view->GotoLineCol(0, 0, 1, 0);
        auto* dialog = Opened<KxExtCharDialog>(true);
        ASSERT_TRUE(dialog) << c.code;
        test::UiProbe d(dialog);
        EXPECT_EQ(d.caption(), c.encoding == 1 ? QStringLiteral("Erweitertes ASCII 128-65536")
                                               : QStringLiteral("Erweitertes ASCII 128-255"));
        EXPECT_EQ(d.text(KxExtCharDialog::kLabelId),
                  QStringLiteral("Code                  ") +
                      (c.encoding == 1 ? QStringLiteral("(Unicode)") : QStringLiteral("(ANSI)")));
        d.type(KxCharDialog::kCodeId, QString::fromUtf8(c.code));
        ListBox& list = *dialog->Box();
        if (c.extraEntry) {
            // 8364 is not among the fixed entries, so typing it appends one entry at the end,
            // which the next check reads.
            ASSERT_EQ(list.GetCount(), KxExtCharDialog::kFixedEntries + 1) << c.code;
            EXPECT_EQ(list.GetText(list.GetCount() - 1), QString::fromUtf8(c.extraEntry));
        } else {
            // The entries begin at code 128, so 228 sits at index 228 - 128 = 100.
            EXPECT_EQ(list.GetCurSel(), 100) << "the entry of 228";
        }
        d.click(KxCharDialog::kInsertId);
        EXPECT_EQ(Text(), c.inserted + u"x\r\n") << c.code;
        dialog->OnCancel();
        EXPECT_EQ(view->m_pToolDialog, nullptr) << "Escape closes the window";
    }
}

TEST_F(CharDialogsTest, TheExtendedCharactersRunDownTheColumnsOfOneListBoxAndAChosenEntryGivesItsCode)
{
    Open(u"x\r\n");
    document.base.SetEncoding(0, 0);
    auto* dialog = Opened<KxExtCharDialog>(true);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->List(), nullptr) << "no report list";
    ListBox& box = *dialog->Box();
    ASSERT_EQ(box.GetCount(), 128);
    EXPECT_EQ(box.GetText(100), QStringLiteral("  228   \u00e4"));
    EXPECT_EQ(box.GetColumnWidth(), KxExtCharDialog::ColumnWidth());
    EXPECT_TRUE(box.GetStyle() & ws::LbsMultiColumn);
    // The list has to be shown and its events processed before the item rectangles are read, as
    // the layout into columns depends on the real size.
    box.GetWidget()->window()->show();
    QCoreApplication::processEvents();
    const QRect first = box.GetItemRect(0), second = box.GetItemRect(1), last = box.GetItemRect(127);
    EXPECT_EQ(second.left(), first.left()) << "the entries run down a column";
    EXPECT_GT(second.top(), first.top());
    EXPECT_GT(last.left(), first.left()) << "and on into further columns";
    EXPECT_EQ(last.width(), KxExtCharDialog::ColumnWidth());
    test::UiProbe d(dialog);
    d.focus(KxCharDialog::kInsertId);
    // Index 3 is code 128 + 3 = 131; in the same way the click on index 5 below gives 133.
    box.UserSelect(3);
    EXPECT_EQ(d.text(KxCharDialog::kCodeId), QStringLiteral("131")) << "the chosen entry's code";
    auto* viewport = static_cast<QAbstractScrollArea*>(box.GetWidget())->viewport();
    const QPointF at = box.GetItemRect(5).center();
    // Press and release go to the viewport, because a scroll area receives its mouse input there.
    // The release carries no held button, as Qt reports the state after the event.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &click);
    }
    EXPECT_EQ(d.text(KxCharDialog::kCodeId), QStringLiteral("133")) << "the clicked entry's code";
    d.click(KxCharDialog::kInsertId);
    EXPECT_EQ(Text(), u"\u2026x\r\n") << "byte 133 of code page 1252 is the ellipsis";
    dialog->OnCancel();
}
