#pragma once
// KxColWriteDialog: the column write (dialog 2320, "Spalte schreiben"): one text replaces the selected column of
// every selected line, overwrites it or is inserted before it; "<#Nr>" stands for the character with that code when
// interpreting is on (offered only when the text holds such a code of the text's encoding). For overwrite and insert
// the text is cut to the column's width. Working and event mode as KxColumnToolDialog tells; settings
// "ColWriteDialog" ("LINONLY", "TEXT" history, "TODO", "FILL").
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"
#include "framework/ui/KxEditBox.h"

class KxColWriteEvent;

class KxColWriteDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2320;
    static constexpr int kMarkedOnlyId = 2322;
    static constexpr int kTextId = 2323;
    static constexpr int kInterpretId = 2324;
    static constexpr int kExtendId = 2325;
    static constexpr int kTaskId = 2326;
    static constexpr int kRulerId = 2327;
    static constexpr int kProgressId = 2328;

    KxColWriteDialog(KxEditCore* editor, KxColWriteEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;
    /// The typed text with its "<#Nr>" codes resolved when interpreting; ok false when a code cannot be resolved.
    QString ConvertedText(bool* ok) const;

    int m_nTask = 0;        ///< "TODO": 0 replace, 1 overwrite, 2 insert
    QString m_strText;      ///< the typed text
    QString m_strHistory;   ///< "TEXT"
    int m_nInterpret = 0;   ///< not stored
    int m_nExtend = 1;      ///< "FILL"
    int m_nMarkedOnly = 0;  ///< "LINONLY"

    KXW_DECLARE_MAP();

private:
    void OnTaskChanged();
    void OnTextChanged();
    /// Cuts the typed text to the column's width for overwrite and insert.
    void LimitToColumn();
    int Encoding() const;
    int64 ColumnWidth() const;

    KxEditBox m_TextBox;
};
