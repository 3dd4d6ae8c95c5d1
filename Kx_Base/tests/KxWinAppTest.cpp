// KxWinApp: the current application object, the trace log and the small services the
// base utilities use.

#include "framework/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxFakeScreenInfo.h"
#include "platform/KxManualClock.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"
#include "platform/test/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

const QByteArray kBom("\xEF\xBB\xBF");

/// An application whose menu trace file lies in a temporary folder.
class TestApp : public KxWinApp
{
public:
    explicit TestApp(QString traceFile) : m_traceFile(std::move(traceFile)) {}
    QString UserTraceFileName() const override { return m_traceFile; }

private:
    QString m_traceFile;
};
} // namespace

TEST(KxWinApp, CurrentApplication)
{
    EXPECT_EQ(KxWinApp::Current(), nullptr);
    EXPECT_EQ(IsKxWinApp(), 0);
    {
        KxWinApp app;
        EXPECT_EQ(KxWinApp::Current(), &app);
        EXPECT_EQ(KxWinApp::GetApp(), &app);
        EXPECT_EQ(KxGetApp(), &app);
        EXPECT_EQ(kxw::App::Current(), &app);
        EXPECT_EQ(IsKxWinApp(), 1);
    }
    EXPECT_EQ(KxWinApp::Current(), nullptr);
    EXPECT_EQ(IsKxWinApp(), 0);
    {
        kxw::App other;  // an application object that is no KxWinApp (the kind-of test)
        EXPECT_EQ(KxWinApp::Current(), nullptr);
        EXPECT_EQ(IsKxWinApp(), 0);
    }
}

TEST(KxWinApp, ElapsedTimeFormat)
{
    EXPECT_EQ(KxWinApp::FormatElapsed(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(KxWinApp::FormatElapsed(65000), QStringLiteral("00:01:05"));
    EXPECT_EQ(KxWinApp::FormatElapsed(65999), QStringLiteral("00:01:05"));
    EXPECT_EQ(KxWinApp::FormatElapsed((13 * 3600 + 7 * 60 + 9) * 1000LL), QStringLiteral("13:07:09"));
    EXPECT_EQ(KxWinApp::FormatElapsed(25 * 3600 * 1000LL), QStringLiteral("01:00:00"));  // hours within the day
    EXPECT_EQ(KxWinApp::FormatElapsed(-5), QStringLiteral("00:00:00"));
}

TEST(KxWinApp, TraceLineAfter65Seconds)
{
    // start, wait 65 s, trace "X" -> "00:01:05  X" after the byte-order mark.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.rec"));
    kxw::ManualClock clock;
    KxWinApp app;
    EXPECT_EQ(app.StartTrace(path), 1);
    EXPECT_EQ(app.GetTraceMode(), 1);
    clock.AdvanceSeconds(65);
    app.Trace(QStringLiteral("X"));
    clock.Advance(3723000 - 65000);
    app.Trace(QStringLiteral("Persist.LoadINI: Section=%s IDname=%s"), "Terms", QStringLiteral("ANGLEUNIT"));
    app.Trace(QStringLiteral("Trailing blanks   "));
    app.Trace(QStringLiteral("Ümlaut %d%%"), 5);
    EXPECT_EQ(app.GetTraceCount(), 4);
    app.StopTrace();
    EXPECT_EQ(ReadAll(path), kBom + "00:01:05  X\r\n"
                                    "01:02:03  Persist.LoadINI: Section=Terms IDname=ANGLEUNIT\r\n"
                                    "01:02:03  Trailing blanks\r\n"
                                    "01:02:03  \xC3\x9Cmlaut 5%\r\n");
}

TEST(KxWinApp, TraceLineWithRealClock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.rec"));
    KxWinApp app;
    app.StartTrace(path);
    app.Trace(QStringLiteral("WinApp.Test: n=%d"), 7);
    app.StopTrace();
    const QString text = QString::fromUtf8(ReadAll(path).mid(3));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  WinApp\\.Test: n=7\\r\\n$")).match(text).hasMatch())
        << text.toStdString();
}

TEST(KxWinApp, NothingTracedWhileOff)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.rec"));
    KxWinApp app;
    app.Trace(QStringLiteral("before start"));
    EXPECT_EQ(app.GetTraceCount(), 0);
    app.StartTrace(path);
    app.Trace(QStringLiteral("one"));
    app.StopTrace();
    EXPECT_EQ(app.GetTraceMode(), 0);
    app.Trace(QStringLiteral("after stop"));
    app.TraceV(QStringLiteral("after stop %d"), {1});
    EXPECT_EQ(app.GetTraceCount(), 1);
    EXPECT_FALSE(ReadAll(path).contains("stop"));
}

TEST(KxWinApp, TraceFileThatCannotBeOpened)
{
    KxWinApp app;
    EXPECT_EQ(app.StartTrace(QStringLiteral("/nonexistent-folder/x/trace.rec")), 0);
    EXPECT_EQ(app.GetTraceMode(), 1);  // mode set, writes dropped silently
    app.Trace(QStringLiteral("dropped"));
    EXPECT_EQ(app.GetTraceCount(), 1);
}

TEST(KxWinApp, StartTraceAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.rec"));
    kxw::ManualClock clock;
    KxWinApp app;
    app.StartTrace(path);
    app.Trace(QStringLiteral("a"));
    app.StartTrace(path, true);
    app.Trace(QStringLiteral("b"));
    app.StopTrace();
    EXPECT_EQ(ReadAll(path), kBom + "00:00:00  a\r\n00:00:00  b\r\n");
}

TEST(KxWinApp, StartInitalTraceWritesAutoRec)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        kxw::ManualClock clock;
        KxWinApp app;
        clock.Advance(1000);
        app.StartInitalTrace();
        EXPECT_EQ(app.GetTraceMode(), 1);
        app.Trace(QStringLiteral("first"));
        app.StartInitalTrace();  // a trace file exists: nothing happens
        app.Trace(QStringLiteral("second"));
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("AUTO.REC"))),
              kBom + "00:00:01  first\r\n00:00:01  second\r\n00:00:01  WinApp.Destructor\r\n");
}

TEST(KxWinApp, SetTraceModeAsksOnceThenAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ORTELA.REC"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old trace of an earlier run\r\n");
    }
    kxw::ManualClock clock;
    TestApp app(path);
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    kxw::test::ModalDriver modal;

    // Declining the question leaves everything off and the old file untouched.
    modal.onBoxContaining(QStringLiteral("Flugschreiber"), -2);
    app.SetTraceMode();
    EXPECT_EQ(app.GetTraceMode(), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].caption, QStringLiteral("Frage von Flugschreiber"));
    EXPECT_EQ(modal.boxes()[0].picture, 1050u);
    EXPECT_EQ(modal.boxes()[0].labels, QStringList({QStringLiteral("&Start"), QStringLiteral("&Abbrechen")}));
    EXPECT_TRUE(modal.boxes()[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(ReadAll(path).startsWith("old trace"));

    // Start: the old file is replaced, the start line written.
    modal.onBoxContaining(QStringLiteral("Flugschreiber"), 1);
    app.SetTraceMode();
    EXPECT_EQ(app.GetTraceMode(), 1);
    app.Trace(QStringLiteral("line"));
    app.SetTraceMode();  // off
    EXPECT_EQ(app.GetTraceMode(), 0);
    app.Trace(QStringLiteral("not written"));

    // Switching on again appends without asking (an unscripted box would fail the test).
    app.SetTraceMode();
    EXPECT_EQ(app.GetTraceMode(), 1);
    EXPECT_EQ(modal.boxes().size(), 2);
    app.Trace(QStringLiteral("again"));
    app.StopTrace();

    const QList<QByteArray> lines = ReadAll(path).split('\n');
    ASSERT_EQ(lines.size(), 5) << ReadAll(path).toStdString();
    EXPECT_TRUE(lines[0].startsWith(kBom + "00:00:00  WinApp.SetTraceMode: m_nTrace=0 ModuleDate="));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("ModuleDate= *\\d+\\.00 / \\d\\d\\.\\d\\d\\.\\d{4}\\r$"))
                    .match(QString::fromUtf8(lines[0]))
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "00:00:00  line\r");
    EXPECT_TRUE(lines[2].startsWith("00:00:00  WinApp.SetTraceMode: m_nTrace=2 ModuleDate="));
    EXPECT_EQ(lines[3], "00:00:00  again\r");
    EXPECT_EQ(lines[4], "");
}

TEST(KxWinApp, FormatsAndLanguageDefaults)
{
    KxWinApp app;
    EXPECT_EQ(app.GetDateFormatW(), QStringLiteral("%2d-%3B-%4Y"));
    EXPECT_EQ(app.GetTimeFormatW(), QStringLiteral("%2H:%2M"));
    EXPECT_EQ(app.GetDateOrder(), QStringLiteral("dmy"));
    EXPECT_EQ(app.GetTimeOrder(), QStringLiteral("HMS"));
    app.SetDateTimeFormats(QStringLiteral("%4Y-%2m-%2d"), QStringLiteral("%2H:%2M:%2S"), QStringLiteral("ymd"),
                           QStringLiteral("HMS"));
    EXPECT_EQ(app.GetDateFormatW(), QStringLiteral("%4Y-%2m-%2d"));
    EXPECT_EQ(app.GetDateOrder(), QStringLiteral("ymd"));
    QString code;
    EXPECT_EQ(app.GetLanguage(code), 2);
    EXPECT_EQ(code, QStringLiteral("GER"));
    EXPECT_TRUE(app.GetFavouritesKey().isEmpty());
    EXPECT_TRUE(app.GetLastFoldersKey().isEmpty());
    EXPECT_FALSE(app.GetAppName(0).isEmpty());
    EXPECT_EQ(app.GetAppName(1), app.GetAppName(0) + QStringLiteral("_W"));
}

TEST(KxWinApp, MainWindowAndMetrics)
{
    KxWinApp app;
    int kind = 5;
    EXPECT_EQ(app.GetMainFrame(&kind), nullptr);
    EXPECT_EQ(kind, -1);
    {
        kxw::Wnd window;
        window.Create(new QWidget);
        app.SetMainWnd(&window);
        EXPECT_EQ(app.GetMainFrame(&kind), &window);
        EXPECT_EQ(kind, -1);
        EXPECT_EQ(app.GetMainWnd(), &window);
    }
    EXPECT_EQ(app.GetMainWnd(), nullptr);  // a destroyed main window is forgotten
    EXPECT_EQ(app.GetVersionInfo(90), 1u);
    EXPECT_EQ(app.GetVersionInfo(4), 0u);
}

TEST(KxWinApp, FilesToRemoveAreDeletedAtTheEnd)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.tmp"));
    const QString b = dir.filePath(QStringLiteral("b.tmp"));
    {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        KxWinApp app;
        EXPECT_EQ(app.AddFileToRemove(b), 1);
        EXPECT_EQ(app.AddFileToRemove(a), 1);
        EXPECT_EQ(app.AddFileToRemove(b), 1);
        EXPECT_EQ(app.FilesToRemove(), QStringList({a, b}));  // sorted, no duplicates
    }
    EXPECT_FALSE(QFile::exists(a));  // b never existed: skipped without a message
}

TEST(KxWinApp, ImageIdsFollowTheResolution)
{
    // 120 dpi -> id, 144 dpi -> id + 1, 168 dpi -> id + 2; measured once per application.
    kxw::FakeScreenInfo screen;
    const int dpis[] = {96, 120, 144, 168};
    const unsigned ids[] = {300, 300, 301, 302};
    for (int i = 0; i < 4; ++i) {
        screen.SetDpi(dpis[i], dpis[i] + 1);
        KxWinApp app;
        EXPECT_EQ(app.GetImageID(300), ids[i]) << dpis[i];
        EXPECT_EQ(app.GetScreenResolution(1), dpis[i]);
        EXPECT_EQ(app.GetScreenResolution(2), dpis[i] + 1);
        screen.SetDpi(240);
        EXPECT_EQ(app.GetScreenResolution(1), dpis[i]);  // kept from the first measure
    }
}
