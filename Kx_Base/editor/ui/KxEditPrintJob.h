#pragma once
// KxEditPrintJob: prints the text of an editor window (the document view or the edit control, both KxEditCore) on
// the application's printer with the print parameters of its buffer (KxEditBase::GetPrintParams).
//
// Configurations: 0 the general one ("PrintDialog"), 1 to 8 the stored set-ups ("PrintDialog1" ...), each with its
// own printer; a negative number takes editor parameter 39 "PRINT_CFG", and -2 prints at once with the general
// configuration and without any dialog. Otherwise the print sheet (KxPrintDialog) or, for a stored set-up, its short
// dialog (KxMyPrintDialog) is shown; its OK leaves the page table built by the buffer, each page marked for the pass
// it is printed in.
//
// Output modes (DUPLEX): 0 single-sided, 1 single-sided last page first, 2 double-sided by the printer, 3 and 4
// double-sided by hand: the fronts in a first job, then, after question 1934 (the user turns the stack), the backs in
// a second job in ascending (3) or descending (4) order. Every copy (COPIES) prints all pages of the pass before the
// next copy. A progress window with a Cancel button runs while the pages are sent; cancelling, or a page the
// printer refuses, aborts the job and no second pass follows.
//
// The document view's print preview runs the same dialog in preview mode (PreparePreview), lets the framework draw
// its pages (PrintFramePage: the framework's page n is the n-th page in use) and ends the job (EndPrinting); the
// prepared configuration stays loaded while the framework prints.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <functional>

class CPrintParams;
class KxEditCore;
class KxWaitPane;
class QPainter;

class KxEditPrintJob
{
public:
    /// Dialog kinds of PrintDocument (as the print sheet's caller kinds).
    static constexpr int kFromControl = 0;
    static constexpr int kFromView = 1;
    /// Configuration number that prints at once with the general configuration, without a dialog.
    static constexpr int kPrintDirect = -2;

    explicit KxEditPrintJob(KxEditCore& window) : m_window(window) {}

    /// Prepares the buffer's print parameters for a job from the window (lines, selection, marked lines, the
    /// window's font) and loads the configuration (negative: editor parameter 39) unless it is prepared already; null
    /// without a printer, without print parameters or without page table.
    CPrintParams* InitPrinting(int configuration);
    /// The whole print job; the pages sent to the printer (both passes, every copy), 0 when nothing was printed.
    int PrintDocument(int dialogKind, int configuration);
    /// Ends a job: the page table released, the prepared flag cleared unless the framework prints.
    void EndPrinting();

    // ---- The framework's print preview (the document view) -----------------------------------------
    /// Prepares a preview: the job prepared anew and the dialog of the configuration (negative: editor parameter
    /// 39) shown in preview mode. The parameters with their page table when the user confirmed; else null (an empty
    /// text beeps, no printer or a cancelled dialog ends the job).
    CPrintParams* PreparePreview(int dialogKind, int configuration);
    /// Draws the framework's page n (1-based: the n-th page in use of the page table) with its header and text, the
    /// framework printing from now on; 0 for a number without such a page.
    int PrintFramePage(QPainter& painter, std::int64_t n);

    /// Draws the page of that page-table index (0-based) with its header and text.
    using PageDrawer = std::function<void(QPainter& painter, std::int64_t index)>;
    /// Sends one pass of the page table on the application's printer as the document `document`: per copy the
    /// pages marked for the pass (last to first for pass 1 in mode 1 and pass 2 in mode 4), a page with a negative
    /// first line empty. The wait pane advances by `step` per page; false when the job could not start, a page was
    /// refused or the user cancelled (the job is aborted then). Print jobs of other sources than an editor share it.
    static bool SendPass(CPrintParams& params, int pass, const QString& document, KxWaitPane& pane, double& progress,
                         double step, int& sent, const PageDrawer& draw);

private:
    /// The dialog of the loaded configuration; false when the user did not confirm.
    bool RunDialog(CPrintParams& params, int dialogKind, int preview);
    /// The page table for a job without dialog (every page in the first pass).
    bool LayOutDirect(CPrintParams& params);
    /// Sets the application's printer from the configuration (step of InitPrinting).
    void SelectPrinter(CPrintParams& params, int configuration);
    /// One job of the pages marked for the pass; false when it was stopped (cancel, a refused page).
    bool PrintPass(CPrintParams& params, int pass, KxWaitPane& pane, double& progress, double step, int& sent);

    KxEditCore& m_window;
};
