#pragma once
// KxClipViewDialog: the clipboard viewer of the editor (dialog 30780, "Clipboard"): a resizable, read-only view of
// the clipboard's text, a line that tells whether it holds a plain text (and its length) or a column block of the
// engine (its lines and width; the block is shown without its header), and "&Empty", which empties the clipboard.
// Its size is kept in section "KxClipViewDialog" ("WIDTH", "HEIGHT"). It reads the clipboard once when it opens.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxEditCtrl;
class TaveroView;

class KxClipViewDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30780;
    static constexpr unsigned kListId = 30781;
    static constexpr unsigned kInfoId = 30782;
    static constexpr unsigned kEmptyId = 30783;

    /// The parent: the active editor view, or null (the main frame).
    explicit KxClipViewDialog(TaveroView* view);
    ~KxClipViewDialog() override;

    /// The info line and the text shown for a clipboard text.
    static QString DescribeText(const QString& text, QString* shown);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KxEditCtrl* GetEditCtrl() const { return m_pEdit.get(); }

    KXW_DECLARE_MAP();

private:
    void StoreSize();
    void OnEmpty();

    TaveroView* m_pView;
    std::unique_ptr<KxEditCtrl> m_pEdit;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
