#pragma once
// TaveroDoc: the document of one text file of the editor. The text lives in the document's text buffer
// (KxEditBase); the document adds loading in two passes with the load pane's progress, saving with the buffer's
// writer and the questions about write protection and a changed encoding, a title with the modified mark " *" and
// the mark of the exclusive mode, and the automatic backup "~TEMP%d.TXT" in the user folder: its first line names
// the document's file ("*" without one), the text follows. A backup is held open without sharing while it exists,
// so that no other running editor recovers it, and it is deleted only once the document was saved or its changes
// were discarded; a document closed with changes nobody was asked about keeps its backup for the next start.
//
// UI thread only.

#include "editor/KxEditBase.h"
#include "framework/KxDocument.h"
#include "utilities/KxCodePages.h"

#include <QString>
#include <memory>
#include <optional>

class KxFeedback;
class KxFile;
namespace kxw
{
class Mailer;
}
class TaveroView;

class TaveroDoc : public KxDocument
{
public:
    TaveroDoc();
    ~TaveroDoc() override;

    KxEditBase& GetBase() { return m_Base; }
    const KxEditBase& GetBase() const { return m_Base; }
    /// Where the document and its text buffer ask their questions before writing the file (the program's feedback
    /// until another is set; it must outlive the document or be replaced).
    void SetFeedback(KxFeedback& feedback);

    /// Stores the long form of the path and refreshes the title (which is not simply the file name).
    void SetPathName(const QString& path, bool addToMru = true) override;
    /// Stores the flag and brings the title in line with it (a title that shows it already stays as it is).
    void SetModifiedFlag(bool modified = true);
    /// The text buffer's modified state becomes the document's (after every edit of a view).
    void TextChanged() { SetModifiedFlag(m_Base.GetModified() != 0); }

    int OnNewDocument() override;
    int OnSaveDocument(const QString& path) override;
    int SaveModified() override;

    /// Loads the file into the text buffer in two passes (the beginning is shown after the first); false when
    /// the user stopped in the load pane (the document stays empty).
    bool LoadText(const QString& path);
    /// Writes the backup when the text changed since the last one; `position` is the document's 1-based place in
    /// the list and the first number tried. Always true.
    bool SaveAuto(int position);
    /// Closes and deletes the document's backup.
    void DeleteAuto();
    /// The recovered backup of that number becomes the document's own backup (held open; deleted as any other).
    void AdoptBackup(int number);
    int GetBackupNumber() const { return m_nBackup; }
    /// "~TEMP<number>.TXT" in the user folder.
    static QString BackupPath(int number);
    /// The backup's encoding as its document had it: the code kept beside the backup ("~TEMP<number>.ENC"), since
    /// a DOS or UTF-8 text without byte-order mark cannot be told from an ANSI one; else the one its byte-order mark
    /// gives.
    static KxEncoding BackupEncoding(const QString& backupPath);
    /// The encoding of a text file as the editor opens it (reads the whole file).
    static KxEncoding SniffEncoding(const QString& path);

    /// The encoding of the text buffer.
    KxEncoding TextEncoding() const { return static_cast<KxEncoding>(m_Base.GetEncoding()); }
    /// The encoding the document's file has: the one found when it was opened, the text's once it was saved, and
    /// sniffed only when neither is known, so that a large file is read for it once.
    KxEncoding FileEncoding();
    /// The opener found the file's encoding already.
    void HoldFileEncoding(KxEncoding encoding) { m_FileEncoding = encoding; }
    /// Deletes a backup with the encoding kept beside it.
    static void RemoveBackup(const QString& backupPath);

    void UpdateTitle(bool modified);
    void RefreshTitle() { UpdateTitle(m_Base.GetModified() != 0); }
    /// Title "untitled", no path, modified.
    void MakeUntitled();
    TaveroView* GetFirstEditView() const;

    /// The Save command: the write protection and the encoding are asked about first; a kept protection or a
    /// refused encoding saves nothing (0).
    int OnFileSave();
    /// The Save As command.
    int OnFileSaveAs();
    /// The Send command: the file goes to the mail program as the attachment of a new message. A changed or
    /// unnamed text is sent as a copy written to the program's temporary folder under the document's file name, so
    /// the document stays changed and named as it was. A failed hand-over is told; the mailer's result.
    int OnFileSendMail(kxw::Mailer& mailer, KxFeedback& feedback);
    /// Where a copy of the document is written to be sent.
    QString SendCopyPath() const;

    /// Asks whether the write protection of the file is to be removed (and removes it); true for a file that is
    /// not protected, false when the user keeps the protection.
    static bool QueryRemoveReadOnly(const QString& path, KxFeedback& feedback);
    /// Asks whether the file's different encoding may be overwritten by the text's; true without a difference.
    static bool QueryEncodingChange(TaveroDoc& doc);
    /// The folder of the path becomes the program's current folder.
    static void SetCurrentFolder(const QString& path);

protected:
    bool PromptSavePath(QString& path) override;

private:
    /// Holds the backup open without sharing (a backup that cannot be held is simply not held).
    void HoldBackup();

    KxEditBase m_Base;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxFile> m_pBackup;
    int m_nBackup = 0;
    bool m_bDiscarded = false;
    std::optional<KxEncoding> m_FileEncoding;
};
