#pragma once
// KxImportDialog: text import (dialog 2280, "Datei-Import"): a file, chosen from a history of 16 names or with the
// file dialog, is inserted at the caret of the editor window, before the caret column, as one undo step; its
// end-of-file characters (code 26) are left out, or question 1908 asks about them. Settings "ImExDialog"
// ("FILENAME", "EOFMODE"), shared with the export and auto-insert dialogs.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxEditBox.h"

#include <QString>
#include <cstdint>

class KxEditCore;

class KxImportDialog : public KxDialog
{
public:
    using int64 = std::int64_t;
    static constexpr unsigned kTemplateId = 2280;
    static constexpr int kFileButtonId = 2281;
    static constexpr int kFileNameId = 2282;
    static constexpr int kInfoId = 2284;
    static constexpr int kRemoveEofId = 2285;

    /// line, column: the caret (0-based) where the file goes.
    KxImportDialog(int64 line, int64 column, KxEditCore* editor, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnFile();
    void OnFileNameChanged();

    KxEditCore* m_pEditor;
    int64 m_nLine;
    int64 m_nColumn;
    QString m_strHistory;  ///< "FILENAME"
    int m_nRemoveEof = 1;  ///< "EOFMODE"
    KxEditBox m_FileBox;
};
