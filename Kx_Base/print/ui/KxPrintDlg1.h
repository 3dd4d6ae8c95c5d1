#pragma once
// KxPrintDlg1: the general page "Allgemein" (dialog 1451) of the print sheet: printer and paper, copies,
// colour, what to print (all, the selected text, the marked lines), the output mode and the two page
// strings, one per printing pass, that say which laid-out pages are printed.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <cstdint>

class CPrintParams;

class KxPrintDlg1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1451;
    /// Controls shared with the stored-setup dialog.
    static constexpr int kFirstPassId = 1452;
    static constexpr int kSecondPassId = 1453;
    static constexpr int kAllId = 1454;
    static constexpr int kSelectedTextId = 1455;
    static constexpr int kMarkedLinesId = 1456;
    static constexpr int kOnlySelectedId = 1457;
    static constexpr int kPrinterNameId = 1458;
    static constexpr int kCopiesId = 1476;
    static constexpr int kCopiesSpinId = 1477;
    static constexpr int kPrinterId = 1560;
    /// Bits of the selection offered: a text selection, marked lines.
    static constexpr unsigned kTextSelection = 3;
    static constexpr unsigned kMarkedLines = 0x10;

    KxPrintDlg1();

    std::int64_t m_nPagesActive = 0;   ///< the page count when the page was last activated
    int m_nOutputMode = 0;             ///< `DUPLEX`
    std::int64_t m_nPages = 0;         ///< pages of the last layout
    QString m_strPrinter;              ///< 1458
    QString m_strOrientation;          ///< 1459
    QString m_strPaperSize;            ///< 1516
    int m_nPageHeight = 0;             ///< mm
    int m_nPageHeightActive = 0;
    int m_nDupFlagActive = 0;          ///< 1 when the printer's duplex is anything but vertical
    int m_nDupFlag = 0;
    int m_nSelection = 0;              ///< radio 1454: 0 all, 1 selected text, 2 marked lines
    int m_bOnlySelected = 0;           ///< check 1457
    int m_nSelectionActive = 0;
    unsigned m_nSelFlags = 0;          ///< what the caller offers besides everything
    QString m_strFirstPass;            ///< edit 1452
    QString m_strSecondPass;           ///< edit 1453
    int m_nCopies = 1;                 ///< edit 1476, 1 to 100
    int m_bColored = 1;                ///< check 1471

    /// Generates the page strings for the page count and the output mode.
    void MakePageStrings();
    /// Whether the page of that index is printed (in the first pass, or in modes 3 and 4 in either).
    bool IsPageSelected(std::int64_t page);
    /// The printer's name, orientation, duplex direction and paper into the page and the parameters.
    void RefreshPrinter();
    /// Whether 1457 is shown for the choice: marked lines overlapping an offered text selection.
    bool OnlySelectedAllowed(int choice) const;
    /// Shows 1457 only when allowed.
    void ShowOnlySelected(int choice);
    /// Forgets the page window (it went with the sheet's window).
    void ClearInitialised() { m_nInitialised = 0; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    CPrintParams* Params() const;
    void UpdateOutputMode();
    void OnModeChange();
    void OnSelectionClicked(int choice);
    void OnAll() { OnSelectionClicked(0); }
    void OnSelectedText() { OnSelectionClicked(1); }
    void OnMarkedLines() { OnSelectionClicked(2); }
    void OnOnlySelected();
    void OnPrinter();
};
