// KxWinApp: the application object's services and its trace log.

#include "framework/ui/KxWinApp.h"

#include "editor/KxFindData.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxPersistTermSettings.h"
#include "files/KxPersistence.h"
#include "files/ui/KxIniProjDialog.h"
#include "framework/KxDocManager.h"
#include "framework/KxEditParams.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPersistFrame.h"
#include "framework/ui/KxProgramFeedback.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxSetMouseDialog.h"
#include "framework/ui/KxTimeFormatDialog.h"
#include "platform/KxClock.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxSysInfo.h"
#include "platform/KxWnd.h"
#include "utilities/KxFrameworkText.h"
#include "platform/KxImageList.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSize>

#include <algorithm>
#include <new>

namespace
{
/// The build's release date as a day count (days since 31.12.1949) and as a text.
QDate BuildDate()
{
    // __DATE__ pads a one-digit day with a second blank, which simplified() removes so that the
    // pattern fits. The C locale is needed because the month names are English.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date : QDate(2026, 1, 1);
}
} // namespace

// The clock value taken here is the zero point of the times in the trace log. The services and the
// trace sink that were installed before are kept so that the destructor can put them back.
KxWinApp::KxWinApp() : m_startClock(kxw::Clock::Current().Milliseconds())
{
    RegisterQueryBox();
    m_previousServices = KxServices::Install(this);
    m_previousTraceSink = kxw::SetTraceSink(this);
}

// The order of the steps matters: whatever still saves settings goes first, then the objects it
// saves through, and the trace file closes late so that these steps can still write to it.
KxWinApp::~KxWinApp()
{
    if (m_nTraceMode)
        Trace(QStringLiteral("WinApp.Destructor"));
    for (const QString& path : std::as_const(m_filesToRemove))
        RemoveFile(path);
    m_filesToRemove.clear();
    m_pEditParams.reset();  // writes the editor parameters through the settings chain
    if (m_pFolders)
        m_pFolders->SaveRootPaths();
    m_pFindData.reset();  // saves the find settings through the settings chain
    // The persistence object was given a plain pointer to the folders, so it has to go before
    // them.
    m_pPersist.reset();
    m_pFolders.reset();
    CloseTraceFile();
    m_nTraceMode = 0;
    m_pTraceFile.reset();
    // QueryBox answers 2 without an application; the platform's own messages go back to its plain box.
    kxw::ModalLoop::SetQueryFunction({});
    kxw::SetTraceSink(m_previousTraceSink);
    KxServices::Install(m_previousServices);
}

KxFeedback& KxWinApp::GetFeedback()
{
    if (!m_pFeedback)
        m_pFeedback = std::make_unique<KxDialogFeedback>();
    return *m_pFeedback;
}

KxWinApp* KxWinApp::Current()
{
    // The cast gives null both when there is no application and when the current one is of another
    // type.
    return dynamic_cast<KxWinApp*>(kxw::App::Current());
}

int IsKxWinApp()
{
    return KxWinApp::Current() ? 1 : 0;
}

// ---- Trace log ----------------------------------------------------------------------------------

void KxWinApp::TraceV(const QString& format, const QList<kxw::FormatArg>& args)
{
    // The test comes before the formatting, so a switched-off trace costs no string work.
    if (m_nTraceMode)
        WriteTraceLine(kxw::FormatV(format, args));
}

QString KxWinApp::FormatElapsed(std::int64_t elapsedMs)
{
    if (elapsedMs < 0)
        elapsedMs = 0;
    const std::int64_t seconds = elapsedMs / 1000;
    // Hours wrap after a day: 90,061,000 ms are 25 h 1 min 1 s and appear as 01:01:01.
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
    // Only blanks at the end are cut, so a line with an empty text keeps just its time.
    while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
        --end;
    line.truncate(end);
    line += QStringLiteral("\r\n");
    if (m_pTraceFile && m_pTraceFile->isOpen()) {
        m_pTraceFile->write(line.toUtf8());
        m_pTraceFile->flush();  // a flight recorder must survive the crash it records
    }
    // The line is counted even when no file is open. SetTraceMode uses the count to tell a resumed
    // trace from a first one.
    ++m_nTrace;
}

bool KxWinApp::OpenTraceFile(const QString& path, bool append)
{
    // A file that is still open has to be closed first, because the same QFile object is given the
    // new name.
    CloseTraceFile();
    if (!m_pTraceFile)
        m_pTraceFile = std::make_unique<QFile>();
    m_pTraceFile->setFileName(path);
    m_tracePath = path;
    // An existing but empty file counts as new, so it gets the byte order mark as well.
    const bool exists = QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
    if (append && exists) {
        if (!m_pTraceFile->open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    } else {
        if (!m_pTraceFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The UTF-8 byte order mark belongs at the very start of a file, so it is written only
        // after truncating and not when appending.
        m_pTraceFile->write("\xEF\xBB\xBF");
        m_pTraceFile->flush();
    }
    return true;
}

void KxWinApp::CloseTraceFile()
{
    if (m_pTraceFile && m_pTraceFile->isOpen())
        m_pTraceFile->close();
}

void KxWinApp::StartInitalTrace()
{
    // The file object stays after a trace is stopped, so the automatic trace starts only if no
    // trace file has been set up before.
    if (m_pTraceFile)
        return;
    StartTrace(QStringLiteral("AUTO.REC"));
}

int KxWinApp::StartTrace(const QString& path, bool append)
{
    const bool open = OpenTraceFile(path, append);
    // The mode is switched on even when the file could not be opened; lines are then counted but
    // not written, and the return value tells the caller.
    m_nTraceMode = 1;
    return open ? 1 : 0;
}

void KxWinApp::StopTrace()
{
    CloseTraceFile();
    m_nTraceMode = 0;
}

QString KxWinApp::UserTraceFileName()
{
    KxFolders* folders = GetFolders();
    if (!folders)
        return QString();
    // The parts are joined without a separator, so the folder text has to end with one.
    return folders->GetUsrFolder(1) + GetAppName(0) + QStringLiteral(".REC");
}

void KxWinApp::SetTraceMode()
{
    // The function is a toggle: a running trace, whoever started it, is only stopped.
    if (m_nTraceMode) {
        StopTrace();
        return;
    }
    const QString path = UserTraceFileName();
    if (path.isEmpty())
        return;
    // If lines were already traced in this run, the log is continued by appending and the user is
    // not asked again.
    if (m_nTrace > 0 && m_pTraceFile) {
        OpenTraceFile(path, true);
    } else {
        const QString question = kxframework::Text(
            1023, QStringLiteral("Ähnlich einem Flugschreiber werden ab jetzt Programmabläufe auf der Datei %s "
                                 "aufgezeichnet. Dies hilft uns bei der Fehlersuche, vor allem bei nicht "
                                 "nachvollziehbaren Abstürzen.|&Start|&Abbrechen"));
        const QString tag = kxframework::Text(1025, QStringLiteral("Flugschreiber"));
        // Answer 1 is the first button, Start; any other answer leaves the trace off and the old
        // file untouched.
        if (QueryBox(tag, 0, 1050, 0, question, QDir::toNativeSeparators(path)) != 1)
            return;
        if (QFileInfo(path).size() > 0)
            QFile::remove(path);
        OpenTraceFile(path, false);
    }
    // The mode has to be set before the Trace call below, since lines are dropped while it is 0.
    m_nTraceMode = 1;
    const QDate built = BuildDate();
    // Counting from 31.12.1949 makes 1 January 1950 day 1.
    const double dayNumber = static_cast<double>(QDate(1949, 12, 31).daysTo(built));
    Trace(QStringLiteral("WinApp.SetTraceMode: m_nTrace=%d ModuleDate=%10.2f / %s"), m_nTrace, dayNumber,
          built.toString(QStringLiteral("dd.MM.yyyy")));
}

// ---- Identity, main window ----------------------------------------------------------------------

QString KxWinApp::GetAppName(int withSuffix) const
{
    // The string table has precedence, then Qt's application name, then a fixed text, so the name
    // is not empty and can serve as a file name.
    QString name = kxframework::Text(57344, QString());
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Kx");
    if (withSuffix)
        name += QStringLiteral("_W");
    return name;
}

namespace
{
int MainFrameKind(kxw::Wnd* frame)
{
    // The MDI frame is tested first, so a window that passed several of these tests would count as
    // 2. A null frame fails them all and gives -1.
    if (dynamic_cast<KxPersMDIFrame*>(frame))
        return 2;
    if (dynamic_cast<KxPersistFrame*>(frame))
        return 1;
    return dynamic_cast<KxDialog*>(frame) ? 0 : -1;
}
} // namespace

kxw::Wnd* KxWinApp::GetMainFrame(int* kind) const
{
    kxw::Wnd* frame = GetMainWnd();
    if (kind)
        *kind = MainFrameKind(frame);
    return frame;
}

void KxWinApp::SetNewBackupPeriod(int minutes)
{
    // When the main window is not an MDI frame of this type, the new period is ignored.
    if (auto* frame = dynamic_cast<KxPersMDIFrame*>(GetMainWnd()))
        frame->SetBackupTimer(minutes);
}

// ---- Folders -----------------------------------------------------------------------------------

KxFolders* KxWinApp::GetFolders()
{
    if (!m_pFolders) {
        // If the allocation fails the pointer stays null: callers have to test the result, and the
        // next call tries again.
        m_pFolders.reset(new (std::nothrow) KxFolders);
        if (m_pFolders)
            m_pFolders->SetFeedback(&KxProgramFeedback::Get());
    }
    return m_pFolders.get();
}

KxPersistence* KxWinApp::GetPersist()
{
    // GetFolders creates the folders on demand, which makes m_pFolders valid for the constructor
    // call below.
    if (!m_pPersist && GetFolders())
        m_pPersist.reset(new (std::nothrow) KxPersistence(m_pFolders.get()));
    if (m_pPersist)
        m_pPersist->SetFeedback(&KxProgramFeedback::Get());
    return m_pPersist.get();
}

std::unique_ptr<KxTermSettings> KxWinApp::MakeTermSettings()
{
    KxPersistence* persist = GetPersist();
    if (!persist)
        return nullptr;
    return std::make_unique<KxPersistTermSettings>(*persist);
}

// ---- Formats, language --------------------------------------------------------------------------

void KxWinApp::LoadDateTimeFormat()
{
    // The dialog is only constructed, not shown; its getters deliver the formats without asking
    // the user.
    KxTimeFormatDialog dialog;
    m_strDateFormat = dialog.GetDateFmt();
    m_strDateOrder = dialog.GetDateOrder();
    m_strTimeFormat = dialog.GetTimeFmt();
    m_strTimeOrder = dialog.GetTimeOrder();
    if (m_nTraceMode)
        Trace(QStringLiteral("WinApp.LoadDateTimeFormat: Date=%s %s Time=%s %s"), m_strDateFormat, m_strDateOrder,
              m_strTimeFormat, m_strTimeOrder);
}

QString KxWinApp::GetDateFormatW()
{
    // An empty text means not loaded yet. Loading replaces all four format fields, not just the
    // one that was asked for.
    if (m_strDateFormat.isEmpty())
        LoadDateTimeFormat();
    return m_strDateFormat;
}

QString KxWinApp::GetTimeFormatW()
{
    if (m_strTimeFormat.isEmpty())
        LoadDateTimeFormat();
    return m_strTimeFormat;
}

QString KxWinApp::GetDateOrder()
{
    if (m_strDateOrder.isEmpty())
        LoadDateTimeFormat();
    return m_strDateOrder;
}

QString KxWinApp::GetTimeOrder()
{
    if (m_strTimeOrder.isEmpty())
        LoadDateTimeFormat();
    return m_strTimeOrder;
}

int KxWinApp::FormatTime()
{
    KxTimeFormatDialog dialog(GetMainFrame());
    // Leaving the dialog by anything but OK keeps the current formats.
    if (dialog.DoModal() != IDOK)
        return 0;
    SetDateTimeFormats(dialog.GetDateFmt(), dialog.GetTimeFmt(), dialog.GetDateOrder(), dialog.GetTimeOrder());
    return 1;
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
    // Only the exact code GER gives 2; every other language text gives 1.
    return code == QStringLiteral("GER") ? 2 : 1;
}

// ---- Screen metrics -----------------------------------------------------------------------------

int KxWinApp::GetScreenResolution(unsigned which)
{
    // The value -1 marks a resolution not read yet. Both directions are read together and then
    // kept, so a later change of the screen setting is not noticed.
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
    // Three images with consecutive ids must exist for each base id: 96 dpi uses id, 144 dpi id +
    // 1 and 192 dpi id + 2.
    const int dpi = GetScreenResolution(1);
    if (dpi <= 120)
        return id;
    if (dpi <= 144)
        return id + 1;
    return id + 2;
}

void KxWinApp::GetImageSize(long* cx, long* cy, const QSize* size)
{
    const int dpi = GetScreenResolution(1);
    long width = 32;
    long height = 31;
    // The limits are those of GetImageID, so size and image match: 16 x 15 up to 120 dpi, 24 x 23
    // up to 144, else 32 x 31. Change both functions together.
    if (dpi <= 120) {
        width = 16;
        height = 15;
    } else if (dpi <= 144) {
        width = 24;
        height = 23;
    }
    // A size given by the caller overrides the one chosen by resolution.
    if (size) {
        width = size->width();
        height = size->height();
    }
    if (cx)
        *cx = width;
    if (cy)
        *cy = height;
}

double KxWinApp::GetPixelPerCMFactor()
{
    // The value 1e100 marks a factor not read yet; it is compared exactly because it is assigned,
    // not computed.
    if (m_dPixelPerCM == 1e100)
        m_dPixelPerCM = kxw::ScreenInfo::Current().PixelsPerCmX();
    return m_dPixelPerCM;
}

// ---- Environment --------------------------------------------------------------------------------

namespace
{
unsigned VersionAnswer(unsigned type, const kxw::SysInfo::Version& v)
{
    // Major and minor number share one value that can be compared in order: version 6.1 gives 6 *
    // 256 + 1 = 0x0601.
    const unsigned number = v.major * 256 + v.minor;
    switch (type) {
    case 1:
        return number;
    case 2:
        return v.platform == kxw::SysInfo::kPlatformWindows && number == 0x0400 ? 1 : 0;
    case 3:
        return v.platform == kxw::SysInfo::kPlatformNT ? 1 : 0;
    case 4:
        return v.major == 5 && v.minor >= 1 ? 1 : 0;
    case 5:
        return number == 0x0600 ? 1 : 0;
    case 6:
        return number == 0x0601 ? 1 : 0;
    case 7:
        return number == 0x0602 ? 1 : 0;
    // The types from 90 on ask for at least a version, so later systems pass too, while types 5 to
    // 7 name exactly one version.
    case 90:
        return number >= 0x0501 ? 1 : 0;
    case 91:
        return v.major >= 6 ? 1 : 0;
    case 92:
        return number >= 0x0602 ? 1 : 0;
    default:
        return 0;
    }
}
} // namespace

unsigned KxWinApp::GetVersionInfo(unsigned type)
{
    kxw::SysInfo::Version version;
    // A failed query answers 0, which callers cannot tell from a plain no.
    if (!kxw::SysInfo::Current().GetVersion(version))
        return 0;
    const unsigned answer = VersionAnswer(type, version);
    if (m_nTraceMode)
        Trace(QStringLiteral("WinApp.GetVersionInfo: InfoType=%d dwMajorVersion=%u dwMinorVersion=%u ret=%u"),
              static_cast<int>(type), version.major, version.minor, answer);
    return answer;
}

unsigned KxWinApp::GetProcessorInfo(unsigned type)
{
    const unsigned arch = kxw::SysInfo::Current().ProcessorArchitecture();
    // An unknown type keeps the answer 0.
    unsigned answer = 0;
    if (type == 1)
        answer = arch;
    else if (type == 2)
        answer = arch == kxw::SysInfo::kArchIntel ? 1 : 0;
    else if (type == 3)
        answer = arch == kxw::SysInfo::kArchAmd64 || arch == kxw::SysInfo::kArchIa64 ? 1 : 0;
    if (m_nTraceMode)
        Trace(QStringLiteral("WinApp.GetProcessor: InfoType=%d wProcessorArchitecture=%u ret=%u"),
              static_cast<int>(type), arch, answer);
    return answer;
}

unsigned KxWinApp::GetDllVersion(const QString& library) const
{
    return kxw::SysInfo::Current().DllVersion(library);
}

int KxWinApp::IsThemed(int force)
{
    // The result is kept after the first call, with -1 for not determined yet; force makes the
    // test run again, for example after a theme change.
    if (m_nThemed == -1 || force) {
        // Themes need version 5.1 or later, an active theme and common controls of major version 6
        // or more. The major number is in the upper 16 bits, so 0x00060000 gives 6.
        const bool themed = GetVersionInfo(90) == 1 && kxw::SysInfo::Current().IsThemeActive() &&
                            (GetDllVersion(QStringLiteral("comctl32.dll")) >> 16) > 5;
        m_nThemed = themed ? 1 : 0;
    }
    return m_nThemed == 1 ? 1 : 0;
}

namespace
{
bool SameProgram(const QString& wanted, const QString& program)
{
    if (program.compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    const QString exe = QStringLiteral(".exe");
    // Only the wanted name may lose its suffix: "tool.exe" also finds a process listed as "tool",
    // but "tool" does not find "tool.exe".
    return wanted.endsWith(exe, Qt::CaseInsensitive) &&
           program.compare(wanted.chopped(exe.size()), Qt::CaseInsensitive) == 0;
}
} // namespace

int KxWinApp::IsRunningApp(const QString& exeName) const
{
    const kxw::SysInfo& info = kxw::SysInfo::Current();
    const qint64 self = info.CurrentProcessId();
    const QList<kxw::SysInfo::Process> processes = info.Processes();
    for (const kxw::SysInfo::Process& process : processes) {
        // The calling process is left out, so asking for the program's own name finds only a
        // second instance.
        if (process.pid != self && SameProgram(exeName, process.program))
            return 1;
    }
    return 0;
}

// ---- Options ------------------------------------------------------------------------------------

int KxWinApp::GetMouseOption()
{
    if (m_bMouseOptionLoaded)
        return m_nMouseOption;
    // Constructing the dialog is enough to get the stored option; it is not shown.
    const KxSetMouseDialog options(GetMainFrame());
    m_nMouseOption = options.m_nAuto;
    m_bMouseOptionLoaded = 1;
    return m_nMouseOption;
}

int KxWinApp::SetMouseOptions()
{
    KxSetMouseDialog options(GetMainFrame());
    if (options.DoModal() != IDOK) return 0;
    // Clearing the flag makes the next GetMouseOption read the option afresh instead of returning
    // the kept value.
    m_bMouseOptionLoaded = 0;
    return 1;
}

// ---- Housekeeping -------------------------------------------------------------------------------

void KxWinApp::RemoveFile(const QString& path)
{
    // Paths that no longer exist and folders are skipped, so a file on the removal list may have
    // been deleted earlier.
    if (QFileInfo(path).isFile())
        KxFileAPI::DeleteTheFile(path, 0, 1, KxFeedback::Default());
}

int KxWinApp::ShowPersistence()
{
    KxPersistence* persist = GetPersist();
    return persist ? KxIniProjDialog::ShowSections(*persist, GetMainFrame()) : 0;
}

int KxWinApp::QueryColor(std::uint32_t* colour, unsigned flags, const QString* caption, kxw::Wnd* parent)
{
    return KxColorDlg::QueryColor(colour, flags, caption, parent);
}

int KxWinApp::AddFileToRemove(const QString& path)
{
    // The list is kept sorted so that the binary search works, and a path is entered once however
    // often it is added. The comparison is case-sensitive, so "A.tmp" and "a.tmp" are two entries.
    // The destructor deletes the files.
    const auto at = std::lower_bound(m_filesToRemove.begin(), m_filesToRemove.end(), path);
    if (at == m_filesToRemove.end() || *at != path)
        m_filesToRemove.insert(at, path);
    return 1;
}
