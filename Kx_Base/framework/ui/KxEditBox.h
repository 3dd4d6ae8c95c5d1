#pragma once
// KxEditBox: an input field with a memory of earlier inputs ("labels"), most recent first: search texts,
// file names, expressions, point names. A drop-down combo box whose edit field takes the input and whose
// list holds the labels.
//
// The owner hands the history in as one string of labels each ended by 0x7F (SetAllLabels, after
// Create) and takes it back when its dialog ends (GetAllLabels: the current input first, then the
// earlier labels in order of use without those equal to the input, at most the maximum count of 1 to
// 512). Labels are compared with the input exactly (style 1), ignoring case (style 2, the default) or as
// expressions (any other style: blanks outside quotes dropped, upper case outside quotes).
//
// While the list is open, the selected label shows a delete mark at its right end; holding the primary
// button on it asks whether to delete that label (text 2200). On "Ja" that label leaves the history and
// the parent gets message 1049 (wParam 0, lParam the box) to store the shortened history at once.
// Rebuilds (deletion, ResortItems) keep the owner's setting for empty labels.
//
// A choice from the list reaches the parent as WM_COMMAND(id, CBN_EDITCHANGE) (posted). UI thread only.

#include "platform/KxCtrl.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <memory>

class KxWinApp;

class KxEditBox : public kxw::ComboBox
{
public:
    static constexpr int kMaxLabels = 512;
    static constexpr char16_t kLabelEnd = 0x7F;

    KxEditBox();
    ~KxEditBox() override;

    /// Creates the box at rect (pixels, parent's client coordinates) or, without one, over the parent's
    /// dialog item `id`; height: the drop-down height in points (0 or less: 100 points); style 0: the
    /// default (drop-down, owner-drawn with the delete mark, no sorting). 1 on success.
    int Create(unsigned id, kxw::Wnd* parent, std::uint32_t style = 0, const QRect* rect = nullptr, int height = 0);

    /// Fills the list from the label string; maxCount outside 1..512 means 512. Returns the number of
    /// entries; 0 and the list unchanged for an empty string when empty labels are not allowed.
    int SetAllLabels(const QString& labels, int maxCount, int allowEmpty);
    QString GetAllLabels() const;
    /// The most recent label, or empty.
    QString GetTopLabel() const;
    /// Labels are added in list order (CB_ADDSTRING) instead of in order of use.
    void SetLexicalSort() { m_bLexical = 1; }
    void ResortItems(int lexical);
    void SetCompareStyle(int style) { m_nCompareStyle = style; }

    /// Width of the last selected entry drawn in the open list (the delete mark lies at its right end).
    int GetDeleteMarkPos() const { return m_nDeleteMarkPos; }
    bool HasImageList() const { return !m_deleteMark.isNull(); }

    /// The watch of timer 2200: asks the delete question when the primary button is held on the mark.
    void OnTimer(unsigned id);

    bool OnChildNotify(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

protected:
    int m_bBold = 0;

private:
    int GetLabel(int index, const QString& labels, QString& label) const;
    int CompareToLabel(const QString& entry, const QString& input) const;
    static QString ReduceExpression(const QString& text);
    int LoadImageList();
    void OnDropDown();
    void OnCloseup();
    void OnSelChange();
    /// Removes the label at list index `entry` from the history (rebuilding the list).
    void DeleteLabel(int entry);

    unsigned m_nId = 0;
    QFont m_font;
    QPixmap m_deleteMark;
    int m_nDeleteMarkPos = 0;
    int m_nCompareStyle = 2;
    int m_bLexical = 0;
    std::unique_ptr<int[]> m_pHistory;
    int m_nLabels = 0; ///< labels in the history table
    int m_nMaxLabels = kMaxLabels;
    int m_bAllowEmpty = 0;
    KxWinApp* m_pApp = nullptr;
};
