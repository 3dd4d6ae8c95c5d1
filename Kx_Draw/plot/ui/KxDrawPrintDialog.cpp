// KxDrawPrintDialog: the print set-up dialog, its page grid preview and page marking.

#include "plot/ui/KxDrawPrintDialog.h"

#include "engine/KxPrintInfo.h"
#include "engine/ui/KxPrintSettingsDialog.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

// Lays out the print set-up dialog, keeps its choices in step with the application's printer
// settings and draws the page grid in which pages are marked by clicking. OnInitDialog loads the
// settings, hands them to the application and reads the page size, and only then computes the
// first grid. Later changes of extent, scale, position or orientation pass through OnChoiceChanged
// into ComputeGrid. The page size in mm and the grid are shared state: painting, page rectangles
// and hit test derive their pixels from both through PreviewFactor. OnOK settles the output file
// before it stores the choices.
KXW_REGISTER_RESOURCES(KxDrawPrintDialog)
{
    using namespace kxw::tpl;
    using D = KxDrawPrintDialog;
    // The three radio buttons must keep this order and stay in one group: the data exchange stores
    // their position as the scale choice, 0 own, 1 current, 2 fitted, and other code tests for 2.
    // The preview picture is hidden and serves only as the rectangle the grid is drawn into.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Druck / Plot von Projekt")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(320, 190)
                    .label(-1, u"Bereich")
                    .at(7, 7, 60, 8)
                    .dropList(D::kExtentList)
                    .at(7, 17, 140, 60)
                    .radio(D::kOwnScale, u"&Original-Maßstab", Group | TabStop)
                    .at(7, 35, 140, 10)
                    .radio(D::kCurrentScale, u"A&ktueller Maßstab")
                    .at(7, 47, 140, 10)
                    .radio(D::kFittedScale, u"Auf Druckseite &eingepasst")
                    .at(7, 59, 140, 10)
                    .check(D::kLandscapeCheck, u"Papier im &Querformat", Group | TabStop)
                    .at(7, 75, 140, 10)
                    .label(-1, u"Ausrichtung")
                    .at(7, 90, 60, 8)
                    .dropList(D::kAlignList)
                    .at(7, 100, 140, 80)
                    .check(D::kAdaptCheck, u"Papiergröße auf Plan &anpassen")
                    .at(7, 117, 140, 10)
                    .check(D::kFileCheck, u"Drucke auf Datei")
                    .at(7, 129, 140, 10)
                    .label(-1, u"Drucker")
                    .at(7, 143, 60, 8)
                    .edit(D::kPrinterText, u"", Style(kxw::ws::EsReadOnly))
                    .at(7, 153, 306, 12)
                    .picture(D::kPreviewBox, kxw::ws::SsBlackFrame, Hidden)
                    .at(155, 7, 158, 110)
                    .label(D::kPlotSizeText, u"")
                    .at(155, 120, 78, 8)
                    .label(D::kScaleText, u"")
                    .at(235, 120, 78, 8)
                    .label(-1, u"Blau = Papierbegrenzung")
                    .at(155, 131, 78, 8)
                    .label(-1, u"Rot = gedruckter Plan")
                    .at(235, 131, 78, 8)
                    .button(D::kOptionsButton, u"&Optionen...")
                    .at(7, 170, 60, 14)
                    .button(D::kPrinterSetupButton, u"&Druckereinrichtung...")
                    .at(70, 170, 80, 14)
                    .defButton(IDOK, u"OK")
                    .at(203, 170, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(263, 170, 50, 14));
}

namespace kxdrawprintdialog
{
/// The dialog's own texts.
const QString kDrawPrintFileTitle = QStringLiteral("Ausgabedatei für Druck");
const QString kDrawPrintFileFilter = QStringLiteral("Druckdatei (*.PRN)|*.PRN|Alle Dateien (*.*)|*.*||");
const QString kDrawPrintFilePort = QStringLiteral("FILE:");
// The position in this text is the stored extent, so the order must not change. The second entry
// is offered for a single plan only.
const QString kDrawPrintExtents = QStringLiteral("Ganzer Plan|Aktueller Ausschnitt");
const QString kDrawPrintAlignments =
    QStringLiteral("Links oben|Links mittig|Links unten|Zentriert|Rechts oben|Rechts mittig|Rechts unten");

QString DrawPrintCaption(int planFlag, int planCount, int preview)
{
    if (planFlag && planCount > 1) return QStringLiteral("Druck / Plot von %1 gewählten Plänen").arg(planCount);
    if (planFlag)
        return preview ? QStringLiteral("Druckvorschau eines Planes") : QStringLiteral("Druck / Plot eines Planes");
    return preview ? QStringLiteral("Druckvorschau von Projekt") : QStringLiteral("Druck / Plot von Projekt");
}
} // namespace kxdrawprintdialog

KxDrawPrintDialog::KxDrawPrintDialog(double width, double height, double scale, double zoomX, double zoomY,
                                     const QSize& client, const KxPrintInfo* info, int planFlag, int planCount,
                                     kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent)
{
    m_sheet.width = width;
    m_sheet.height = height;
    m_sheet.scale = scale;
    m_sheet.zoomX = zoomX;
    m_sheet.zoomY = zoomY;
    m_sheet.clientWidth = client.width();
    m_sheet.clientHeight = client.height();
    m_sheet.planFlag = planFlag;
    m_sheet.planCount = std::max(planCount, 1);
    m_bPreview = info && info->bPreview ? 1 : 0;
    if (KxWinApp* app = KxWinApp::Current()) {
        m_sheet.pixelPerCm = app->GetPixelPerCMFactor();
        m_choices.printerName = app->GetPrinterName(0);
        m_choices.orient = app->GetPrintingOrientation() == 2 ? 2 : 1;
    }
}

KxDrawPrintDialog::~KxDrawPrintDialog() = default;

void KxDrawPrintDialog::LoadSettings()
{
    // The caller may load the settings before the dialog opens, and OnInitDialog calls this again.
    // The flag keeps the second call from registering the variables twice and reading over choices
    // already held.
    if (!m_bLoaded) {
        LoadINI(QStringLiteral("PNAME"), &m_choices.printerName);
        LoadINI(QStringLiteral("EXTENT"), &m_choices.extent);
        LoadINI(QStringLiteral("SCALE"), &m_choices.scale);
        LoadINI(QStringLiteral("ORIENT"), &m_choices.orient);
        LoadINI(QStringLiteral("PAPER"), &m_choices.paper);
        LoadINI(QStringLiteral("ALIGN"), &m_choices.align);
        LoadINI(QStringLiteral("ADAPT"), &m_choices.adapt);
        LoadINI(1, QString::fromUtf16(kSection));
        m_bLoaded = 1;
    }
    KxDrawPrintSetup::Normalize(m_choices, m_sheet);
}

// Asks the application's printer for its page and falls back to 210 x 297 mm without one. The
// result is turned to suit m_bLandscape, so that flag must be set before the call.
void KxDrawPrintDialog::ReadPageSize()
{
    QSizeF page(210.0, 297.0);
    std::unique_ptr<kxw::PrinterDC> dc;
    if (KxWinApp* app = KxWinApp::Current(); app && app->GetPrinterDC(dc) && dc)
        page = QSizeF(dc->Device()->widthMM(), dc->Device()->heightMM());
    m_pageMm = KxDrawPrintSetup::OrientedPageSize(page, m_bLandscape ? 2 : 1);
}

// Returns false only when the plot had to be fitted, because the focus was then put on that radio
// button here.
bool KxDrawPrintDialog::OnInitDialog()
{
    kxw::WaitCursor wait;
    LoadSettings();
    // The application must know printer, orientation and paper before ReadPageSize asks it for the
    // printer's page.
    if (KxWinApp* app = KxWinApp::Current()) {
        app->SetPrinterName(m_choices.printerName);
        app->SetPrintingOrientation(short(m_choices.orient));
        app->SetPrintingPaperSize(short(m_choices.paper), -1, -1);
    }
    m_bLandscape = m_choices.orient == 2 ? 1 : 0;
    ReadPageSize();

    // The lists are filled before the base class call, so that their entries exist when the data
    // exchange selects one by index.
    if (auto* extents = GetDlgItemAs<kxw::ComboBox>(kExtentList)) {
        const QStringList parts = kxdrawprintdialog::kDrawPrintExtents.split(u'|');
        extents->AddString(parts[0]);
        if (m_sheet.planCount == 1) extents->AddString(parts[1]);
    }
    if (auto* aligns = GetDlgItemAs<kxw::ComboBox>(kAlignList))
        for (const QString& part : kxdrawprintdialog::kDrawPrintAlignments.split(u'|'))
            aligns->AddString(part);
    // Page sizes are kept in mm and the set-up calculates in cm, so 210 mm goes in as 21.0. The
    // choice changes before the base class call so that the right radio button shows.
    const bool fit = m_choices.scale != 2 &&
                     KxDrawPrintSetup::NeedsFitting(m_sheet, m_pageMm.width() * 0.1, m_pageMm.height() * 0.1);
    if (fit) m_choices.scale = 2;

    KxDialog::OnInitDialog();
    // Sets the box itself as well as the member, because OnChoiceChanged below reads the controls
    // back and would otherwise lose a forced file print.
    SetPrintToFile();
    SetWindowText(kxdrawprintdialog::DrawPrintCaption(m_sheet.planFlag, m_sheet.planCount, m_bPreview));
    // A project view has no plan scale of its own, and the drawing options are not its.
    if (m_sheet.planFlag == 0)
        for (int id : {kOwnScale, kOptionsButton})
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(false);
    if (fit) GotoDlgCtrl(kFittedScale, 0);

    m_pEvents = std::make_unique<KxPaintClickFilter>(
        [this](QWidget* widget) {
            QPainter painter(widget);
            PaintPreview(painter);
        },
        [this](const QPoint& at, bool ctrl) { MarkPageAt(at, ctrl); });
    // The filter watches the whole dialog's widget, since the preview box is hidden; click points
    // are thus in dialog coordinates and the box's origin is subtracted later.
    GetWidget()->installEventFilter(m_pEvents.get());
    // The cached choices start at -1 and ReadChoices never yields that, so this first call
    // computes the grid.
    OnChoiceChanged();
    return !fit;
}

void KxDrawPrintDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kExtentList, m_choices.extent);
    kxw::DDX_Radio(dx, kOwnScale, m_choices.scale);
    kxw::DDX_Check(dx, kLandscapeCheck, m_bLandscape);
    kxw::DDX_CBIndex(dx, kAlignList, m_choices.align);
    kxw::DDX_Check(dx, kAdaptCheck, m_choices.adapt);
    kxw::DDX_Check(dx, kFileCheck, m_bPrintToFile);
}

// The state follows from the port alone, whatever the box showed before. In a preview the box is
// off and locked.
void KxDrawPrintDialog::SetPrintToFile()
{
    KxWinApp* app = KxWinApp::Current();
    const bool filePort = !m_bPreview && app && app->GetPortName() == kxdrawprintdialog::kDrawPrintFilePort;
    m_bPrintToFile = filePort ? 1 : 0;
    SetCheckOf(kFileCheck, m_bPrintToFile);
    if (kxw::Wnd* box = GetDlgItem(kFileCheck)) box->EnableWindow(!m_bPreview && !filePort);
}

void KxDrawPrintDialog::ReadChoices()
{
    UpdateData(true);
    m_choices.extent = std::max(m_choices.extent, 0);
    // A project view has no scale of its own, so its lowest choice is 1: a missing selection of -1
    // becomes 1 there and 0 for a plan.
    m_choices.scale = std::max(m_choices.scale, m_sheet.planFlag ? 0 : 1);
    m_choices.align = std::max(m_choices.align, 0);
}

void KxDrawPrintDialog::OnChoiceChanged()
{
    ReadChoices();
    // ComputeGrid marks all pages afresh, so without this exit a click on the button already
    // chosen would wipe the user's page marks.
    if (m_choices.extent == m_nCachedExtent && m_choices.scale == m_nCachedScale && m_choices.align == m_nCachedAlign &&
        m_bLandscape == m_nCachedLandscape)
        return;
    m_pageMm = KxDrawPrintSetup::OrientedPageSize(m_pageMm, m_bLandscape ? 2 : 1);
    if (KxWinApp* app = KxWinApp::Current()) app->SetPrintingOrientation(m_bLandscape ? 2 : 1);
    m_nCachedExtent = m_choices.extent;
    m_nCachedScale = m_choices.scale;
    m_nCachedAlign = m_choices.align;
    m_nCachedLandscape = m_bLandscape;
    ComputeGrid();
    Invalidate();
}

void KxDrawPrintDialog::ComputeGrid()
{
    m_grid = KxDrawPrintSetup::ComputeGrid(m_sheet, m_choices.extent, m_choices.scale, m_pageMm.width() * 0.1,
                                           m_pageMm.height() * 0.1);
    const bool onePage = m_grid.Pages() == 1;
    // Paper can be cut to the plan only for one plan on one page, at the first position and not
    // fitted.
    if (kxw::Wnd* adapt = GetDlgItem(kAdaptCheck))
        adapt->EnableWindow(onePage && m_sheet.planCount == 1 && m_choices.align == 0 && m_choices.scale != 2);
    if (kxw::Wnd* align = GetDlgItem(kAlignList)) align->EnableWindow(onePage);
    // OK is locked when the grid could not be marked, as with more than 2500 pages, because there
    // would be no page list to print.
    const bool marked = m_setup.SetGrid(m_grid.columns, m_grid.rows);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(marked);
    SetTextOf(kPrinterText, QStringLiteral("%1 ( %2mm x %3mm )")
                                .arg(m_choices.printerName)
                                .arg(int(m_pageMm.width()))
                                .arg(int(m_pageMm.height())));
    SetTextOf(kPlotSizeText, QString::asprintf("%.1f x %.1f cm", m_grid.plotWidth, m_grid.plotHeight));
    // The scale is a fraction; 0.002 gives 500 + 0.5, cut to 500 and shown as 1 : 500. A scale of
    // 0 shows 0 instead of dividing by it.
    const int scaleNumber = m_grid.outputScale > 0.0 ? int(1.0 / m_grid.outputScale + 0.5) : 0;
    SetTextOf(kScaleText, QStringLiteral("1 : %1").arg(scaleNumber));
}

void KxDrawPrintDialog::OnOptions()
{
    KxPrintSettingsDialog options(this);
    options.DoModal();
}

void KxDrawPrintDialog::OnPrinterSetup()
{
    ReadChoices();
    KxWinApp* app = KxWinApp::Current();
    if (!app) return;
    app->SetPrintingOrientation(m_bLandscape ? 2 : 1);
    app->OnPrinterSetup();
    m_choices.printerName = app->GetPrinterName(0);
    m_bLandscape = app->GetPrintingOrientation() != 1 ? 1 : 0;
    m_choices.paper = app->GetPrintingPaperSize();
    // Must precede OnChoiceChanged, which reads the landscape box again and would undo the
    // orientation just chosen.
    UpdateData(false);
    SetPrintToFile();
    ReadPageSize();
    // New paper can come with unchanged choices; an impossible cached value forces the grid to be
    // computed for it.
    m_nCachedLandscape = -1;
    OnChoiceChanged();
}

void KxDrawPrintDialog::OnOK()
{
    ReadChoices();
    // An empty name tells the caller that the print goes to the printer.
    if (!m_bPrintToFile) m_strOutputFile.clear();
    if (m_bPrintToFile) {
        // Without a chosen file the dialog stays open.
        KxFileDialog files(0, QString(), m_strOutputFile, KxFileDialog::kOverwritePrompt,
                           kxdrawprintdialog::kDrawPrintFileFilter, this);
        files.m_pTitle = kxdrawprintdialog::kDrawPrintFileTitle;
        if (files.DoModal() != IDOK || files.GetPathName().isEmpty()) return;
        m_strOutputFile = files.GetPathName();
    }
    m_choices.orient = m_bLandscape ? 2 : 1;
    if (KxWinApp* app = KxWinApp::Current()) {
        app->SetPrintingOrientation(short(m_choices.orient));
        m_choices.paper = app->GetPrintingPaperSize();
        m_choices.printerName = app->GetPrinterName(0);
    }
    SaveINI(1);
    EndDialog(IDOK);
}

// Takes the smaller ratio so that the whole grid fits undistorted. Two A4 pages side by side
// measure 42.0 x 29.7 cm; in a box of 420 x 198 pixels the ratios are 10 and 6.67, so 6.67 pixels
// per cm are used. A result of 0 tells callers that there is nothing to draw.
double KxDrawPrintDialog::PreviewFactor(QSizeF* paper) const
{
    const QRect box = GetRectOf(kPreviewBox);
    *paper = QSizeF(m_grid.columns * m_pageMm.width() * 0.1, m_grid.rows * m_pageMm.height() * 0.1);
    if (box.isEmpty() || !(paper->width() > 0.0) || !(paper->height() > 0.0)) return 0.0;
    return std::min(box.height() / paper->height(), box.width() / paper->width());
}

QRect KxDrawPrintDialog::PageRect(int row, int column) const
{
    QSizeF paper;
    const double f = PreviewFactor(&paper);
    if (f <= 0.0) return QRect();
    const QPoint origin = GetRectOf(kPreviewBox).topLeft();
    const double pw = m_pageMm.width() * 0.1 * f, ph = m_pageMm.height() * 0.1 * f;
    // Both corners belong to the rectangle, and the far one is pushed out by a pixel so that
    // rounding leaves no gaps. With pages 100 pixels wide, the first covers 0 to 101 and the
    // second begins at 100.
    return QRect(QPoint(origin.x() + int(column * pw + 0.5), origin.y() + int(row * ph + 0.5)),
                 QPoint(origin.x() + int((column + 1) * pw + 1.5), origin.y() + int((row + 1) * ph + 1.5)));
}

void KxDrawPrintDialog::MarkPageAt(const QPoint& client, bool ctrl)
{
    QSizeF paper;
    const double f = PreviewFactor(&paper);
    if (f <= 0.0) return;
    const QPoint origin = GetRectOf(kPreviewBox).topLeft();
    const double cellWidth = m_pageMm.width() * 0.1 * f, cellHeight = m_pageMm.height() * 0.1 * f;
    const QRect grid(origin, QSize(int(m_grid.columns * cellWidth), int(m_grid.rows * cellHeight)));
    // The test keeps both divisions below within the grid: with cells 100 pixels wide, a click 150
    // pixels from the left is column 1, and a click past the last page never gets an index.
    if (!grid.contains(client)) return;
    const int row = int((client.y() - origin.y()) / cellHeight);
    const int column = int((client.x() - origin.x()) / cellWidth);
    if (m_setup.ClickPage(row, column, ctrl)) Invalidate();
}

void KxDrawPrintDialog::PaintPreview(QPainter& painter) const
{
    QSizeF paper;
    const double f = PreviewFactor(&paper);
    if (f <= 0.0) return;
    const QPoint origin = GetRectOf(kPreviewBox).topLeft();
    const auto at = [&](double x, double y) {
        return QPoint(origin.x() + int(x * f + 0.5), origin.y() + int(y * f + 0.5));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect area(at(0.0, 0.0), at(paper.width(), paper.height()));
    painter.fillRect(area, Qt::white);
    // Without marks the single pages are not drawn; one blue cross hatch covers the area instead.
    if (!m_setup.HasMarks()) {
        painter.fillRect(area, QBrush(Qt::blue, Qt::DiagCrossPattern));
    } else {
        painter.setPen(QPen(Qt::blue, 1));
        for (int row = 0; row < m_grid.rows; ++row) {
            for (int column = 0; column < m_grid.columns; ++column) {
                const QRect page = PageRect(row, column);
                painter.fillRect(page, Qt::white);
                if (!m_setup.IsMarked(row, column))
                    painter.fillRect(page, QBrush(QColor(45, 45, 45), Qt::BDiagPattern));
                painter.drawRect(page.adjusted(0, 0, -1, -1));
            }
        }
    }
    painter.setPen(QPen(Qt::blue, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    const QSizeF plot(m_grid.plotWidth, m_grid.plotHeight);
    // With several pages the plot begins at the top left corner of the grid, and the alignment
    // counts only for a single page.
    const QSizeF offset =
        m_grid.Pages() == 1 ? KxDrawPrintSetup::PlotOffset(m_choices.align, paper, plot) : QSizeF(0.0, 0.0);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawRect(
        QRect(at(offset.width(), offset.height()), at(offset.width() + plot.width(), offset.height() + plot.height())));
    painter.restore();
}

// The adapt and file boxes have no entry: they do not change the grid, and ReadChoices fetches
// them when needed.
KXW_MAP(KxDrawPrintDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxDrawPrintDialog::kExtentList, &KxDrawPrintDialog::OnChoiceChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDrawPrintDialog::kAlignList, &KxDrawPrintDialog::OnChoiceChanged)
    .onControl(kxm::BN_CLICKED, KxDrawPrintDialog::kOwnScale, &KxDrawPrintDialog::OnChoiceChanged)
    .onControl(kxm::BN_CLICKED, KxDrawPrintDialog::kCurrentScale, &KxDrawPrintDialog::OnChoiceChanged)
    .onControl(kxm::BN_CLICKED, KxDrawPrintDialog::kFittedScale, &KxDrawPrintDialog::OnChoiceChanged)
    .onControl(kxm::BN_CLICKED, KxDrawPrintDialog::kLandscapeCheck, &KxDrawPrintDialog::OnChoiceChanged)
    .onControl(kxm::BN_CLICKED, KxDrawPrintDialog::kPrinterSetupButton, &KxDrawPrintDialog::OnPrinterSetup)
    .onControl(kxm::BN_CLICKED, KxDrawPrintDialog::kOptionsButton, &KxDrawPrintDialog::OnOptions);
