// QueryBox (Part 3.121): caption, labels, formatting, flags and results, through the modal hook and
// through the plain box.

#include "framework/KxQueryBox.h"
#include "framework/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxManualClock.h"
#include "platform/KxModalLoop.h"
#include "platform/KxRecordingBeep.h"
#include "platform/KxWnd.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace
{
/// Answers message boxes from a script and records them; or lets the real box run and drives it.
class BoxHook : public kxw::ModalHook
{
public:
    BoxHook() { m_previous = kxw::ModalLoop::SetHook(this); }
    ~BoxHook() override { kxw::ModalLoop::SetHook(m_previous); }

    QList<std::optional<std::int64_t>> answers;          ///< nullopt: let the plain box run
    std::function<void(kxw::ModalSession&)> onDialog;    ///< drives the plain box
    std::function<void()> inside;                        ///< called while answering (nested boxes)
    QList<kxw::MessageBoxRecord> boxes;
    QList<unsigned> dialogTemplates;

    void runDialog(kxw::ModalSession& session) override
    {
        dialogTemplates.append(session.templateId);
        if (onDialog)
            onDialog(session);
    }
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord& record) override
    {
        boxes.append(record);
        if (inside)
            inside();
        if (answers.isEmpty()) {
            ADD_FAILURE() << "unexpected message box: " << record.text.toStdString();
            return 2;
        }
        return answers.takeFirst();
    }
    std::optional<int> popupMenu(kxw::PopupMenuRecord&) override { return 0; }
    std::optional<bool> fileDialog(kxw::FileDialogRecord&) override { return false; }

private:
    kxw::ModalHook* m_previous = nullptr;
};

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

QPushButton* Button(kxw::ModalSession& session, int index)
{
    return session.window->findChild<QPushButton*>(QString::number(1072 + index));
}
} // namespace

TEST(QueryBoxWithoutMainWindow, AnswersTwoAndShowsNothing)
{
    BoxHook hook;
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 0, QStringLiteral("Datei %s nicht gefunden"), "x"), 2);
    kxw::RecordingBeep beeps;
    {
        KxWinApp app;  // an application, but no main window yet
        EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 1, QStringLiteral("Datei %s nicht gefunden"), "x"), 2);
        kxw::Wnd window;
        window.Create(new QWidget);
        app.SetMainWnd(&window);
        window.DestroyWindow();  // a main window that is gone counts as none
        EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 1, QStringLiteral("Datei %s nicht gefunden"), "x"), 2);
    }
    EXPECT_TRUE(hook.boxes.isEmpty());
    EXPECT_EQ(beeps.Count(), 0);  // nothing shown, nothing beeps
}

TEST_F(QueryBoxTest, MessageWithOneButton)
{
    BoxHook hook;
    hook.answers = {1, 2};
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 17, 1090, 0, QStringLiteral("Datei %s nicht gefunden"),
                       QStringLiteral("C:/a.koo")),
              1);
    EXPECT_EQ(QueryBox(QStringLiteral("File"), 0, 1090, 0, QStringLiteral("Datei %s nicht gefunden"), "b"), 2);
    ASSERT_EQ(hook.boxes.size(), 2);
    const kxw::MessageBoxRecord& r = hook.boxes[0];
    EXPECT_EQ(r.tag, QStringLiteral("File"));
    EXPECT_EQ(r.helpId, 17u);
    EXPECT_EQ(r.picture, 1090u);
    EXPECT_EQ(r.caption, QStringLiteral("Meldung von File"));
    EXPECT_EQ(r.format, QStringLiteral("Datei %s nicht gefunden"));
    EXPECT_EQ(r.text, QStringLiteral("Datei C:/a.koo nicht gefunden"));
    EXPECT_EQ(r.labels, QStringList({QStringLiteral(" OK ")}));
    EXPECT_EQ(r.defaultButton, 0);
    EXPECT_EQ(r.beep, 0u);
    EXPECT_EQ(r.textId, 0u);
}

TEST_F(QueryBoxTest, QuestionWithTwoButtons)
{
    BoxHook hook;
    hook.answers = {-2};
    EXPECT_EQ(QueryBox(QStringLiteral("Persist"), 0, 1075, 0, QStringLiteral("%d Punkte löschen?|&Ja|&Nein"), 12), -2);
    ASSERT_EQ(hook.boxes.size(), 1);
    EXPECT_EQ(hook.boxes[0].caption, QStringLiteral("Frage von Persist"));
    EXPECT_EQ(hook.boxes[0].text, QStringLiteral("12 Punkte löschen?"));
    EXPECT_EQ(hook.boxes[0].labels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
}

TEST_F(QueryBoxTest, CaptionAndLabelRules)
{
    BoxHook hook;
    hook.answers = {1, 1, 1, 1, 1};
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
    ASSERT_EQ(hook.boxes.size(), 5);
    EXPECT_EQ(hook.boxes[0].caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(hook.boxes[0].labels, QStringList({QStringLiteral("&Weiter")}));
    EXPECT_EQ(hook.boxes[1].caption, QStringLiteral("Meldung von Dialog"));
    EXPECT_EQ(hook.boxes[1].text, QString());
    EXPECT_EQ(hook.boxes[1].labels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_EQ(hook.boxes[2].caption, QStringLiteral("Frage von Dialog"));
    EXPECT_EQ(hook.boxes[2].labels,
              QStringList({QStringLiteral("&Eins"), QStringLiteral("&Eins"), QStringLiteral("&Drei")}));
    EXPECT_EQ(hook.boxes[3].labels.size(), 6);
    EXPECT_EQ(hook.boxes[3].labels.last(), QStringLiteral("6"));
    EXPECT_EQ(hook.boxes[4].labels, QStringList({QStringLiteral(" OK ")}));
}

TEST_F(QueryBoxTest, FlagsChooseBeepAndDefaultButton)
{
    BoxHook hook;
    hook.answers = {1, 1, 1, 1, 1};
    QueryBox(QStringLiteral("M"), 0, 1105, 11, QStringLiteral("Stop|&A|&B"));
    QueryBox(QStringLiteral("M"), 0, 1090, 1, QStringLiteral("Warnung"));
    QueryBox(QStringLiteral("M"), 0, 0, 1, QStringLiteral("Info"));
    QueryBox(QStringLiteral("M"), 0, 1110, 0, QStringLiteral("Still"));
    QueryBox(QStringLiteral("M"), 0, 1050, 90, QStringLiteral("Default beyond|&A|&B"));
    ASSERT_EQ(hook.boxes.size(), 5);
    EXPECT_EQ(hook.boxes[0].beep, 0x10u);
    EXPECT_EQ(hook.boxes[0].defaultButton, 1);
    EXPECT_EQ(hook.boxes[1].beep, 0x30u);
    EXPECT_EQ(hook.boxes[2].beep, 0x40u);
    EXPECT_EQ(hook.boxes[3].beep, 0u);
    EXPECT_EQ(hook.boxes[4].defaultButton, 0);
    EXPECT_EQ(beeps.Types(), QList<unsigned>({kxw::MB_ICONHAND, kxw::MB_ICONEXCLAMATION, kxw::MB_ICONASTERISK}));
}

TEST_F(QueryBoxTest, SecondBoxWhileOneIsOpenAnswersTwo)
{
    BoxHook hook;
    hook.answers = {-3};
    std::int64_t nested = 0;
    bool openInside = false;
    hook.inside = [&] {
        openInside = IsQueryBoxOpen();
        nested = QueryBox(QStringLiteral("Timer"), 0, 0, 0, QStringLiteral("nested"));
    };
    EXPECT_EQ(QueryBox(QStringLiteral("M"), 0, 0, 0, QStringLiteral("outer|a|b|c")), -3);
    EXPECT_TRUE(openInside);
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(hook.boxes.size(), 1);
    EXPECT_FALSE(IsQueryBoxOpen());
}

TEST_F(QueryBoxTest, ArgumentListsPassThrough)
{
    BoxHook hook;
    hook.answers = {1};
    const QList<kxw::FormatArg> args{QStringLiteral("a.txt"), 3};
    QueryBoxV(QStringLiteral("File"), 0, 0, 0, QStringLiteral("%s: %d Fehler"), args);
    ASSERT_EQ(hook.boxes.size(), 1);
    EXPECT_EQ(hook.boxes[0].text, QStringLiteral("a.txt: 3 Fehler"));
}

TEST_F(QueryBoxTest, StandardMessages)
{
    BoxHook hook;
    hook.answers = {1, 1, -2, 1};
    NothingDone(QStringLiteral("Data"));
    EndOfMemory(QStringLiteral("Data"), 4096);
    EXPECT_EQ(InternalError(QStringLiteral("Data"), 1), -2);
    LowResources(QStringLiteral("Bitmap"));
    ASSERT_EQ(hook.boxes.size(), 4);
    EXPECT_EQ(hook.boxes[0].textId, 1004u);
    EXPECT_EQ(hook.boxes[0].picture, 1050u);
    EXPECT_TRUE(hook.boxes[0].text.startsWith(QStringLiteral("Die gewünschte(n) Operation(en)")));
    EXPECT_TRUE(hook.boxes[1].text.contains(QStringLiteral("Dimension von 4096 ist")));
    EXPECT_EQ(hook.boxes[1].beep, 0x10u);
    EXPECT_EQ(hook.boxes[2].labels, QStringList({QStringLiteral("&Weiter"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(hook.boxes[2].caption, QStringLiteral("Frage von Data"));
    EXPECT_EQ(hook.boxes[3].picture, 1105u);
}

TEST_F(QueryBoxTest, TracesWhileTracingIsOn)
{
    BoxHook hook;
    hook.answers = {1};
    const QString path = QDir::temp().filePath(QStringLiteral("kxquerybox-trace-%1.rec").arg(QCoreApplication::applicationPid()));
    app.StartTrace(path);
    QueryBox(QStringLiteral("File"), 0, 0, 0, QStringLiteral("Text %d"), 1);
    app.StopTrace();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    QFile::remove(path);
    EXPECT_TRUE(text.contains(QStringLiteral("QueryBox III: pMainWnd = ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sender=File Text=Text %d\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("00:00:00  QueryBox III: ReferenceCount = 0\r\n")));
}

TEST_F(QueryBoxTest, PlainBoxThroughTheHook)
{
    BoxHook hook;
    hook.answers = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    QStringList seenLabels;
    QString seenCaption;
    QString seenText;
    int press = 1;
    hook.onDialog = [&](kxw::ModalSession& session) {
        ASSERT_TRUE(session.window);
        seenCaption = session.window->windowTitle();
        seenLabels.clear();
        for (int i = 0; i < 6; ++i) {
            if (QPushButton* b = Button(session, i))
                seenLabels.append(b->text());
        }
        if (auto* label = session.window->findChild<QWidget*>(QStringLiteral("1071")))
            seenText = label->property("text").toString();
        if (press >= 0) {
            ASSERT_NE(Button(session, press), nullptr);
            Button(session, press)->click();
        } else {
            auto* dialog = qobject_cast<QDialog*>(session.window.data());
            ASSERT_NE(dialog, nullptr);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog, &escape);
        }
    };
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 1075, 0, QStringLiteral("Speichern %s?|&Ja|&Nein|&Abbrechen"), "a"),
              -2);
    EXPECT_EQ(hook.dialogTemplates, QList<unsigned>({1070u}));
    EXPECT_EQ(seenCaption, QStringLiteral("Frage von Dlg"));
    EXPECT_EQ(seenText, QStringLiteral("Speichern a?"));
    EXPECT_EQ(seenLabels, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("&Abbrechen")}));

    press = 0;
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Hinweis")), 1);
    EXPECT_EQ(seenLabels, QStringList({QStringLiteral(" OK ")}));
    press = 5;
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("T|1|2|3|4|5|6")), -6);
    press = -1;  // Escape
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("T|1|2")), 2);
}

TEST_F(QueryBoxTest, PlainBoxWithoutHook)
{
    // No hook: the real nested loop runs; a timer presses the second button of the modal box.
    ASSERT_EQ(kxw::ModalLoop::Hook(), nullptr);
    bool pressed = false;
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || pressed)
            return;
        if (auto* b = dialog->findChild<QPushButton*>(QStringLiteral("1073"))) {
            pressed = true;
            b->click();
        }
    });
    press.start();
    // Safety net: never hang the test run.
    QTimer::singleShot(10000, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
        }
    });
    EXPECT_EQ(QueryBox(QStringLiteral("Dlg"), 0, 0, 0, QStringLiteral("Weiter?|&Ja|&Nein")), -2);
    EXPECT_TRUE(pressed);
}
