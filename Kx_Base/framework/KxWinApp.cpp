// KxWinApp: application object and trace log, the part the base utilities use.

#include "framework/KxWinApp.h"

#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/KxFrameworkText.h"
#include "framework/KxQueryBox.h"
#include "platform/KxClock.h"
#include "platform/KxModalLoop.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxWnd.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <new>

namespace
{
/// The build's release date as a day count (days since 31.12.1949) and as a text.
QDate BuildDate()
{
    // __DATE__ pads a one-digit day with a second blank ("Jan  5 2026"); simplified() reduces it
    // to one so that the pattern matches. The C locale is needed because the compiler writes
    // English month names whatever language the user runs.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date : QDate(2026, 1, 1);
}
} // namespace

// This reading is the zero point of the time column in the trace, so a replacement clock has to be
// installed before the object is constructed.
KxWinApp::KxWinApp() : m_startClock(kxw::Clock::Current().Milliseconds())
{
    RegisterQueryBox();
}

// The order matters here: the last trace line needs the file still open, and the folders must
// outlive the settings chain.
KxWinApp::~KxWinApp()
{
    if (m_nTraceMode)
        Trace(QStringLiteral("WinApp.Destructor"));
    // Tests the member rather than calling GetFolders(), which would create the folders during
    // shutdown just to save them.
    if (m_pFolders)
        m_pFolders->SaveRootPaths();
    // KxPersistence was constructed with the raw pointer held by m_pFolders, so it goes first.
    m_pPersist.reset();
    m_pFolders.reset();
    for (const QString& path : std::as_const(m_filesToRemove)) {
        // A listed file may already be gone by now; such entries are skipped.
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
    CloseTraceFile();
    m_nTraceMode = 0;
    m_pTraceFile.reset();
    // QueryBox answers 2 without an application; the platform's own messages go back to its plain box.
    kxw::ModalLoop::SetQueryFunction({});
}

KxWinApp* KxWinApp::Current()
{
    // The cast gives null both for no application and for a kxw::App of another class, so callers
    // need only one test.
    return dynamic_cast<KxWinApp*>(kxw::App::Current());
}

int IsKxWinApp()
{
    return KxWinApp::Current() ? 1 : 0;
}

// ---- Trace log ----------------------------------------------------------------------------------

void KxWinApp::TraceV(const QString& format, const QList<kxw::FormatArg>& args)
{
    // The text is complete after FormatV; WriteTraceLine does not format again, so percent signs
    // in an argument's text stay as they are.
    if (m_nTraceMode)
        WriteTraceLine(kxw::FormatV(format, args));
}

QString KxWinApp::FormatElapsed(std::int64_t elapsedMs)
{
    // A clock reading before the start counts as zero, which keeps minus signs out of the
    // fixed-width column.
    if (elapsedMs < 0)
        elapsedMs = 0;
    const std::int64_t seconds = elapsedMs / 1000;
    // Hours wrap after a day: 90,061,999 ms are 90,061 whole seconds, 25 h 1 min 1 s, and give
    // "01:01:01".
    const int h = static_cast<int>((seconds / 3600) % 24);
    const int m = static_cast<int>((seconds / 60) % 60);
    const int s = static_cast<int>(seconds % 60);
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

void KxWinApp::WriteTraceLine(const QString& text)
{
    if (!m_nTraceMode)
        return;
    const std::int64_t elapsed = kxw::Clock::Current().Milliseconds() - m_startClock;
    QString line = FormatElapsed(elapsed) + QStringLiteral("  ") + text;
    qsizetype end = line.size();
    // Only blanks are cut, not tabs. A text of blanks alone also loses the two separator blanks
    // and leaves just the time.
    while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
        --end;
    line.truncate(end);
    line += QStringLiteral("\r\n");
    if (m_pTraceFile && m_pTraceFile->isOpen()) {
        m_pTraceFile->write(line.toUtf8());
        m_pTraceFile->flush();  // a flight recorder must survive the crash it records
    }
    // Counts the line even when no file was open to take it. SetTraceMode reads this count to
    // decide whether it has to ask the user.
    ++m_nTrace;
}

bool KxWinApp::OpenTraceFile(const QString& path, bool append)
{
    CloseTraceFile();
    if (!m_pTraceFile)
        m_pTraceFile = std::make_unique<QFile>();
    m_pTraceFile->setFileName(path);
    // Set before the open is tried, so GetTraceFileName() names this path even after a failure.
    m_tracePath = path;
    // An existing but empty file counts as new, so that it receives the byte-order mark in the
    // branch below even with append.
    const bool exists = QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
    if (append && exists) {
        if (!m_pTraceFile->open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    } else {
        if (!m_pTraceFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        m_pTraceFile->write("\xEF\xBB\xBF");
        m_pTraceFile->flush();
    }
    return true;
}

void KxWinApp::CloseTraceFile()
{
    // Closes the file but keeps the QFile object, whose existence tells StartInitalTrace and
    // SetTraceMode that a trace was started before.
    if (m_pTraceFile && m_pTraceFile->isOpen())
        m_pTraceFile->close();
}

void KxWinApp::StartInitalTrace()
{
    // Tests for the object, not for an open file: a trace that was stopped, or whose file could
    // not be opened, also blocks the automatic start.
    if (m_pTraceFile)
        return;
    StartTrace(QStringLiteral("AUTO.REC"));
}

int KxWinApp::StartTrace(const QString& path, bool append)
{
    const bool open = OpenTraceFile(path, append);
    m_nTraceMode = 1;
    return open ? 1 : 0;
}

void KxWinApp::StopTrace()
{
    CloseTraceFile();
    m_nTraceMode = 0;
}

QString KxWinApp::UserTraceFileName() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The platform only names this location; the folder itself may not exist on a first run.
    QDir().mkpath(folder);
    return QDir(folder).filePath(GetAppName(0) + QStringLiteral(".REC"));
}

void KxWinApp::SetTraceMode()
{
    if (m_nTraceMode) {
        StopTrace();
        return;
    }
    const QString path = UserTraceFileName();
    // Once lines were written in this run the user has already agreed or tracing was started
    // otherwise, so the file is continued without the question.
    if (m_nTrace > 0 && m_pTraceFile) {
        OpenTraceFile(path, true);
    } else {
        const QString question = kxframework::Text(
            1023, QStringLiteral("Ähnlich einem Flugschreiber werden ab jetzt Programmabläufe auf der Datei %s "
                                 "aufgezeichnet. Dies hilft uns bei der Fehlersuche, vor allem bei nicht "
                                 "nachvollziehbaren Abstürzen.|&Start|&Abbrechen"));
        const QString tag = kxframework::Text(1025, QStringLiteral("Flugschreiber"));
        // Answer 1 is the first button, "Start"; any other answer leaves tracing off and the
        // existing file untouched.
        if (QueryBox(tag, 0, 1050, 0, question, QDir::toNativeSeparators(path)) != 1)
            return;
        if (QFileInfo(path).size() > 0)
            QFile::remove(path);
        OpenTraceFile(path, false);
    }
    // Must come before the Trace call below, which writes nothing while the mode is 0.
    m_nTraceMode = 1;
    const QDate built = BuildDate();
    // Day 1 is 1 January 1950; a build of 1 January 2026 gives 27760, written as "27760.00" with
    // two blanks in front.
    const double dayNumber = static_cast<double>(QDate(1949, 12, 31).daysTo(built));
    Trace(QStringLiteral("WinApp.SetTraceMode: m_nTrace=%d ModuleDate=%10.2f / %s"), m_nTrace, dayNumber,
          built.toString(QStringLiteral("dd.MM.yyyy")));
}

// ---- Identity, main window ----------------------------------------------------------------------

QString KxWinApp::GetAppName(int withSuffix) const
{
    QString name = kxframework::Text(57344, QString());
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Kx");
    if (withSuffix)
        name += QStringLiteral("_W");
    return name;
}

kxw::Wnd* KxWinApp::GetMainFrame(int* kind) const
{
    if (kind)
        *kind = -1;
    return GetMainWnd();
}

// ---- Folders -----------------------------------------------------------------------------------

KxFolders* KxWinApp::GetFolders()
{
    if (!m_pFolders)
        m_pFolders.reset(new (std::nothrow) KxFolders);
    // If the allocation fails the pointer stays null and the next call tries again.
    return m_pFolders.get();
}

KxPersistence* KxWinApp::GetPersist()
{
    // GetFolders() runs before m_pFolders is read in the next line, so the settings chain never
    // receives a null pointer.
    if (!m_pPersist && GetFolders())
        m_pPersist.reset(new (std::nothrow) KxPersistence(m_pFolders.get()));
    return m_pPersist.get();
}

// ---- Formats, language --------------------------------------------------------------------------

namespace
{
QString DefaultDateTimeFormats()
{
    return kxframework::Text(1053, QStringLiteral("%2d-%3B-%4Y|%2H:%2M"));
}
} // namespace

QString KxWinApp::GetDateFormatW()
{
    // Empty means "not set": passing an empty format to SetDateTimeFormats brings the default back
    // on the next call. The other three getters work the same way.
    if (m_strDateFormat.isEmpty())
        m_strDateFormat = DefaultDateTimeFormats().section(QLatin1Char('|'), 0, 0);
    return m_strDateFormat;
}

QString KxWinApp::GetTimeFormatW()
{
    if (m_strTimeFormat.isEmpty())
        m_strTimeFormat = DefaultDateTimeFormats().section(QLatin1Char('|'), 1, 1);
    return m_strTimeFormat;
}

QString KxWinApp::GetDateOrder()
{
    if (m_strDateOrder.isEmpty())
        m_strDateOrder = QStringLiteral("dmy");
    return m_strDateOrder;
}

QString KxWinApp::GetTimeOrder()
{
    if (m_strTimeOrder.isEmpty())
        m_strTimeOrder = QStringLiteral("HMS");
    return m_strTimeOrder;
}

void KxWinApp::SetDateTimeFormats(const QString& dateFormat, const QString& timeFormat, const QString& dateOrder,
                                  const QString& timeOrder)
{
    m_strDateFormat = dateFormat;
    m_strTimeFormat = timeFormat;
    m_strDateOrder = dateOrder;
    m_strTimeOrder = timeOrder;
}

int KxWinApp::GetLanguage(QString& code) const
{
    code = kxframework::Text(1026, QStringLiteral("GER"));
    // The comparison is exact, so a code in other letter case yields 1.
    return code == QStringLiteral("GER") ? 2 : 1;
}

// ---- Screen metrics -----------------------------------------------------------------------------

int KxWinApp::GetScreenResolution(unsigned which)
{
    // -1 marks "not measured yet". Both values are kept afterwards, so a later change of the
    // screen's resolution is not noticed.
    if (m_nDpiX == -1 || m_nDpiY == -1) {
        const kxw::ScreenInfo& screen = kxw::ScreenInfo::Current();
        m_nDpiX = screen.LogicalDpiX();
        m_nDpiY = screen.LogicalDpiY();
        if (m_nTraceMode) {
            Trace(QStringLiteral("WinApp.GetScreenResolution: DPI Width=%d"), m_nDpiX);
            Trace(QStringLiteral("WinApp.GetScreenResolution: DPI Height=%d"), m_nDpiY);
        }
    }
    return which == 2 ? m_nDpiY : m_nDpiX;
}

unsigned KxWinApp::GetImageID(unsigned id)
{
    // Relies on the images of one motif having consecutive ids: 96 dpi takes id, 144 dpi id + 1
    // and 192 dpi id + 2.
    const int dpi = GetScreenResolution(1);
    if (dpi <= 120)
        return id;
    if (dpi <= 144)
        return id + 1;
    return id + 2;
}

unsigned KxWinApp::GetVersionInfo(unsigned type) const
{
    switch (type) {
    case 1:
        return 10u * 256u;
    case 3:
    case 90:
    case 91:
    case 92:
        return 1;
    default:
        return 0;
    }
}

// ---- Housekeeping -------------------------------------------------------------------------------

int KxWinApp::AddFileToRemove(const QString& path)
{
    // The binary search needs the list sorted, so entries may be added only through this insertion
    // point. Paths are compared as plain text; two spellings of one file make two entries, which
    // the destructor's isFile() test tolerates.
    const auto at = std::lower_bound(m_filesToRemove.begin(), m_filesToRemove.end(), path);
    if (at == m_filesToRemove.end() || *at != path)
        m_filesToRemove.insert(at, path);
    return 1;
}
