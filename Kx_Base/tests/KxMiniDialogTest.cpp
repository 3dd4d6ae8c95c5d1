// The one-line input boxes: caption, widening, position, special focus, filter, maximum length, the
// password and scale forms, OK and Cancel. Driven through the platform's ModalDriver at 6 x 13 base units.

#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxMiniPasswordDialog.h"
#include "framework/ui/KxMiniScaleDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// Each test registers a callback for a template number, builds a dialog and calls DoModal. The
// callback works on the open box, copies what it needs into locals of the test and closes the box
// by key or click, which lets DoModal return. Results that outlast the box, such as text and
// position, are checked afterwards. The fixture supplies the screen and fixed dialog units, on
// which the expected pixel sizes rest.
class MiniDialogTest : public ::testing::Test
{
protected:
    kxw::FakeScreenInfo screen;
    kxw::DialogUnits::Scoped units{6, 13};
    KxWinApp app;
    kxw::test::ModalDriver modal;
};

kxw::Edit* EditOf(kxw::test::UiProbe& box)
{
    return box.dialog()->GetDlgItemAs<kxw::Edit>(KxMiniBaseDialog::kEditId);
}

QString UpperMiniDialog(const QString& text)
{
    return text.toUpper();
}

// Unlike UpperMiniDialog this filter can shorten the text, so the caret has to be corrected by the
// number of characters removed.
QString WithoutDigits(const QString& text)
{
    QString kept;
    for (QChar c : text) {
        if (!c.isDigit())
            kept += c;
    }
    return kept;
}

/// Where the box, its field and OK stand when it opens (client coordinates for the controls).
struct Geometry
{
    QPoint topLeft;
    QSize client;
    QRect edit;
    QRect ok;
};

// Opens a plain box with the given value and reads the rectangles inside the callback, while the
// controls are shown. Escape then ends DoModal and the copies are returned.
Geometry Measure(kxw::test::ModalDriver& modal, const QString& value)
{
    Geometry g;
    modal.onModal(2030, [&](kxw::test::UiProbe& box) {
        g.topLeft = box.dialog()->GetWindowRect().topLeft();
        g.client = box.dialog()->GetClientRect().size();
        g.edit = box.rect(2031);
        g.ok = box.rect(IDOK);
        box.pressKey(Qt::Key_Escape);
    });
    KxMiniDialog dialog(QPoint(100, 100), QStringLiteral("Name"), value, nullptr);
    dialog.DoModal();
    return g;
}
} // namespace

TEST_F(MiniDialogTest, CaptionEndsWithQuestionMark)
{
    // Trailing blanks are cut first, then a question mark is added unless the prompt already ends
    // in one: "Kennwort   " becomes "Kennwort?", and "Maßstab?" stays as it is.
    const struct
    {
        QString prompt;
        QString caption;
    } cases[] = {{QStringLiteral("Neuer Name"), QStringLiteral("Neuer Name?")},
                 {QStringLiteral("Maßstab?"), QStringLiteral("Maßstab?")},
                 {QStringLiteral("Kennwort   "), QStringLiteral("Kennwort?")}};
    for (const auto& c : cases) {
        QString caption;
        modal.onModal(2030, [&](kxw::test::UiProbe& box) {
            caption = box.caption();
            box.pressKey(Qt::Key_Escape);
        });
        KxMiniDialog dialog(QPoint(10, 10), c.prompt, QString(), nullptr);
        dialog.DoModal();
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(MiniDialogTest, PromptFromStringTable)
{
    kxw::ResourceRegistry::Instance().AddString(QStringLiteral("Kx_MiniDialogTestModule"), 48200,
                                                QStringLiteral("Neue Punktnummer"));
    QString caption;
    modal.onModal(2030, [&](kxw::test::UiProbe& box) {
        caption = box.caption();
        box.pressKey(Qt::Key_Escape);
    });
    // The unsigned number selects the string table form of the prompt; the question mark is added
    // to the looked-up text as well.
    KxMiniDialog dialog(QPoint(10, 10), 48200u, QStringLiteral("P1"), nullptr);
    dialog.DoModal();
    // Removed ahead of the check, so that the string does not remain in the shared registry for
    // later tests.
    kxw::ResourceRegistry::Instance().RemoveModule(QStringLiteral("Kx_MiniDialogTestModule"));
    EXPECT_EQ(caption, QStringLiteral("Neue Punktnummer?"));
}

TEST_F(MiniDialogTest, WideValueWidensBoxFieldAndOkAlike)
{
    const Geometry narrow = Measure(modal, QStringLiteral("P1"));
    // At 6 x 13 base units, 129 * 6 / 4 = 193.5 gives 194 and 15 * 13 / 8 = 24.4 gives 24.
    EXPECT_EQ(narrow.client, QSize(194, 24)); // the template: 129 x 15 units
    EXPECT_EQ(narrow.topLeft, QPoint(100, 100));

    const Geometry wide = Measure(modal, QStringLiteral("Ein sehr langer Punktname für die Breite"));
    const int grown = wide.client.width() - narrow.client.width();
    EXPECT_GT(grown, 0);
    // The field takes up all of the growth, while OK moves by the same amount and keeps its width,
    // so the gap between the two stays the same.
    EXPECT_EQ(wide.edit.width() - narrow.edit.width(), grown);
    EXPECT_EQ(wide.ok.x() - narrow.ok.x(), grown);
    EXPECT_EQ(wide.ok.width(), narrow.ok.width());

    const Geometry widest = Measure(modal, QString(300, QLatin1Char('W')));
    EXPECT_EQ(widest.client.width(), 800); // never beyond 800 pixels of wanted width (the frame comes when shown)
}

TEST_F(MiniDialogTest, SpecialFocusSelectsTheNamePart)
{
    // The start values of -1 cannot come from a real selection, so a callback that did not run
    // makes the checks fail.
    int start = -1;
    int end = -1;
    int caret = -1;
    int focus = 0;
    modal.onModal(2030, [&](kxw::test::UiProbe& box) {
        EditOf(box)->GetSel(start, end);
        // GetSel gives only the two ends of the selection; the line edit itself tells at which end
        // the caret stands.
        caret = qobject_cast<QLineEdit*>(EditOf(box)->GetWidget())->cursorPosition();
        focus = box.focusId();
        box.pressKey(Qt::Key_Escape);
    });
    KxMiniDialog dialog(QPoint(10, 10), QStringLiteral("Umbenennen"), QStringLiteral("Punkte.alt.koo"), nullptr);
    dialog.SetSpecialFocus(1);
    dialog.DoModal();
    EXPECT_EQ(start, 0);
    // The last dot decides: "Punkte" has 6 characters, and with ".alt" the selection ends at 10,
    // ahead of ".koo".
    EXPECT_EQ(end, 10); // "Punkte.alt"
    EXPECT_EQ(caret, 10);
    EXPECT_EQ(focus, 2031);

    modal.onModal(2030, [&](kxw::test::UiProbe& box) {
        EditOf(box)->GetSel(start, end);
        box.pressKey(Qt::Key_Escape);
    });
    // "Punkte.koo" is 10 characters long, so the 10 expected here is the end of the text and not
    // the place of a dot, which would be 6.
    KxMiniDialog plain(QPoint(10, 10), QStringLiteral("Umbenennen"), QStringLiteral("Punkte.koo"), nullptr);
    plain.DoModal();
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 10); // without special focus the whole text
}

TEST_F(MiniDialogTest, FilterKeepsTheCaretAfterWhatWasTyped)
{
    QString text;
    int start = -1;
    int end = -1;
    modal.onModal(2030, [&](kxw::test::UiProbe& box) {
        kxw::Edit* edit = EditOf(box);
        box.focus(2031);
        edit->SetSel(3, 3);
        // Typed at 3, the "x" gives "abcxdef" with the caret at 4. The filter then replaces the
        // text; simply setting it in a line edit would move the caret to the end, 7.
        edit->UserType(QStringLiteral("x"));
        text = edit->GetText();
        edit->GetSel(start, end);
        box.pressKey(Qt::Key_Return);
    });
    KxMiniDialog dialog(QPoint(10, 10), QStringLiteral("Code"), QStringLiteral("abcdef"), nullptr, 0, &UpperMiniDialog);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(text, QStringLiteral("ABCXDEF"));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(dialog.GetText(), QStringLiteral("ABCXDEF"));

    // A filter that removes what was typed moves the caret back by as much.
    modal.onModal(2030, [&](kxw::test::UiProbe& box) {
        kxw::Edit* edit = EditOf(box);
        box.focus(2031);
        edit->SetSel(2, 2);
        // "ab7cd" has the caret at 3; once the filter has dropped the "7", it belongs at 2 again.
        edit->UserType(QStringLiteral("7"));
        text = edit->GetText();
        edit->GetSel(start, end);
        box.pressKey(Qt::Key_Escape);
    });
    KxMiniDialog digits(QPoint(10, 10), QStringLiteral("Name"), QStringLiteral("abcd"), nullptr, 0, &WithoutDigits);
    digits.DoModal();
    EXPECT_EQ(text, QStringLiteral("abcd"));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
}

TEST_F(MiniDialogTest, MaximumLengthRefusesTheNinthCharacter)
{
    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        box.focus(2031);
        // Qt's digit keys are consecutive, so the loop types 1 to 9, one more than the 8
        // characters allowed.
        for (int key = Qt::Key_1; key <= Qt::Key_9; ++key)
            box.pressKey(key);
        box.pressKey(Qt::Key_Return);
    });
    KxMiniDialog dialog(QPoint(10, 10), QStringLiteral("Nummer"), QString(), nullptr, 8);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetText(), QStringLiteral("12345678"));
}

TEST_F(MiniDialogTest, OkStoresTextAndPositionCancelKeepsTheValue)
{
    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        // The box is moved away from its opening point, so that the stored position can be told
        // from the one passed in.
        box.dialog()->MoveWindow(250, 140, 194, 24);
        box.type(2031, QStringLiteral("P200"));
        box.click(IDOK);
    });
    KxMiniDialog dialog(QPoint(10, 10), QStringLiteral("Punkt"), QStringLiteral("P100"), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetText(), QStringLiteral("P200"));
    EXPECT_EQ(dialog.GetPosition(), QPoint(250, 140));

    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        box.type(2031, QStringLiteral("P300"));
        box.pressKey(Qt::Key_Escape);
    });
    KxMiniDialog cancelled(QPoint(10, 10), QStringLiteral("Punkt"), QStringLiteral("P100"), nullptr);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetText(), QStringLiteral("P100"));
    // Cancel leaves the position passed to the constructor, just as it leaves the text.
    EXPECT_EQ(cancelled.GetPosition(), QPoint(10, 10));
}

TEST_F(MiniDialogTest, PasswordBoxHidesWhatIsTyped)
{
    bool hidden = false;
    // Here 2031 is the template number of the password box; in the calls on the box the same
    // number is its edit field.
    modal.onModal(2031, [&](kxw::test::UiProbe& box) {
        hidden = qobject_cast<QLineEdit*>(EditOf(box)->GetWidget())->echoMode() == QLineEdit::Password;
        box.type(2031, QStringLiteral("geheim"));
        box.pressKey(Qt::Key_Return);
    });
    KxMiniPasswordDialog dialog(QPoint(10, 10), QStringLiteral("Kennwort des Archivs"), QString(), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(dialog.GetText(), QStringLiteral("geheim"));
}

TEST_F(MiniDialogTest, ScaleBoxShowsOneToLeftOfTheNumber)
{
    QString label;
    QRect labelRect;
    QRect editRect;
    // A plain box gives the field's place without a label. Client coordinates do not depend on
    // where a box opens, so the differing start points do not matter.
    const QRect templateEdit = Measure(modal, QStringLiteral("500")).edit;
    modal.onModal(2030, [&](kxw::test::UiProbe& box) {
        label = box.text(KxMiniScaleDialog::kScaleLabelId);
        labelRect = box.rect(KxMiniScaleDialog::kScaleLabelId);
        editRect = box.rect(2031);
        box.type(2031, QStringLiteral("1000"));
        box.pressKey(Qt::Key_Return);
    });
    KxMiniScaleDialog dialog(QPoint(10, 10), QStringLiteral("Maßstab"), QStringLiteral("500"), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(label, QStringLiteral("1 :"));
    // Only the left edge moves, 20 pixels to the right, so the field gets narrower and its right
    // edge stays.
    EXPECT_EQ(editRect, templateEdit.adjusted(20, 0, 0, 0));
    // The label starts where the field stood and ends at pixel 20, hence the width of 20 less x.
    // It is 3 pixels shorter at the top and at the bottom.
    EXPECT_EQ(labelRect, QRect(templateEdit.x(), templateEdit.y() + 3, 20 - templateEdit.x(), templateEdit.height() - 6));
    // The "1 :" is only a label and does not become part of the text.
    EXPECT_EQ(dialog.GetText(), QStringLiteral("1000"));
}
