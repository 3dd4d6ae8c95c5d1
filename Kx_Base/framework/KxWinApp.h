#pragma once
// KxWinApp: the suite's application object, with its trace log.
//
// This is the part that the base utilities call: the one current application
// object, the trace log, the date and time formats, the language, the remove list, the main window and
// the screen metrics. The rest of the application object (folders, settings chain, printer, editor parameters, help,
// NKADMIN, shell registration...) comes with the later issue that completes the application base.
//
// KxWinApp derives from the platform layer's application object kxw::App (the CWinApp role), which
// it does not replace: the QApplication is made first, then the KxWinApp (or a class derived from
// it), one at a time, kept for the life of the process. The main window is kxw::App's
// (SetMainWnd/GetMainWnd, a kxw::Wnd). The design's current-application pointer is
// kxw::App::Current(); KxWinApp::Current() (also GetApp() and the free KxGetApp()) is that object
// when it is a KxWinApp, and IsKxWinApp() answers 1 exactly then.
//
// Trace log: while tracing is on, Trace writes one line per call into the trace file:
// the time elapsed since the object was constructed as "HH:MM:SS" (hours within the day), two blanks,
// the text formatted by kxw::Format, trailing blanks removed, ended by CR LF; the file is UTF-8 and a
// new or emptied file starts with the byte-order mark. The elapsed time is measured on kxw::Clock
// (tests install a kxw::ManualClock before constructing the application). Callers outside this class guard their trace
// calls: `if (app && IsKxWinApp() && app->GetTraceMode()) app->Trace(...)`.
//
// Threads: UI thread only; nothing here takes a lock.

#include "platform/KxApp.h"
#include "platform/KxFormat.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxFolders;
class KxPersistence;
class QFile;

namespace kxw
{
class Wnd;
}

class KxWinApp : public kxw::App
{
public:
    KxWinApp();
    ~KxWinApp() override;
    KxWinApp(const KxWinApp&) = delete;
    KxWinApp& operator=(const KxWinApp&) = delete;

    /// The running application object, or null when the process runs none (or another kxw::App).
    static KxWinApp* Current();
    /// The same as Current() (the name the libraries use).
    static KxWinApp* GetApp() { return Current(); }

    // ---- Trace log ------------------------------------------------------------------

    /// Formats the text like CString::Format (kxw::Format) and, while tracing is on, writes it as one
    /// line of the trace file. Nothing is formatted or written while tracing is off.
    template <class... A>
    void Trace(const QString& format, const A&... args)
    {
        if (m_nTraceMode)
            WriteTraceLine(kxw::Format(format, args...));
    }
    /// Trace with an argument list passed through.
    void TraceV(const QString& format, const QList<kxw::FormatArg>& args);

    /// Non-zero while tracing is on.
    int GetTraceMode() const { return m_nTraceMode; }
    /// Lines written since the object was constructed (never reset).
    int GetTraceCount() const { return m_nTrace; }
    /// The path of the current (or last) trace file; empty before the first start.
    QString GetTraceFileName() const { return m_tracePath; }

    /// Starts tracing into "AUTO.REC" in the current folder (command-line flag "T"); does nothing when
    /// a trace file was started before in this run.
    void StartInitalTrace();
    /// Starts tracing into `path`: a new, empty file (with the byte-order mark), or with `append` the
    /// end of an existing one. Closes a trace file that is open. Tracing is on afterwards even when
    /// the file cannot be opened (the writes are then dropped silently). 1 when the file
    /// is open.
    int StartTrace(const QString& path, bool append = false);
    /// Toggles tracing (the programs' menu command): on -> closes the file, off. Off -> when lines were
    /// written before in this run, reopens the last file for appending; otherwise asks the user
    /// (QueryBox with text 1023) and, on "Start", replaces the file UserTraceFileName() and writes
    /// the start line "WinApp.SetTraceMode: m_nTrace=%d ModuleDate=%10.2f / %s".
    void SetTraceMode();
    /// Switches tracing off and closes the file (the file name is kept for a later SetTraceMode).
    void StopTrace();
    /// The trace file of the menu command: the user folder + program title + ".REC".
    virtual QString UserTraceFileName() const;

    /// "HH:MM:SS" of an elapsed time in milliseconds: hours within the day, seconds truncated.
    static QString FormatElapsed(std::int64_t elapsedMs);

    // ---- Identity, main window ------------------------------------------------------

    /// The program title (string 57344; else the QCoreApplication name; else "Kx"); with a non-zero
    /// flag "_W" is appended.
    QString GetAppName(int withSuffix = 0) const;
    /// The program's version text; empty in the base class.
    virtual QString GetAppVersion() const { return QString(); }
    /// Settings key of the file dialog's favourite folders ("FAVORTELA" ...); empty in the base class.
    virtual QString GetFavouritesKey() const { return QString(); }
    /// Settings key of the file dialog's last folders ("LASTORTELA" ...); empty in the base class.
    virtual QString GetLastFoldersKey() const { return QString(); }

    /// The main window (kxw::App::GetMainWnd), or null; `kind` (may be null) receives -1 for now (the
    /// frame and dialog classes that give 2, 1 and 0 come with their issues), and -1 when there is
    /// no main window.
    kxw::Wnd* GetMainFrame(int* kind = nullptr) const;

    // ---- Folders ---------------------------------------------------------------------------------

    /// The application's folders (files/KxFolders.h), created on the first call and kept until the
    /// object is destroyed (after SaveRootPaths); null only when it cannot be created.
    KxFolders* GetFolders();
    /// The application's settings chain (files/KxPersistence.h), created on the first call after
    /// GetFolders succeeded and kept until the object is destroyed (before the folders); null when
    /// the folders are missing.
    KxPersistence* GetPersist();

    // ---- Formats, language -----------------------------------------------------------------------

    /// The user's date format (the format language of KxTime); default the part of string 1053 before
    /// "|", "%2d-%3B-%4Y". Stored settings come with KxTimeFormatDialog (a later issue).
    QString GetDateFormatW();
    /// The time format; default the part of string 1053 after "|", "%2H:%2M".
    QString GetTimeFormatW();
    /// The order letters of a date, default "dmy".
    QString GetDateOrder();
    /// The order letters of a time, default "HMS".
    QString GetTimeOrder();
    /// Sets the four formats (what KxTimeFormatDialog hands over on OK).
    void SetDateTimeFormats(const QString& dateFormat, const QString& timeFormat, const QString& dateOrder,
                            const QString& timeOrder);
    /// Puts the language code of the resources (string 1026, "GER" when missing) into `code`: 2 for
    /// "GER", else 1.
    int GetLanguage(QString& code) const;

    // ---- Screen metrics --------------------------------------------------------------------------

    /// Logical pixels per inch of the primary screen (kxw::ScreenInfo), vertical for which == 2,
    /// else horizontal; measured once.
    int GetScreenResolution(unsigned which = 1);
    /// id, id + 1 or id + 2 for horizontal resolutions up to 120, up to 144, above.
    unsigned GetImageID(unsigned id);
    /// Answers of the Windows version queries as on Windows 10 (major 10, minor 0, NT platform):
    /// 1 -> 0x0A00, 3, 90, 91, 92 -> 1, all others 0.
    unsigned GetVersionInfo(unsigned type) const;

    // ---- Housekeeping ----------------------------------------------------------------------------

    /// Adds a file to the list of files deleted when the object is destroyed, unless it is listed
    /// (sorted, no duplicates). 1.
    int AddFileToRemove(const QString& path);
    const QStringList& FilesToRemove() const { return m_filesToRemove; }

protected:
    /// Writes one line (time, two blanks, text without trailing blanks) and counts it.
    void WriteTraceLine(const QString& text);

private:
    bool OpenTraceFile(const QString& path, bool append);
    void CloseTraceFile();

    QString m_strDateFormat, m_strTimeFormat, m_strDateOrder, m_strTimeOrder;
    QStringList m_filesToRemove;
    int m_nDpiX = -1;
    int m_nDpiY = -1;

    std::unique_ptr<KxFolders> m_pFolders;
    std::unique_ptr<KxPersistence> m_pPersist;
    std::unique_ptr<QFile> m_pTraceFile;
    QString m_tracePath;
    int m_nTraceMode = 0;
    int m_nTrace = 0;
    std::int64_t m_startClock = 0;  ///< kxw::Clock milliseconds at construction
};

/// The running KxWinApp or null (the design's AfxGetApp()).
inline KxWinApp* KxGetApp()
{
    return KxWinApp::Current();
}

/// 1 when the process's current application object is a KxWinApp, else 0.
int IsKxWinApp();
