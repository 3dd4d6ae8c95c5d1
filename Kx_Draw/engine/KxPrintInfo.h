#pragma once
// KxPrintInfo: the print information of a drawing window's print job: the page range of the print dialog, the
// page being printed (1-based), whether it is a preview and whether printing goes on.

struct KxPrintInfo
{
    /// The dialog's page range; a maximum of 0xFFFF means "not known yet".
    int nMinPage = 1;
    int nMaxPage = 0xFFFF;
    int nFromPage = 1;
    int nToPage = 0xFFFF;
    /// The page being printed, 1-based.
    int nCurPage = 1;
    /// Pages shown side by side in a preview.
    int nNumPreviewPages = 1;
    int bPreview = 0;
    /// Cleared by the page preparation when no further page is to be printed.
    int bContinuePrinting = 1;
};
