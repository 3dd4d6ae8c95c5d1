#pragma once
// KxCharDialog: what the binary and extended character windows share. In working mode (an editor window, no
// event) the window is modeless beside the editor: "&Einfügen" puts the code's character at the caret as typed
// input (the editor records it as an "EditXChar" step), "&Schließen" saves the code text ("EDIT" of the dialog's
// section) after an insertion and closes; Escape closes without saving. Enter moves the focus to "&Einfügen". In
// event mode (help id 999, modal) it only edits the event's code: "&Einfügen" stores it, "&Schließen" ends with OK
// and writes code and insert mode back.
//
// UI thread only.

#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxFieldEvent;

class KxCharDialog : public KxDialog, public KxEditCore::ToolDialog
{
public:
    static constexpr int kListId = 1381;
    static constexpr int kCodeId = 1382;
    static constexpr int kInsertId = 1383;
    static constexpr int kCloseId = 1384;
    static constexpr unsigned kEventHelpId = 999;

    /// editor null and event given: event mode. insertMode: the editor's insert (1) or overwrite (0) mode.
    KxCharDialog(unsigned templateId, KxEditCore* editor, KxFieldEvent* event, int insertMode,
                 const QString& section, const QString& defaultCode);
    ~KxCharDialog() override;

    bool IsWorkingMode() const { return m_pEvent == nullptr; }
    /// Makes the modeless window beside the editor.
    void CreateModeless();
    int Code() const { return m_nCode; }
    KxListCtrl* List() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void SelectionChanged() override {}
    void CaretLineChanged(int64_t /*line*/) override {}

    KXW_DECLARE_MAP();

protected:
    /// Makes the list on its placeholder (the report list of the codes; a derived window may make another).
    virtual void CreateList();
    /// The list's rows, made once the window is there.
    virtual void FillList() = 0;
    /// The code text was edited (never when the dialog writes it itself, so a chosen row is not chosen again).
    virtual void CodeChanged() = 0;
    /// A row of the list was chosen while the edit does not have the focus.
    virtual void RowChosen(int row) = 0;
    /// The character of a valid code, or -1 after the tool's message.
    virtual int CharacterOf(int code) = 0;
    void TakeCode();
    void SetCode(const QString& text);
    /// Whether the code edit has the keyboard focus (or stands for it while the window opens).
    bool EditHasFocus() const;
    void PostNcDestroy() override;

    KxEditCore* m_pEditor = nullptr;
    KxFieldEvent* m_pEvent = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    QString m_strCode;  ///< "EDIT"
    int m_nCode = 0;
    int m_nInsertMode = 1;
    bool m_bInserted = false;
    bool m_bEditFocus = false;
    bool m_bSetting = false;

private:
    void OnInsert();
    void OnClose();
    void OnCodeChange();
    void OnCodeFocus();
    void OnCodeFocusLost();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// Ends a working-mode window: the editor forgets it.
    void Leave(bool save);

    bool m_bDeleting = false;
};
