#pragma once
// KxDocument: the base of the programs' documents (the document role of the document/view framework): a
// title, the path of its file, the modified flag, the template that made it and its views, which UpdateAllViews
// tells about changes. The life-cycle steps are virtual so that a document class adds its own work: a new
// document, opening and saving a file, the question before closing and the emptying of the contents.
//
// Without a widget of its own: the windows of a document (frames, views) belong to the program.
// UI thread only.

#include <QString>
#include <vector>

class KxDocView;
class KxMultiDocTemplate;

class KxDocument
{
public:
    KxDocument() = default;
    virtual ~KxDocument();
    KxDocument(const KxDocument&) = delete;
    KxDocument& operator=(const KxDocument&) = delete;

    // ---- Title, path, modified flag ---------------------------------------------------------------------------

    /// The title as it is shown.
    QString GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title) { m_strTitle = title; }
    /// The full path of the document's file; empty for a document that was never saved.
    QString GetPathName() const { return m_strPathName; }
    /// Sets the path and the title from it (SetTitle with the file name); the file's folder becomes the project
    /// folder of the program's folders, whose project settings then apply (KxFolders::SetProjectFolder).
    /// `addToMru` is for the program's list of recent files, which the base does not keep.
    virtual void SetPathName(const QString& path, bool addToMru = true);
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    KxMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(KxMultiDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }

    // ---- Views ------------------------------------------------------------------------------------------------

    /// Adds a view (not owned) at the end; a view of another document leaves that one first.
    void AddView(KxDocView* view);
    void RemoveView(KxDocView* view);
    const std::vector<KxDocView*>& GetViews() const { return m_views; }
    /// Tells every view but the sender about a change.
    void UpdateAllViews(KxDocView* sender, long hint = 0, void* hintObject = nullptr);

    // ---- Life cycle -------------------------------------------------------------------------------------------

    /// A new, empty document: empties the contents, clears the modified flag; 1.
    virtual int OnNewDocument();
    /// Opening a file: 0 when it cannot be read; else the contents are emptied and the flag cleared; 1.
    virtual int OnOpenDocument(const QString& path);
    /// Saving to a file; the base writes nothing and clears the modified flag: 1.
    virtual int OnSaveDocument(const QString& path);
    /// Before closing: 1 when the document may close. The base asks nobody: 1.
    virtual int SaveModified();
    /// Empties the contents; nothing in the base.
    virtual void DeleteContents();

    /// Saves under `path` (empty: asks for one through PromptSavePath); on success the path becomes the
    /// document's when `replace` is set. 1 when saved.
    int DoSave(const QString& path, bool replace = true);
    /// The Save command: the document's own path, asked for when it has none.
    int DoFileSave() { return DoSave(m_strPathName); }

protected:
    /// Asks for the file to save to; false when there is none (the base cannot ask).
    virtual bool PromptSavePath(QString& path);

private:
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    KxMultiDocTemplate* m_pDocTemplate = nullptr;
    std::vector<KxDocView*> m_views;
};
