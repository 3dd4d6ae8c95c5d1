// KxWinApp: the current application object, the trace log and the small services the
// base utilities use.

#include "files/KxFolders.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxPersistFrame.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxSysInfo.h"
#include "platform/KxTimerSet.h"
#include "platform/KxWnd.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Reads in binary, so the byte-order mark and the CR LF line ends reach the comparisons unchanged.
// A file that can't be opened gives an empty array, the same as an empty file, so a missing trace
// shows up as a failed comparison.
QByteArray ReadAllWinApp(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Compared as raw bytes: a trace file must start with these three bytes once, even after it is
// reopened for appending.
const QByteArray kBomWinApp("\xEF\xBB\xBF");

// Replaces the content of the file. The function returns void because ASSERT_TRUE leaves with a
// plain return. That return ends this helper but not the calling test, which runs on after the
// recorded failure.
void WriteFileWinApp(const QString& path, const QByteArray& content)
{
    // QFile::open creates no folders, so the parent path has to exist first. This lets the
    // Installation constructor write into "prog/" without making that folder itself.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

/// A temporary installation: a program folder whose "VALMOR.INI" names the user folder "usr/".
class Installation
{
public:
    Installation()
    {
        root = temp.path() + QLatin1Char('/');
        // The trailing slash is part of the value: the tests append file names straight to usr.
        usr = root + QStringLiteral("usr/");
        QDir().mkpath(usr);
        WriteFileWinApp(root + QStringLiteral("prog/VALMOR.INI"), "USR=" + usr.toUtf8() + "\r\n");
    }
    /// Points the application's folders at this installation.
    void Use(KxWinApp& app) const { app.GetFolders()->SetExeFolder(root + QStringLiteral("prog/")); }

    // Deletes the whole folder tree when the Installation ends. Tests declare the Installation
    // before the KxWinApp that uses it, so the folders still exist while the application's
    // destructor runs.
    QTemporaryDir temp;
    QString root;
    QString usr;
};

/// Answers the environment questions as a test sets them.
class FakeSysInfo : public kxw::SysInfo
{
public:
    // Installs itself as the current source of system answers and keeps the one it replaced for
    // the destructor to put back. As the replaced pointer is restored, nested fakes must end in
    // reverse order of creation.
    FakeSysInfo() : m_previous(SetCurrent(this)) {}
    ~FakeSysInfo() override { SetCurrent(m_previous); }

    // The version is copied out even when the result is false, so a caller has to look at the
    // result and not at the filled structure.
    bool GetVersion(Version& v) const override
    {
        v = version;
        return versionKnown;
    }
    unsigned ProcessorArchitecture() const override { return arch; }
    // The tests pack a version as major << 16 | minor, so 5.82 is 5u << 16 | 82u. Libraries other
    // than comctl32.dll get 0, the value that stands for no known version.
    unsigned DllVersion(const QString& library) const override
    {
        return library.compare(QStringLiteral("comctl32.dll"), Qt::CaseInsensitive) == 0 ? comctl : 0;
    }
    QList<Process> Processes() const override { return processes; }
    // Fixed so that a test can put the calling process itself into the list, as an entry with pid
    // 100.
    qint64 CurrentProcessId() const override { return 100; }

    Version version{10, 0, kPlatformNT};
    bool versionKnown = true;
    unsigned arch = kArchAmd64;
    unsigned comctl = 0;
    QList<Process> processes;

private:
    // Declared last on purpose of order: members are initialised in declaration order, so the
    // answers above already hold their defaults when SetCurrent makes this object reachable.
    kxw::SysInfo* m_previous;
};
} // namespace

TEST(KxWinApp, CurrentApplication)
{
    // Holds only if no earlier test in the same program left an application object alive, which is
    // why the tests keep theirs as locals.
    EXPECT_EQ(KxWinApp::Current(), nullptr);
    EXPECT_EQ(IsKxWinApp(), 0);
    {
        KxWinApp app;
        EXPECT_EQ(KxWinApp::Current(), &app);
        EXPECT_EQ(KxWinApp::GetApp(), &app);
        EXPECT_EQ(KxGetApp(), &app);
        // The base class knows the same object, so the derived lookup is a type test on the base's
        // current application. The last block shows the other outcome, where the base object
        // exists but the lookup gives null.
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

// The input is in milliseconds. Fractions of a second are cut off, not rounded: 65999 ms is 65
// whole seconds, thus 00:01:05. 25 hours wrap to 01:00:00, and a negative span counts as zero.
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
    // Created before the application, so that the application's first look at the time already
    // meets the manual clock.
    kxw::ManualClock clock;
    KxWinApp app;
    EXPECT_EQ(app.StartTrace(path), 1);
    EXPECT_EQ(app.GetTraceMode(), 1);
    clock.AdvanceSeconds(65);
    app.Trace(QStringLiteral("X"));
    // Brings the total to 3723000 ms, which is 3600 + 2 * 60 + 3 seconds and so prints as
    // 01:02:03.
    clock.Advance(3723000 - 65000);
    // %s takes a plain character pointer as well as a QString, and both forms occur in one call
    // here.
    app.Trace(QStringLiteral("Persist.LoadINI: Section=%s IDname=%s"), "Terms", QStringLiteral("ANGLEUNIT"));
    app.Trace(QStringLiteral("Trailing blanks   "));
    app.Trace(QStringLiteral("Ümlaut %d%%"), 5);
    // Counts the traced lines; the byte-order mark adds nothing to the count.
    EXPECT_EQ(app.GetTraceCount(), 4);
    app.StopTrace();
    // Compares the whole file, so it also proves that StopTrace adds no closing line. Blanks at
    // the end of a text are dropped, %% becomes one percent sign, and the umlaut is written as its
    // two UTF-8 bytes.
    EXPECT_EQ(ReadAllWinApp(path), kBomWinApp + "00:01:05  X\r\n"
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
    // Skips the three bytes of the byte-order mark. With the real clock the time can't be
    // predicted, so the pattern checks just its shape.
    const QString text = QString::fromUtf8(ReadAllWinApp(path).mid(3));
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
    // The count survives StopTrace and doesn't grow while tracing is off, so of the four calls
    // just "one" was counted.
    EXPECT_EQ(app.GetTraceCount(), 1);
    EXPECT_FALSE(ReadAllWinApp(path).contains("stop"));
}

TEST(KxWinApp, TraceFileThatCannotBeOpened)
{
    KxWinApp app;
    EXPECT_EQ(app.StartTrace(QStringLiteral("/nonexistent-folder/x/trace.rec")), 0);
    EXPECT_EQ(app.GetTraceMode(), 1);  // mode set, writes dropped silently
    app.Trace(QStringLiteral("dropped"));
    // The count goes up although nothing reached a file: it counts accepted calls, not written
    // lines. Whoever needs to know if the file was opened must use the result of StartTrace.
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
    // Starts again on the same file without a StopTrace in between. The second argument keeps the
    // content, and no second byte-order mark may land in the middle of the file.
    app.StartTrace(path, true);
    app.Trace(QStringLiteral("b"));
    app.StopTrace();
    EXPECT_EQ(ReadAllWinApp(path), kBomWinApp + "00:00:00  a\r\n00:00:00  b\r\n");
}

TEST(KxWinApp, StartInitalTraceWritesAutoRec)
{
    QTemporaryDir dir;
    // AUTO.REC is created in the current folder, so the test moves there and later goes back
    // before the temporary folder is removed.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        kxw::ManualClock clock;
        KxWinApp app;
        // The time passes before the trace starts, yet the first line shows 00:00:01. The elapsed
        // time is therefore not counted from the start of the trace.
        clock.Advance(1000);
        app.StartInitalTrace();
        EXPECT_EQ(app.GetTraceMode(), 1);
        app.Trace(QStringLiteral("first"));
        app.StartInitalTrace();  // a trace file exists: nothing happens
        app.Trace(QStringLiteral("second"));
    }
    // The block above has ended the application, whose destructor writes the last expected line,
    // WinApp.Destructor. Reading the file earlier would miss it.
    QDir::setCurrent(previous);
    EXPECT_EQ(ReadAllWinApp(dir.filePath(QStringLiteral("AUTO.REC"))),
              kBomWinApp + "00:00:01  first\r\n00:00:01  second\r\n00:00:01  WinApp.Destructor\r\n");
}

TEST(KxWinApp, SetTraceModeAsksOnceThenAppends)
{
    Installation installation;
    kxw::ManualClock clock;
    KxWinApp app;
    installation.Use(app);
    const QString path = installation.usr + app.GetAppName(0) + QStringLiteral(".REC");
    WriteFileWinApp(path, "old trace of an earlier run\r\n");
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
    EXPECT_TRUE(ReadAllWinApp(path).startsWith("old trace"));

    // Start: the old file is replaced, the start line written.
    modal.onBoxContaining(QStringLiteral("Flugschreiber"), 1);
    // SetTraceMode is a switch: each accepted call turns the trace on or off, depending on the
    // present mode. The declined call above changed nothing, so this one asks again.
    app.SetTraceMode();
    EXPECT_EQ(app.GetTraceMode(), 1);
    app.Trace(QStringLiteral("line"));
    app.SetTraceMode();  // off
    EXPECT_EQ(app.GetTraceMode(), 0);
    app.Trace(QStringLiteral("not written"));

    // Switching on again appends without asking (an unscripted box would fail the test).
    app.SetTraceMode();
    EXPECT_EQ(app.GetTraceMode(), 1);
    // The driver collects the boxes over the whole test: one declined, one accepted. Still two
    // after the third switching on proves that no question was asked.
    EXPECT_EQ(modal.boxes().size(), 2);
    app.Trace(QStringLiteral("again"));
    app.StopTrace();

    // Four lines that end in CR LF split into five pieces, the last one empty, and each of the
    // others keeps its CR. Neither the declined call nor switching off writes a line.
    const QList<QByteArray> lines = ReadAllWinApp(path).split('\n');
    ASSERT_EQ(lines.size(), 5) << ReadAllWinApp(path).toStdString();
    EXPECT_TRUE(lines[0].startsWith(kBomWinApp + "00:00:00  WinApp.SetTraceMode: m_nTrace=0 ModuleDate="));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("ModuleDate= *\\d+\\.00 / \\d\\d\\.\\d\\d\\.\\d{4}\\r$"))
                    .match(QString::fromUtf8(lines[0]))
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "00:00:00  line\r");
    // The value is 2 here but 0 at the first start, although GetTraceMode gave 0 before both. The
    // field thus keeps apart a trace that was never on and one that was switched off.
    EXPECT_TRUE(lines[2].startsWith("00:00:00  WinApp.SetTraceMode: m_nTrace=2 ModuleDate="));
    EXPECT_EQ(lines[3], "00:00:00  again\r");
    EXPECT_EQ(lines[4], "");
}

TEST(KxWinApp, FormatsAndLanguageDefaults)
{
    Installation installation;
    KxWinApp app;
    installation.Use(app);
    EXPECT_EQ(app.GetDateFormatW(), QStringLiteral("%2d-%3B-%4Y"));
    EXPECT_EQ(app.GetTimeFormatW(), QStringLiteral("%2H:%2M "));  // a blank for the missing seconds
    EXPECT_EQ(app.GetDateOrder(), QStringLiteral("dmy"));
    EXPECT_EQ(app.GetTimeOrder(), QStringLiteral("HM"));
    // Formats and order strings are separate values and neither is derived from the other, so a
    // caller must pass pairs that match.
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
    // Starts with a value that is no valid answer, so the -1 below proves that the method fills it
    // even when there is no main window.
    int kind = 5;
    EXPECT_EQ(app.GetMainFrame(&kind), nullptr);
    EXPECT_EQ(kind, -1);
    {
        kxw::Wnd window;
        window.Create(new QWidget);
        app.SetMainWnd(&window);
        EXPECT_EQ(app.GetMainFrame(&kind), &window);
        // A plain window is returned as the main frame but has no known kind, so -1 alone doesn't
        // mean that the pointer is null.
        EXPECT_EQ(kind, -1);
        EXPECT_EQ(app.GetMainWnd(), &window);
    }
    EXPECT_EQ(app.GetMainWnd(), nullptr);  // a destroyed main window is forgotten
    {
        KxDialog dialog(kxw::Dlg(9101, u"Main").defButton(IDOK, u"OK"));
        ASSERT_TRUE(dialog.Create(static_cast<kxw::Wnd*>(nullptr)));
        app.SetMainWnd(&dialog);
        EXPECT_EQ(app.GetMainFrame(&kind), &dialog);
        EXPECT_EQ(kind, 0);  // a dialog program
    }
    {
        KxPersistFrame frame;
        ASSERT_TRUE(frame.CreateFrame(QStringLiteral("NK")));
        app.SetMainWnd(&frame);
        EXPECT_EQ(app.GetMainFrame(&kind), &frame);
        EXPECT_EQ(kind, 1);
    }
    {
        KxPersMDIFrame frame;
        ASSERT_TRUE(frame.CreateFrame(QStringLiteral("ORTELA")));
        app.SetMainWnd(&frame);
        EXPECT_EQ(app.GetMainFrame(&kind), &frame);
        EXPECT_EQ(kind, 2);
        // The period is given in minutes and the timer runs in milliseconds: 5 * 60 * 1000 =
        // 300000. A period of 0 removes the timer instead of arming one that fires at once.
        app.SetNewBackupPeriod(5);
        EXPECT_EQ(frame.Timers().Period(KxPersMDIFrame::kBackupTimer), 300000u);
        app.SetNewBackupPeriod(0);
        EXPECT_FALSE(frame.Timers().HasTimer(KxPersMDIFrame::kBackupTimer));
    }
    EXPECT_EQ(app.GetMainFrame(&kind), nullptr);
    EXPECT_EQ(kind, -1);
    // The frame was destroyed with its block, so the call must cope with an application that has
    // no main window.
    app.SetNewBackupPeriod(5);  // without a multiple-document frame: nothing to arm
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
        // The files are deleted by the application's destructor, so the block has to end before
        // the test looks at the disk.
        KxWinApp app;
        EXPECT_EQ(app.AddFileToRemove(b), 1);
        EXPECT_EQ(app.AddFileToRemove(a), 1);
        // Adding a name twice still reports success; the list simply stays as it is.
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
        // A new application in each round, since an existing one would go on answering with the
        // resolution it measured first.
        KxWinApp app;
        EXPECT_EQ(app.GetImageID(300), ids[i]) << dpis[i];
        EXPECT_EQ(app.GetScreenResolution(1), dpis[i]);
        EXPECT_EQ(app.GetScreenResolution(2), dpis[i] + 1);
        screen.SetDpi(240);
        EXPECT_EQ(app.GetScreenResolution(1), dpis[i]);  // kept from the first measure
    }
}

TEST(KxWinApp, ImageSizeFollowsTheResolution)
{
    kxw::FakeScreenInfo screen;
    struct Case
    {
        int dpi;
        long cx, cy;
    };
    // The values sit on both sides of each step: up to 120 dpi gives 16 x 15, 121 to 144 gives 24
    // x 23, and 145 starts 32 x 31.
    const Case cases[] = {{96, 16, 15}, {120, 16, 15}, {121, 24, 23}, {144, 24, 23}, {145, 32, 31}, {168, 32, 31}};
    for (const Case& c : cases) {
        screen.SetDpi(c.dpi);
        KxWinApp app;
        long cx = 0, cy = 0;
        app.GetImageSize(&cx, &cy);
        EXPECT_EQ(cx, c.cx) << c.dpi;
        EXPECT_EQ(cy, c.cy) << c.dpi;
        const QSize given(20, 20);
        app.GetImageSize(&cx, &cy, &given);  // a given size wins
        EXPECT_EQ(cx, 20);
        EXPECT_EQ(cy, 20);
        // Either pointer may be null. The size given in the call before isn't remembered: cy
        // follows the resolution again.
        app.GetImageSize(nullptr, &cy);
        EXPECT_EQ(cy, c.cy);
    }
}

TEST(KxWinApp, PixelsPerCentimetreMeasuredOnce)
{
    kxw::FakeScreenInfo screen;
    screen.SetPixelsPerCm(47.25, 40.0);
    KxWinApp app;
    EXPECT_DOUBLE_EQ(app.GetPixelPerCMFactor(), 47.25);  // horizontal
    screen.SetPixelsPerCm(10.0, 10.0);
    EXPECT_DOUBLE_EQ(app.GetPixelPerCMFactor(), 47.25);
}

TEST(KxWinApp, VersionAnswers)
{
    // Rows: major, minor, platform, then the answers of the types 1..7, 90, 91, 92.
    struct Case
    {
        unsigned major, minor, platform;
        unsigned answers[10];
    };
    const unsigned nt = kxw::SysInfo::kPlatformNT;
    // Type 1 packs the version as major << 8 | minor, so 6.1 is 0x601. Types 2 and 3 tell the
    // platform, which separates the two 4.0 rows. Types 4 to 7 match particular versions, for
    // example 7 just 6.2, while 90, 91 and 92 mean at least 5.1, 6.0 and 6.2.
    const Case cases[] = {
        {4, 0, kxw::SysInfo::kPlatformWindows, {0x400, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {4, 0, nt, {0x400, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {5, 0, nt, {0x500, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {5, 1, nt, {0x501, 0, 1, 1, 0, 0, 0, 1, 0, 0}},
        {5, 2, nt, {0x502, 0, 1, 1, 0, 0, 0, 1, 0, 0}},
        {6, 0, nt, {0x600, 0, 1, 0, 1, 0, 0, 1, 1, 0}},
        {6, 1, nt, {0x601, 0, 1, 0, 0, 1, 0, 1, 1, 0}},
        {6, 2, nt, {0x602, 0, 1, 0, 0, 0, 1, 1, 1, 1}},
        {6, 3, nt, {0x603, 0, 1, 0, 0, 0, 0, 1, 1, 1}},
        {10, 0, nt, {0xA00, 0, 1, 0, 0, 0, 0, 1, 1, 1}},
    };
    const unsigned types[10] = {1, 2, 3, 4, 5, 6, 7, 90, 91, 92};
    FakeSysInfo info;
    KxWinApp app;
    for (const Case& c : cases) {
        // Changed under a living application: unlike the resolution, the version is asked for anew
        // at each call.
        info.version = {c.major, c.minor, c.platform};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(app.GetVersionInfo(types[i]), c.answers[i]) << c.major << "." << c.minor << " type " << types[i];
        EXPECT_EQ(app.GetVersionInfo(8), 0u);
    }
    // The fake still hands out 10.0 here, so the zeros prove that the result of GetVersion is
    // respected.
    info.versionKnown = false;
    EXPECT_EQ(app.GetVersionInfo(1), 0u);
    EXPECT_EQ(app.GetVersionInfo(3), 0u);
}

// No fake is installed, so the answers come from the default system information. Themes count as
// off despite version 10.0, because the library version is missing.
TEST(KxWinApp, DefaultEnvironmentIsAModernSystem)
{
    KxWinApp app;
    EXPECT_EQ(app.GetVersionInfo(1), 0xA00u);
    EXPECT_EQ(app.GetVersionInfo(92), 1u);
    EXPECT_EQ(app.GetVersionInfo(4), 0u);
    EXPECT_EQ(app.GetDllVersion(QStringLiteral("comctl32.dll")), 0u);
    EXPECT_EQ(app.IsThemed(), 0);  // no library version to tell
}

TEST(KxWinApp, ProcessorAnswers)
{
    struct Case
    {
        unsigned arch, type1, type2, type3;
    };
    // Type 1 passes the architecture number through, so 0 is a real answer there. Type 2 is 1 for
    // number 0, type 3 for 9 and 6, and 12 belongs to neither group.
    const Case cases[] = {{0, 0, 1, 0}, {9, 9, 0, 1}, {6, 6, 0, 1}, {12, 12, 0, 0}};
    FakeSysInfo info;
    KxWinApp app;
    for (const Case& c : cases) {
        info.arch = c.arch;
        EXPECT_EQ(app.GetProcessorInfo(1), c.type1) << c.arch;
        EXPECT_EQ(app.GetProcessorInfo(2), c.type2) << c.arch;
        EXPECT_EQ(app.GetProcessorInfo(3), c.type3) << c.arch;
        EXPECT_EQ(app.GetProcessorInfo(4), 0u) << c.arch;
    }
}

TEST(KxWinApp, ThemedNeedsCommonControlsSixTestedOnce)
{
    FakeSysInfo info;
    info.comctl = 5u << 16 | 82u;
    KxWinApp app;
    EXPECT_EQ(app.IsThemed(), 0);
    info.comctl = 6u << 16;
    EXPECT_EQ(app.IsThemed(), 0);  // kept from the first test
    // The argument 1 forces a new test and replaces the kept answer.
    EXPECT_EQ(app.IsThemed(1), 1);
    // The library version is still 6 here, so the 0 that follows shows that the system version has
    // to be high enough as well.
    info.version = {5, 0, kxw::SysInfo::kPlatformNT};
    EXPECT_EQ(app.IsThemed(1), 0);
}

TEST(KxWinApp, RunningAppIsAnotherProcess)
{
    FakeSysInfo info;
    KxWinApp app;
    // The only ORTELA_W in the list has the caller's own pid, so it must not count as a running
    // second copy. Names match without regard to case or an .EXE ending, but as a whole: ORTELA
    // doesn't find ORTELA_W.
    info.processes = {{1, QStringLiteral("systemd")}, {100, QStringLiteral("ORTELA_W")}};
    EXPECT_EQ(app.IsRunningApp(QStringLiteral("ORTELA_W.EXE")), 0);  // the calling process itself
    EXPECT_EQ(app.IsRunningApp(QStringLiteral("ortela_w")), 0);
    info.processes.append({4711, QStringLiteral("ORTELA_W")});
    EXPECT_EQ(app.IsRunningApp(QStringLiteral("ortela_w.exe")), 1);
    EXPECT_EQ(app.IsRunningApp(QStringLiteral("Ortela_W")), 1);
    EXPECT_EQ(app.IsRunningApp(QStringLiteral("ORTELA")), 0);
    EXPECT_EQ(app.IsRunningApp(QStringLiteral("NKADMIN.EXE")), 0);
}

TEST(KxWinApp, ProcessListShowsThisProgram)
{
    const QList<kxw::SysInfo::Process> processes = kxw::SysInfo::Current().Processes();
    const qint64 self = kxw::SysInfo::Current().CurrentProcessId();
    const auto it = std::find_if(processes.begin(), processes.end(),
                                 [self](const kxw::SysInfo::Process& p) { return p.pid == self; });
    // Has to stop the test on failure, because the next line would otherwise dereference the end
    // iterator.
    ASSERT_NE(it, processes.end());
    EXPECT_EQ(it->program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

TEST(KxWinApp, MouseOptionFromTheUserSettings)
{
    Installation installation;
    {
        KxWinApp app;
        installation.Use(app);
        EXPECT_EQ(app.GetMouseOption(), 1);  // nothing stored
    }
    WriteFileWinApp(installation.usr + QStringLiteral("KxUser.INI"), "[MouseOptions]\r\nAUTO=0\r\n");
    // A second application is needed, as the first has already fixed its answer at 1, the default
    // for a missing entry.
    KxWinApp app;
    installation.Use(app);
    EXPECT_EQ(app.GetMouseOption(), 0);
    // Rewritten while the application lives: the answer stays at the 0 read first, so a changed
    // setting takes effect with the next application object.
    WriteFileWinApp(installation.usr + QStringLiteral("KxUser.INI"), "[MouseOptions]\r\nAUTO=2\r\n");
    EXPECT_EQ(app.GetMouseOption(), 0);  // cached
}
