#pragma once
// KxCoorDoc: the document of one open project. It embeds the project database (KxCoorBase), which keeps the
// contents and the files, and adds what the document/view framework needs: the title (file name or full path,
// the change mark " *", unique names among unsaved projects), opening project files and archives, saving, the
// question before closing, the projects shown as overlays and the periodic backup "~TEMP%d.KX".
//
// Backups: a project whose undo memory changed since the last backup is saved beside its file (in the current
// folder while it has none) as "~TEMP<n>.KX" with data files of that stem, under a number the project keeps for
// its life. The backup stays open with an exclusive advisory lock. The document remembers the absolute folder and
// stem of every backup it wrote and deletes, when it goes, exactly those files of its stems but the drawing
// backups ".M" and ".MF" - never the backups of another project in the folder that is current at that time.
// After a Save As into a folder that holds a backup of that number already, the number counts on there.
//
// UI thread only.

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "files/KxFile.h"
#include "framework/KxDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxCoorDocTemplate;
class KxCoorFrame;
class KxCoorList;
class KxFeedback;
class KxMainView;
class KxOverView;
class KxRect;

class KxCoorDoc : public KxDocument, public KxCoorDocLink
{
public:
    static constexpr unsigned kOpenTask = 57601;
    static constexpr unsigned kSaveTask = 57603;
    static constexpr unsigned kSaveAsTask = 57604;

    KxCoorDoc();
    ~KxCoorDoc() override;

    // ---- Database and windows ---------------------------------------------------------------------------------

    /// The embedded database.
    virtual KxCoorBase* GetBase() { return &m_base; }
    const KxCoorBase* GetBase() const { return &m_base; }
    /// The first view of the kind, or null.
    virtual KxMainView* GetMainView() const;
    KxOverView* GetOverView() const;
    KxCoorList* GetCoorList() const;
    /// The project window that holds the main view; null without a main view.
    KxCoorFrame* GetFrame() const;
    /// Shows the project window (show command; -1 as it is) and makes it the active one of the main frame.
    void ActivateFrame(int cmdShow);
    KxDtm* GetDtm(int create) { return m_base.GetDtm(create); }
    KxNet* GetNet(int create) { return m_base.GetNet(create); }
    int IsEmpty() const { return m_base.IsEmpty(); }
    /// Ends the main view's running task; then 1 when the project may be changed, a locked project answering 0
    /// with a warning beep.
    int CanEditData();
    /// Tells the views (traced); the database's form passes no sender.
    void UpdateAllViews(KxDocView* sender, long hint, void* hintObject);
    void UpdateAllViews(long hint) override { UpdateAllViews(nullptr, hint, nullptr); }

    // ---- Title and path ---------------------------------------------------------------------------------------

    /// The title; unless raw, without the change mark " *".
    QString GetTitle(bool raw) const;
    QString GetTitle() const override { return GetTitle(false); }
    QString GetPathName() const override { return KxDocument::GetPathName(); }
    /// The title for a file name: a ".KX" file gives its name without folder and extension.
    void SetTitle(const QString& title) override;
    /// Sets the title (the file-name part unless the full path is shown), made unique among unsaved projects
    /// (announce: tell the user about a change), with the change mark.
    void SetTitle(const QString& title, int announce) override;
    /// The title, counted up while another project of the template shows it, for a project without a path.
    QString CheckTitle(const QString& title, int announce);
    /// Sets or removes the change mark after the database's modified state.
    void UpdateTitleModified() override;
    void SetProVISaved(unsigned bits) override;
    /// Rebuilds the title from the path (full path or file name).
    void UpdateTitle();
    int GetFullPath() const { return m_bFullPath; }
    void SetFullPath(int fullPath) { m_bFullPath = fullPath; }
    /// An archive path becomes the project path (".KX"); the path is spelled as the file system has it. With
    /// addToMru the path enters the application's recent-file list.
    void SetPathName(const QString& path, bool addToMru = true) override;

    // ---- Overlays ---------------------------------------------------------------------------------------------

    int GetOverlayCount() const { return int(m_overlays.size()); }
    /// The overlay at the position; null when that project is no longer open.
    KxCoorDoc* GetOverlay(int index) const;
    /// With clear, empties the list first; appends a project that is given.
    void AddOverlay(KxCoorDoc* doc, int clear);
    int IsOverlay(const KxCoorDoc* doc) const;
    /// Adds the extent of every open overlay to the rectangle; 1 when the rectangle is not empty.
    int GetOverlayMinMaxBox(KxRect& rect) const;

    // ---- Life cycle -------------------------------------------------------------------------------------------

    int OnNewDocument() override;
    int OnOpenDocument(const QString& path) override;
    int OnSaveDocument(const QString& path) override;
    int SaveModified() override;
    void DeleteContents() override;
    /// The Save command: offers to lift a write protection of the file, then saves.
    int OnFileSave();
    /// The Save As command; refused for a project of ProVI.
    int OnFileSaveAs();

    // ---- Backups ----------------------------------------------------------------------------------------------

    /// Writes the backup when the undo memory changed since the last one (number: the first number to try).
    /// 1 when nothing was to do or the backup was written; 0 when saving failed (the change stays pending).
    int SaveAuto(int number);
    /// The backup number; 0 while none was written.
    int GetBackupNumber() const { return m_nBackupNumber; }

    /// Asks for the file to save the project to in the suite's file dialog (save mode, overwrite question); 0
    /// when cancelled.
    int AskSavePath(const QString& filter, const QString& name, unsigned helpId, QString& path) override;

    /// The feedback of the document's questions (null: the program's default).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

protected:
    /// The file for Save As and for the first save of a new project (AskSavePath with the project filter).
    bool PromptSavePath(QString& path) override;

private:
    KxCoorDocTemplate* CoorTemplate() const;
    /// 1 when another project of the template has this path; its title without the change mark into title.
    int IsProjectOpen(const QString& path, QString* title) const;
    int OpenArchive(const QString& archivePath, int* changedNames);
    void DeleteAuto();

    KxCoorBase m_base;
    std::vector<KxCoorDoc*> m_overlays;
    KxFile m_backupLock;
    KxFeedback* m_pFeedback = nullptr;
    QStringList m_backupStems; ///< folder and stem ("~TEMP<n>") of every backup this document wrote
    int m_nBackupNumber = 0;
    int m_bFullPath = 0;
};
