#pragma once
// KxEdiSetDlg6: the page "Zeilen" (1760): line numbers, the marking of the active line and the additional line
// spacing, with a preview of two lines in the text colours. UI thread only.

#include "framework/ui/KxPropertyPage.h"

class QWidget;

class KxEdiSetDlg6 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1760;
    static constexpr int kShowLinesId = 1761, kCurLineId = 1762, kLineGapId = 1763, kLineGapSpinId = 1764,
                         kPreviewId = 1765;

    KxEdiSetDlg6();

    int m_nShowLines = 1;  ///< parameter 34
    int m_nCurLine = 1;    ///< parameter 35: 0 none, 1 triangle, 2 whole line
    int m_nLineGap = 0;    ///< parameter 7, 0 to 64 pixels
    unsigned m_BkColor = 0xFFFFFF;
    unsigned m_TextColor = 0;
    int m_bBold = 0;

    /// The entries of the active-line combo (string 1763).
    static QStringList CurLineEntries();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnGapChanged();

    QWidget* m_pPreview = nullptr;
};
