#pragma once
// KxDocManagerKX: the main program's document manager. Every request to open a file passes it (command line,
// hand-over, recent files, the open command): files of foreign types are refused with message 31374, project
// collections (".KXM") open the projects they list, everything else goes to the template that takes it. Its open
// dialog lets the user choose several projects at once.
//
// UI thread only.

#include "framework/KxDocManager.h"

#include <QString>

class KxDocManagerKX : public KxDocManager
{
public:
    /// The extensions the program opens, each followed by ";".
    static constexpr const char* kAcceptedExtensions = ".KX;.KXZ;.KXM;.M;.MF;.MFZ;";

    /// `dataHome` as for KxDocManager (empty: the user's).
    explicit KxDocManagerKX(const QString& dataHome = QString());

    /// Whether the path's extension (any case; none at all passes) is one the program opens.
    static bool IsAcceptedExtension(const QString& path);

    KxMultiDocTemplate* OpenDocumentFile(const QString& path, KxFeedback& feedback) override;

    /// The title and the filter of the project dialog for opening (open non-zero) or saving.
    static QString PromptTitle(int open);
    static QString PromptFilter(int open);
    /// The project dialog: opening, every chosen file but the last is opened at once and the last is left in
    /// `fileName` for the caller; saving, the chosen name. 1 when confirmed, 0 when the dialog was cancelled.
    int DoPromptFileName(QString& fileName, int open) override;

    /// The number of files taken from the last open dialog.
    int GetTakenCount() const { return m_nTaken; }

private:
    int m_nTaken = 0;
};
