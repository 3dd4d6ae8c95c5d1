#pragma once
// KxReplaceDialog: the modeless search-and-replace dialog of an editor window (dialog 1600, "Suche und Ersetze").
// It shares the search history and the options case, jokers and character input with every find window
// (KxFindData), keeps its own history of replacement texts (section "ReplaceDialog", key "REPL") and asks its
// owner to act (1026 with the mode: 1-4 find as the find dialog, 5 replace once and find on, 6 replace all).
// "Ersetzt ein Mal" and "Alle ersetzen" are open only between a successful search and the next request
// (StoreHistories); with jokers on, replace all stays greyed. While a replace all runs, a bar shows its progress
// and the close button stops it after question 1601 (the places replaced so far stay, in the request's one undo
// step). On a recorded step (event mode, KxEditFindWindow)
// the buttons choose the step's mode and FillEvent writes the step back. UI thread only.

#include "editor/KxFindInst.h"
#include "editor/ui/KxEditFindWindow.h"
#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxProgressBar.h"

#include <array>

class KxReplEvent;

class KxReplaceDialog : public KxEditFindWindow, public KxFindInst
{
public:
    using Options = std::array<int, 6>;
    static constexpr unsigned kTemplateId = 1600;
    static constexpr int kTextId = 1601;
    static constexpr int kCaseId = 1602;
    static constexpr int kCodesId = 1603;
    static constexpr int kJokerId = 1604;
    static constexpr int kAreaId = 1605;
    static constexpr int kLinesId = 1606;
    static constexpr int kFirstId = 1608;
    static constexpr int kNextId = 1609;
    static constexpr int kLastId = 1610;
    static constexpr int kPrevId = 1611;
    static constexpr int kReplaceTextId = 1612;
    static constexpr int kAllId = 1613;
    static constexpr int kOnceId = 1614;
    static constexpr int kProgressId = 1615;
    static constexpr int kCloseId = 1616;
    static constexpr unsigned kTimer = 1600;

    KxReplaceDialog(KxEditCore* owner, const QString& initialText, KxFeedback& feedback);
    /// Event mode: run with DoModal on the step's texts, mode and options; it ends with OK, Esc included.
    KxReplaceDialog(const KxReplEvent& event, kxw::Wnd* parent, KxFeedback& feedback);
    ~KxReplaceDialog() override;

    /// The values of the last request as a replace step (mode, texts, options 0 to 4, 0 as option 5).
    void FillEvent(KxReplEvent& event) const;
    int GetMode() const { return m_Mode; }
    /// The replace buttons open (1, after a match) or greyed (0); takes both histories from the boxes.
    void StoreHistories(int enable);
    void SetFindText(const QString& history, const std::array<int, 6>& options) override;
    /// Replace all runs: the progress bar in place of the replacement box, the close button reads "Abbrechen"
    /// and asks 1601 before it stops the work. EndReplace goes back.
    void BeginReplace();
    void EndReplace();
    /// The bar at the share replaced; 0 once the user has confirmed the stop.
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnTextChanged();
    void OnJoker();
    void OnFind(unsigned id);
    void OnReplace(unsigned id);
    void OnTimer(unsigned id);
    void ReadControls();
    void ShowModePressed();
    void OnDestroy() override;

    KxEditBox m_TextBox;
    KxEditBox m_ReplaceBox;
    KxProgressBar m_Progress;
    QString m_History;
    QString m_ReplaceHistory;
    QString m_Text;
    QString m_Replacement;
    Options m_Options{};
    int m_Mode = 2;
};
