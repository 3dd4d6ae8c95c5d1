#pragma once
// KxEdiSetDlg4: the page "Zeilenende" (1740): the text's line-end character (carriage return or line feed), the
// visible line end with its character code and a sample, and the visible binary characters. UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxEdiSetDlg4 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1740;
    static constexpr int kCrId = 1741, kLfId = 1742, kEolVisibleId = 1743, kEolCodeId = 1744, kEolSpinId = 1745,
                         kSampleId = 1746, kBinVisibleId = 1747;

    KxEdiSetDlg4();

    int m_nUnix = 0;         ///< 0 "&CR (Windows, DOS)", 1 "&LF (Unix und Derivate)"
    int m_nEolVisible = 0;   ///< parameter 3
    int m_nEolDisplay = 182; ///< parameter 2, 0 to 65536
    int m_nBinVisible = 1;   ///< parameter 4

    /// The line-end character of the choice: 10 for LF, 13 for CR.
    int GetEolChar() const { return m_nUnix ? 10 : 13; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnVisibleClicked();
    void OnCodeChanged();
    void ShowSample();
};
