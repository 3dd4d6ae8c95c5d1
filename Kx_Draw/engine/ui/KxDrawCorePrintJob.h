#pragma once
// KxDrawCorePrintJob: the print job of a drawing window - the choices of the print dialog (extent, scale,
// alignment, orientation, paper cut, output file, chosen pages), the sheets to print, the page grid and printed
// size of the layout (plan units; margins in plan units, paper in mm, printer page in device pixels), the
// printer state saved for the job, the screen factors saved while it runs, and the running job's target.
// KxDrawCore derives from it, so that the views, the dialogs and the tests keep reaching these fields on the
// window.

#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <vector>

class KxDrawSheet;
class KxPrintTarget;

class KxDrawCorePrintJob
{
public:
    int IsPrinting() const { return m_bPrinting; }
    /// The paper of the printed extent (m_dPrnW x m_dPrnH plus 2 mm), whole mm.
    QSize AdaptedPaperMm() const;

    int m_bPrinting = 0;
    int m_nPrnExtent = 0;
    int m_nPrnScale = 0;
    short m_nPrnOrient = 0;
    int m_nPrnAlign = 0;
    short m_nSavedOrient = -1;
    QString m_strSavedPrinter;
    /// The chosen page numbers (0-based, row by row); m_nPrnPages of them.
    std::vector<int> m_pPrnPages;
    int m_nPrnPages = 0;
    double m_xSavedCmToPixel = 0.0;
    double m_ySavedCmToPixel = 0.0;
    int m_bFactorsSaved = 0;
    int m_nPagesX = 0;
    int m_nPagesY = 0;
    std::vector<KxDrawSheet*> m_arrPrnSheets;
    int m_PrnIndex = 0;
    double m_dPrnW = 0.0;
    double m_dPrnH = 0.0;
    QPoint m_ptPrnOrg;
    double m_dPrnMarginX = 0.0;
    double m_dPrnMarginY = 0.0;
    int m_bPrnAdaptPaper = 0;
    /// The file the print dialog chose to print to (empty: the printer) and its page, mm.
    QString m_strPrnFile;
    QSizeF m_sizePrnFileMm;
    /// Columns of the print dialog's grid while m_pPrnPages holds its page numbers; 0 once they are the engine's.
    int m_nPrnDialogColumns = 0;
    /// The target of the running print job; null outside one.
    KxPrintTarget* m_pPrintTarget = nullptr;
    /// The printer page of the layout, device pixels in the print's orientation.
    QSize m_sizePrnPage;

protected:
    /// The pages marked in the print dialog carried into the engine's grid (which may have a further column).
    void TakeDialogPages();
    /// The paper of the page (1-based) cut to the printed extent; 0 for a page without sheet.
    int AdaptPaper(KxPrintTarget& target, int page);
};
