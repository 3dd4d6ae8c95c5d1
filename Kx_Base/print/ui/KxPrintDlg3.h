#pragma once
// KxPrintDlg3: the page "Ränder" (dialog 1490) of the print sheet: the four margins in millimetres with a
// drawn page preview, and whether left and right change places on the back pages of a duplex job.
//
// A change of the top or bottom margin changes the lines per page, so leaving the page then asks the
// sheet to lay the text out again (left and right change only the characters per line). UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QRect>

class QWidget;

class KxPrintDlg3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1490;

    KxPrintDlg3();
    ~KxPrintDlg3() override;

    int m_TopSpace = 20;      ///< mm, 0 to 260
    int m_BottomSpace = 10;   ///< mm, 0 to 260
    int m_LeftSpace = 22;     ///< mm, 0 to 200
    int m_RightSpace = 12;    ///< mm, 0 to 200
    int m_SwapOnDuplex = 1;   ///< `LEFTRI`

    /// The preview's page for the frame rectangle: as high as the frame, 180/250 of that wide, from the
    /// frame's left edge (the frame stands for a page 250 mm high and 180 mm wide).
    static QRect PreviewPage(const QRect& frame);
    /// The printable area drawn inside that page for the margins (mm), in integer arithmetic.
    static QRect PreviewArea(const QRect& page, int top, int bottom, int left, int right);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    /// Forgets the page window (it went with the sheet's window).
    void ClearInitialised() { m_nInitialised = 0; }
    /// Reads the four edits as they stand (not validated) into the members, for the preview.
    void ReadMarginsShown();

    KXW_DECLARE_MAP();

private:
    void OnMarginChanged();

    int m_nTopActive = 0;
    int m_nBottomActive = 0;
    QWidget* m_preview = nullptr;
};
