// QueryBox: caption, labels, formatting, flags and results, through the platform's test
// ModalDriver (records and answers) and through the box itself (template 1070, driven with UiProbe).

#include "framework/KxQueryBox.h"
#include "framework/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxDialog.h"
#include "platform/KxManualClock.h"
#include "platform/KxModalLoop.h"
#include "platform/KxRecordingBeep.h"
#include "platform/KxWnd.h"
#include "platform/test/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
/// An application with a main window, as QueryBox needs one.
class QueryBoxTest : public ::testing::Test
{
protected:
    QueryBoxTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    kxw::ManualClock clock;
    kxw::RecordingBeep beeps;
    KxWinApp app;
    kxw::Wnd mainWindow;
};

QStringList Labels(kxw::test::UiProbe& box)
{
    QStringList labels;
    for (int id = 1072; id <= 1077; ++id) {
        if (box.has(id))
            labels.append(box.text(id));
    }
    return labels;
}
} // namespace

TEST(QueryBoxWithoutMainWindow, AnswersTwoAndShowsNothing)
{
    kxw::test::ModalDriver modal;  // any box shown would fail the test
    kxw::RecordingBeep beeps;
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 1, QStringLiteral("Datei %s nicht gefunden"), "x"), 2);
    {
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

TEST_F(QueryBoxTest, MessageWithOneButton)
{
    kxw::test::ModalDriver modal;
    modal.onBox(QStringLiteral("Datei C:/a.koo nicht gefunden"), 1).onBox(QStringLiteral("Datei b nicht gefunden"), 2);
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 17, 1090, 0, QStringLiteral("Datei %s nicht gefunden"),
                       QStringLiteral("C:/a.koo")),
              1);
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 0, QStringLiteral("Datei %s nicht gefunden"), "b"), 2);
    ASSERT_EQ(modal.boxes().size(), 2);
    const kxw::MessageBoxRecord& r = modal.boxes()[0];
    EXPECT_EQ(r.tag, QStringLiteral("File"));
    EXPECT_EQ(r.helpId, 17u);
    EXPECT_EQ(r.picture, 1090u);
    EXPECT_EQ(r.textId, 0u);
    EXPECT_EQ(r.caption, QStringLiteral("Meldung von File"));
    EXPECT_EQ(r.format, QStringLiteral("Datei %s nicht gefunden"));
    EXPECT_EQ(r.text, QStringLiteral("Datei C:/a.koo nicht gefunden"));
    EXPECT_EQ(r.labels, QStringList({QStringLiteral(" OK ")}));
    EXPECT_EQ(r.defaultButton, 0);
    EXPECT_EQ(r.beep, 0u);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(modal.boxes()[1].result, 2);
    EXPECT_EQ(beeps.Count(), 0);
}

TEST_F(QueryBoxTest, QuestionWithTwoButtons)
{
    kxw::test::ModalDriver modal;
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
    ASSERT_EQ(boxes.size(), 6);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(boxes[0].labels, QStringList({QStringLiteral("&Weiter")}));
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(boxes[1].text, QString());
    EXPECT_EQ(boxes[1].labels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_EQ(boxes[2].caption, QStringLiteral("Frage von Dialog"));
    EXPECT_EQ(boxes[2].labels, QStringList({QStringLiteral("&Eins"), QStringLiteral("&Eins"), QStringLiteral("&Drei")}));
    EXPECT_EQ(boxes[3].labels.size(), 6);
    EXPECT_EQ(boxes[3].labels.last(), QStringLiteral("6"));
    EXPECT_EQ(boxes[4].labels, QStringList({QStringLiteral(" OK ")}));
    EXPECT_EQ(boxes[5].caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(boxes[5].text, QStringLiteral("a"));
    EXPECT_EQ(boxes[5].labels, QStringList({QStringLiteral("b")}));
}

TEST_F(QueryBoxTest, FlagsChooseBeepAndDefaultButton)
{
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    QueryBox(QStringLiteral("M"), 0, 1105, 11, QStringLiteral("Stop|&A|&B"));
    QueryBox(QStringLiteral("M"), 0, 1090, 1, QStringLiteral("Warnung"));
    QueryBox(QStringLiteral("M"), 0, 0, 1, QStringLiteral("Info"));
    QueryBox(QStringLiteral("M"), 0, 1110, 0, QStringLiteral("Still"));
    QueryBox(QStringLiteral("M"), 0, 1050, 90, QStringLiteral("Default beyond|&A|&B"));
    ASSERT_EQ(modal.boxes().size(), 5);
    EXPECT_EQ(modal.boxes()[0].beep, kxw::MB_ICONHAND);
    EXPECT_EQ(modal.boxes()[0].defaultButton, 1);
    EXPECT_EQ(modal.boxes()[1].beep, kxw::MB_ICONEXCLAMATION);
    EXPECT_EQ(modal.boxes()[2].beep, kxw::MB_ICONASTERISK);
    EXPECT_EQ(modal.boxes()[3].beep, 0u);
    EXPECT_EQ(modal.boxes()[4].defaultButton, 0);
    EXPECT_EQ(beeps.Types(), QList<unsigned>({kxw::MB_ICONHAND, kxw::MB_ICONEXCLAMATION, kxw::MB_ICONASTERISK}));
}

TEST_F(QueryBoxTest, SecondBoxWhileOneIsOpenAnswersTwo)
{
    kxw::test::ModalDriver modal;
    std::int64_t nested = 0;
    bool openInside = false;
    // The matcher runs while the outer box is being asked: a box from there (a timer, a posted message).
    modal.onBoxMatching(
        [&](const kxw::MessageBoxRecord&) {
            openInside = IsQueryBoxOpen();
            nested = QueryBox(QStringLiteral("Timer"), 0, 0, 0, QStringLiteral("nested"));
            return true;
        },
        -3);
    EXPECT_EQ(QueryBox(QStringLiteral("M"), 0, 0, 0, QStringLiteral("outer|a|b|c")), -3);
    EXPECT_TRUE(openInside);
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(IsQueryBoxOpen());
}

TEST_F(QueryBoxTest, ArgumentListsPassThrough)
{
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    const QList<kxw::FormatArg> args{QStringLiteral("a.txt"), 3};
    QueryBoxV(QStringLiteral("File"), 0, 0, 0, QStringLiteral("%s: %d Fehler"), args);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("a.txt: 3 Fehler"));
}

TEST_F(QueryBoxTest, StringIdsAndStandardMessages)
{
    kxw::test::ModalDriver modal;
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
    EXPECT_EQ(boxes[2].labels, QStringList({QStringLiteral("&Weiter"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(boxes[2].caption, QStringLiteral("Frage von Data"));
    EXPECT_EQ(boxes[3].picture, 1105u);
    EXPECT_EQ(boxes[3].tag, QStringLiteral("Bitmap"));
}

TEST_F(QueryBoxTest, PlatformQueryFunctionIsQueryBox)
{
    // KxWinApp registers QueryBox with the platform layer; a text given there is formatted already.
    kxw::test::ModalDriver modal;
    modal.onAnyBox(-2);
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
    const QString path =
        QDir::temp().filePath(QStringLiteral("kxquerybox-trace-%1.rec").arg(QCoreApplication::applicationPid()));
    app.StartTrace(path);
    QueryBox(QStringLiteral("File"), 0, 0, 0, QStringLiteral("Text %d"), 1);
    app.StopTrace();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    QFile::remove(path);
    EXPECT_TRUE(text.contains(QStringLiteral("00:00:00  QueryBox III: pMainWnd = ")));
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
    auto look = [&](kxw::test::UiProbe& box) {
        caption = box.caption();
        message = box.text(1071);
        labels = Labels(box);
        focus = box.focusId();
    };
    modal.onBoxShowReal(QStringLiteral("Speichern a?"))
        .onModal(1070, [&](kxw::test::UiProbe& box) {
            look(box);
            box.click(1073);
        });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 1075, 10, QStringLiteral("Speichern %s?|&Ja|&Nein|&Abbrechen"), "a"),
              -2);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>({1070u}));
    EXPECT_EQ(caption, QStringLiteral("Frage von Dlg"));
    EXPECT_EQ(message, QStringLiteral("Speichern a?"));
    EXPECT_EQ(labels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(focus, 1073);  // flags 10: the second button is the default

    modal.onBoxShowReal(QStringLiteral("Hinweis")).onModal(1070, [&](kxw::test::UiProbe& box) {
        look(box);
        box.pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Hinweis")), 1);
    EXPECT_EQ(labels, QStringList({QStringLiteral(" OK ")}));
    EXPECT_EQ(caption, QStringLiteral("Meldung von Dlg"));

    modal.onBoxShowReal(QStringLiteral("T")).onModal(1070, [&](kxw::test::UiProbe& box) {
        look(box);
        box.click(1077);
    });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("T|1|2|3|4|5|6")), -6);
    EXPECT_EQ(labels.size(), 6);

    modal.onBoxShowReal(QStringLiteral("Esc")).onModal(1070, [](kxw::test::UiProbe& box) {
        box.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Esc|1|2")), 2);

    modal.onBoxShowReal(QStringLiteral("Close")).onModal(1070, [](kxw::test::UiProbe& box) { box.close(); });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Close|1|2")), 2);
    EXPECT_TRUE(modal.failures().isEmpty());
}

TEST_F(QueryBoxTest, LayoutInDialogUnits)
{
    // 20 characters, no picture, two buttons of label length 4 -> W = 150 (minimum), B = 50;
    // four labels: two rows of two, the box 19 units higher than with three.
    kxw::test::ModalDriver modal;
    QList<kxw::DialogTemplate> seen;
    auto keep = [&](kxw::test::UiProbe& box) {
        seen.append(box.dialog()->GetTemplate());
        box.pressKey(Qt::Key_Escape);
    };
    modal.onBoxShowReal(QStringLiteral("abcdefghij klmnopqrs"), 3).onModal(1070, keep, 3);
    QueryBox(QStringLiteral("L"), 0, 0, 0, QStringLiteral("abcdefghij klmnopqrs|&Jaaa|&Nein"));
    QueryBox(QStringLiteral("L"), 0, 0, 0, QStringLiteral("abcdefghij klmnopqrs|1|2|3"));
    QueryBox(QStringLiteral("L"), 0, 0, 0, QStringLiteral("abcdefghij klmnopqrs|1|2|3|4"));
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].size, QSize(150, 48));  // text height max(8 * 1 + 14, 7) = 22, + 26
    ASSERT_NE(seen[0].find(1072), nullptr);
    ASSERT_NE(seen[0].find(1073), nullptr);
    EXPECT_EQ(*seen[0].find(1072)->rect, QRect(75 - 27 - 25, 22 - 14 + 19, 50, 14));
    EXPECT_EQ(*seen[0].find(1073)->rect, QRect(75 + 27 - 25, 27, 50, 14));
    EXPECT_EQ(*seen[0].find(1071)->rect, QRect(0, 7, 148, 15));
    EXPECT_EQ(seen[2].size.height(), seen[1].size.height() + 19);
    EXPECT_EQ(seen[2].find(1074)->rect->top(), seen[2].find(1072)->rect->top() + 19);
    EXPECT_EQ(seen[2].find(1074)->rect->left(), seen[2].find(1072)->rect->left());
}

TEST_F(QueryBoxTest, TheBoxWithoutHook)
{
    // No hook: the real nested loop runs; a timer presses the second button of the open box.
    ASSERT_EQ(kxw::ModalLoop::Hook(), nullptr);
    bool pressed = false;
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, [&] {
        kxw::ModalSession* session = kxw::ModalLoop::Current();
        if (!session || !session->dialog || pressed)
            return;
        pressed = true;
        kxw::test::UiProbe(session->dialog).click(1073);
    });
    press.start();
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Weiter?|&Ja|&Nein")), -2);
    EXPECT_TRUE(pressed);
}
