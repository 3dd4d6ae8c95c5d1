#pragma once
// Tavero: the application object of the editor. It owns the document manager (KxDocManagerTV) with the text
// template and the main frame, reads the program's settings (section "TaveroSettings": "MAXMRU", "EXCLUSIVE",
// "PERIOD"), interprets the command line, recovers the automatic backups an earlier run left behind and arms the
// backup timer; at the end it writes its settings back.
//
// Command line: file names open documents in their order (the first one alone opens maximised; a missing first file
// opens nothing and becomes the name the next open dialog proposes); "T" traces from the start; "-c" with two
// files opens both and compares them. A file followed by a ".CER" macro file and an optional output file runs the
// macro on the file and saves the result (over the file without an output) only when every step succeeded; the
// program then ends with the batch exit code (0 saved, 2 the macro did not load or a step failed, 3 the result could
// not be written). A macro file that holds nothing or does not load starts the editor normally.
//
// Recovery: every "~TEMP*.TXT" in the user folder that no running editor holds is offered: its first line names
// the file it belongs to ("*": an untitled document). The question names that file and its folder and tells whether
// the original is newer or older; a backup of a file that no longer exists is recovered under that name only after
// the user agreed. A recovered document takes the backup as its own, so that the backup goes only once the
// document was saved or its changes were discarded.
//
// A start with only files to open hands them to the editor of the user that runs already and ends (main.cpp); the
// running editor opens them (TaveroInstanceChannel).
//
// Start-up: construct after the QApplication, then InitInstance with the arguments; false: the program ends. Run
// runs the event loop until the main frame is gone. UI thread only.

#include "framework/ui/KxWinApp.h"
#include "utilities/KxCodePages.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxCommandLineInfo;
class KxCompDocTemplate;
class KxDocManagerTV;
class KxWaitPane;
class TaveroDoc;
class TaveroDocTemplate;
class TaveroInstanceChannel;
class TaveroView;

namespace tavero
{
class CMainFrame;
}

class Tavero : public KxWinApp
{
public:
    static constexpr int kDefaultMaxMru = 4;
    static constexpr int kDefaultPeriod = 30;

    Tavero();
    ~Tavero() override;

    static Tavero* GetTavero();

    bool InitInstance(const QStringList& arguments);
    int Run();
    /// Writes the settings; the exit code.
    int ExitInstance(int code);
    void OnMainFrameDestroyed();
    /// The idle pass also brings the status panes up to date.
    bool OnIdle(long count) override;

    tavero::CMainFrame* GetMainFrameWnd() const { return m_pMainFrame.get(); }
    KxDocManagerTV* GetDocManagerTV() const { return m_pDocManagerTV; }
    TaveroDocTemplate* GetTextTemplate() const;
    /// The overview template of the file compare (not registered with the document manager).
    KxCompDocTemplate* GetCompareTemplate() const { return m_pCompareTemplate.get(); }

    QString GetAppVersion() const override;
    QString GetFavouritesKey() const override { return QStringLiteral("FAVTAVERO"); }
    QString GetLastFoldersKey() const override { return QStringLiteral("LASTTAVERO"); }

    // ---- Documents ----------------------------------------------------------------------------------------------

    int GetTextDocCount() const;
    TaveroDoc* GetTextDoc(int index) const;
    /// The active child's view, or null.
    TaveroView* GetActiveEditView() const;
    /// Opens a file through the document manager; the document, or null.
    TaveroDoc* OpenTextFile(const QString& path);
    /// The files a second start of the editor handed over: each one that exists opens (one open already is
    /// activated), and the main window comes to the front.
    void OpenHandedFiles(const QStringList& files);
    /// The socket on which the editor takes the files of a second start (set before InitInstance; by default the
    /// user's one).
    void SetInstanceChannelName(const QString& name) { m_InstanceChannelName = name; }
    bool IsListeningForFiles() const;
    /// A new untitled document with its window.
    TaveroDoc* NewTextDocument();
    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    /// A changed editor setting reaches every document's first view: the line-end display (parameters 2 and 3)
    /// and, with `font`, the font of the editor parameters; the active view last.
    void RedrawViews(int font);
    /// Editor parameter 0 ("FULLPATH") switched, every title refreshed.
    void ToggleFullPath();
    /// The clipboard viewer with the view (or the main frame) as parent.
    void ShowClipboard(TaveroView* view);

    // ---- Load pane --------------------------------------------------------------------------------------------

    void CreateLoadPane(unsigned textId);
    KxWaitPane* GetLoadPane() const { return m_pLoadPane.get(); }
    void DeleteLoadPane();
    void SetLoadProgress(double start, double width)
    {
        m_dLoadStart = start;
        m_dLoadWidth = width;
    }
    void GetLoadProgress(double* start, double* width) const
    {
        *start = m_dLoadStart;
        *width = m_dLoadWidth;
    }

    // ---- Backups ----------------------------------------------------------------------------------------------

    /// The backup timer's tick: every document writes its backup when its text changed.
    void SaveBackups();
    /// Offers the backups in the user folder; the number of documents recovered.
    int RecoverBackups();
    int GetBackupPeriod() const { return m_nPeriod; }

    // ---- Command line -----------------------------------------------------------------------------------------

    /// The start's mode: 0 files, 1 batch (a ".CER" macro file), 2 compare ("-c").
    int GetStartMode() const { return m_nStartMode; }
    /// The exit code of the command-line batch run (0 when none ran).
    int GetBatchExit() const { return m_nBatchExit; }

    /// Section "TaveroSettings" (MAXMRU, EXCLUSIVE, PERIOD): read at the start and after the settings sheet, written
    /// at exit.
    void LoadSettings();
    void SaveSettings();

private:
    void MakeTemplate();
    /// Takes the files of later starts; an editor of the user that listens already keeps them.
    void ListenForFiles();
    /// The files of the command line after the first one, the mode's answer for the parts still missing.
    void OpenFollowingFiles(const KxCommandLineInfo& info);
    /// "-c" with two files: both open and are compared with the stored options.
    void StartCompareOf(const KxCommandLineInfo& info);
    /// The command-line batch run; true when it ran (the program ends).
    bool RunBatchMode(const KxCommandLineInfo& info);
    /// Recovers one backup; 1 when a document came of it.
    int RecoverBackup(const QString& backupPath);
    int AskRecoveryVersion(const QString& backupPath, const QString& originalPath);
    /// The backup read in the encoding its document had (TaveroDoc::BackupEncoding, found once per backup).
    TaveroDoc* RecoverIntoDocument(const QString& backupPath, KxEncoding encoding, const QString& originalPath);

    std::unique_ptr<KxCompDocTemplate> m_pCompareTemplate;
    std::unique_ptr<tavero::CMainFrame> m_pMainFrame;
    KxDocManagerTV* m_pDocManagerTV = nullptr;
    std::unique_ptr<KxWaitPane> m_pLoadPane;
    double m_dLoadStart = 0.0;
    double m_dLoadWidth = 100.0;
    int m_nMaxMru = kDefaultMaxMru;
    int m_nExclusive = 0;
    int m_nPeriod = kDefaultPeriod;
    int m_nStartMode = 0;
    int m_nBatchExit = 0;
    bool m_bRunning = false;
    QString m_InstanceChannelName;
    std::unique_ptr<TaveroInstanceChannel> m_pInstanceChannel;
};
