#pragma once
// KxSyntaxMethodDialog: the editor of one syntax method (dialog 2920 "Methode definieren"): name, file-name
// patterns, case, keywords (with the keyword editor), strings, block and line comments, the line-1 highlight
// and the further highlights (text, column, colour) in an editable list. It changes the method in place and
// repaints every open editor after each change; Cancel gives the method back the values it had when the dialog
// was made. OK refuses a method that cannot work with message 2971 and stays open. UI thread only.

#include "framework/ui/KxDialog.h"

#include <cstdint>
#include <memory>

class KxColorMethod;
class KxListCtrl;

class KxSyntaxMethodDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2920;
    static constexpr int kName = 2901;
    static constexpr int kPatterns = 2902;
    static constexpr int kList = 2903;
    static constexpr int kCase = 2921;
    static constexpr int kKeywordsOn = 2922;
    static constexpr int kKeywordsEdit = 2923;
    static constexpr int kKeywordColor = 2924;
    static constexpr int kQuotesOn = 2925;
    static constexpr int kQuoteColor = 2927;
    static constexpr int kBlockOn = 2928;
    static constexpr int kBlockStart = 2929;
    static constexpr int kBlockEnd = 2931;
    static constexpr int kBlockColor = 2933;
    static constexpr int kCommentOn = 2934;
    static constexpr int kCommentStart = 2937;
    static constexpr int kCommentColor = 2938;
    static constexpr int kLine1On = 2939;
    static constexpr int kLine1Text = 2940;
    static constexpr int kLine1Color = 2943;

    /// Keeps a backup of the method's values for Cancel.
    KxSyntaxMethodDialog(KxColorMethod& method, kxw::Wnd* parent);
    ~KxSyntaxMethodDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    /// Set on OK when the method differs from its values at the start.
    int IsChanged() const { return m_bChanged; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Prepares the method again and repaints the dialog and every editor.
    void Refresh();
    /// The further highlights from the list's rows.
    void CollectHighlights();

    KXW_DECLARE_MAP();

private:
    void PutFields();
    void TakeFields();
    void EnableFields();
    bool Validate();
    void OnCheck();
    void OnEditChange();
    void OnKeywords();
    void OnColorButton(unsigned id);
    std::uint32_t* ColorOf(int id);
    /// Each colour button shows its colour.
    void PaintColorButtons();
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxColorMethod& m_Method;
    std::unique_ptr<KxColorMethod> m_pBackup;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bChanged = 0;
    int m_bInitialized = 0;
};
