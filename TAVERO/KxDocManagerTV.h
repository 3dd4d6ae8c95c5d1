#pragma once
// KxDocManagerTV: the editor's document manager. Its file dialog offers the choice of an encoding (ANSI, UTF-8,
// UTF-16 LE and BE, DOS, or each file's own); it remembers the last file name (key "DocName" of section
// "DocManager" in the user's settings), opens several chosen files with one progress window and their shares of
// it, and applies the chosen or detected encoding to every file it opens. A file that is open already is only
// activated. After a dialog with a fixed encoding the opens that bypass the dialog (recent files, command line,
// recovery) use that encoding until a dialog chooses the files' own again.
//
// UI thread only.

#include "framework/KxDocManager.h"
#include "utilities/KxCodePages.h"

#include <QString>
#include <QStringList>

class TaveroDoc;
class TaveroDocTemplate;

class KxDocManagerTV : public KxDocManager
{
public:
    KxDocManagerTV();
    ~KxDocManagerTV() override;

    TaveroDocTemplate* GetTextTemplate() const;

    /// Opens the file with the encoding to use (or activates the document that shows it); the template, or null.
    KxMultiDocTemplate* OpenDocumentFile(const QString& path, KxFeedback& feedback) override;
    /// The same, answering the document.
    TaveroDoc* OpenTextFile(const QString& path);

    /// The file dialog for opening (several files; all but the last are opened inside it, the last is left in
    /// `fileName`) or saving (for the document of PromptSaveName). 1 when confirmed, 0 when cancelled or when the
    /// text buffer refused the chosen encoding.
    int DoPromptFileName(QString& fileName, int open) override;
    /// The save dialog for the document; true when a name was chosen and the document took the encoding.
    bool PromptSaveName(TaveroDoc& doc, QString& fileName);

    /// The name the next dialog proposes when its caller gives none.
    void SetProposedName(const QString& name) { m_LastName = name; }
    const QString& GetLastName() const { return m_LastName; }
    KxEncoding GetChosenEncoding() const { return m_Encoding; }
    bool IsDetecting() const { return m_bDetect; }
    /// What the dialog ended with: the code of the encoding chosen (KxEncMixed: each file's own); a code that names
    /// no encoding leaves each file its own.
    void TakeEncoding(int encoding);
    /// The name proposed for a given name: the last name without one, "Unnamed" for a name that begins with ".";
    /// without its folder.
    QString ProposedName(const QString& name) const;
    /// Writes the last name into the user's settings.
    void SaveSettings();

private:
    /// Opens the chosen files but the last with their progress shares; the last one's share is set for the caller.
    void OpenChosen(const QStringList& paths);
    int PromptSave(QString& fileName, TaveroDoc& doc);

    QString m_LastName;
    KxEncoding m_Encoding = KxEncAnsi;
    bool m_bDetect = true;
};
