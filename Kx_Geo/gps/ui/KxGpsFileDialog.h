#pragma once
// KxGpsFileDialog: the file dialog in which the GNSS baseline files to load and their file type are chosen
// ("GNSS-Basislinien laden", help 6190): several existing files, the types of KxGpsType as its filters in their
// order (the 8-file first), the default type preselected, "Alle Dateien" last. QueryFileType runs it and settles
// the choice: "Alle Dateien" stands for the default type once the user agrees (6191); of several 8-files only the
// first is loaded, once the user agrees (6357).

#include "files/ui/KxFileDialog.h"

#include <QStringList>

class KxFeedback;

class KxGpsFileDialog : public KxFileDialog
{
public:
    static constexpr unsigned kHelpId = 6190;

    explicit KxGpsFileDialog(kxw::Wnd* parent = nullptr);

    /// Runs the dialog: 0 when it was cancelled or a question was not answered with its first button; 5 (the
    /// 8-file) with the first chosen path alone in `files`; else the chosen type (10 to 28) with every chosen path
    /// in `files`, in the dialog's order. The questions go to `feedback`.
    static unsigned QueryFileType(QStringList& files, KxFeedback& feedback, kxw::Wnd* parent = nullptr);

    /// After OK: the index of the chosen type in KxGpsType, -1 for "Alle Dateien".
    int GetTypeIndex() const { return m_nFilterIndex - 1; }
    /// After OK: the chosen paths.
    QStringList GetPaths() const;

    bool OnInitDialog() override;
};
