// kxw::Dialog with kxw::DataExchange, driven by kxw::test::ModalDriver and UiProbe: a sample template
// dialog run modally, message 1033 after the first show, data exchange round trips and the first-failure
// rule, the dialog manager's keys, missing ids, placeholders, modeless life and the never-hang guarantee.

#include "platform/KxApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

namespace platform_dialog_test
{
// The order of the calls is the tab order that the tests expect, so moving a control breaks the
// Tab test and the check that focus starts on 4101. Group on 4105 opens the radio group and Group
// on 4107 closes it, which makes 4105 and 4106 one group for the arrow keys and for DDX_Radio. The
// labels share id -1.
DialogTemplate SampleTemplate()
{
    return Dlg(4100, u"Beispiel")
        .size(200, 120)
        .label(-1, u"&Anzahl:")
        .edit(4101)
        .label(-1, u"&Faktor:")
        .edit(4102)
        .label(-1, u"&Name:")
        .edit(4103)
        .check(4104, u"&Prüfen")
        .group(-1, u"Richtung")
        .radio(4105, u"&Links", Group | TabStop)
        .radio(4106, u"&Rechts")
        .end()
        .dropList(4107, Group)
        .defButton(IDOK, u"OK", Group)
        .button(IDCANCEL, u"Abbrechen");
}

/// The sample dialog: five kinds of members, a log of what happens in which order.
class SampleDialog : public Dialog
{
public:
    explicit SampleDialog(Wnd* parent = nullptr, const DialogTemplate& t = SampleTemplate()) : Dialog(t, parent) {}

    // The start values reach the controls during OnInitDialog, and the tests compare against them:
    // 7 shows as "7" and 0.1 as "0.1". After a cancelled run they tell whether an edit was stored.
    // m_radio and m_combo count from 0, so m_radio = 1 means 4106, the second button.
    int m_count = 7;
    double m_factor = 0.1;
    QString m_name = QStringLiteral("Punkt");
    int m_check = 1;
    int m_radio = 1;
    int m_combo = 0;
    QStringList log;

    // The combo box is filled before the base call, because the base call runs DoDataExchange
    // towards the controls. Selecting index m_combo = 0 needs an entry that already exists; with
    // an empty list there would be nothing to select.
    bool OnInitDialog() override
    {
        log << QStringLiteral("init");
        auto* combo = GetDlgItemAs<ComboBox>(4107);
        for (const char* t : {"Eins", "Zwei", "Drei"})
            combo->AddString(QString::fromLatin1(t));
        const bool result = Dialog::OnInitDialog();
        // Posted, not sent: the message waits in the queue until the window is shown, so
        // OnSetActive logs "1033-visible". A direct send would run the handler here, while the
        // window is still hidden.
        PostMessage(kxm::SetActive);
        log << (IsWindowVisible() ? QStringLiteral("init-visible") : QStringLiteral("init-hidden"));
        return result;
    }
    // One body serves both directions, members to controls and controls to members. The order of
    // the lines matters: each DDV check follows the DDX line of its field, and a failure stops
    // everything below it. With "12" in 4101 and "1,5" in 4102, m_count becomes 12 while m_factor,
    // m_name and the rest keep their values.
    void DoDataExchange(DataExchange& dx) override
    {
        DDX_Text(dx, 4101, m_count);
        // Both limits belong to the range: 1000 is accepted and 1001 brings up the range message.
        DDV_MinMaxInt(dx, m_count, 0, 1000);
        DDX_Text(dx, 4102, m_factor);
        DDX_Text(dx, 4103, m_name);
        DDV_MaxChars(dx, m_name, 20);
        DDX_Check(dx, 4104, m_check);
        // The id is that of the first button of the group, and the value is the position of the
        // checked button within it: 4105 gives 0, 4106 gives 1.
        DDX_Radio(dx, 4105, m_radio);
        DDX_CBIndex(dx, 4107, m_combo);
    }
    LRESULT OnSetActive()
    {
        log << (IsWindowVisible() ? QStringLiteral("1033-visible") : QStringLiteral("1033-hidden"));
        return 0;
    }
    // The box has already toggled when the handler runs, so the log holds the new state: starting
    // from m_check = 1, one click logs "check=0".
    void OnCheckClicked() { log << QStringLiteral("check=%1").arg(IsDlgButtonChecked(4104)); }
    void OnRadioClicked(uint id) { log << QStringLiteral("radio %1").arg(id); }

    KXW_DECLARE_MAP();
};

// The range entry covers both ends and passes the control's id, so one handler serves 4105 and
// 4106. Typing and combo box selections have no entry here and leave no trace in the log.
KXW_MAP(SampleDialog, Dialog)
    .on(kxm::SetActive, &SampleDialog::OnSetActive)
    .onControl(kxm::BN_CLICKED, 4104, &SampleDialog::OnCheckClicked)
    .onControlRange(kxm::BN_CLICKED, 4105, 4106, &SampleDialog::OnRadioClicked);
} // namespace platform_dialog_test

using platform_dialog_test::SampleDialog;
using platform_dialog_test::SampleTemplate;

TEST(PlatformDialog, ModalTemplateDialogRoundTripsItsMembers)
{
    ModalDriver modal;
    SampleDialog dlg;
    // The script is registered before DoModal and runs inside it, once the dialog with template id
    // 4100 is open. It holds dlg by reference, and its last step has to end the dialog, or the
    // driver reports a failure.
    modal.onModal(4100, [&](UiProbe& ui) {
        // OnInitDialog ran before the window showed, 1033 arrived after it.
        EXPECT_EQ(dlg.log, QStringList({"init", "init-hidden", "1033-visible"}));
        EXPECT_EQ(ui.caption(), QStringLiteral("Beispiel"));
        EXPECT_EQ(ui.text(4101), QStringLiteral("7"));
        EXPECT_EQ(ui.text(4102), QStringLiteral("0.1"));
        EXPECT_EQ(ui.text(4103), QStringLiteral("Punkt"));
        EXPECT_EQ(ui.check(4104), 1);
        EXPECT_EQ(ui.check(4105), 0);
        EXPECT_EQ(ui.check(4106), 1);
        EXPECT_EQ(ui.comboSel(4107), 0);
        EXPECT_EQ(ui.focusId(), 4101); // the first tab stop

        ui.type(4101, QStringLiteral("42"));
        // The blanks on both sides are part of the test: the number reader skips them, and the
        // member still receives exactly 2.5e-3.
        ui.type(4102, QStringLiteral(" 2.5e-3 "));
        ui.type(4103, QStringLiteral("Neu"));
        ui.click(4104);
        ui.click(4105);
        ui.select(4107, 2);
        ui.click(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.log, QStringList({"init", "init-hidden", "1033-visible", "check=0", "radio 4105"}));
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(dlg.m_factor, 2.5e-3);
    EXPECT_EQ(dlg.m_name, QStringLiteral("Neu"));
    EXPECT_EQ(dlg.m_check, 0);
    EXPECT_EQ(dlg.m_radio, 0);
    EXPECT_EQ(dlg.m_combo, 2);
    // The window is gone after DoModal, but the C++ object lives on, which is why the members can
    // be read here.
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_EQ(modal.dialogs(), QList<unsigned>({4100}));
    EXPECT_TRUE(modal.failures().isEmpty());
}

TEST(PlatformDialog, DoublesAreWrittenWith15SignificantDigits)
{
    ModalDriver modal;
    SampleDialog dlg;
    // The script types nothing, yet OK still reads every field back. A value with more digits than
    // the field shows is therefore changed merely by confirming the dialog.
    dlg.m_factor = 1.0 / 3.0;
    QString shown;
    modal.onModal(4100, [&](UiProbe& ui) {
        shown = ui.text(4102);
        ui.click(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringLiteral("0.333333333333333")); // "%.15g"
    EXPECT_EQ(dlg.m_factor, 0.333333333333333);            // read back: the 15 digits, not 1/3
    // The sum is slightly above 0.3 in binary; rounding to 15 digits removes the excess and the
    // format drops trailing zeros. The exponent form appears once the exponent reaches the number
    // of digits: 1234567 has exponent 6, so six digits give 1.23457e+06, while fifteen digits
    // would still write it out.
    EXPECT_EQ(ddx::FormatDouble(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(ddx::FormatDouble(1e100), QStringLiteral("1e+100"));
    EXPECT_EQ(ddx::FormatDouble(-1234567.125), QStringLiteral("-1234567.125"));
    EXPECT_EQ(ddx::FormatFloat(0.1f), QStringLiteral("0.1"));          // "%.6g"
    EXPECT_EQ(ddx::FormatFloat(1234567.0f), QStringLiteral("1.23457e+06"));
}

TEST(PlatformDialog, UpdateDataStopsAtFirstBadFieldWithFocusOnIt)
{
    ModalDriver modal;
    // The expected message box gets its answer, button 1, in advance. A box without a scripted
    // answer would count as a failure of the driver.
    modal.onBox(DataExchange::MsgNumber(), 1);
    SampleDialog dlg;
    // Both variables start with values that fail the checks below, so a script that stops early
    // cannot pass unnoticed.
    int focusAfterFailure = -1;
    bool endedAfterOk = true;
    modal.onModal(4100, [&](UiProbe& ui) {
        ui.type(4101, QStringLiteral("12"));
        ui.type(4102, QStringLiteral("1,5")); // a comma: MFC's reader refuses it
        ui.type(4103, QStringLiteral("Anders"));
        ui.click(4104);
        ui.click(IDOK);
        // This has to be read before the click on Cancel, which closes the window in any case. It
        // shows that OK leaves the dialog open when a field is refused.
        endedAfterOk = !ui.window()->IsWindowVisible();
        focusAfterFailure = ui.focusId();
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(endedAfterOk);
    EXPECT_EQ(focusAfterFailure, 4102);
    // Cancel does not roll back what the failed OK has already stored: 12 stays in m_count
    // although the dialog returns IDCANCEL.
    EXPECT_EQ(dlg.m_count, 12);                      // before the bad field: written
    EXPECT_EQ(dlg.m_factor, 0.1);                    // the bad field: unchanged
    EXPECT_EQ(dlg.m_name, QStringLiteral("Punkt"));  // after it: not reached
    // The check box was clicked, but its exchange line comes after the bad field, so the member
    // keeps 1.
    EXPECT_EQ(dlg.m_check, 1);
    ASSERT_EQ(modal.boxes().size(), 1);
    const MessageBoxRecord& box = modal.boxes()[0];
    EXPECT_EQ(box.tag, QStringLiteral("Dialog"));
    EXPECT_EQ(box.text, DataExchange::MsgNumber());
    EXPECT_EQ(box.caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(box.result, 1);
}

TEST(PlatformDialog, RangeAndLengthChecksRunAfterTheirField)
{
    ModalDriver modal;
    modal.onBox(DataExchange::MsgIntRange(0, 1000), 1).onBox(DataExchange::MsgMaxChars(20), 1);
    SampleDialog dlg;
    QList<int> focus;
    modal.onModal(4100, [&](UiProbe& ui) {
        // 1001 is a valid integer, so reading the field succeeds and the range check after it
        // refuses the value, with focus back on 4101.
        ui.type(4101, QStringLiteral("1001"));
        ui.click(IDOK);
        focus << ui.focusId();
        ui.type(4101, QStringLiteral("1000"));
        // DDV_MaxChars limits typing (EM_LIMITTEXT); text set by code passes the limit, as in Windows.
        ui.type(4103, QStringLiteral("einundzwanzig Zeichen"));
        EXPECT_EQ(ui.text(4103), QStringLiteral("einundzwanzig Zeiche"));
        // The text has 21 characters, one more than allowed. Typing it cuts off the last letter,
        // so setting it from code is what gets an overlong text as far as the check made on OK.
        ui.dialog()->SetDlgItemText(4103, QStringLiteral("einundzwanzig Zeichen"));
        ui.click(IDOK);
        focus << ui.focusId();
        ui.type(4103, QStringLiteral("kurz"));
        ui.click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(focus, QList<int>({4101, 4103}));
    EXPECT_EQ(dlg.m_count, 1000);
    EXPECT_EQ(dlg.m_name, QStringLiteral("kurz"));
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST(PlatformDialog, MfcNumberReadingRules)
{
    // Table: text, accepted as int, accepted as double (MFC's _AfxSimpleScanf / _AfxSimpleFloatParse).
    const struct
    {
        const char* text;
        bool asInt;
        bool asDouble;
    } cases[] = {
        {"12", true, true},     {" 12\t", true, true}, {"+7", true, true},   {"-5", true, true},
        {"0", true, true},      {"-0", false, false},  {"", false, false},   {"  ", false, false},
        {"12a", false, false},  {"1 2", false, false}, {"1.5", false, true}, {"1,5", false, false},
        {".5", false, true},    {".0", false, false},  {"0.0", false, true}, {"1e3", false, true},
        {"1.5.2", false, false}, {"abc", false, false}, {"12 Punkte", false, false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ddx::ParseInt(text).has_value(), c.asInt) << c.text;
        EXPECT_EQ(ddx::ParseDouble(text).has_value(), c.asDouble) << c.text;
    }
    EXPECT_EQ(ddx::ParseInt(QStringLiteral(" -42 ")).value(), -42);
    EXPECT_EQ(ddx::ParseDouble(QStringLiteral("\t.25 ")).value(), 0.25);
    EXPECT_FALSE(ddx::ParseUInt(QStringLiteral("-1")).has_value());
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, so this line pins down
    // that ParseUInt returns a wider type and does not wrap to 0.
    EXPECT_EQ(ddx::ParseUInt(QStringLiteral("4294967296")).value(), 4294967296ull);
    EXPECT_FALSE(ddx::ParseFloat(QStringLiteral("1e39")).has_value()); // beyond FLT_MAX
    // A no-break space inside the number is refused like any other stray character; it does not
    // pass as a thousands separator.
    EXPECT_FALSE(ddx::ParseDouble(QStringLiteral("1\u00A05")).has_value());
}

TEST(PlatformDialog, UnscriptedModalDialogFailsAtOnceInsteadOfHanging)
{
    QStringList failures;
    // The callback collects the driver's failures, so this test can assert on them instead of
    // failing because of them.
    ModalDriver modal([&](const QString& m) { failures << m; });
    SampleDialog dlg;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_LT(timer.elapsed(), 1000);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("4100"))) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Beispiel")));
}

TEST(PlatformDialog, UnscriptedMessageBoxFailsWithItsText)
{
    QStringList failures;
    ModalDriver modal([&](const QString& m) { failures << m; });
    // The last argument is split at the bars: the first part is the question, the others are the
    // button labels. With no scripted answer the call returns 2 at once, and the box is still
    // recorded with its caption and labels.
    EXPECT_EQ(ModalLoop::Query(QStringLiteral("Dialog"), 0, 1075, 0, QStringLiteral("Weiter?|&Ja|&Nein")), 2);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Weiter?")));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].caption, QStringLiteral("Frage von Dialog"));
    EXPECT_EQ(modal.boxes()[0].labels, QStringList({"&Ja", "&Nein"}));
}

TEST(PlatformDialog, ScriptThatLeavesTheDialogOpenFailsAndEndsIt)
{
    QStringList failures;
    ModalDriver modal([&](const QString& m) { failures << m; });
    // The script returns without pressing a closing button. The driver then reports this and ends
    // the dialog with IDCANCEL, so DoModal still returns.
    modal.onModal(4100, [](UiProbe& ui) { ui.type(4101, QStringLiteral("1")); });
    SampleDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("did not end")));
}

TEST(PlatformDialog, RealModalLoopWithoutDriverIsEndedByTheWatchdog)
{
    QStringList failures;
    // With no ModalDriver in this test, DoModal runs its real loop and nobody closes the dialog.
    // The watchdog ends it after 100 ms, well within the second allowed below.
    ModalLoop::SetWatchdog(100, [&](const QString& m) { failures << m; });
    SampleDialog dlg;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_LT(timer.elapsed(), 1000);
    // The watchdog setting is static and outlasts this test, so the longer limit and the
    // GoogleTest reporter are set for what runs next. This stands before the ASSERT, which would
    // leave the function early on failure.
    ModalLoop::SetWatchdog(10000, &kxw::test::ReportToGTest);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("4100")));
}

TEST(PlatformDialog, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    ModalDriver modal;
    modal.onModal(4100, [](UiProbe& ui) {
        // Focus sits in an edit field, not on a button, so Enter goes to the default button IDOK,
        // and the exchange stores the typed text.
        ui.focus(4103);
        ui.type(4103, QStringLiteral("per Enter"));
        ui.pressKey(Qt::Key_Return);
    });
    SampleDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, QStringLiteral("per Enter"));

    modal.onModal(4100, [](UiProbe& ui) {
        ui.type(4103, QStringLiteral("verworfen"));
        ui.pressKey(Qt::Key_Escape);
    });
    SampleDialog second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(second.m_name, QStringLiteral("Punkt"));

    modal.onModal(4100, [](UiProbe& ui) { ui.close(); }); // the close box: WM_CLOSE → OnCancel
    SampleDialog third;
    EXPECT_EQ(third.DoModal(), IDCANCEL);
}

TEST(PlatformDialog, EnterAndEscapeInAnOpenDropDownListStayWithTheList)
{
    // As on the original platform, an open list takes Enter and Escape for itself: they close the list and
    // neither press the default button nor cancel the dialog.
    kxw::App app; // its filter walks every key through the windows, as in the programs
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        ModalDriver modal;
        bool stillOpen = false;
        bool listClosed = false;
        modal.onModal(4100, [&](UiProbe& ui) {
            auto* combo = dynamic_cast<ComboBox*>(ui.window()->GetDlgItem(4107));
            // A failed ASSERT leaves just this lambda, not the test. The dialog is then still
            // open, and the driver ends it with IDCANCEL, which the check for IDABORT catches.
            ASSERT_NE(combo, nullptr);
            ui.focus(4107);
            combo->ShowDropDown(true);
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "the list is open";
            // The keys go straight to the popup's focused widget, the place where real key presses
            // arrive while a list is open. sendEvent delivers them before it returns, so the
            // events may live on the stack and the state can be read right after.
            QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(27)));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(target, &release);
            stillOpen = ui.window()->IsWindow();
            listClosed = QApplication::activePopupWidget() == nullptr;
            // IDABORT is a result that neither key can produce. IDOK would mean that Enter reached
            // the default button, IDCANCEL that Escape cancelled the dialog.
            static_cast<Dialog*>(ui.window())->EndDialog(IDABORT);
        });
        SampleDialog dlg;
        EXPECT_EQ(dlg.DoModal(), IDABORT) << "key " << key;
        EXPECT_TRUE(stillOpen) << "key " << key;
        EXPECT_TRUE(listClosed) << "key " << key;
    }
}

TEST(PlatformDialog, EnterOnAFocusedPushButtonPressesThatButton)
{
    ModalDriver modal;
    modal.onModal(4100, [](UiProbe& ui) {
        // A focused push button takes over Enter from the default button: the result is IDCANCEL
        // although IDOK is the default.
        ui.focus(IDCANCEL);
        ui.pressKey(Qt::Key_Return);
    });
    SampleDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(PlatformDialog, TabWalksTabStopsAndEntersARadioGroupAtTheCheckedButton)
{
    ModalDriver modal;
    QList<int> forward;
    QList<int> backward;
    QStringList logAfterArrow;
    SampleDialog dlg;
    modal.onModal(4100, [&](UiProbe& ui) {
        ui.focus(4101);
        // The id is noted before each Tab and once more after the loop, so seven key presses give
        // the eight stops of the dialog.
        for (int i = 0; i < 7; ++i) {
            forward << ui.focusId();
            ui.pressKey(Qt::Key_Tab);
        }
        forward << ui.focusId();
        ui.focus(4101);
        // Going back from the first stop wraps round to the last: IDCANCEL first, then IDOK.
        for (int i = 0; i < 2; ++i) {
            ui.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
            backward << ui.focusId();
        }
        // Arrows move inside the radio group and check an automatic radio button.
        ui.focus(4106);
        // Moving up from 4106 checks 4105 and also sends its click notification, so OnRadioClicked
        // logs "radio 4105" just as for a mouse click.
        ui.pressKey(Qt::Key_Up);
        logAfterArrow = dlg.log;
        EXPECT_EQ(ui.focusId(), 4105);
        EXPECT_EQ(ui.check(4105), 1);
        EXPECT_EQ(ui.check(4106), 0);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // 4105 is not a tab stop while unchecked (Windows moves WS_TABSTOP with the check of a radio button).
    EXPECT_EQ(forward, QList<int>({4101, 4102, 4103, 4104, 4106, 4107, IDOK, IDCANCEL}));
    EXPECT_EQ(backward, QList<int>({IDCANCEL, IDOK}));
    EXPECT_TRUE(logAfterArrow.contains(QStringLiteral("radio 4105")));
}

TEST(PlatformDialog, MissingIdsGiveNullAndEmptyText)
{
    ModalDriver modal;
    SampleDialog dlg;
    modal.onModal(4100, [&](UiProbe& ui) {
        EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
        EXPECT_EQ(dlg.GetDlgItemText(4711), QString());
        EXPECT_EQ(ui.text(4711), QString());
        EXPECT_FALSE(ui.has(4711));
        EXPECT_NE(dlg.GetDlgItem(4101), nullptr);
        EXPECT_NE(dlg.GetDlgItem(-1), nullptr); // statics share -1: the first
        ui.click(IDCANCEL);
    });
    dlg.DoModal();
}

TEST(PlatformDialog, WindowAndControlsAreSizedInDialogUnits)
{
    // Fixes the dialog base units at 6 by 13 pixels for this scope, so the pixel sizes below do
    // not depend on the font of the machine.
    DialogUnits::Scoped units(6, 13);
    const DialogTemplate t = Dlg(4300, u"Maße").size(200, 150).edit(4301).at(7, 7, 100, 14).defButton(IDOK, u"OK").at(143, 129, 50, 14);
    Dialog dlg(t);
    ASSERT_TRUE(dlg.Create());
    UiProbe ui(&dlg);
    EXPECT_EQ(dlg.GetWidget()->size(), QSize(300, 244)); // 200·6/4, 150·13/8 rounded
    // Horizontal units are multiplied by 6/4, vertical ones by 13/8, then rounded: x = 7 gives
    // 10.5, so 11; y = 7 gives 11.375, so 11; the width 100 gives 150; the height 14 gives 22.75,
    // so 23.
    EXPECT_EQ(ui.rect(4301), QRect(11, 11, 150, 23));     // MapDialogRect of (7, 7, 100, 14)
    EXPECT_EQ(ui.rect(IDOK), dlg.MapDialogRect(QRect(143, 129, 50, 14)));
    EXPECT_EQ(dlg.MapDialogRect(QRect(0, 0, 200, 200)), QRect(0, 0, 300, 325));
    dlg.DestroyWindow();
}

TEST(PlatformDialog, RegisteredTemplateIsFoundByIdAndAutoLaidOut)
{
    // The module name is the key under which the template is removed at the end. The registry is
    // shared by the whole process, so without that step template 4400 would still be there for
    // later tests.
    ResourceRegistry::Instance().AddDialog(QStringLiteral("PlatformDialogTest"),
                                           Dlg(4400, u"Registriert").label(-1, u"&Wert:").edit(4401).defButton(IDOK, u"OK"));
    ModalDriver modal;
    Dialog dlg(4400u);
    // The rectangles are copied while the dialog is open, because the controls are gone once
    // DoModal has returned.
    QRect label, edit, ok;
    modal.onModal(4400, [&](UiProbe& ui) {
        label = ui.rect(-1);
        edit = ui.rect(4401);
        ok = ui.rect(IDOK);
        ui.click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(label.top() < edit.bottom() && edit.top() < label.bottom()); // same band
    EXPECT_GE(edit.left(), label.right());
    EXPECT_GE(ok.top(), edit.bottom());                                      // below
    // 4401 is the id of a control in the template above, not of a template, so the lookup fails
    // and DoModal returns -1 without showing anything.
    Dialog missing(4401u);
    EXPECT_EQ(missing.DoModal(), -1); // no such template
    ResourceRegistry::Instance().RemoveModule(QStringLiteral("PlatformDialogTest"));
}

namespace platform_dialog_test
{
/// A dialog that puts a progress bar onto its placeholder and subclasses its combo box (DDX_Control).
class PlaceholderDialog : public Dialog
{
public:
    PlaceholderDialog()
        : Dialog(Dlg(4500, u"Platzhalter")
                     .edit(4501)
                     .placeholder(4502, Kind::Progress)
                     .at(7, 40, 150, 10)
                     .dropList(4503)
                     .defButton(IDOK, u"OK"))
    {
    }
    ProgressCtrl m_progress;
    ComboBox m_combo;
    QRect placeholderRect;
    // Not owned. It is used just to read the rectangle, before ReplaceControl puts m_progress in
    // its place.
    Ctrl* placeholder = nullptr;

    // The steps depend on each other: the rectangle is saved while the placeholder still exists,
    // and "vorher" is added to the template's own combo box before the base call, whose data
    // exchange swaps in m_combo through DDX_Control. The test can then see that the entry moved
    // along.
    bool OnInitDialog() override
    {
        placeholder = GetDlgItem(4502);
        placeholderRect = placeholder->GetWidget()->geometry();
        GetDlgItemAs<ComboBox>(4503)->AddString(QStringLiteral("vorher"));
        EXPECT_TRUE(ReplaceControl(4502, &m_progress));
        return Dialog::OnInitDialog();
    }
    void DoDataExchange(DataExchange& dx) override { DDX_Control(dx, 4503, m_combo); }
};
} // namespace platform_dialog_test

TEST(PlatformDialog, ReplaceControlTakesRectangleIdAndTabPosition)
{
    platform_dialog_test::PlaceholderDialog dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItem(4502), &dlg.m_progress);
    EXPECT_EQ(dlg.m_progress.GetWidget()->geometry(), dlg.placeholderRect);
    EXPECT_EQ(dlg.m_progress.GetDlgCtrlID(), 4502);
    const std::vector<Ctrl*> order = dlg.GetControls();
    // Edit, progress bar, combo box and OK button: replacing a control keeps the count, and the
    // new one takes the old one's place in the order.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[1], &dlg.m_progress);
    // DDX_Control: the member is the combo box now, with the items the template's one had.
    EXPECT_EQ(dlg.GetDlgItem(4503), &dlg.m_combo);
    EXPECT_EQ(dlg.m_combo.GetCount(), 1);
    EXPECT_EQ(dlg.m_combo.GetLBText(0), QStringLiteral("vorher"));
    EXPECT_EQ(order[2], &dlg.m_combo);
    dlg.m_progress.SetPos(40);
    EXPECT_EQ(dlg.m_progress.GetPos(), 40);
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.m_progress.IsWindow());
}

TEST(PlatformDialog, ModelessDialogDestroysItsWindowOnOkAndLivesOn)
{
    SampleDialog dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.IsWindowVisible());
    UiProbe ui(&dlg);
    // A modeless dialog has no loop of its own, so the message posted in OnInitDialog stays queued
    // until the probe delivers it.
    ui.pumpPosted();
    EXPECT_EQ(dlg.log, QStringList({"init", "init-hidden", "1033-visible"}));
    ui.type(4101, QStringLiteral("99"));
    ui.click(IDOK);
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_EQ(dlg.m_count, 99);
    EXPECT_EQ(ui.window(), nullptr); // the handle no longer resolves
}

TEST(PlatformDialog, EndDialogInOnInitDialogNeverShowsTheWindow)
{
    struct Quick : SampleDialog
    {
        bool OnInitDialog() override
        {
            // The base call comes first, so the dialog is fully initialised when EndDialog is
            // called. The value 4711 comes back unchanged from DoModal.
            SampleDialog::OnInitDialog();
            EndDialog(4711);
            return true;
        }
    };
    ModalDriver modal; // nothing scripted: the loop must not even start
    Quick dlg;
    EXPECT_EQ(dlg.DoModal(), 4711);
    EXPECT_TRUE(modal.dialogs().isEmpty());
    EXPECT_TRUE(modal.failures().isEmpty());
}

namespace platform_dialog_test
{
// The design's pattern: a template registered by a registration function, found by its id.
KXW_REGISTER_RESOURCES(AlignDialogTest)
{
    // r is the registry handed to the registration function. The three radio buttons stand in the
    // order that gives m_align its values 0, 1 and 2.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(4800, u"Ausrichten")
                    .font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Ausrichtung")
                    .radio(4802, u"&Links", Group)
                    .radio(4803, u"&Mittig")
                    .radio(4804, u"&Rechts")
                    .end()
                    .check(4805, u"Zu &kurze Zeilen automatisch verlängern")
                    .check(4801, u"&Beschränkung auf markierte Zeilen")
                    .placeholder(4806, Kind::Progress)
                    .defButton(IDOK, u"OK"));
}

class AlignDialog : public Dialog
{
public:
    // Passes just the id, so the template must be registered before the dialog is opened.
    explicit AlignDialog(Wnd* parent) : Dialog(4800, parent) {}
    int m_align = 0, m_only = 0, m_extend = 1;
    void DoDataExchange(DataExchange& dx) override
    {
        DDX_Radio(dx, 4802, m_align);
        DDX_Check(dx, 4805, m_extend);
        DDX_Check(dx, 4801, m_only);
    }
};
} // namespace platform_dialog_test

TEST(PlatformDialog, DesignPatternDialogFromKxwTemplate)
{
    // The macro made this function from the name it was given. It is called by hand here, before
    // the dialog looks up 4800.
    platform_dialog_test::AlignDialogTestRegisterResources(ResourceRegistry::Instance());
    ASSERT_NE(ResourceRegistry::Instance().FindDialog(4800), nullptr);
    ModalDriver modal;
    modal.onModal(4800, [](UiProbe& ui) {
        EXPECT_EQ(ui.check(4802), 1);
        EXPECT_EQ(ui.check(4805), 1);
        EXPECT_TRUE(ui.rect(4803).top() >= ui.rect(4802).bottom()); // below, inside the group box
        ui.click(4804);
        ui.click(4801);
        ui.pressKey(Qt::Key_Return);
    });
    platform_dialog_test::AlignDialog dlg(nullptr);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_align, 2);
    EXPECT_EQ(dlg.m_only, 1);
    EXPECT_EQ(dlg.m_extend, 1);
}

namespace platform_dialog_test
{
/// A modeless dialog that deletes itself in its own Cancel handler, as task dialogs do.
class SelfDeleting : public SampleDialog
{
public:
    explicit SelfDeleting(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeleting() override { *m_deleted = true; }
    // Replaces the base handler completely, so the object must come from new, and no caller may
    // touch it after the handler returns.
    void OnCancel() override { delete this; }

private:
    // Not owned; the flag has to outlive the dialog, since the destructor writes to it.
    bool* m_deleted;
};

/// A dialog with the autosave timer id of the main frame.
class TimerDialog : public SampleDialog
{
public:
    QList<uint> fired;
    bool OnInitDialog() override
    {
        // 30 * 60 * 1000 ms is half an hour. The script advances 29 minutes and then one more, so
        // the timer fires exactly once, on the second step.
        SetTimer(10007, 30 * 60 * 1000);
        return SampleDialog::OnInitDialog();
    }
    void OnTimer(uint id) { fired << id; }
    KXW_DECLARE_MAP();
};
KXW_MAP(TimerDialog, SampleDialog).onTimer(&TimerDialog::OnTimer);
} // namespace platform_dialog_test

TEST(PlatformDialog, DialogDeletedInItsOwnHandlerByClickOrKey)
{
    bool deleted = false;
    auto* dlg = new platform_dialog_test::SelfDeleting(&deleted);
    ASSERT_TRUE(dlg->Create());
    QWidget* window = dlg->GetWidget();
    // The object is dead after the click, so whatever is checked later is fetched now: a QPointer
    // that turns null when the widget is destroyed, and the handle, which must no longer resolve.
    QPointer<QWidget> guard(window);
    const Handle handle = dlg->GetSafeHwnd();
    dlg->PostMessage(kxm::SetActive); // a message still queued when the window goes
    UiProbe(dlg).click(IDCANCEL);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Wnd::FromHandle(handle), nullptr);
    EXPECT_EQ(UiProbe(nullptr).pumpPosted(), 0); // dropped, not delivered to the dead object
    // The widget outlives its dialog object, because the click is still being handled inside it
    // when the object is deleted. Its deferred deletion is carried out here by asking for that
    // event type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()); // the widget went later

    // Without this reset the flag would still be true from the first round, and the check after
    // Escape would prove nothing.
    deleted = false;
    dlg = new platform_dialog_test::SelfDeleting(&deleted);
    ASSERT_TRUE(dlg->Create());
    UiProbe ui(dlg);
    ui.focus(4101);
    ui.pressKey(Qt::Key_Escape); // through the dialog manager's key path
    EXPECT_TRUE(deleted);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PlatformDialog, TimerFiresOnTheManualClockInsideAModalDialog)
{
    // Declared first and so destroyed last: the clock is still there when the dialog and the
    // driver go.
    ManualClock clock;
    ModalDriver modal;
    platform_dialog_test::TimerDialog dlg;
    modal.onModal(4100, [&](UiProbe& ui) {
        EXPECT_EQ(ui.advance(29 * 60 * 1000), 0);
        EXPECT_EQ(ui.advance(60 * 1000), 1);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.fired, QList<uint>({10007}));
    EXPECT_EQ(clock.ActiveTimers(), 0); // the window's timers died with it
}

TEST(PlatformDialog, PositionSetInOnInitDialogIsKept)
{
    // The window is centred before OnInitDialog, so a dialog may place itself there.
    class PlacedDialog : public SampleDialog
    {
    public:
        bool OnInitDialog() override
        {
            const bool result = SampleDialog::OnInitDialog();
            GetWidget()->move(137, 59);
            return result;
        }
    };
    ModalDriver modal;
    PlacedDialog dlg;
    QPoint shown;
    modal.onModal(4100, [&](UiProbe& ui) {
        shown = dlg.GetWidget()->pos();
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, QPoint(137, 59));
}

TEST(PlatformDialog, ModelessDialogOpensCentredOnTheWindowOfItsOwner)
{
    // A task dialog is made with a view inside the main frame as its parent: it opens over the middle of the
    // frame, not at the screen's corner.
    auto* frameWidget = new QWidget;
    frameWidget->setGeometry(400, 250, 900, 640);
    Wnd frame;
    ASSERT_TRUE(frame.Create(frameWidget));
    auto* viewWidget = new QWidget(frameWidget);
    // The view's centre lies at (160, 140) in the frame, the frame's own at (450, 320). A dialog
    // centred on the view would miss by far more than the 2 pixels allowed below.
    viewWidget->setGeometry(10, 40, 300, 200);
    Wnd view;
    ASSERT_TRUE(view.Create(viewWidget));
    frameWidget->show();

    SampleDialog dlg(&view);
    ASSERT_TRUE(dlg.Create(&view));
    const QRect shown = dlg.GetWidget()->frameGeometry();
    const QPoint middle = frameWidget->frameGeometry().center();
    // Within the rounding of two centres of rectangles with even and odd sides.
    EXPECT_LE(std::abs(shown.center().x() - middle.x()), 2) << shown.x() << "," << shown.y();
    EXPECT_LE(std::abs(shown.center().y() - middle.y()), 2) << shown.x() << "," << shown.y();
    dlg.DestroyWindow();
    frame.DestroyWindow();
}
