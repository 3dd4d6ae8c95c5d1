// The angle edit controls KxHexEdit and KxDegEdit in a modeless dialog, driven through the keyboard,
// the mouse, the clipboard and the combo as the user drives them: typing into the parts with padding,
// range checks and automatic advance, stepping and clearing, selection of parts, angles shown and read
// in gon and the degree formats, data exchange, and the degree-format combo.

#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxDegEdit.h"
#include "controls/ui/KxHexEdit.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using kxw::test::UiProbe;

namespace
{
// The setting index that SetUnit uses for the degree format; the fixture starts with format 3.
constexpr unsigned kAface = 46;
constexpr int kHexId = 100;
// This id also appears in the trace that DegreeSetAngleConvertsAndTraces looks for, as "IDC=101".
constexpr int kDegId = 101;

QString Deg(const char* text)
{
    // The literals hold the degree sign as UTF-8, which takes two bytes; read as Latin-1 it would
    // become two characters and the comparisons would fail.
    return QString::fromUtf8(text);
}

/// A degree control whose combo the tests reach.
class TestDegEdit : public KxDegEdit
{
public:
    using KxDegEdit::m_combo;
};

/// A dialog with a gon (or user's unit) control and a degree control bound by data exchange.
class AngleDialog : public kxw::Dialog
{
public:
    // The two edits are declared under the ids that DoDataExchange binds, so an id changed here
    // must change there too.
    AngleDialog()
        : kxw::Dialog(kxw::Dlg(4900, u"Winkel")
                          .size(220, 90)
                          .edit(kHexId)
                          .at(7, 7, 150, 14)
                          .edit(kDegId)
                          .at(7, 30, 150, 14)
                          .defButton(IDOK, u"OK")
                          .at(163, 69, 50, 14))
    {
    }
    void DoDataExchange(kxw::DataExchange& dx) override
    {
        // The same two lines serve both directions: UpdateData(false) shows the members in the
        // controls, UpdateData(true) reads them back. The gon control exchanges a text, the degree
        // control a number in degrees.
        DDX_Text(dx, kHexId, hex, text);
        DDX_Degree(dx, kDegId, deg, degrees);
    }

    KxHexEdit hex;
    TestDegEdit deg;
    QString text;
    // Create already shows this value, so a freshly opened dialog has 12° 30' in its degree
    // control without any UpdateData by the test. The value 1e100 stands for an angle that is not
    // set.
    double degrees = 12.5;
};

// A test sets the unit if it needs another one, calls Open, and then works through the probe,
// which Open makes; Type and Press would use a null probe before that. The application object
// lives as long as the test, so settings changed in one test go to that test's own object.
class KxAngleEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.SetMainWnd(&mainWindow);
        // Gon as the angle unit and format 3 for degrees: the first control then starts in gon and
        // the second in degrees, minutes and seconds.
        SetUnit(2, 3);
    }
    void TearDown() override
    {
        // The pointer is still null when a test ends before Open, so it is checked first.
        if (dialog)
            dialog->DestroyWindow();
    }
    // Angle 1 stands for degrees and 2 for gon. Call it before Open, as the controls take their
    // starting mode from these settings; a later change of mode goes through SetMode on the
    // control.
    void SetUnit(int angle, int format)
    {
        app.SetSetting(angle, KxCoreApp::kAngle);
        app.SetSetting(format, kAface);
    }
    /// Makes the dialog (after the settings of the test) and shows it.
    UiProbe& Open()
    {
        // A second Open in the same test replaces the earlier dialog, so that test destroys the
        // first window itself beforehand. The old probe still points to the old dialog until it is
        // replaced below.
        dialog = std::make_unique<AngleDialog>();
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(dialog->Create());
        dialog->GetWidget()->activateWindow();
        // Lets the activation and focus events arrive before the first key is sent, since Qt gives
        // the keyboard focus to widgets of the active window.
        QApplication::processEvents();
        probe = std::make_unique<UiProbe>(dialog.get());
        return *probe;
    }
    /// Focus on the control and its first part, then the keys as typed ("\b" is Backspace).
    void Type(int id, const QString& keys)
    {
        probe->focus(id);
        // Home is pressed even if the control already had the focus, because an earlier case may
        // have left another part selected.
        probe->pressKey(Qt::Key_Home);
        // Digits and signs have the same number as character and as Qt key, so they pass
        // unchanged. Backspace is character 8 but has its own large key code and must be mapped.
        // Lower-case letters would not match their Qt keys; the texts given to this helper contain
        // none.
        for (QChar c : keys)
            probe->pressKey(c == u'\b' ? int(Qt::Key_Backspace) : int(c.unicode()));
    }
    void Press(int qtKey, int times = 1)
    {
        // Zero presses are allowed; the arrow test uses that to stay in the first part.
        for (int i = 0; i < times; ++i)
            probe->pressKey(qtKey);
    }
    /// What the control shows (window text with " (gon)").
    static QString Shown(kxw::Ctrl& control) { return static_cast<QLineEdit*>(control.GetWidget())->text(); }
    static QString Selected(kxw::Edit& control)
    {
        // The positions count in the shown text, which may end in " (gon)", so the part is cut
        // from Shown and not from GetText. Equal positions give an empty string.
        int start = 0, end = 0;
        control.GetSel(start, end);
        return Shown(control).mid(start, end - start);
    }

    // Members are destroyed in reverse order, so the probe goes before the dialog it points to,
    // and the application object goes last.
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::RecordingBeep beeps;
    std::unique_ptr<AngleDialog> dialog;
    std::unique_ptr<UiProbe> probe;
};
} // namespace

// Each row starts with an empty control and types its keys from the first part on. In mode 9,
// "25.4530.5" runs like this: 2 is taken, 5 would make 25 and is refused with a beep, "." moves
// on, 45 fills the minutes and moves on by itself, 30 fills the seconds, and the last 5 becomes
// the decimal.
TEST_F(KxAngleEditTest, TypingFillsThePartsWithPaddingRangeAndAdvance)
{
    struct Case
    {
        // Modes as the rows use them: 0 is gon, 1 decimal degrees, 2 degrees and minutes, 3
        // degrees, minutes and seconds, 4 a number without limit, 8 and 9 hours with minutes and
        // seconds to different depth.
        unsigned mode;
        const char* keys;
        const char* text;
        int beeps;
    } cases[] = {
        {3, "12.7305", "12° 07' 30\"5", 0},      // 7 is padded to 07 and moves on, 3 and 0 fill the seconds
        {3, "3.61", "3° 06' 01\"", 0},          // 6 > 5: 06 and on; the seconds 1 stay (10 · 1 fits 59)
        {3, "12.-3", "12° 03' 00\"", 0},        // no sign in the minutes
        {3, "12\b", "° ", 0},                   // Backspace clears; only the degree part is left
        {0, "400", "40.", 1},                   // 400 exceeds 399: a beep, 40 stays
        {0, "-123,4567", "-123.4567", 0},       // "," moves on like "."
        {2, "-5.7", "-5° 07'", 0},
        {1, "359.25", "359°25", 0},
        {9, "25.4530.5", "2:45:30.5", 1},       // hours above 23 refused; "." in the decimals ignored
        {8, "7.9", "7:09.", 0},
        {4, "1234.5", "1234.5", 0},             // no maximum
        {3, "12.5\b7", "12° 07' 00\"", 0},     // after Backspace the next digit starts the part anew
        {12, "12.5", "", 0},                    // a mode without parts takes nothing
    };
    Open();
    for (const Case& c : cases) {
        // The recorder keeps counting across rows, so it is reset before the keys of the next row.
        beeps.Clear();
        dialog->hex.SetMode(c.mode);
        // Emptying the control after the change of mode drops what the previous row typed, so no
        // old digits take part in the padding or the range check.
        dialog->hex.SetText(QString());
        Type(kHexId, QString::fromUtf8(c.keys));
        EXPECT_EQ(dialog->hex.GetText(), Deg(c.text)) << c.keys;
        EXPECT_EQ(beeps.Count(), c.beeps) << c.keys;
    }
}

// GetAngle takes the unit of the answer: 1 for degrees, 2 for gon, whatever mode the control is
// in. In gon mode "100.5" reads as 100.5 · 0.9 = 90.45 degrees. The row "-0.30" checks that the
// sign survives a degree part of zero, giving −0.5 and not 0.5.
TEST_F(KxAngleEditTest, TypedAngleReadsInDegreesAndGon)
{
    struct Case
    {
        unsigned mode;
        const char* keys;
        // The expected value is in degrees in all rows, also where the keys are typed in gon; the
        // gon value is derived from it by dividing by 0.9.
        double degrees;
    } cases[] = {
        {3, "12.7305", 12.0 + 7.0 / 60.0 + 30.5 / 3600.0},
        {3, "-0.30", -0.5},
        {2, "12.3050", 12.0 + 30.5 / 60.0},
        {1, "12.5", 12.5},
        {0, "100.5", 100.5 * 0.9},
        {0, "", 0.0},
    };
    Open();
    for (const Case& c : cases) {
        dialog->hex.SetMode(c.mode);
        dialog->hex.SetText(QString());
        Type(kHexId, QString::fromUtf8(c.keys));
        // The tolerance covers the rounding of the conversion between the units. An empty control
        // reads as 0 here, unlike in the data exchange, where it gives the value for not set.
        EXPECT_NEAR(dialog->hex.GetAngle(1), c.degrees, 1e-12) << c.keys;
        EXPECT_NEAR(dialog->hex.GetAngle(2), c.degrees / 0.9, 1e-12) << c.keys;
    }
}

// A step changes the selected part alone and never carries: 59 minutes stay 59 instead of raising
// the degrees. Decimals step by their last shown digit, so 0500 becomes 0501, and a single 9 stays
// because 10 would need a second digit. Delete sets the seconds to 00 and leaves the decimals
// behind them.
TEST_F(KxAngleEditTest, ArrowsSelectPartsAndStepWithinTheirRange)
{
    struct Case
    {
        const char* start;
        int rights; // Right presses after Home
        int key;
        const char* text;
    } cases[] = {
        {"12° 59' 30\"5", 1, Qt::Key_Up, "12° 59' 30\"5"},      // minutes at 59: nothing
        {"12° 00' 30\"5", 1, Qt::Key_Down, "12° 00' 30\"5"},    // minutes at 00: nothing
        {"-359° 00' 00\"", 0, Qt::Key_Down, "-359° 00' 00\""},  // degrees at −359: nothing
        {"359° 00' 00\"", 0, Qt::Key_Up, "359° 00' 00\""},
        {"12° 08' 30\"5", 1, Qt::Key_Down, "12° 07' 30\"5"},
        {"12° 07' 30\"5", 0, Qt::Key_Up, "13° 07' 30\"5"},
        {"12° 07' 30\"0500", 3, Qt::Key_Up, "12° 07' 30\"0501"}, // decimals keep their width
        {"12° 07' 30\"9", 3, Qt::Key_Up, "12° 07' 30\"9"},
        {"12° 07' 30\"5", 2, Qt::Key_Delete, "12° 07' 00\"5"},
    };
    Open();
    dialog->hex.SetMode(3);
    for (const Case& c : cases) {
        dialog->hex.SetText(Deg(c.start));
        probe->focus(kHexId);
        Press(Qt::Key_Home);
        // From the degrees, one press reaches the minutes, two the seconds and three the decimals.
        Press(Qt::Key_Right, c.rights);
        Press(c.key);
        EXPECT_EQ(dialog->hex.GetText(), Deg(c.text)) << c.start;
    }
}

TEST_F(KxAngleEditTest, SelectingAPartSelectsItsDigitsAndTheNextDigitOverwrites)
{
    Open();
    dialog->hex.SetMode(3);
    dialog->hex.SetText(Deg("12° 07' 30\"5"));
    // The focus goes to the other control first, so that the next line really moves it in; a
    // control that already has the focus would get no focus event to select its first part.
    probe->focus(kDegId);
    probe->focus(kHexId);
    EXPECT_EQ(Selected(dialog->hex), QStringLiteral("12")) << "the focus selects the first part";
    Press(Qt::Key_End);
    EXPECT_EQ(Selected(dialog->hex), QStringLiteral("5"));
    Press(Qt::Key_Left);
    EXPECT_EQ(Selected(dialog->hex), QStringLiteral("30"));
    Press(Qt::Key_Home);
    Press(Qt::Key_Left);
    EXPECT_EQ(Selected(dialog->hex), QStringLiteral("12")) << "no part before the first";
    // The 4 replaces the selected 12 and the 5 is appended to it. The degree part does not move on
    // after 45, so the Right key below is what leads to the minutes, where the 2 replaces 07 and
    // is shown as 02.
    Press(Qt::Key_4);
    Press(Qt::Key_5);
    EXPECT_EQ(dialog->hex.GetText(), Deg("45° 07' 30\"5"));
    Press(Qt::Key_Right);
    Press(Qt::Key_2);
    EXPECT_EQ(dialog->hex.GetText(), Deg("45° 02' 30\"5")) << "the minutes start anew";
}

TEST_F(KxAngleEditTest, ReadOnlyControlSelectsButDoesNotChange)
{
    Open();
    dialog->hex.SetMode(3);
    dialog->hex.SetText(Deg("12° 07' 30\"5"));
    dialog->hex.SetReadOnly(1);
    // A digit, Backspace and the sign are the three kinds of change by typing; Up and Delete below
    // add stepping and clearing. Moving between parts still works: Type ends in the degrees, and
    // Right then selects 07.
    Type(kHexId, QStringLiteral("9\b-"));
    Press(Qt::Key_Up);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Right);
    EXPECT_EQ(dialog->hex.GetText(), Deg("12° 07' 30\"5"));
    EXPECT_EQ(Selected(dialog->hex), QStringLiteral("07"));
}

TEST_F(KxAngleEditTest, AClickSelectsThePartUnderIt)
{
    Open();
    dialog->hex.SetMode(3);
    dialog->hex.SetText(Deg("12° 07' 30\"5"));
    auto* line = static_cast<QLineEdit*>(dialog->hex.GetWidget());
    // Finds the pixel position of a character boundary by placing the cursor there and asking Qt
    // for the cursor rectangle, so the test does not depend on the font.
    auto leftOf = [&](int index) {
        line->setCursorPosition(index);
        return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    struct Case
    {
        int x;
        const char* selected;
    } cases[] = {
        {leftOf(1), "12"}, {leftOf(5), "07"}, {leftOf(8) + 1, "30"}, {leftOf(12) + 20, "5"},
    };
    for (const Case& c : cases) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(c.x, line->height() / 2), line->mapToGlobal(QPointF(c.x, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The event goes straight to the line edit, so its own mouse handling decides on the part.
        QCoreApplication::sendEvent(line, &press);
        EXPECT_EQ(Selected(dialog->hex), QString::fromUtf8(c.selected)) << c.x;
    }
}

// An empty control shows just its separators, and a click at the right end or the End key would
// lead to the last part. The digits must go into the first part all the same.
TEST_F(KxAngleEditTest, AClickOrEndInAnEmptyControlTypesIntoItsFirstPart)
{
    Open();
    auto* line = static_cast<QLineEdit*>(dialog->hex.GetWidget());
    struct Case
    {
        unsigned mode;
        bool click;
    } const cases[] = {{0, true}, {3, true}, {3, false}};
    for (const Case& c : cases) {
        dialog->hex.SetMode(c.mode);
        dialog->hex.SetText(QString());
        probe->focus(kHexId);
        if (c.click) {
            // At the right end, behind the separators of the empty control.
            const QPointF at(line->width() - 4, line->height() / 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, line->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(line, &press);
        } else {
            Press(Qt::Key_End);
        }
        Press('4');
        Press('5');
        // The start is compared because separators, and in gon mode the unit, follow the digits.
        EXPECT_TRUE(Shown(dialog->hex).startsWith(QStringLiteral("45"))) << c.mode << Shown(dialog->hex).toStdString();
        // Gon mode is asked for gon and mode 3 for degrees, so 45 is expected unconverted in both.
        // Digits that landed in the decimals would give 0.45 in gon mode.
        EXPECT_DOUBLE_EQ(dialog->hex.GetAngle(c.mode == 0 ? 2 : 1), 45.0) << c.mode;
    }
}

TEST_F(KxAngleEditTest, EmptyControlsShowTheirSeparatorsOnly)
{
    Open();
    // The shown text carries the unit behind the separator, GetText leaves it out.
    EXPECT_EQ(Shown(dialog->hex), QStringLiteral(". (gon)"));
    EXPECT_EQ(dialog->hex.GetText(), QStringLiteral("."));
    dialog->hex.SetMode(3);
    EXPECT_EQ(Shown(dialog->hex), Deg("° "));
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_EQ(dialog->text, QString()) << "separators alone are no angle";
}

// SetAngle converts the text to the unit of the control and takes the number of decimals from the
// digits after the degree sign or the point. For "12°30'" in mode 1 there are two such digits, and
// 12.5 degrees become "12°50".
TEST_F(KxAngleEditTest, ShownAngleTakesTheDecimalsOfTheText)
{
    struct Case
    {
        unsigned mode;
        const char* input;
        const char* text;
    } cases[] = {
        {0, "90°00'00\"", "100.0000"},   // four digits after the degree sign
        {0, "123,45", "123.45"},
        {3, "100.0000", "90° 00' 00\""}, // a number is gon
        {3, "12°30'15\"5", "12° 30' 15\"5"},
        {2, "-50", "-45° 00'"},
        {1, "12°30'", "12°50"},
        {3, "", "° "},
    };
    Open();
    for (const Case& c : cases) {
        // The mode must be set before the angle, because it decides the unit that the angle is
        // converted to.
        dialog->hex.SetMode(c.mode);
        dialog->hex.SetAngle(QString::fromUtf8(c.input));
        EXPECT_EQ(dialog->hex.GetText(), Deg(c.text)) << c.input;
    }
}

TEST_F(KxAngleEditTest, ClipboardCarriesTheAngleInGon)
{
    Open();
    dialog->deg.SetMode(3);
    // The arguments are the value, its unit (1 for degrees) and the number of decimals.
    dialog->deg.SetAngle(90.0, 1, 4);
    probe->focus(kDegId);
    probe->pressKey(Qt::Key_C, Qt::ControlModifier);
    // The copy holds the whole angle although the focus selects the degree part alone. 90 degrees
    // are 100 gon; trailing zeros are dropped while the point stays.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("100."));
    dialog->deg.SetAngle(12.3456789, 1, 9);
    probe->pressKey(Qt::Key_C, Qt::ControlModifier);
    // 12.3456789 / 0.9 is 13.717421 exactly, so of the nine decimals six are left once the zeros
    // are gone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("13.717421"));

    QGuiApplication::clipboard()->setText(Deg("45°30'00\""));
    probe->focus(kHexId);
    probe->pressKey(Qt::Key_V, Qt::ControlModifier);
    // 45.5 / 0.9 is 50.5555…, rounded to the four digits that stood after the degree sign.
    EXPECT_EQ(dialog->hex.GetText(), QStringLiteral("50.5556")) << "converted to gon, four decimals as pasted";
}

// Selecting everything and selecting one part differ in what a key clears. Over the whole angle
// Backspace empties all parts and a digit starts a new angle; in the decimals Backspace clears
// those alone. Clearing the first part also clears the ones behind it, so 45 typed next gives 45°
// 00' 00" and not the former 07 and 30.
TEST_F(KxAngleEditTest, SelectAllBackspaceAndRetypingGiveTheNewAngleAlone)
{
    struct Case
    {
        unsigned mode;
        const char* start;
        bool selectAll; // Ctrl+A after the focus (and the part keys)
        int partKey;    // a key that selects a part first, 0 none
        const char* keys;
        const char* text;
    } cases[] = {
        {3, "12° 07' 30\"5", true, 0, "\b45.3", "45° 03' 00\""},     // nothing of the old angle comes back
        {3, "12° 07' 30\"5", true, Qt::Key_End, "\b", "° "},           // the whole angle, not the decimals
        {0, "123.4567", true, 0, "200", "200."},                        // a digit replaces the whole angle
        {0, "123.4567", true, 0, "x", "123.4567"},                      // a letter replaces nothing
        {3, "12° 07' 30\"5", false, 0, "\b45", "45° 00' 00\""},       // the first part cleared takes the hidden ones
        {3, "12° 07' 30\"5", false, Qt::Key_End, "\b", "12° 07' 30\""}, // Backspace in the decimals clears them only
    };
    Open();
    for (const Case& c : cases) {
        dialog->hex.SetMode(c.mode);
        dialog->hex.SetText(Deg(c.start));
        // The detour over the other control makes the first part selected again, whatever the
        // previous row left selected.
        probe->focus(kDegId);
        probe->focus(kHexId);
        // The part key comes before Ctrl+A, which shows that selecting everything replaces the
        // selection of a single part.
        if (c.partKey) Press(c.partKey);
        if (c.selectAll) probe->pressKey(Qt::Key_A, Qt::ControlModifier);
        for (QChar k : QString::fromLatin1(c.keys))
            Press(k == u'\b' ? int(Qt::Key_Backspace) : int(k.toUpper().unicode()));
        EXPECT_EQ(dialog->hex.GetText(), Deg(c.text)) << c.start << " " << c.keys;
    }
    dialog->hex.SetMode(3);
    dialog->hex.SetText(Deg("12° 07' 30\"5"));
    probe->focus(kHexId);
    probe->pressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(dialog->hex), Deg("12° 07' 30\"5")) << "Ctrl+A selects the whole angle";
    Press(Qt::Key_Delete);
    Press(Qt::Key_9);
    // Minutes and seconds left over from the old angle would make this about 9.125 instead of 9.
    EXPECT_NEAR(dialog->hex.GetAngle(1), 9.0, 1e-12) << "Delete over the whole angle clears every part";
}

TEST_F(KxAngleEditTest, DataExchangeOfDegreesKeepsTheValueAndNotSet)
{
    Open();
    // The 12.5 of the member, brought in when the dialog was made, with five decimals of the
    // seconds.
    EXPECT_EQ(dialog->deg.GetText(), Deg("12° 30' 00\"00000"));
    // With a degree part of zero the sign has no number to stand on, so this value shows whether
    // it survives the way through the text and back.
    dialog->degrees = -0.5;
    dialog->UpdateData(false);
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_DOUBLE_EQ(dialog->degrees, -0.5);

    dialog->degrees = 1e100;
    dialog->UpdateData(false);
    // The value for not set is shown as an empty control and must come back as itself; read as 0
    // it would turn a missing angle into a real one.
    EXPECT_EQ(Shown(dialog->deg), Deg("° "));
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_EQ(dialog->degrees, 1e100) << "an angle not set stays not set";

    // The text is in degrees but the control is in gon, so the exchange converts it on the way in
    // and the member comes back in gon.
    dialog->text = Deg("90°");
    dialog->UpdateData(false);
    ASSERT_TRUE(dialog->UpdateData(true));
    EXPECT_EQ(dialog->text, QStringLiteral("100.")) << "gon control, no decimals in the text";
}

TEST_F(KxAngleEditTest, ControlsStartInTheUsersUnit)
{
    SetUnit(1, 2);
    Open();
    dialog->hex.SetAngle(QStringLiteral("50.00"));
    // 50 gon are 45 degrees, and format 2 shows them with minutes.
    EXPECT_EQ(dialog->hex.GetText(), Deg("45° 00'")) << "degrees and minutes";
    // The first window is closed before Open replaces the dialog object.
    dialog->DestroyWindow();

    SetUnit(2, 1);
    Open();
    dialog->hex.SetAngle(QStringLiteral("50.00"));
    EXPECT_EQ(dialog->hex.GetText(), QStringLiteral("50.00"));
    dialog->deg.SetAngle(QStringLiteral("50.00"));
    EXPECT_EQ(dialog->deg.GetText(), Deg("45°00")) << "the degree control keeps AFACE in a gon setting";
}

TEST_F(KxAngleEditTest, DegreeSetAngleConvertsAndTraces)
{
    QTemporaryDir folder;
    const QString trace = folder.filePath(QStringLiteral("angles.rec"));
    // The trace starts before the angles are set and is stopped before the file is read.
    app.StartTrace(trace);
    Open();
    dialog->deg.SetMode(3);
    // Unit 2 marks the argument as gon, while the control shows degrees: 100 gon appear as 90
    // degrees.
    dialog->deg.SetAngle(100.0, 2, 4);
    EXPECT_EQ(dialog->deg.GetText(), Deg("90° 00' 00\""));
    dialog->deg.SetMode(0);
    dialog->deg.SetAngle(90.0, 1, 4);
    EXPECT_EQ(dialog->deg.GetText(), QStringLiteral("100.0000"));
    app.StopTrace();
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // The traced w is the value after conversion to the unit of the control, not the argument: 100
    // gon give 90 here, and 90 degrees give 100 in the second line. The traced text has no blanks
    // between its parts, unlike GetText.
    EXPECT_TRUE(log.contains(Deg("DegEdit.SetAngle: w=90.000000000 IDC=101 s=90°00'00\""))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("DegEdit.SetAngle: w=100.000000000 IDC=101 s=100.0000")));
}

// The combo takes its room from the right end of the edit, and its items 0, 1 and 2 stand for the
// modes 3, 2 and 1. A choice shows the same angle with nine digits after the degree sign: all nine
// as decimals of the degree, two for minutes plus seven, or two and two plus five.
TEST_F(KxAngleEditTest, ComboSwitchesTheDegreeFormatAndKeepsTheAngle)
{
    Open();
    KxHexCombo& combo = dialog->deg.m_combo;
    const QRect before = dialog->deg.GetWidget()->geometry();
    dialog->deg.ShowCombo();
    const QRect narrowed = dialog->deg.GetWidget()->geometry();
    EXPECT_TRUE(combo.IsWindowVisible());
    // The edit gives up width and the combo ends where the edit ended before, so the pair covers
    // the old place.
    EXPECT_LT(narrowed.width(), before.width());
    EXPECT_EQ(combo.GetWidget()->geometry().right(), before.right());
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetLBText(0), QStringLiteral("Altgrad.MinSek (GGGG.MMSSDD)"));

    dialog->deg.SetAngle(Deg("12°30'"));
    combo.UserSelect(2);
    EXPECT_EQ(dialog->deg.GetText(), Deg("12°500000000"));
    EXPECT_EQ(probe->focusId(), kDegId) << "closing the list gives the focus back";
    EXPECT_EQ(Selected(dialog->deg), QStringLiteral("12"));
    combo.UserSelect(1);
    EXPECT_EQ(dialog->deg.GetText(), Deg("12° 30'0000000"));

    dialog->deg.SetAngle(QString());
    combo.UserSelect(0);
    EXPECT_EQ(dialog->deg.GetText(), Deg("° ")) << "an empty control stays empty";

    const QRect wider(before.x(), before.y(), before.width() + 40, before.height());
    // The rectangle is meant for edit and combo together. UpdateCombo then divides it again, which
    // is why the edit ends 40 wider than its narrowed width and not at the full one.
    dialog->deg.MoveWindow(wider);
    dialog->deg.UpdateCombo();
    EXPECT_EQ(dialog->deg.GetWidget()->width(), narrowed.width() + 40);
    EXPECT_EQ(combo.GetWidget()->geometry().right(), wider.right()) << "the combo follows the control's right end";

    // Enabling and hiding are passed on to the combo, which is a window of its own and would
    // otherwise stay usable beside the edit.
    dialog->deg.EnableWindow(0);
    EXPECT_FALSE(combo.IsWindowEnabled());
    dialog->deg.ShowWindow(kxm::SW_HIDE);
    EXPECT_FALSE(combo.IsWindowVisible());
}

TEST_F(KxAngleEditTest, PageDownOpensTheListAtTheCurrentFormat)
{
    Open();
    KxHexCombo& combo = dialog->deg.m_combo;
    probe->focus(kDegId);
    Press(Qt::Key_PageDown);
    EXPECT_FALSE(combo.GetDroppedState()) << "no list while the combo is not shown";
    dialog->deg.ShowCombo();
    combo.GetWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(probe->focusId(), kDegId) << "the combo hands a focus it did not ask for back";
    // The key goes to the edit, so it depends on the focus having been handed back just before.
    Press(Qt::Key_PageDown);
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 0) << "mode 3 is the first item";
    // Closes the list again so that it is not still open when the fixture destroys the dialog.
    combo.ShowDropDown(false);
}

TEST_F(KxAngleEditTest, ControlMadeInCodeGetsItsStylesAndCombo)
{
    Open();
    KxHexEdit made;
    // Just the child style is given; the control adds the others itself, as the next checks show.
    ASSERT_TRUE(made.Create(kxw::ws::Child, QRect(10, 60, 120, 20), dialog.get(), 300));
    using namespace kxw::ws;
    EXPECT_EQ(made.GetStyle() & (Visible | Disabled | TabStop | EsAutoHScroll), Visible | Disabled | TabStop | EsAutoHScroll);
    EXPECT_EQ(made.GetExStyle() & 0x300u, 0x300u) << "client edge and window edge";
    EXPECT_FALSE(made.IsWindowEnabled()) << "made disabled; the dialog enables it";
    // Returns the former state as in Windows: 1 means it was disabled before. ShowWindow likewise
    // returns 1 because it was visible.
    EXPECT_EQ(made.EnableWindow(1), 1) << "it was disabled";
    EXPECT_EQ(made.ShowWindow(kxm::SW_HIDE), 1);
    const std::vector<kxw::Wnd*> children = dialog->GetChildren();
    // The combos are children of the dialog, beside the edits and not inside them. The three
    // belong to the two controls of the template and the one made here.
    const auto combos = std::count_if(children.begin(), children.end(),
                                      [](kxw::Wnd* w) { return dynamic_cast<KxHexCombo*>(w) != nullptr; });
    EXPECT_EQ(combos, 3) << "each control has its combo, hidden until shown";
    // Closed here, while the dialog that is its parent still exists.
    made.DestroyWindow();
}
