#pragma once
// KxEdiSetDlg5: the page "Caret" (1750): height and width of the caret in insert and overwrite mode (index =
// pixels, 0 the whole text height or character width), each with a preview in the text colours; while the page
// is active a 500 ms timer (1701) blinks the previews' carets. UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QFont>
#include <array>

class QWidget;

class KxEdiSetDlg5 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1750;
    static constexpr int kInsertHeightId = 1751, kInsertWidthId = 1752, kInsertPreviewId = 1753,
                         kOverHeightId = 1754, kOverWidthId = 1755, kOverPreviewId = 1756;
    static constexpr unsigned kBlinkTimer = 1701;

    KxEdiSetDlg5();

    int m_nInsertHeight = 0; ///< parameter 13, 0 to 8
    int m_nInsertWidth = 2;  ///< parameter 14, 0 to 6
    int m_nOverHeight = 0;   ///< parameter 15
    int m_nOverWidth = 0;    ///< parameter 16
    unsigned m_BkColor = 0xFFFFFF; ///< parameter 17
    unsigned m_TextColor = 0;      ///< parameter 18
    int m_bBold = 0;
    int m_bCaretOn = 1;

    /// The entries of the height and width combos (strings 1751, 1752).
    static QStringList HeightEntries();
    static QStringList WidthEntries();
    /// The previews' font: "Courier New" of 13 points, bold when the view's font is.
    static QFont PreviewFont(int bold);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void OnComboChanged();
    void OnTimer(unsigned id);

    std::array<QWidget*, 2> m_Previews{};
};
