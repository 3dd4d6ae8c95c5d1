// QueryBox: caption, labels, formatting, flags and results, through the platform's test
// ModalDriver (records and answers) and through the box itself (template 1070, driven with UiProbe).

#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxQueryDlg.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QCoreApplication>
#include <cstdlib>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace
{
/// An application with a main window, as QueryBox needs one.
class QueryBoxTest : public ::testing::Test
{
protected:
    // The body runs after every member exists, so the application can be given a window that has
    // already been created. Tests built on this fixture can open a box at once.
    QueryBoxTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    // The order of these members matters. Members are destroyed in reverse, so the window goes
    // before the application that holds its address, and the clock and the beep recorder outlast
    // both. No test here moves the clock, which is why the trace lines are expected to start with
    // 00:00:00.
    kxw::ManualClock clock;
    kxw::RecordingBeep beeps;
    KxWinApp app;
    kxw::Wnd mainWindow;
};

/// Tracing of an application into a temporary file while it lives; Stop() ends it and gives the text.
class TraceCapture
{
public:
    // The path joins the process id and a counter raised for each capture: the first one in
    // process 4711 writes kxquerybox-4711-1.rec. Test processes running side by side, and several
    // captures in one process, therefore don't share a file.
    explicit TraceCapture(KxWinApp& app)
        : m_app(app),
          m_path(QDir::temp().filePath(
              QStringLiteral("kxquerybox-%1-%2.rec").arg(QCoreApplication::applicationPid()).arg(++s_count)))
    {
        m_app.StartTrace(m_path);
    }
    // Stopping here too covers a test that leaves early through a failed ASSERT: tracing ends and
    // the file is removed. A capture must be declared after its application, because it still uses
    // the reference at this point.
    ~TraceCapture() { Stop(); }
    // May be called more than once. The first call ends the trace, reads the file and deletes it;
    // later calls, the destructor's among them, return the text kept from the first. If the file
    // can't be opened, the text stays empty.
    QString Stop()
    {
        if (m_stopped)
            return m_text;
        m_stopped = true;
        // Tracing has to end before the file is read and removed, so that the text is complete and
        // nothing writes to the path afterwards.
        m_app.StopTrace();
        QFile file(m_path);
        // Opened without QIODevice::Text, so line ends arrive unchanged and the tests can look for
        // "\r\n" literally.
        if (file.open(QIODevice::ReadOnly))
            m_text = QString::fromUtf8(file.readAll());
        file.close();
        QFile::remove(m_path);
        return m_text;
    }

private:
    static inline int s_count = 0;
    KxWinApp& m_app;
    QString m_path;
    QString m_text;
    bool m_stopped = false;
};

// Reads the captions of the six button controls in id order and skips hidden ones, so a box with
// two labels gives two entries although the dialog has more button controls. It must be called
// from a handler while the box is open.
QStringList Labels(kxw::test::UiProbe& box)
{
    QStringList labels;
    for (int id = 1072; id <= 1077; ++id) {
        if (box.has(id) && box.visible(id))
            labels.append(box.text(id));
    }
    return labels;
}
} // namespace

// Goes through three states in turn: no application, an application without a main window, and one
// whose main window has been destroyed. Each must give 2, the same answer as Escape, without
// asking the driver or beeping.
TEST(QueryBoxWithoutMainWindow, AnswersTwoAndShowsNothing)
{
    kxw::test::ModalDriver modal;  // any box shown would fail the test
    kxw::RecordingBeep beeps;
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 1, QStringLiteral("Datei %s nicht gefunden"), "x"), 2);
    {
        // The inner scope ends the application before the final checks. The window is declared
        // after it and so is destroyed first.
        KxWinApp app;  // an application, but no main window yet
        EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 1, QStringLiteral("Datei %s nicht gefunden"), "x"), 2);
        kxw::Wnd window;
        window.Create(new QWidget);
        app.SetMainWnd(&window);
        window.DestroyWindow();  // a main window that is gone counts as none
        EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 1, QStringLiteral("Datei %s nicht gefunden"), "x"), 2);
    }
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(beeps.Count(), 0);  // nothing shown, nothing beeps
}

// Shows the two answers of a box with one button: 1 when the button is chosen and 2 when the box
// is cancelled. The record is then checked field by field for the first call.
TEST_F(QueryBoxTest, MessageWithOneButton)
{
    kxw::test::ModalDriver modal;
    // The driver's rules are matched against the formatted message, not the pattern, so each names
    // the text with its argument already filled in.
    modal.onBox(QStringLiteral("Datei C:/a.koo nicht gefunden"), 1).onBox(QStringLiteral("Datei b nicht gefunden"), 2);
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 17, 1090, 0, QStringLiteral("Datei %s nicht gefunden"),
                       QStringLiteral("C:/a.koo")),
              1);
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 0, QStringLiteral("Datei %s nicht gefunden"), "b"), 2);
    // An ASSERT rather than an EXPECT, because the lines below index into the list and must not
    // run if a box is missing.
    ASSERT_EQ(modal.boxes().size(), 2);
    const kxw::MessageBoxRecord& r = modal.boxes()[0];
    EXPECT_EQ(r.tag, QStringLiteral("File"));
    EXPECT_EQ(r.helpId, 17u);
    EXPECT_EQ(r.picture, 1090u);
    // Zero because the text was passed as a string; a call with a string id records that id here.
    EXPECT_EQ(r.textId, 0u);
    EXPECT_EQ(r.caption, QStringLiteral("Meldung von File"));
    // The record keeps the pattern as well as the result, so a test can tell a wrong text from a
    // wrong argument.
    EXPECT_EQ(r.format, QStringLiteral("Datei %s nicht gefunden"));
    EXPECT_EQ(r.text, QStringLiteral("Datei C:/a.koo nicht gefunden"));
    EXPECT_EQ(r.labels, QStringList({QStringLiteral(" OK ")}));
    // Counted from zero, unlike the results, where the second button is -2.
    EXPECT_EQ(r.defaultButton, 0);
    EXPECT_EQ(r.beep, 0u);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(modal.boxes()[1].result, 2);
    EXPECT_EQ(beeps.Count(), 0);
}

TEST_F(QueryBoxTest, QuestionWithTwoButtons)
{
    kxw::test::ModalDriver modal;
    // With several buttons the answer is the negated position of the button, counted from one, so
    // -2 stands for "&Nein".
    modal.onBox(QStringLiteral("12 Punkte löschen?"), -2);
    EXPECT_EQ(QueryBox(QStringLiteral("Persist"), 0, 1075, 0, QStringLiteral("%d Punkte löschen?|&Ja|&Nein"), 12), -2);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].caption, QStringLiteral("Frage von Persist"));
    EXPECT_EQ(modal.boxes()[0].labels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
}

TEST_F(QueryBoxTest, CaptionAndLabelRules)
{
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    // One label: still a message.
    QueryBox(QStringLiteral("Dialog"), 0, 0, 0, QStringLiteral("Fertig.|&Weiter"));
    // A text that begins with "|": empty message, "Meldung" even with several buttons.
    QueryBox(QStringLiteral("Dialog"), 0, 0, 0, QStringLiteral("|&Ja|&Nein"));
    // An empty part takes the label before it; blanks around labels are dropped; a trailing "|" closes once.
    QueryBox(QStringLiteral("Dialog"), 0, 0, 0, QStringLiteral("Text| &Eins ||&Drei|"));
    // More than six parts: six buttons.
    QueryBox(QStringLiteral("Dialog"), 0, 0, 0, QStringLiteral("T|1|2|3|4|5|6|7"));
    // "|" without labels: one " OK ".
    QueryBox(QStringLiteral("Dialog"), 0, 0, 0, QStringLiteral("T|"));
    // A "|" that comes with an argument splits too (the text is split after formatting).
    QueryBox(QStringLiteral("Dialog"), 0, 0, 0, QStringLiteral("%s"), "a|b");
    const QList<kxw::MessageBoxRecord>& boxes = modal.boxes();
    // The indices below follow the order of the six calls above.
    ASSERT_EQ(boxes.size(), 6);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(boxes[0].labels, QStringList({QStringLiteral("&Weiter")}));
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Meldung von Dialog"));
    // An empty QString and a null one compare equal, so this only asks for a message without
    // characters.
    EXPECT_EQ(boxes[1].text, QString());
    EXPECT_EQ(boxes[1].labels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_EQ(boxes[2].caption, QStringLiteral("Frage von Dialog"));
    // The parts after the message are " &Eins ", an empty one, "&Drei" and an empty one at the
    // end. The inner empty part repeats "&Eins"; the last yields no button, or there would be a
    // fourth label.
    EXPECT_EQ(boxes[2].labels, QStringList({QStringLiteral("&Eins"), QStringLiteral("&Eins"), QStringLiteral("&Drei")}));
    // Seven labels were given. The surplus is cut from the end, so "6" is the last and "7" is
    // lost.
    EXPECT_EQ(boxes[3].labels.size(), 6);
    EXPECT_EQ(boxes[3].labels.last(), QStringLiteral("6"));
    EXPECT_EQ(boxes[4].labels, QStringList({QStringLiteral(" OK ")}));
    // "a|b" came in through the argument, giving the message "a" and a single label "b". One label
    // still makes the caption "Meldung".
    EXPECT_EQ(boxes[5].caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(boxes[5].text, QStringLiteral("a"));
    EXPECT_EQ(boxes[5].labels, QStringList({QStringLiteral("b")}));
}

TEST_F(QueryBoxTest, FlagsChooseBeepAndDefaultButton)
{
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    // The flags work as two decimal digits: the ones digit 1 asks for a beep, and the tens digit
    // is the default button counted from zero. So 11 means a beep and the second button, 1 a beep
    // and the first, and 10 the second button in silence.
    QueryBox(QStringLiteral("M"), 0, 1105, 11, QStringLiteral("Stop|&A|&B"));
    QueryBox(QStringLiteral("M"), 0, 1090, 1, QStringLiteral("Warnung"));
    QueryBox(QStringLiteral("M"), 0, 0, 1, QStringLiteral("Info"));
    QueryBox(QStringLiteral("M"), 0, 1110, 0, QStringLiteral("Still"));
    QueryBox(QStringLiteral("M"), 0, 1050, 90, QStringLiteral("Default beyond|&A|&B"));
    ASSERT_EQ(modal.boxes().size(), 5);
    // The picture selects the kind of beep: 1105 gives the hand, 1090 the exclamation mark, and no
    // picture the asterisk.
    EXPECT_EQ(modal.boxes()[0].beep, kxw::MB_ICONHAND);
    EXPECT_EQ(modal.boxes()[0].defaultButton, 1);
    EXPECT_EQ(modal.boxes()[1].beep, kxw::MB_ICONEXCLAMATION);
    EXPECT_EQ(modal.boxes()[2].beep, kxw::MB_ICONASTERISK);
    EXPECT_EQ(modal.boxes()[3].beep, 0u);
    // Flags 90 ask for default button 9, but the box has only two, so the choice falls back to the
    // first.
    EXPECT_EQ(modal.boxes()[4].defaultButton, 0);
    // Three entries for five boxes: the calls with flags 0 and 90 have a ones digit of 0 and add
    // nothing. The order shows that each beep belongs to its box.
    EXPECT_EQ(beeps.Types(), QList<unsigned>({kxw::MB_ICONHAND, kxw::MB_ICONEXCLAMATION, kxw::MB_ICONASTERISK}));
}

TEST_F(QueryBoxTest, SecondBoxWhileOneIsOpenAnswersTwo)
{
    kxw::test::ModalDriver modal;
    // Starts at a value no assertion accepts, so the check for 2 also proves that the nested call
    // took place.
    std::int64_t nested = 0;
    bool openInside = false;
    // The matcher runs while the outer box is being asked: a box from there (a timer, a posted message).
    modal.onBoxMatching(
        [&](const kxw::MessageBoxRecord&) {
            // The outer box already counts as open while the driver is deciding on its answer,
            // which is what makes the next call the second box.
            openInside = IsQueryBoxOpen();
            nested = QueryBox(QStringLiteral("Timer"), 0, 0, 0, QStringLiteral("nested"));
            return true;
        },
        -3);
    EXPECT_EQ(QueryBox(QStringLiteral("M"), 0, 0, 0, QStringLiteral("outer|a|b|c")), -3);
    EXPECT_TRUE(openInside);
    EXPECT_EQ(nested, 2);
    // The refused box never reached the driver, so only the outer one is on record, and its own
    // answer -3 is not disturbed by the nested 2.
    EXPECT_EQ(modal.boxes().size(), 1);
    // The open state must end with the outer box; if it stayed set, every later box would be
    // refused with 2.
    EXPECT_FALSE(IsQueryBoxOpen());
}

TEST_F(QueryBoxTest, ArgumentListsPassThrough)
{
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    // The list form takes arguments of mixed types in the order of the placeholders, here a string
    // for %s and a number for %d.
    const QList<kxw::FormatArg> args{QStringLiteral("a.txt"), 3};
    QueryBoxV(QStringLiteral("File"), 0, 0, 0, QStringLiteral("%s: %d Fehler"), args);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("a.txt: 3 Fehler"));
}

TEST_F(QueryBoxTest, StringIdsAndStandardMessages)
{
    kxw::test::ModalDriver modal;
    // Rules are picked by what they match, not by their position: the one for "Interner Fehler"
    // stands last but answers the third call. It is the only rule with -2, so the result checked
    // below identifies it.
    modal.onBoxId(1004, 1).onBoxId(1000, 1).onBoxId(1006, 1).onBoxContaining(QStringLiteral("Interner Fehler"), -2);
    NothingDone(QStringLiteral("Data"));
    EndOfMemory(QStringLiteral("Data"), 4096);
    EXPECT_EQ(InternalError(QStringLiteral("Data"), 1), -2);
    LowResources(QStringLiteral("Bitmap"));
    const QList<kxw::MessageBoxRecord>& boxes = modal.boxes();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0].textId, 1004u);
    EXPECT_EQ(boxes[0].picture, 1050u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Die gewünschte(n) Operation(en)")));
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("Dimension von 4096 ist")));
    EXPECT_EQ(boxes[1].beep, kxw::MB_ICONHAND);
    // The second argument 1 given to InternalError offers a choice of two buttons, which also
    // turns the caption into "Frage". With 0 the same message has a single " OK ".
    EXPECT_EQ(boxes[2].labels, QStringList({QStringLiteral("&Weiter"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(boxes[2].caption, QStringLiteral("Frage von Data"));
    EXPECT_EQ(boxes[3].picture, 1105u);
    EXPECT_EQ(boxes[3].tag, QStringLiteral("Bitmap"));
}

TEST_F(QueryBoxTest, ReportLastErrorShowsTheSystemText)
{
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    // Set immediately before the call, because library calls in between may change errno.
    errno = ENOENT;
    ReportLastError(QStringLiteral("File"));
    ASSERT_EQ(modal.boxes().size(), 1);
    // The expected text is taken from strerror at run time, since its wording depends on the
    // system and its locale.
    EXPECT_EQ(modal.boxes()[0].text, QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(modal.boxes()[0].picture, 1090u);
    EXPECT_EQ(modal.boxes()[0].beep, kxw::MB_ICONEXCLAMATION);
}

TEST_F(QueryBoxTest, PlatformQueryFunctionIsQueryBox)
{
    // KxWinApp registers QueryBox with the platform layer; a text given there is formatted already.
    kxw::test::ModalDriver modal;
    modal.onAnyBox(-2);
    // "% d" is a valid printf conversion (a space flag and d), so formatting this text again would
    // look for an argument that isn't there. The split at "|" still takes place, as the caption
    // "Frage" shows.
    EXPECT_EQ(kxw::ModalLoop::Query(QStringLiteral("DDX"), 0, 1090, 1, QStringLiteral("Wert 50% d zu groß|&Ja|&Nein")),
              -2);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Wert 50% d zu groß"));
    EXPECT_EQ(modal.boxes()[0].caption, QStringLiteral("Frage von DDX"));
    EXPECT_EQ(beeps.Types(), QList<unsigned>({kxw::MB_ICONEXCLAMATION}));
}

TEST_F(QueryBoxTest, TracesWhileTracingIsOn)
{
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    TraceCapture capture(app);
    QueryBox(QStringLiteral("File"), 0, 0, 0, QStringLiteral("Text %d"), 1);
    const QString text = capture.Stop();
    // The search stops before the value of pMainWnd, an address that differs from run to run.
    EXPECT_TRUE(text.contains(QStringLiteral("00:00:00  QueryBox III: pMainWnd = ")));
    // For a box that is shown, the trace holds the pattern with its %d and not "Text 1". A box
    // that is refused is traced with its formatted text.
    EXPECT_TRUE(text.contains(QStringLiteral("Sender=File Text=Text %d\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("00:00:00  QueryBox III: ReferenceCount = 0\r\n")));
}

TEST_F(QueryBoxTest, TheBoxItself)
{
    kxw::test::ModalDriver modal;
    QString caption;
    QString message;
    QStringList labels;
    int focus = 0;
    // Copies everything into locals while the box is open, because the dialog can be probed only
    // from inside the handler and the expectations run after it has closed.
    auto look = [&](kxw::test::UiProbe& box) {
        caption = box.caption();
        message = box.text(1071);
        labels = Labels(box);
        focus = box.focusId();
    };
    // onBoxShowReal makes the driver open the real dialog instead of answering for it. The handler
    // for template 1070 must then end the box itself, here by clicking 1073, the second button.
    modal.onBoxShowReal(QStringLiteral("Speichern a?"))
        .onModal(1070, [&](kxw::test::UiProbe& box) {
            look(box);
            box.click(1073);
        });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 1075, 10, QStringLiteral("Speichern %s?|&Ja|&Nein|&Abbrechen"), "a"),
              -2);
    // Checked before further boxes are opened, as each of them would add another 1070 to this
    // list.
    EXPECT_EQ(modal.dialogs(), QList<unsigned>({1070u}));
    EXPECT_EQ(caption, QStringLiteral("Frage von Dlg"));
    EXPECT_EQ(message, QStringLiteral("Speichern a?"));
    EXPECT_EQ(labels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(focus, 1073);  // flags 10: the second button is the default

    modal.onBoxShowReal(QStringLiteral("Hinweis")).onModal(1070, [&](kxw::test::UiProbe& box) {
        look(box);
        box.pressKey(Qt::Key_Return);
    });
    // Return presses the default button. As the only button of a message it gives 1, not -1.
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Hinweis")), 1);
    EXPECT_EQ(labels, QStringList({QStringLiteral(" OK ")}));
    EXPECT_EQ(caption, QStringLiteral("Meldung von Dlg"));

    modal.onBoxShowReal(QStringLiteral("T")).onModal(1070, [&](kxw::test::UiProbe& box) {
        look(box);
        box.click(1077);
    });
    // All six buttons are in use; the last has id 1077 and gives -6.
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("T|1|2|3|4|5|6")), -6);
    EXPECT_EQ(labels.size(), 6);

    modal.onBoxShowReal(QStringLiteral("Esc")).onModal(1070, [](kxw::test::UiProbe& box) {
        box.pressKey(Qt::Key_Escape);
    });
    // Escape gives 2 even when there are two labels. The positive value can't be confused with the
    // second button, which is -2.
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Esc|1|2")), 2);

    modal.onBoxShowReal(QStringLiteral("Close")).onModal(1070, [](kxw::test::UiProbe& box) { box.close(); });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Close|1|2")), 2);
    EXPECT_TRUE(modal.failures().isEmpty());
}

TEST_F(QueryBoxTest, LayoutInPixelsOfTheTemplate)
{
    // Template 1070 is 200 x 150 units = 300 x 244 pixels at 6 x 13 base units: 150 and 162 pixels per 100
    // units. 20 characters, two buttons of label length 4 -> W = 150, H = 48, buttons (23, 27) and (77, 27).
    kxw::DialogUnits::Scoped units(6, 13);
    kxw::test::ModalDriver modal;
    TraceCapture capture(app);
    QList<QRect> rects;
    QSize client;
    int hFactor = 0;
    int vFactor = 0;
    auto look = [&](kxw::test::UiProbe& box) {
        // The scale factors belong to KxQueryDlg, so the cast also proves that the driver opened
        // this class and not another dialog.
        auto* dialog = dynamic_cast<KxQueryDlg*>(box.dialog());
        ASSERT_NE(dialog, nullptr);
        hFactor = dialog->GetHorizontalFactor();
        vFactor = dialog->GetVerticalFactor();
        client = dialog->GetClientRect().size();
        rects = {box.rect(1071), box.rect(1072), box.rect(1073), box.rect(1074), box.rect(1075)};
        box.pressKey(Qt::Key_Escape);
    };
    // Both boxes of this test use the same message and differ only in their labels, so one rule
    // and one handler, each good for two uses, serve both.
    modal.onBoxShowReal(QStringLiteral("abcdefghij klmnopqrs"), 2).onModal(1070, look, 2);
    QueryBox(QStringLiteral("L"), 0, 0, 0, QStringLiteral("abcdefghij klmnopqrs|&Jaaa|&Nein"));
    EXPECT_EQ(hFactor, 150);
    // 244 * 100 / 150 is 162.67 and is cut to 162. All pixel values below come from this truncated
    // factor, so they are integer divisions too.
    EXPECT_EQ(vFactor, 162);
    // Gives 225 + 6 = 231 by 77 pixels, the height being 7776 / 100 cut down.
    EXPECT_EQ(client, QSize(150 * 150 / 100 + 6, 48 * 162 / 100));
    // In pixels the message lies at (0, 11) and is 222 wide and 24 high.
    EXPECT_EQ(rects[0], QRect(0, 7 * 162 / 100, 148 * 150 / 100, 15 * 162 / 100));  // message (0, 7, 148, 15)
    EXPECT_EQ(rects[1], QRect(23 * 150 / 100, 27 * 162 / 100, 75, 14 * 162 / 100)); // (23, 27, 50, 14)
    EXPECT_EQ(rects[2], QRect(77 * 150 / 100, 27 * 162 / 100, 75, 14 * 162 / 100)); // (77, 27, 50, 14)

    // Four labels: two rows of two; the third button stands under the first.
    QueryBox(QStringLiteral("L"), 0, 0, 0, QStringLiteral("abcdefghij klmnopqrs|1|2|3|4"));
    // The second row of buttons raises the height from 48 to 67 units, which is 108 pixels.
    EXPECT_EQ(client.height(), 67 * 162 / 100);
    // Compared with the first button's left edge and not with a fixed number: only the row
    // changes, to 46 units or 74 pixels.
    EXPECT_EQ(rects[3].topLeft(), QPoint(rects[1].left(), 46 * 162 / 100));
    EXPECT_EQ(rects[4].topLeft(), QPoint(rects[2].left(), 46 * 162 / 100));
    const QString trace = capture.Stop();
    // These are the message's pixels from the first box: top 7 * 162 / 100 = 11, bottom 11 + 24 =
    // 35, right 148 * 150 / 100 = 222.
    EXPECT_TRUE(trace.contains(QStringLiteral("QueryDlg.SetRect: Window top=11 bottom=35 left=0 right=222\r\n")));
    EXPECT_TRUE(trace.contains(QStringLiteral("QueryDlg.OnInitDialog: Centered Window top=")));
    EXPECT_TRUE(trace.contains(QStringLiteral("QueryDlg.OnSetActive: Window top=")));
}

TEST_F(QueryBoxTest, ButtonsMessageAndDefaultButton)
{
    // Flags 11 with picture 1105: an error beep, the second button is the default button with the focus.
    kxw::test::ModalDriver modal;
    QString message;
    // The flags start at the opposite of what is expected, so a handler that never ran would fail
    // the checks instead of passing them.
    bool prefixOff = false;
    bool thirdVisible = false;
    bool fourthVisible = true;
    std::uint32_t secondStyle = 0;
    std::uint32_t firstStyle = 0;
    int focus = 0;
    modal.onBoxShowReal(QStringLiteral("Daten & Punkte löschen?")).onModal(1070, [&](kxw::test::UiProbe& box) {
        message = box.text(1071);
        prefixOff = box.ctrl(1071)->GetStyle() & kxw::ws::SsNoPrefix;
        thirdVisible = box.visible(1074);
        fourthVisible = box.visible(1075);
        // The style word holds other bits beside the button type, so the type is masked out before
        // it is compared.
        firstStyle = box.dialog()->GetDlgItemAs<kxw::Button>(1072)->GetButtonStyle() & kxw::ws::BsTypeMask;
        secondStyle = box.dialog()->GetDlgItemAs<kxw::Button>(1073)->GetButtonStyle() & kxw::ws::BsTypeMask;
        focus = box.focusId();
        // No button is clicked: the answer -2 has to come from the default button, which ties the
        // style and the focus to what Return really does.
        box.pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(QueryBox(QStringLiteral("Del"), 0, 1105, 11, QStringLiteral("Daten & Punkte löschen?|&Ja|&Nein|&Abbrechen")),
              -2);
    EXPECT_EQ(message, QStringLiteral("Daten & Punkte löschen?")); // "&" in the message is shown as it is
    EXPECT_TRUE(prefixOff);
    EXPECT_TRUE(thirdVisible);
    EXPECT_FALSE(fourthVisible);
    EXPECT_EQ(secondStyle, kxw::ws::BsDefPushButton);
    EXPECT_EQ(firstStyle, kxw::ws::BsPushButton);
    EXPECT_EQ(focus, 1073);
    EXPECT_EQ(beeps.Types(), QList<unsigned>({kxw::MB_ICONHAND}));
}

TEST_F(QueryBoxTest, TextWithoutArgumentsIsShownAsItIs)
{
    // A text from outside (a file name, a system message) with "%" and no arguments reads nothing.
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    // Without arguments the text is not treated as a pattern at all, so "%d", "%s" and the lone
    // "%" survive.
    QueryBox(QStringLiteral("File"), 0, 0, 0, QStringLiteral("Datei C:/%d%s/50%.koo nicht gefunden"));
    InternalError(QStringLiteral("Data"), 0);
    // As soon as there are arguments the usual rules apply, and "%%" becomes one "%".
    QueryBox(QStringLiteral("File"), 0, 0, 0, QStringLiteral("%d%% von %s"), 50, QStringLiteral("a.koo"));
    ASSERT_EQ(modal.boxes().size(), 3);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Datei C:/%d%s/50%.koo nicht gefunden"));
    EXPECT_TRUE(modal.boxes()[1].text.startsWith(QStringLiteral("Interner Fehler aufgetreten.\n\n")));
    EXPECT_EQ(modal.boxes()[1].labels, QStringList({QStringLiteral(" OK ")}));
    EXPECT_EQ(modal.boxes()[2].text, QStringLiteral("50% von a.koo"));
}

TEST(QueryBoxNotShown, WrittenToTraceAndStderr)
{
    kxw::test::ModalDriver modal;
    // A plain TEST, because the fixture would set a main window and the box would then be shown.
    KxWinApp app; // no main window
    TraceCapture capture(app);
    testing::internal::CaptureStderr();
    EXPECT_EQ(QueryBox(QStringLiteral("Start"), 0, 1105, 1, QStringLiteral("Datei %s fehlt"), "a.ini"), 2);
    // Ends the redirection before any expectation runs, so failure messages still reach the real
    // stderr.
    const std::string err = testing::internal::GetCapturedStderr();
    const QString trace = capture.Stop();
    // A user never sees this box, so the message must reach stderr with its argument filled in, as
    // "Datei a.ini fehlt" and not as the pattern.
    EXPECT_NE(err.find("Sender=Start Text=Datei a.ini fehlt"), std::string::npos) << err;
    EXPECT_TRUE(trace.contains(QStringLiteral("QueryBox III: not shown (no main window) Sender=Start Text=Datei a.ini "
                                              "fehlt\r\n")))
        << trace.toStdString();
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(QueryBoxTest, SecondBoxIsTraced)
{
    kxw::test::ModalDriver modal;
    TraceCapture capture(app);
    modal.onBoxMatching(
        [](const kxw::MessageBoxRecord&) {
            QueryBox(QStringLiteral("Timer"), 0, 0, 0, QStringLiteral("Zeit %d"), 7);
            return true;
        },
        1);
    QueryBox(QStringLiteral("M"), 0, 0, 0, QStringLiteral("outer"));
    const QString trace = capture.Stop();
    // The count written on entry is the number of boxes already open: 0 for the outer call, 1 for
    // the one made from the matcher.
    EXPECT_TRUE(trace.contains(QStringLiteral("QueryBox III: ReferenceCount = 1\r\n")));
    EXPECT_TRUE(trace.contains(QStringLiteral("QueryBox III: not shown (another box is open) Sender=Timer Text=Zeit 7")));
}

TEST_F(QueryBoxTest, TextIdOfAnyModule)
{
    // Libraries and programs call QueryBox with their own string ids: every module is searched.
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    registry.AddString(QStringLiteral("Kx_QueryBoxTestModule"), 48123, QStringLiteral("Punkt %s fehlt.|&Weiter|&Stopp"));
    kxw::test::ModalDriver modal;
    modal.onAnyBox(-2);
    // The unsigned argument selects the text by id. The string found is then formatted with "P1"
    // and split like any other, giving two buttons.
    EXPECT_EQ(QueryBox(QStringLiteral("Geo"), 0, 0, 0, 48123u, "P1"), -2);
    // The registry is shared by the whole process. Removing the module before the ASSERT keeps the
    // string from staying behind for later tests when that check fails.
    registry.RemoveModule(QStringLiteral("Kx_QueryBoxTestModule"));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].textId, 48123u);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Punkt P1 fehlt."));
    EXPECT_EQ(modal.boxes()[0].caption, QStringLiteral("Frage von Geo"));
}

TEST(QueryBoxStrings, NoIdOfTwoModules)
{
    // The string and bitmap ids of the box come from this library; an id that another module registers
    // too would make the look-up order decide which text the user sees.
    const kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    EXPECT_TRUE(registry.Collisions().isEmpty()) << registry.CollisionReport().join(QLatin1Char('\n')).toStdString();
    // Checks the owner as well as the absence of duplicates: an id registered only by a different
    // module would not show up as a collision.
    for (int id : {1000, 1001, 1002, 1003, 1004, 1006, 1078, 1079})
        EXPECT_EQ(registry.ModuleOf(kxw::ResourceType::String, id), QStringLiteral("Kx_Base")) << id;
    EXPECT_EQ(registry.ModuleOf(kxw::ResourceType::Dialog, 1070), QStringLiteral("Kx_Base"));
    EXPECT_EQ(kxw::LoadString(1079), QStringLiteral("Frage von %s"));
}

TEST(QueryBoxPicture, SizeFollowsTheScreenResolution)
{
    // Sizes are steps of 34 pixels: one, one and a half, and two times. The pair 120 and 121 marks
    // the first border: 120 still gives 34, one more gives 51.
    const struct
    {
        int dpi;
        int size;
    } cases[] = {{96, 34}, {120, 34}, {121, 51}, {144, 51}, {168, 68}};
    for (const auto& c : cases) {
        kxw::FakeScreenInfo screen;
        // The resolution is set before the application and the box are created, so whichever of
        // them reads it finds the value of this case.
        screen.SetDpi(c.dpi);
        KxWinApp app;
        kxw::Wnd mainWindow;
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        kxw::test::ModalDriver modal;
        QSize picture;
        QPoint at;
        modal.onBoxShowReal(QStringLiteral("Stopp")).onModal(1070, [&](kxw::test::UiProbe& box) {
            // The picture is found by its content, as the label with a pixmap, so the test doesn't
            // depend on a control id.
            for (QLabel* label : box.dialog()->GetWidget()->findChildren<QLabel*>()) {
                if (!label->pixmap().isNull()) {
                    picture = label->pixmap().size();
                    at = label->pos();
                }
            }
            box.pressKey(Qt::Key_Escape);
        });
        EXPECT_EQ(QueryBox(QStringLiteral("P"), 0, 1105, 0, QStringLiteral("Stopp")), 2);
        EXPECT_EQ(picture, QSize(c.size, c.size)) << c.dpi << " dpi";
        // The position stays at 5 pixels for every resolution; only the size grows.
        EXPECT_EQ(at, QPoint(5, 5));
        mainWindow.DestroyWindow();
    }
}

TEST_F(QueryBoxTest, ScreenshotWithThreeButtons)
{
    // The box as the user sees it, written next to the test program as QueryBox3.png.
    kxw::test::ModalDriver modal;
    QImage shot;
    QSize client;
    QRect third;
    QStringList labels;
    modal.onBoxShowReal(QStringLiteral("Ausgabedatei PUNKTE.KOO gibt es schon.")).onModal(1070, [&](kxw::test::UiProbe& box) {
        client = box.dialog()->GetClientRect().size();
        third = box.rect(1074);
        labels = Labels(box);
        // The grab must come before the click, which ends the box.
        shot = box.dialog()->GetWidget()->grab().toImage();
        box.click(1074);
    });
    EXPECT_EQ(QueryBox(QStringLiteral("Export"), 0, 1085, 0,
                       QStringLiteral("Ausgabedatei %s gibt es schon.|&Überschreiben|&Daten anhängen|&Abbrechen"),
                       "PUNKTE.KOO"),
              -3);
    EXPECT_EQ(labels, QStringList({QStringLiteral("&Überschreiben"), QStringLiteral("&Daten anhängen"),
                                   QStringLiteral("&Abbrechen")}));
    ASSERT_FALSE(shot.isNull());
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/QueryBox3.png");
    ASSERT_TRUE(shot.save(file));
    // Reading the file back shows that a valid image was written, not just that save() returned
    // true.
    const QImage reread(file);
    EXPECT_EQ(reread.size(), shot.size());
    // The grab is in device pixels, so it is divided by the pixel ratio before being compared with
    // the logical client size.
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), client);

    // The warning triangle at (5, 5): yellow inside, left of its exclamation mark.
    const QColor triangle = shot.pixelColor(5 + 10, 5 + 27);
    // Loose limits on the three channels accept shades of yellow without fixing an exact colour.
    EXPECT_GT(triangle.red(), 200);
    EXPECT_GT(triangle.green(), 150);
    EXPECT_LT(triangle.blue(), 100);
    // The third button is drawn: its face holds more than two colours (frame, face, label).
    QSet<QRgb> colours;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = third.top(); y <= third.bottom(); ++y)
        for (int x = third.left(); x <= third.right(); ++x)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
    // Right of the third button and below the buttons' top lies the plain window background.
    const QRgb background = shot.pixel(client.width() - 2, client.height() - 2);
    // A point two pixels right of the button at half its height must match the corner sample, so
    // nothing is painted past the button's edge.
    EXPECT_EQ(shot.pixel(third.right() + 2, third.top() + third.height() / 2), background);
}

TEST_F(QueryBoxTest, TheBoxWithoutHook)
{
    // No hook: the real nested loop runs; a timer presses the second button of the open box.
    ASSERT_EQ(kxw::ModalLoop::Hook(), nullptr);
    bool pressed = false;
    QTimer press;
    // The timer repeats because a tick may come before the dialog exists; such ticks return and
    // the next one tries again.
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, [&] {
        kxw::ModalSession* session = kxw::ModalLoop::Current();
        if (!session || !session->dialog || pressed)
            return;
        // Set before the click, so that a tick arriving while the click is handled doesn't press
        // again.
        pressed = true;
        kxw::test::UiProbe(session->dialog).click(1073);
    });
    // Must start before QueryBox, which doesn't return until the box is closed; the ticks are
    // delivered by the box's own loop.
    press.start();
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Weiter?|&Ja|&Nein")), -2);
    EXPECT_TRUE(pressed);
}

TEST_F(QueryBoxTest, BoxBeforeTheMainWindowShowsIsCentredOnTheScreenThenOnTheWindow)
{
    // The start's questions come before the main frame shows: not over the corner where its hidden window lies.
    kxw::FakeScreenInfo screen;
    // The second list is the work area, 40 pixels shorter than the monitor, so the two have
    // different centres: y = 480 and y = 500.
    screen.SetMonitors({QRect(0, 0, 1600, 1000)}, {QRect(0, 0, 1600, 960)});
    mainWindow.GetWidget()->setGeometry(0, 0, 640, 480);
    auto centreOfTheBox = [&]() {
        // A driver per call keeps the rules of the two measurements apart; it is gone when the
        // lambda returns.
        kxw::test::ModalDriver modal;
        QPoint centre;
        modal.onBoxShowReal(QStringLiteral("Frage")).onModal(1070, [&](kxw::test::UiProbe& box) {
            centre = box.window()->GetWindowRect().center();
            box.pressKey(Qt::Key_Return);
        });
        QueryBox(QStringLiteral("Start"), 0, 0, 0, QStringLiteral("Frage"));
        return centre;
    };
    const QPoint hidden = centreOfTheBox();
    EXPECT_LE(std::abs(hidden.x() - 800), 2);
    // 480 is the middle of the work area. Centring on the hidden window would give about (320,
    // 240) instead. The 2 pixels allow for rounding in the halves.
    EXPECT_LE(std::abs(hidden.y() - 480), 2);

    mainWindow.GetWidget()->setGeometry(100, 200, 600, 400);
    mainWindow.GetWidget()->show();
    const QPoint shown = centreOfTheBox();
    // The window spans 100 to 700 across and 200 to 600 down, so its centre is (400, 400), well
    // away from the screen's centre.
    EXPECT_LE(std::abs(shown.x() - 400), 2);
    EXPECT_LE(std::abs(shown.y() - 400), 2);
}
