#pragma once
// KxWinApp: the suite's application object, with its trace log.
//
// The process-wide services of the suite: the one current application object, the folders and the
// settings chain (made on first use), the trace log, screen metrics, environment queries (through
// kxw::SysInfo), the date and time formats, the mouse option, the editor's exclusive-file mode, the
// language and the list of files removed at the end; the editor parameters and the find data, the
// help, news, remote support and NKADMIN, the document manager and the shell registration, each
// carried by its own class; the printer selection; the colour dialog with the user's custom colours, the
// settings viewer and the autosave period of the main frame.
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
// (tests install a kxw::ManualClock before constructing the application). The object is the trace sink of
// kxw::Trace and the installed KxServices while it lives, so code below the application traces and finds
// folders, settings and formats without including this header.
//
// Threads: UI thread only; nothing here takes a lock.

#include "framework/KxRecentFileList.h"
#include "platform/KxApp.h"
#include "platform/KxFormat.h"
#include "platform/KxPrinterInfo.h"
#include "platform/KxTrace.h"
#include "utilities/KxServices.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KxDialogFeedback;
class KxDocManager;
class KxEditParams;
class KxFindData;
class KxFolders;
class KxPersistence;
class KxTermSettings;
class QDate;
class QFile;
class QSize;
class QUrl;

namespace kxw
{
class CmdLineInfo;
class ImageList;
class PrinterDC;
class Wnd;
} // namespace kxw

class KxWinApp : public kxw::App, public KxServices, public kxw::TraceSink
{
public:
    KxWinApp();
    ~KxWinApp() override;
    KxWinApp(const KxWinApp&) = delete;
    KxWinApp& operator=(const KxWinApp&) = delete;

    // ---- System image lists (KxWinAppImages.cpp) ------------------------------------
    /// The icons of files and places (the shell's system image lists of small and large icons, 16 and 32 pixels):
    /// image i is icon i of the icon finder's table (dirview/KxIconFinder.h), drawn from the icon theme with the
    /// icon of its kind from QFileIconProvider where the theme has none; the lists grow with the table.
    kxw::ImageList* GetSmallImageList();
    kxw::ImageList* GetLargeImageList();
    /// The picture of an icon number (image in the low 24 bits, overlay in the high 8: 1 the link arrow), from
    /// the running application's lists, or made directly when no application runs.
    static QPixmap IconPixmap(int icon, int large);

    /// The running application object, or null when the process runs none (or another kxw::App).
    static KxWinApp* Current();
    /// The same as Current() (the name the libraries use).
    static KxWinApp* GetApp() { return Current(); }

    // ---- Trace log ------------------------------------------------------------------

    /// Formats the text like CString::Format (kxw::Format) and, while tracing is on, writes it as one
    /// line of the trace file. Nothing is formatted or written while tracing is off.
    template <class... A> void Trace(const QString& format, const A&... args)
    {
        if (m_nTraceMode) WriteTraceLine(kxw::Format(format, args...));
    }
    /// Trace with an argument list passed through.
    void TraceV(const QString& format, const QList<kxw::FormatArg>& args);

    /// Non-zero while tracing is on.
    int GetTraceMode() const { return m_nTraceMode; }
    bool IsTraceOn() const override { return m_nTraceMode != 0; }
    void WriteTrace(const QString& text) override { WriteTraceLine(text); }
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
    /// The trace file of the menu command: the user folder (KxFolders::GetUsrFolder) + program title +
    /// ".REC"; empty when the folders cannot be had.
    virtual QString UserTraceFileName();

    /// "HH:MM:SS" of an elapsed time in milliseconds: hours within the day, seconds truncated.
    static QString FormatElapsed(std::int64_t elapsedMs);

    // ---- Identity, main window ------------------------------------------------------

    /// The program title (string 57344; else the QCoreApplication name; else "Kx"); with a non-zero
    /// flag "_W" is appended.
    QString GetAppName(int withSuffix = 0) const override;
    /// The program's version text; empty in the base class.
    QString GetAppVersion() const override { return QString(); }
    /// The owner (licensee) of the installation, shown in the message to the maker; empty in the base class.
    QString GetOwnerName() const override { return QString(); }
    /// Opens the message to the maker (KxMailDialog) modally, attaching settingsFile (empty: the user's
    /// settings file).
    void ExposeMail(const QString& settingsFile);
    /// The folder of the active document, with its separator, in which the file dialogs start when their caller
    /// names no folder; empty in the base class (they start in the working folder).
    virtual QString GetDocumentFolder() const { return QString(); }
    /// Settings key of the file dialog's favourite folders ("FAVORTELA" ...); empty in the base class.
    virtual QString GetFavouritesKey() const { return QString(); }
    /// Settings key of the file dialog's last folders ("LASTORTELA" ...); empty in the base class.
    virtual QString GetLastFoldersKey() const { return QString(); }

    /// The main window (kxw::App::GetMainWnd), or null; `kind` (may be null) receives 2 for a
    /// KxPersMDIFrame, 1 for a KxPersistFrame, 0 for a KxDialog and -1 for anything else or when there
    /// is no main window.
    kxw::Wnd* GetMainFrame(int* kind = nullptr) const;
    /// The main window for code below the application (kxw::App::GetMainWnd).
    kxw::Wnd* GetMainWindow() const override { return GetMainWnd(); }
    /// A KxDialogFeedback without a dialog: questions are QueryBoxes, progress goes on.
    KxFeedback& GetFeedback() override;
    /// The autosave period in minutes for the main window's timer (KxPersMDIFrame::SetBackupTimer; 0 or
    /// less stops it); nothing when the main window is no KxPersMDIFrame.
    void SetNewBackupPeriod(int minutes);

    // ---- Recent-file list (KxWinAppRecentFiles.cpp) ----------------------------------------------

    /// Reads the recent-file list, at most `maxFiles` entries, from the user's settings; from then on the list
    /// is written at every change. Before it the list lives in memory only, with four entries.
    void LoadStdProfileSettings(int maxFiles);
    /// Puts the path first in the recent-file list; a program that lists only some files replaces it.
    virtual void AddToRecentFileList(const QString& path);
    KxRecentFileList& GetRecentFileList() { return m_recentFileList; }
    const QStringList& GetRecentFiles() const { return m_recentFileList.GetFiles(); }
    /// Opens entry `index` of the list through the document manager (the commands ID_FILE_MRU_FILE1 + index);
    /// an entry whose file does not open leaves the list. 1 when it opened.
    int OpenRecentFile(int index);

    // ---- Editor parameters and find data (KxWinAppEditor.cpp) -------------------------------------

    /// The editor parameters (KxEditParams), made on the first call; written at the end when changed.
    KxEditParams* GetEditParams();
    unsigned GetEditParam(unsigned index);
    int SetEditParam(unsigned index, unsigned value);
    void GetEditParam(unsigned type, QString* text);
    int SetEditParam(unsigned type, const QString& text);
    int SeekDocSet(const QString& name);
    void InsertDocSet(const QString& name, const QString& rest);
    std::int64_t ParseDocSetCaret(int index, std::int64_t* top, std::int64_t* column);
    int ParseDocSetSel(int index, std::int64_t* start, std::int64_t* end, std::int64_t* length);
    /// The editor windows' shared find settings (editor/KxFindData.h), made on the first call.
    KxFindData* GetFindData();

    // ---- Help, news, remote support, NKADMIN (KxWinAppHelp.cpp) ----------------------------------

    /// The help at topic `helpId` (0: its start page); the window is not used (KxHelp).
    void ShowHelp(kxw::Wnd* wnd, unsigned helpId);
    void ShowNews();
    /// The menu command of the remote-support client: its download address opened in the browser.
    virtual void OnAppFastViewer();
    /// The download address of the remote-support client on a date (the address changed on 31
    /// January 2022); both addresses are the installation's (KxContactData::ViewerUrl).
    static QUrl FastViewerUrl(const QDate& today);
    int GetNKAdminID() const;
    int RunNKAdmin(int id, int report);
    int SendToNKAdmin(int id, const QString& command);
    void UpdateNKAdminStatus(int id);

    // ---- Document manager and shell registration (KxWinAppShell.cpp) ----------------------------

    /// Takes the program's document manager; null until a program sets one.
    void SetDocManager(std::unique_ptr<KxDocManager> manager);
    KxDocManager* GetDocManager() const { return m_pDocManager.get(); }
    /// Carries out the shell command of the command line: unregistering and registering the file
    /// types end the program (0); opening a file opens it through the document manager (0 when that
    /// fails); printing a file ("/p" file, "/pt" file printer driver port) opens it, selects the printer
    /// named by "/pt" and prints it (PrintDocumentFile), then ends the program (0) whatever came of it;
    /// a new document and everything else answer 1.
    virtual int ProcessShellCommand(kxw::CmdLineInfo& info);
    /// Prints an open document at once on the selected printer, without a dialog; the pages printed.
    /// The base prints the file as text with the general print setup (KxTextFilePrint); a program whose
    /// documents print otherwise replaces it.
    virtual int PrintDocumentFile(const QString& path);
    void UnregisterShellFileTypes();
    /// Starts the editor TAVERO and the main program ORTELA of `folder` with "/RegServer", so that each registers
    /// its file types. 1 when both started; else message 1027 when `report`, and 0.
    int RegisterApps(const QString& folder, int report);
    /// Starts a program with an argument list; true when it started. Tests replace it; null restores
    /// the detached start. Answers the previous one.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static Starter SetStarter(Starter starter);
    /// Starts a program through the current starter.
    static bool StartProgram(const QString& program, const QStringList& arguments);

    // ---- Folders ---------------------------------------------------------------------------------

    /// The application's folders (files/KxFolders.h), created on the first call and kept until the
    /// object is destroyed (after SaveRootPaths); null only when it cannot be created.
    KxFolders* GetFolders() override;
    /// The application's settings chain (files/KxPersistence.h), created on the first call after
    /// GetFolders succeeded and kept until the object is destroyed (before the folders); null when
    /// the folders are missing.
    KxPersistence* GetPersist() override;
    /// A keeper of a term's angle unit in this settings chain; null when there is none.
    std::unique_ptr<KxTermSettings> MakeTermSettings() override;

    // ---- Formats, language -----------------------------------------------------------------------

    /// The user's date format (the format language of KxTime), loaded on first use from section
    /// "TimeFormat" (KxTimeFormatDialog); default "%2d-%3B-%4Y".
    QString GetDateFormatW() override;
    /// The time format; default "%2H:%2M " (rebuilt with a blank for the missing third part).
    QString GetTimeFormatW() override;
    /// The order letters of a date, default "dmy".
    QString GetDateOrder() override;
    /// The order letters of a time, default "HM".
    QString GetTimeOrder() override;
    /// Sets the four formats (what KxTimeFormatDialog hands over on OK).
    void SetDateTimeFormats(const QString& dateFormat, const QString& timeFormat, const QString& dateOrder,
                            const QString& timeOrder);
    /// Shows the date and time format dialog; on OK takes its four formats and answers 1, else 0.
    int FormatTime();

    /// The mouse option of the editor: key "AUTO" of section "MouseOptions" in the user's settings,
    /// default 1; read once (through KxSetMouseDialog's loader) and cached.
    int GetMouseOption();
    /// Shows the mouse pointer options (KxSetMouseDialog) over the main window; after OK the cached option is
    /// dropped, so that the next GetMouseOption reads the stored one, and the answer is 1; else 0.
    int SetMouseOptions();
    /// The editor keeps its files open exclusively (set by the editor program at its start).
    int IsInExclusiveMode() const { return m_bExclusiveMode; }
    void SetExclusiveMode(int exclusive) { m_bExclusiveMode = exclusive; }
    /// Puts the language code of the resources (string 1026, "GER" when missing) into `code`: 2 for
    /// "GER", else 1.
    int GetLanguage(QString& code) const override;

    // ---- Screen metrics --------------------------------------------------------------------------

    /// Logical pixels per inch of the primary screen (kxw::ScreenInfo), vertical for which == 2,
    /// else horizontal; measured once.
    int GetScreenResolution(unsigned which = 1);
    /// id, id + 1 or id + 2 for horizontal resolutions up to 120, up to 144, above.
    unsigned GetImageID(unsigned id) override;
    /// The button image size in pixels for the horizontal resolution: 16 x 15 up to 120 dpi,
    /// 24 x 23 up to 144, 32 x 31 above; a given `size` overwrites both outputs (each may be null).
    void GetImageSize(long* cx, long* cy, const QSize* size = nullptr);
    /// Screen pixels per centimetre, horizontally (kxw::ScreenInfo); measured once.
    double GetPixelPerCMFactor();

    // ---- Environment (kxw::SysInfo) --------------------------------------------------------------

    /// Answers about the system version (kxw::SysInfo::GetVersion, 0 when it fails): 1 major * 256 +
    /// minor; 2 version 4.0 on the consumer platform; 3 the NT platform; 4 5.1 and later 5.x; 5 6.0;
    /// 6 6.1; 7 6.2; 90 5.1 or later; 91 major 6 or later; 92 6.2 or later; any other type 0.
    unsigned GetVersionInfo(unsigned type);
    /// 1 the architecture number, 2 1 for 32-bit Intel (0), 3 1 for the 64-bit architectures 9 and
    /// 6; any other type 0.
    unsigned GetProcessorInfo(unsigned type);
    /// A library's version, major in the high 16 bits, minor in the low 16 bits; 0 when unknown.
    unsigned GetDllVersion(const QString& library) const;
    /// 1 when the program draws with visual themes of common controls 6 or later; tested once,
    /// again with `force`.
    int IsThemed(int force = 0);
    /// 1 when another process (not this one) runs a program file of that name, compared without
    /// case; a name ending in ".EXE" also matches the program file without that extension.
    int IsRunningApp(const QString& exeName) const;

    // ---- Printer selection (KxWinAppPrinter.cpp) ---------------------------------------------------
    // One current printer per process: the names and the device mode of kxw::PrinterService.

    /// The selected printer's name, fetching the default printer when none is selected (message 1022
    /// once per run when there is none: empty). firstSeen non-zero: the first name seen in this run.
    QString GetPrinterName(int firstSeen = 0);
    /// Selects the printer of that name; 1 also when nothing changes, 0 when it is unknown.
    int SetPrinterName(const QString& name);
    /// The selected printer's output port; empty when there is none.
    QString GetPortName();
    /// A device context of the selected printer into dc: 1; 0 when it came from the name alone (dc
    /// may then be null).
    int GetPrinterDC(std::unique_ptr<kxw::PrinterDC>& dc);
    /// Orientation of the selection (1 portrait, 2 landscape); 0 without a selection.
    short GetPrintingOrientation() const override;
    /// Sets the orientation; only 1 and 2.
    void SetPrintingOrientation(short orientation);
    /// Duplex mode (1 simplex, 2 vertical, 3 horizontal); 0 when the printer offers no duplex.
    short GetPrintingDuplex();
    /// Duplex on (mode) or off (simplex), for a printer that offers it.
    void SetPrintingDuplex(int on, short mode);
    /// Paper number of the selection; 0 without one.
    short GetPrintingPaperSize() const;
    /// Sets the paper number and, unless one of them is -1, a paper length and width (0.1 mm).
    void SetPrintingPaperSize(short size, short length, short width);
    /// The selection's device mode, or null.
    const kxw::DevMode* GetDevMode() const { return m_hDevMode ? &*m_hDevMode : nullptr; }
    /// The printer set-up dialog; on OK outside the print sheet m_bPrinterChanged and UpdateAllDocuments.
    virtual void OnPrinterSetup();
    /// Called after the printer changed; nothing in the base class.
    virtual void UpdateAllDocuments() {}

    QString m_strSystemPrinter; ///< the first printer name seen in this run
    int m_bWarnNoPrinter = 1;   ///< 1 until message 1022 was shown
    int m_bPrinterChanged = 1;  ///< the editor takes the printer into its print parameters and clears it
    int m_bInPrintDialog = 0;   ///< the print sheet runs the set-up itself

    // ---- Housekeeping ----------------------------------------------------------------------------

    /// Adds a file to the list of files deleted when the object is destroyed, unless it is listed
    /// (sorted, no duplicates). 1.
    int AddFileToRemove(const QString& path) override;
    const QStringList& FilesToRemove() const { return m_filesToRemove; }
    /// Shows the settings viewer over the settings chain (KxIniProjDialog::ShowSections) with the main
    /// window as parent. 0 when there are no settings.
    int ShowPersistence();
    /// The colour dialog on the user's custom colours (KxColorDlg::QueryColor): 1 when the user chose a
    /// colour (then in *colour, 0x00BBGGRR), else 0 with *colour unchanged.
    int QueryColor(std::uint32_t* colour, unsigned flags = 0, const QString* caption = nullptr,
                   kxw::Wnd* parent = nullptr);
    /// Opens the main window's menu at the entry of the command id (its popup open, the entry highlighted), as if
    /// the user had walked there with the keys (KxWinAppMenu.cpp). 1 when an enabled entry was found, else 0.
    int DisplayMenuID(unsigned id);

protected:
    /// Writes one line (time, two blanks, text without trailing blanks) and counts it.
    void WriteTraceLine(const QString& text);

private:
    bool OpenTraceFile(const QString& path, bool append);
    void CloseTraceFile();
    static void RemoveFile(const QString& path);
    void LoadDateTimeFormat();

    QString m_strDateFormat, m_strTimeFormat, m_strDateOrder, m_strTimeOrder;
    QStringList m_filesToRemove;
    double m_dPixelPerCM = 1e100;
    int m_nDpiX = -1;
    int m_nDpiY = -1;
    int m_nMouseOption = 1;
    int m_bMouseOptionLoaded = 0;
    int m_bExclusiveMode = 0;
    int m_nThemed = -1;

    void DownloadFastViewer();
    /// The print commands of the shell: opens, selects the printer, prints; the pages printed.
    int PrintFromShell(const kxw::CmdLineInfo& info);

    bool FetchPrinterDefaults();
    std::optional<kxw::DevNames> m_hDevNames;
    std::optional<kxw::DevMode> m_hDevMode;

    KxRecentFileList m_recentFileList;
    std::unique_ptr<KxFolders> m_pFolders;
    std::unique_ptr<kxw::ImageList> m_pSmallImageList;
    std::unique_ptr<kxw::ImageList> m_pLargeImageList;
    std::unique_ptr<KxPersistence> m_pPersist;
    std::unique_ptr<KxEditParams> m_pEditParams;
    std::unique_ptr<KxFindData> m_pFindData;
    std::unique_ptr<KxDocManager> m_pDocManager;
    std::unique_ptr<KxDialogFeedback> m_pFeedback;
    KxServices* m_previousServices = nullptr;
    kxw::TraceSink* m_previousTraceSink = nullptr;
    std::unique_ptr<QFile> m_pTraceFile;
    QString m_tracePath;
    int m_nTraceMode = 0;
    int m_nTrace = 0;
    std::int64_t m_startClock = 0; ///< kxw::Clock milliseconds at construction
};

/// The running KxWinApp or null (the design's AfxGetApp()).
inline KxWinApp* KxGetApp()
{
    return KxWinApp::Current();
}

/// 1 when the process's current application object is a KxWinApp, else 0.
int IsKxWinApp();
