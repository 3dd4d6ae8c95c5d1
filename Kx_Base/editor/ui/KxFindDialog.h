#pragma once
// KxFindDialog: the modeless find dialog of an editor window (dialog 1400, "Suche Textstelle"). It shares the search
// history and the options case, jokers and character input with every find window (KxFindData) and asks its owner
// to search (1025 with the mode: 1 first, 2 next, 3 last, 4 previous, 5 go to the line the text names).
//
// The search text decides what can be asked: an empty text greys the buttons, a text of digits only allows go to
// line, the joker box is open only for a text with "?" or "*", and the character-input box follows whether the
// text holds a "<#n>" code for the owner's encoding. The options "only in the marked area", "only in marked
// lines" and "extend the marking" are open only while the owner has such a marking. On a recorded step (event
// mode, KxEditFindWindow) the buttons choose the step's mode and FillEvent writes the step back.
//
// UI thread only.

#include "editor/KxFindInst.h"
#include "editor/ui/KxEditFindWindow.h"
#include "framework/ui/KxEditBox.h"

#include <array>

class KxFindEvent;

class KxFindDialog : public KxEditFindWindow, public KxFindInst
{
public:
    using Options = std::array<int, 6>;
    static constexpr unsigned kTemplateId = 1400;
    static constexpr int kTextId = 1401;
    static constexpr int kCaseId = 1402;
    static constexpr int kCodesId = 1403;
    static constexpr int kJokerId = 1404;
    static constexpr int kAreaId = 1405;
    static constexpr int kLinesId = 1406;
    static constexpr int kExtendId = 1407;
    static constexpr int kFirstId = 1408;
    static constexpr int kNextId = 1409;
    static constexpr int kLastId = 1410;
    static constexpr int kPrevId = 1411;
    static constexpr int kLineId = 1412;
    static constexpr int kCloseId = 1419;
    static constexpr unsigned kTimer = 1400;

    /// Made modeless over the owner at once; initialText (the owner's selection within one line) becomes the
    /// search text and turns "only in the marked area" off.
    KxFindDialog(KxEditCore* owner, const QString& initialText, KxFeedback& feedback);
    /// Event mode: run with DoModal; the search text, mode and options come from the step. The close button ends
    /// with OK, Esc with Cancel.
    KxFindDialog(const KxFindEvent& event, kxw::Wnd* parent, KxFeedback& feedback);
    ~KxFindDialog() override;

    /// The values of the dialog's last request as a find step (mode, text, six options).
    void FillEvent(KxFindEvent& event) const;
    int GetMode() const { return m_Mode; }
    /// From KxFindData: the new history and options 0 to 2.
    void SetFindText(const QString& history, const std::array<int, 6>& options) override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnTextChanged();
    void OnFind(unsigned id);
    void OnLine();
    void OnTimer(unsigned id);
    void ReadControls();
    void ShowOptions();
    void StoreEntries();
    void Close();
    void ShowModePressed();
    void OnDestroy() override;

    KxEditBox m_TextBox;
    QString m_History;
    QString m_Text;
    QString m_LineText;
    Options m_Options{};
    int m_Mode = 2;
};
