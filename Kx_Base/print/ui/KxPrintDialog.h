#pragma once
// KxPrintDialog: the print sheet in which the user sets up a text print job on a CPrintParams. Five
// pages: "Allgemein" (KxPrintDlg1), "Extras" (KxPrintDlg2), "Ränder" (KxPrintDlg3), "Schrift"
// (KxPrintDlg4) and "Kopf" (KxPrintDlg5).
//
// Besides editing, the sheet owns the two steps that turn settings into pages: the layout step
// (InitPrinting: fonts, margins and lines per page measured on the printer) and the page step
// (BuildPageTable: the page table filled from the text). OK checks the job (a printable line, an odd
// first page in duplex, room for at least one text line per page), asks the user to start and saves the
// settings; Cancel restores the application's printer and reloads the stored settings.
//
// The sheet is run modally by the editor's print and preview and by the stored-setup dialog
// (KxMyPrintDialog, its owner); callers also make it without showing it, only for the layout step.
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "print/ui/KxPrintDlg1.h"
#include "print/ui/KxPrintDlg2.h"
#include "print/ui/KxPrintDlg3.h"
#include "print/ui/KxPrintDlg4.h"
#include "print/ui/KxPrintDlg5.h"

#include <QString>
#include <cstdint>

class CPrintParams;
class KxEditCore;
class KxMyPrintDialog;

namespace kxw
{
class PrinterDC;
}

class KxPrintDialog : public KxPropertySheet
{
public:
    /// Template id of the sheet's modal session.
    static constexpr unsigned kTemplateId = 1450;
    /// Caller kinds of SetParameters.
    enum CallerKind
    {
        EditControl = 0,
        EditView = 1,
        FileSource = 2,
    };
    KxPrintDialog(kxw::Wnd* parent, KxMyPrintDialog* owner = nullptr);
    ~KxPrintDialog() override;

    /// Keeps the parameters and the calling editor window (the edit control of kind 0 or the edit view of
    /// kind 1, whose text buffer lays the text out in the page step), runs the layout step on the
    /// application's printer and, with `addPages`, copies the parameters into the pages and adds them. 1; 0
    /// when the layout fails.
    int SetParameters(CPrintParams* params, KxEditCore* caller, int kind, int preview, int addPages);
    KxEditCore* GetEditor() const { return m_pCaller; }

    CPrintParams* GetParams() const { return m_pParams; }
    bool IsPreview() const { return m_bPreview; }
    bool HasEditor() const { return m_nCaller != FileSource; }
    KxMyPrintDialog* GetOwnerDialog() const { return m_pOwner; }

    /// Pages to parameters, and back.
    void DataToPP();
    void PPtoData();
    /// The layout step on a printer device context; 1, 0 without a context.
    int InitPrinting(kxw::PrinterDC* dc);
    /// The layout step on the application's printer.
    int InitPrinting();
    /// The page step: the pages in use.
    std::int64_t BuildPageTable();
    /// DataToPP, layout step, page step, PPtoData.
    void RebuildPageTable();
    /// Lays out again and generates the page strings anew, unless the user typed his own.
    void UpdatePageSelect();
    /// Whether the layout leaves room for at least one text line on every kind of page used.
    bool HasRoomForText() const;
    /// In the duplex modes 2 to 4: whether the first page of the first pass carries an odd number.
    bool FirstPageIsOdd() const;
    /// Marks the pages of the page strings for output (whole sheets in duplex); false when none is.
    bool SelectPages();
    /// Sets the application's printer, orientation and duplex from the parameters.
    void SetApplicationPrinter();

    /// Text lines on a page: (printable height − header height − bottom − top) / line height − reserved,
    /// in integer division; header height = (header lines + 2 with a frame) × header line height when the
    /// header is printed, else 0. Pixels; 0 when the line height is 0.
    static int LinesPerPage(int printableHeight, int topPx, int bottomPx, int headerLines, int frame, int headOn,
                            int headerLineHeight, int textLineHeight, int reservedLines);

    /// Message 1551 (no printable line), 1552 (even first page in duplex), and the message for margins
    /// and headers that leave no room for a text line.
    static QString NoLinesText();
    static QString EvenFirstPageText();
    static QString NoRoomText();

    /// Line height (pixels) of a font on the application's printer; 0 without a printer.
    static int PrinterLineHeight(const QString& name, int size, int bold);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnApplyNow() override;

    KxPrintDlg1 m_Page1;
    KxPrintDlg2 m_Page2;
    KxPrintDlg3 m_Page3;
    KxPrintDlg4 m_Page4;
    KxPrintDlg5 m_Page5;

    KXW_DECLARE_MAP();

private:
    void ClearModifiedMarks();
    /// The active page's controls into its members; false when a field is refused.
    bool StoreActivePage();

    /// The page step of an editor: its buffer lays its text out (KxEditBase::BuildPageTable).
    std::int64_t BuildEditorPageTable();

    KxEditCore* m_pCaller = nullptr;
    int m_nCaller = FileSource;
    bool m_bPreview = false;
    KxMyPrintDialog* m_pOwner = nullptr;
    CPrintParams* m_pParams = nullptr;
    QString m_strPageSnapshot;
};
