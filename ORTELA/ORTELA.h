#pragma once
// ORTELA: the application object of the main program. It wires the document manager (KxDocManagerKX), the project
// and drawing templates, the main frame (CMainFrame), the command line and the autosave timer together and owns
// the command table of the menu 128; everything about projects, drawings, settings and reports comes from
// KxDrawApp and below.
//
// Start-up: construct after the QApplication, then InitInstance with the program's arguments; false means the
// program ends at once (registration switches, a main frame that could not be made, files handed to another
// session). The object owns the main frame and destroys it first.
//
// The end: closing the main frame (File -> Exit, the close box, the end of the session) asks about changed work
// and destroys the frame; its destruction ends the event loop of Run, and the program returns ExitInstance's code.
//
// Autosave: the main frame's timer calls TryAutoSave. While a command runs, a modal box or dialog is open or a long
// computation shows its progress, the backup waits (BeginBusy/EndBusy, the modal stack, the frame's process flag)
// and is made on the next idle pass instead, so that no half-done state is written.
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "project/ui/KxDrawApp.h"

#include <QString>
#include <QStringList>
#include <memory>

class CMainFrame;
class KxCoorDoc;
class KxDrawDoc;
class KxCommandLineInfo;
class KxDocManagerKX;
class KxProjectBackup;

class ORTELA : public KxDrawApp
{
public:
    ORTELA();
    ~ORTELA() override;

    /// The running application as ORTELA, or null.
    static ORTELA* GetOrtela();

    /// The start-up; false when the program is to end without showing its window.
    bool InitInstance(const QStringList& arguments);
    /// Runs the event loop until the main frame is destroyed; the program's exit code (ExitInstance).
    int Run();
    /// The main frame is gone: the event loop of Run ends (nothing when it does not run).
    void OnMainFrameDestroyed();
    CMainFrame* GetMainFrameWnd() const { return m_pMainFrame.get(); }
    KxDocManagerKX* GetDocManagerKX() const { return m_pDocManagerKX; }

    /// Whether the path names a drawing file (".M" or ".MF", any case).
    static bool IsDrawingFile(const QString& path);
    /// The files of the command line that the start opens through the document manager after the first one (the
    /// shell command opens that): every later file except drawings after the first drawing.
    static QStringList FollowingFiles(const QStringList& files);

    /// Asks the changed documents before the program ends; false when the user cancels.
    int SaveAllModified();
    /// Asks whether to save a changed drawing; false when the user cancels. 1 without a drawing.
    int SaveDrawingModified();
    /// Shows the reminder that the file types are not registered, unless the user switched it off.
    void ShowRegistrationReminder();

    QString GetAppVersion() const override;
    QString GetFavouritesKey() const override { return QStringLiteral("FAVORTELA"); }
    QString GetLastFoldersKey() const override { return QStringLiteral("LASTORTELA"); }

    // ---- Autosave ---------------------------------------------------------------------------------------------

    /// The timer's tick: backs up the changed projects now, or later when something runs.
    void TryAutoSave();
    /// Whether an autosave waits for the end of a command, box or computation.
    bool IsAutoSavePending() const { return m_bAutoSavePending; }
    /// A command starts or ends (nested commands count).
    void BeginBusy() { ++m_nBusy; }
    void EndBusy() { --m_nBusy; }
    /// Whether the autosave has to wait now.
    bool IsAutoSaveDeferred() const;
    /// The idle pass makes a waiting autosave once nothing runs.
    bool OnIdle(long count) override;

    // ---- Recovery ---------------------------------------------------------------------------------------------

    /// Offers the backups in the current folder and in the folders where sessions wrote backups that no running
    /// session holds: projects are recovered, drawing
    /// backups loaded into the plan window; a summary tells how many.
    void RecoverBackups();
    /// Recovers the project of a backup file ".KX" under its own name (asking which version when the original
    /// exists); the opened project, or null (then every file stays where it was).
    KxCoorDoc* RecoverProject(const QString& backupPath);
    /// The file of the user's index of backup folders (empty: the user's data folder).
    void SetBackupIndexPath(const QString& path) { m_backupIndexPath = path; }

    /// The prefix of the names under which the sessions receive files handed over by a later start (default: the
    /// program name).
    void SetHandOverTitle(const QString& title) { m_handOverTitle = title; }

    KXW_DECLARE_MAP();

protected:
    /// Makes the document manager; `dataHome` empty takes the user's shell data folder.
    virtual std::unique_ptr<KxDocManagerKX> CreateDocManager();
    /// Backs up every project (and the drawing) that changed since the last backup.
    virtual void SaveBackups();

private:
    /// Offers the files of the command line to the running sessions; true when this start ends: the chosen
    /// session took all of them, or the user cancelled. The files a session did not take stay in `info` for this
    /// start to open.
    bool HandOver(KxCommandLineInfo& info);
    void ApplyAutoSavePeriod();
    int AskProjects();
    /// Adds the folders of the backups written to the user's index of backup folders.
    void RecordBackupFolders(KxDrawDoc* drawing);
    /// The folders to look for backups in: the current one, then those of the index.
    QStringList RecoveryFolders();
    /// The answer to the question which version to recover, as the box gives it: 1 the original, -2 the backup,
    /// anything else cancels (0 without time stamps).
    int AskRecoveryVersion(const QString& backupPath, const QString& projectPath);
    KxCoorDoc* OpenRecoveredProject(const QString& path);
    /// Opens the original project of the backup and then deletes the backup; the project, or null (backup kept).
    KxCoorDoc* KeepOriginalProject(const KxProjectBackup& backup, const QString& projectPath);
    int CountOpenProjects(const QString& path) const;
    /// Loads a drawing backup into the plan window; the number of recovered sheets.
    int RecoverDrawing(const QString& backupPath);

    void OnNew();
    void OnOpenProject();
    void OnOpenCollection();
    void OnOpenIntoProject(unsigned id);
    void OnUpdateOpenIntoProject(kxw::CmdUI* ui);
    void OnOpenPlanWindow();
    void OnAbout();
    void OnPrintSetup();

    std::unique_ptr<CMainFrame> m_pMainFrame;
    KxDocManagerKX* m_pDocManagerKX = nullptr;
    QString m_handOverTitle;
    QString m_backupIndexPath;
    int m_nBusy = 0;
    bool m_bAutoSavePending = false;
    bool m_bRunning = false;
};
