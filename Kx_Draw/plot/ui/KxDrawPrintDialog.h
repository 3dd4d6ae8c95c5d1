#pragma once
// KxDrawPrintDialog: the print set-up of a plan or a project view before it is printed or previewed: the extent
// ("Ganzer Plan", "Aktueller Ausschnitt"), the scale (the plan's own, the current one, fitted onto the page), the
// orientation, the position of a one-page plot on the paper, paper cut to the plan, and the pages of the page grid
// to print. The dialog shows the grid of the application's printer pages with the plot's outline; a click marks
// one page, a Ctrl-click toggles a page. The choices are kept in the settings section "DrawPrintSettings" (loaded
// on opening, saved on OK) and read back by the view after the dialog.
//
// The printer's name, orientation and paper are handed to the application while the dialog is open; the caller
// restores name and orientation when the user cancels. Print to a file writes the printer's pages into a file chosen
// on OK. The print options of drawings are not offered here.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plot/KxDrawPrintSetup.h"

#include <QRect>
#include <QSize>
#include <QSizeF>

#include <memory>
#include <vector>

struct KxPrintInfo;
class QPainter;

class KxDrawPrintDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10280;
    static constexpr int kExtentList = 10281;
    static constexpr int kOwnScale = 10282;
    static constexpr int kCurrentScale = 10283;
    static constexpr int kFittedScale = 10284;
    static constexpr int kAlignList = 10285;
    static constexpr int kLandscapeCheck = 10286;
    static constexpr int kAdaptCheck = 10287;
    static constexpr int kPlotSizeText = 10288;
    static constexpr int kScaleText = 10289;
    static constexpr int kPreviewBox = 10290;
    static constexpr int kPrinterText = 10291;
    static constexpr int kFileCheck = 10292;
    static constexpr int kOptionsButton = 10293;
    static constexpr int kPrinterSetupButton = 10294;
    /// The settings section.
    static constexpr const char16_t* kSection = u"DrawPrintSettings";

    /// The dialog for a sheet of width x height cm on paper at the plan scale (a fraction), its zoom factors, the
    /// window's client size (pixels), the print information (bPreview: the preview captions), plan flag (1 a
    /// drawing sheet, 0 a project view) and the number of plans printed together.
    KxDrawPrintDialog(double width, double height, double scale, double zoomX, double zoomY, const QSize& client,
                      const KxPrintInfo* info, int planFlag, int planCount, kxw::Wnd* parent);
    ~KxDrawPrintDialog() override;

    /// Registers and loads the seven settings without showing the dialog, brought into range.
    void LoadSettings();

    // The choices, read by the caller after the dialog (or after LoadSettings).
    int GetExtent() const { return m_choices.extent; }
    int GetScale() const { return m_choices.scale; }
    int GetOrientation() const { return m_choices.orient; }
    int GetAlign() const { return m_choices.align; }
    const QString& GetPrinterName() const { return m_choices.printerName; }
    /// The number of marked pages; 0 without marks (more than 2500 pages).
    int GetPageCount() const { return m_setup.GetPageCount(); }
    /// The marked pages, row x columns + column, row by row.
    std::vector<int> GetPageIndices() const { return m_setup.GetPageIndices(); }
    /// Paper cut to the plan: ADAPT for one plan at the first position and not fitted, else 0.
    int GetAdaptMode() const { return KxDrawPrintSetup::AdaptMode(m_choices, m_sheet.planCount); }
    /// The page grid shown.
    const KxDrawPrintSetup::Grid& GetGrid() const { return m_grid; }
    /// The printer page (mm) in the chosen orientation.
    QSizeF GetPageSizeMm() const { return m_pageMm; }
    /// The file chosen for print to a file on OK; empty when the print goes to the printer.
    const QString& GetOutputFile() const { return m_strOutputFile; }

    /// A click into the preview at the client point: with ctrl the page's mark toggles, without it the page
    /// becomes the only marked one. Nothing outside the grid.
    void MarkPageAt(const QPoint& client, bool ctrl);
    /// The client rectangle of the page (row, column) in the preview (empty before the dialog is shown).
    QRect PageRect(int row, int column) const;
    /// Paints the preview: the pages (marked white, others hatched), the paper's outline in blue and the
    /// plot's outline in red.
    void PaintPreview(QPainter& painter) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    /// A choice changed: the grid is computed again when the extent, scale, position or orientation changed.
    void OnChoiceChanged();
    /// The printer set-up of the application; the page size is read again.
    void OnPrinterSetup();
    /// "&Optionen...": the print options of drawings.
    void OnOptions();

private:
    /// Reads the application's printer page size (mm) for the current orientation.
    void ReadPageSize();
    /// Computes the page grid, marks every page, updates the texts and the controls that depend on it.
    void ComputeGrid();
    /// The extent, scale and position from the controls.
    void ReadChoices();
    /// Print to a file: forced (and its box locked) for a printer on the port "FILE:", never in a preview.
    void SetPrintToFile();
    /// The scale of the preview (pixels per cm) and the paper area (cm).
    double PreviewFactor(QSizeF* paper) const;

    KxDrawPrintSetup::Choices m_choices;
    KxDrawPrintSetup::Sheet m_sheet;
    KxDrawPrintSetup::Grid m_grid;
    KxDrawPrintSetup m_setup;
    int m_bPreview = 0;
    int m_bLandscape = 0;
    int m_bLoaded = 0;
    int m_bPrintToFile = 0;
    QString m_strOutputFile;
    QSizeF m_pageMm{210.0, 297.0};
    int m_nCachedExtent = -1;
    int m_nCachedScale = -1;
    int m_nCachedAlign = -1;
    int m_nCachedLandscape = -1;
    std::unique_ptr<QObject> m_pEvents;
};
