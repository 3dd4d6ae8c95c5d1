// KxPrintView: the controls, the pending steps, the paging and the previews of the print view.

#include "KxPrintView.h"

#include "KxPrintZoomDialog.h"
#include "NkTexts.h"

#include "framework/CPrintParams.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "print/ui/KxPrintDialog.h"
#include "utilities/KxFeedback.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace KxPrintViewNs
{
// The help pane falls back to this text whenever the mouse is over no control with a tool tip.
const char* const kHelpText = "Print the selected files";

QPushButton* Button(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setToolTip(tip);
    return button;
}

// The widget only reserves the place and carries the tool tip. The view's paintEvent() draws the
// page into its geometry, and mouse events it does not handle pass on to the view.
QWidget* PreviewArea(const QString& tip, QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setToolTip(tip);
    area->setMinimumSize(120, 160);
    area->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return area;
}
} // namespace KxPrintViewNs

// The controls must exist before the type list is filled and before SetCurrentPage(), which writes
// to them. No file is read here; that waits for OnStart().
KxPrintView::KxPrintView(SelectionSource selection, QWidget* parent) : QWidget(parent), m_Selection(std::move(selection))
{
    CreateControls();
    kxw::Trace(QStringLiteral("PrntView::OnInitialUpdate"));
    for (int type = 0; type < KxPrintFormat::kTypes; ++type)
        m_pTypes->addItem(KxPrintFormat::TypeName(type));
    m_pTypes->setCurrentIndex(0);
    if (CPrintParams* params = GetPrintParams()) {
        ApplyLayout();
        params->m_nDocLines = 0;
        params->SetSelFlags(0);
        params->SetSelType(0, 0);
    }
    m_bInitialised = true;
    SetCurrentPage(1);
}

// Defined here because the header only forward-declares CPrintParams, and the unique_ptr needs the
// complete type to delete it.
KxPrintView::~KxPrintView() = default;

KxFeedback& KxPrintView::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

void KxPrintView::CreateControls()
{
    using namespace KxPrintViewNs;
    m_pStart = Button(QStringLiteral("&Start >>"), nk::Text(nk::kTipStart), this);
    m_pFileNames = new QLabel(this);
    m_pFileNames->setToolTip(nk::Text(nk::kTipFileNames));
    m_pFileNames->setFrameShape(QFrame::StyledPanel);
    m_pFileNames->setMinimumWidth(80);
    m_pTypes = new QComboBox(this);
    m_pTypes->setToolTip(nk::Text(nk::kTipTypes));
    m_pFormatButton = Button(QStringLiteral("Output &Format..."), nk::Text(nk::kTipFormat), this);
    m_pFront = PreviewArea(nk::Text(nk::kTipFront), this);
    m_pReverse = PreviewArea(nk::Text(nk::kTipReverse), this);
    m_pFrontNumber = new QLabel(this);
    m_pFrontNumber->setToolTip(nk::Text(nk::kTipFrontNumber));
    m_pReverseNumber = new QLabel(this);
    m_pReverseNumber->setToolTip(nk::Text(nk::kTipReverseNumber));
    m_pSheet = new QLineEdit(this);
    m_pSheet->setToolTip(nk::Text(nk::kTipSheet));
    m_pSheet->setMaximumWidth(60);
    // Stays disabled until OnStart() has prepared pages to choose from.
    m_pSheet->setEnabled(false);
    m_pBackwards = new QToolButton(this);
    m_pBackwards->setArrowType(Qt::LeftArrow);
    m_pBackwards->setToolTip(nk::Text(nk::kTipBackwards));
    m_pBackwards->setAutoRaise(true);
    m_pForwards = new QToolButton(this);
    m_pForwards->setArrowType(Qt::RightArrow);
    m_pForwards->setToolTip(nk::Text(nk::kTipForwards));
    m_pForwards->setAutoRaise(true);
    m_pZoom = Button(QStringLiteral("&Zoom in"), nk::Text(nk::kTipZoom), this);
    m_pOptions = Button(QStringLiteral("&Options..."), nk::Text(nk::kTipOptions), this);
    m_pPrint = Button(QStringLiteral("&Print"), nk::Text(nk::kTipPrint), this);

    auto* top = new QHBoxLayout;
    top->addWidget(m_pStart);
    top->addWidget(m_pFileNames, 1);
    top->addWidget(m_pTypes);
    top->addWidget(m_pFormatButton);
    auto* previews = new QGridLayout;
    previews->addWidget(m_pFront, 0, 0);
    previews->addWidget(m_pReverse, 0, 1);
    previews->addWidget(m_pFrontNumber, 1, 0, Qt::AlignHCenter);
    previews->addWidget(m_pReverseNumber, 1, 1, Qt::AlignHCenter);
    previews->setRowStretch(0, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pBackwards);
    bottom->addWidget(m_pSheet);
    bottom->addWidget(m_pForwards);
    bottom->addStretch(1);
    bottom->addWidget(m_pZoom);
    bottom->addWidget(m_pOptions);
    bottom->addWidget(m_pPrint);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(previews, 1);
    column->addLayout(bottom);

    connect(m_pStart, &QPushButton::clicked, this, [this] { OnStart(); });
    // activated is emitted for a choice by the user only, so the setCurrentIndex() calls in this
    // class do not start SetFileType() again.
    connect(m_pTypes, &QComboBox::activated, this, [this](int index) {
        kxw::Trace(QStringLiteral("PrntView.OnFileType"));
        SetFileType(index);
    });
    connect(m_pFormatButton, &QPushButton::clicked, this, [this] { OnFormat(); });
    connect(m_pZoom, &QPushButton::clicked, this, [this] { OnFilePrintPreview(); });
    connect(m_pOptions, &QPushButton::clicked, this, [this] { OnOptions(); });
    connect(m_pPrint, &QPushButton::clicked, this, [this] { OnFilePrint(); });
    connect(m_pBackwards, &QToolButton::clicked, this, [this] { OnFlipBackwards(); });
    connect(m_pForwards, &QToolButton::clicked, this, [this] { OnFlipForwards(); });
    // textEdited is not emitted by setText(), so the sheet number written by SetCurrentPage() does
    // not come back as input.
    connect(m_pSheet, &QLineEdit::textEdited, this, [this] { OnSheetChanged(); });
}

// Derives the enabled states and page numbers afresh from the members, so it can be called after
// any change, in any order.
void KxPrintView::UpdateControls()
{
    KxWinApp* app = KxWinApp::Current();
    m_pStart->setEnabled(app && !app->GetPrinterName(0).isEmpty());
    m_pTypes->setEnabled(m_bFilesLoaded);
    m_pFormatButton->setEnabled(m_bFilesLoaded && m_Type > 0);
    m_pZoom->setEnabled(m_bFilesLoaded);
    m_pOptions->setEnabled(m_bFilesLoaded);
    m_pPrint->setEnabled(m_bFilesLoaded);
    m_pBackwards->setEnabled(CanFlipBackwards());
    m_pForwards->setEnabled(CanFlipForwards());
    CPrintParams* params = m_pParams.get();
    // Gives the number printed for a page: the index from the page table plus the first page
    // number. Index 0 with a first page of 5 shows 5; a page past the end or a negative index
    // shows nothing.
    const auto number = [&](std::int64_t page) {
        const std::int64_t index = params && m_bFilesLoaded && page <= m_LastPage ? params->GetPageOf(page) : -1;
        return index < 0 ? QString() : QString::number(index + params->m_nFirstPage);
    };
    m_pFrontNumber->setText(number(m_CurrentPage));
    m_pReverseNumber->setText(IsTwoSided() ? number(m_CurrentPage + 1) : QString());
}

void KxPrintView::SetHelpPane(HelpPane pane)
{
    m_HelpPane = std::move(pane);
    // The filter goes on the children that exist at this moment; a control created later would not
    // report its tool tip.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    if (isVisible())
        ShowHelp(QString::fromLatin1(KxPrintViewNs::kHelpText));
}

void KxPrintView::ShowHelp(const QString& text) const
{
    if (m_HelpPane)
        m_HelpPane(text);
}

// The filter only watches Enter and Leave and passes the event on, so the controls behave as
// usual. Leaving a control, or entering one without a tip, brings back the general text.
bool KxPrintView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const auto* control = qobject_cast<QWidget*>(watched);
        const QString tip = control && event->type() == QEvent::Enter ? control->toolTip() : QString();
        ShowHelp(tip.isEmpty() ? QString::fromLatin1(KxPrintViewNs::kHelpText) : tip);
    }
    return QWidget::eventFilter(watched, event);
}

void KxPrintView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ShowHelp(QString());
}

void KxPrintView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ShowHelp(QString::fromLatin1(KxPrintViewNs::kHelpText));
    // Before the first start the label follows the selection each time the view appears;
    // afterwards it keeps the names of the loaded files.
    if (!m_bFilesLoaded)
        ShowSelectedFiles();
    UpdateControls();
}

void KxPrintView::ShowSelectedFiles()
{
    QStringList names;
    for (const QString& path : m_Selection ? m_Selection() : QStringList())
        names << path.section(u'/', -1);
    m_pFileNames->setText(names.join(QStringLiteral("; ")));
}

// Creates the parameters on the first call and returns the same object from then on; the view owns
// it. LoadINI() runs before the reader and the printer name are set.
CPrintParams* KxPrintView::GetPrintParams()
{
    if (m_pParams)
        return m_pParams.get();
    kxw::Trace(QStringLiteral("PrntView.GetPrintParams"));
    m_pParams = std::make_unique<CPrintParams>();
    m_pParams->LoadINI(0);
    m_pParams->m_pPrintFile = m_PrintFile.GetReader();
    if (KxWinApp* app = KxWinApp::Current())
        m_pParams->m_strPrinter = app->GetPrinterName(1);
    return m_pParams.get();
}

// Modes 2 and above are two-sided. Before the parameters exist the view counts as one-sided.
bool KxPrintView::IsTwoSided() const
{
    return m_pParams && m_pParams->m_nDuplex >= 2;
}

// Passes the parameters through a print dialog object that is never shown. It has to run again
// whenever the number of reserved title lines changes.
void KxPrintView::ApplyLayout()
{
    CPrintParams* params = GetPrintParams();
    // Without a printer there are no page metrics; the view waits for one ("&Start >>" stays disabled).
    if (params->m_strPrinter.isEmpty())
        return;
    KxPrintDialog layout(nullptr);
    layout.SetParameters(params, nullptr, KxPrintDialog::FileSource, 1, 0);
}

// ---- steps ---------------------------------------------------------------------------------------------------

void KxPrintView::OnStart()
{
    // An empty selection or a missing printer leaves the current pages as they are.
    const QStringList selection = m_Selection ? m_Selection() : QStringList();
    if (selection.isEmpty() || GetPrintParams()->m_strPrinter.isEmpty())
        return;
    kxw::Trace(QStringLiteral("PrntView.OnStart"));
    if (CPrintParams* params = GetPrintParams())
        params->LoadTopFiles();
    // The print file is marked as well because BuildFileTable() reports no change for the same
    // selection; pressing Start again then still rereads files whose contents have changed.
    m_bFilesLoaded = m_bFilesChanged = m_bRebuildFile = true;
    ShowSelectedFiles();
    RunThePrintView();
    m_pSheet->setEnabled(true);
    UpdateControls();
}

// Returns true only when a new, non-empty selection was taken over. The start lines are reset to
// -1, one per file, which cannot be a line number since lines count from 1.
bool KxPrintView::BuildFileTable()
{
    kxw::Trace(QStringLiteral("PrntView.BuildFileTable"));
    const QStringList selection = m_Selection ? m_Selection() : QStringList();
    if (selection.isEmpty() || selection == m_Files)
        return false;
    m_Files = selection;
    m_FileStartLines.assign(size_t(m_Files.size()), -1);
    ShowSelectedFiles();
    return true;
}

// Runs the pending steps in the order they depend on each other: files, print file, page table,
// shown page. Each mark is cleared before its step runs, and a finished step marks the next one.
void KxPrintView::RunThePrintView()
{
    kxw::Trace(QStringLiteral("PrntView::RunThePrintView"));
    kxw::WaitCursor wait;
    if (m_bFilesChanged) {
        m_CurrentPage = 1;
        m_Groups.clear();
        // Selected line numbers belong to the previous print file and would pick wrong lines in a
        // new one.
        if (m_pParams)
            m_pParams->m_LineSelection.clear();
        // Must be cleared before SetFileType(), which calls this method again and would otherwise
        // enter this branch once more.
        m_bFilesChanged = false;
        if (BuildFileTable()) {
            // -1 differs from every detected type, so SetFileType() does not return early when the
            // new files have the same type as the old ones. Its nested run does the remaining
            // steps, hence the return.
            m_Type = -1;
            SetFileType(KxPrintFormat::DetectFileType(m_Files));
            return;
        }
    }
    if (m_bRebuildFile) {
        m_bRebuildFile = false;
        // A data type that yields no lines falls back to plain text. LoadFormat() then drops the
        // format and its reserved title lines before the files are written a second time.
        if (BuildPrintFile() == 0 && m_Type > 0) {
            m_Type = 0;
            m_pTypes->setCurrentIndex(0);
            LoadFormat();
            BuildPrintFile();
        }
        m_bRebuildPages = true;
    }
    if (m_bRebuildPages) {
        m_bRebuildPages = false;
        BuildPageTable();
    }
    if (m_bShowPage) {
        m_bShowPage = false;
        SetCurrentPage(m_CurrentPage);
    }
    UpdateControls();
}

// The reader and the line count must match the print file just written, so both are handed over
// right before the pages are cut. m_LastPage changes, and the page is marked for showing, only
// when there is at least one page.
void KxPrintView::BuildPageTable()
{
    kxw::Trace(QStringLiteral("PrntView::BuildPageTable"));
    CPrintParams* params = GetPrintParams();
    params->m_pPrintFile = m_PrintFile.GetReader();
    params->m_nDocLines = m_LineCount;
    const std::int64_t pages = params->BuildPageTable(Feedback());
    if (pages > 0) {
        m_LastPage = pages;
        m_bShowPage = true;
    }
}

// Choosing the current type again does nothing. The list index is clamped, as type can come from
// outside the list.
void KxPrintView::SetFileType(int type)
{
    if (type == m_Type)
        return;
    m_pTypes->setCurrentIndex(std::clamp(type, 0, KxPrintFormat::kTypes - 1));
    m_Type = type;
    LoadFormat();
    // LoadFormat() sets this mark only for types with a format; type 0 needs it from here.
    m_bRebuildFile = true;
    RunThePrintView();
}

bool KxPrintView::LoadFormat()
{
    CPrintParams* params = GetPrintParams();
    if (m_Type <= 0) {
        // Read before the reset, because the layout needs renewing only if the old format had
        // title lines.
        const bool had = m_pFormat && m_pFormat->GetTitleLineCount() > 0;
        m_pFormat.reset();
        if (had) {
            params->m_nReservedLines = 0;
            ApplyLayout();
        }
        return false;
    }
    m_pFormat = std::make_unique<KxPrintFormat>(m_Type);
    kxw::Trace(QStringLiteral("PrntView::LoadFormat"));
    const int titles = m_pFormat->GetTitleLineCount();
    // The reserved lines keep room for the titles on each page. The layout is renewed only if
    // their number changes; a format with other titles but the same count fits the existing one.
    if (titles != params->m_nReservedLines) {
        params->m_nReservedLines = titles;
        ApplyLayout();
    }
    m_bRebuildFile = true;
    return true;
}

// ---- paging --------------------------------------------------------------------------------------------------

void KxPrintView::SetCurrentPage(std::int64_t page, bool updateSheet)
{
    // The inner maximum keeps the upper bound at 1 or more, as std::clamp needs a lower bound no
    // greater than the upper.
    page = std::clamp<std::int64_t>(page, 1, std::max<std::int64_t>(1, m_LastPage));
    m_CurrentPage = page;
    kxw::Trace(QStringLiteral("PrntView::SetCurrentPage nPage=%d"), page);
    // Two-sided, pages 5 and 6 both give sheet (5+1)/2 = (6+1)/2 = 3 in integer division.
    // OnSheetChanged() passes false so that the field is not rewritten while the user types.
    if (updateSheet) {
        const std::int64_t sheet = IsTwoSided() ? (page + 1) / 2 : page;
        m_pSheet->setText(m_bFilesLoaded ? QString::number(sheet) : QString());
    }
    UpdateControls();
    update();
}

bool KxPrintView::CanFlipBackwards() const
{
    return m_bFilesLoaded && m_CurrentPage > 1;
}

// With two-sided output and four pages, page 1 can go on to page 3, but from page 3 the target 5
// lies past the end and the button is disabled.
bool KxPrintView::CanFlipForwards() const
{
    if (!m_bFilesLoaded)
        return false;
    const std::int64_t p = m_CurrentPage;
    const std::int64_t target = !IsTwoSided() ? p + 1 : (p % 2 == 1 ? p + 2 : p + 3);
    return target <= m_LastPage;
}

void KxPrintView::OnFlipBackwards()
{
    const std::int64_t p = m_CurrentPage;
    if (p <= 1)
        return;
    // Two-sided, the step leads to the front page of the previous sheet: from 5 to 3, from 4 to 1.
    // From 2 it gives -1, which SetCurrentPage() raises to 1.
    SetCurrentPage(!IsTwoSided() ? p - 1 : (p % 2 == 1 ? p - 2 : p - 3));
}

void KxPrintView::OnFlipForwards()
{
    const std::int64_t p = m_CurrentPage;
    SetCurrentPage(!IsTwoSided() ? p + 1 : (p % 2 == 1 ? p + 2 : p + 3));
}

// Sheet 3 means page 5 when two-sided. Text that is no number converts to 0, giving page 0 or -1,
// and is ignored, as is a sheet past the end; the shown page then stays.
void KxPrintView::OnSheetChanged()
{
    const std::int64_t number = m_pSheet->text().trimmed().toLongLong();
    kxw::Trace(QStringLiteral("PrntView.OnSheetChanged: PageNo=%d"), number);
    const std::int64_t page = IsTwoSided() ? number * 2 - 1 : number;
    if (page > 0 && page <= m_LastPage && page != m_CurrentPage)
        SetCurrentPage(page, false);
}

// ---- previews ------------------------------------------------------------------------------------------------

QRect KxPrintView::PositionPage(const QRect& area) const
{
    const double width = m_pParams && m_pParams->m_nPageWidth > 0 ? m_pParams->m_nPageWidth : 210.0;
    const double height = m_pParams && m_pParams->m_nPageHeight > 0 ? m_pParams->m_nPageHeight : 297.0;
    const double scale = std::min((area.width() - 4) / width, (area.height() - 4) / height);
    const int w = std::max(1, int(width * scale));
    const int h = std::max(1, int(height * scale));
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
}

// Shadow, paper and frame are drawn before the checks, so an empty sheet shows while no files are
// loaded, and on the reverse side of one-sided output.
void KxPrintView::DrawSheetPage(QPainter& painter, const QRect& area, std::int64_t page, bool front)
{
    const QRect sheet = PositionPage(area);
    painter.fillRect(sheet.adjusted(3, 3, 3, 3), palette().color(QPalette::Dark));
    painter.fillRect(sheet, Qt::white);
    painter.setPen(palette().color(QPalette::WindowText));
    // drawRect() with a thin pen reaches one pixel beyond the width and height, so the frame is
    // drawn one smaller to stay on the paper.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    if (!m_bFilesLoaded || (!front && !IsTwoSided()) || !m_pParams || m_pParams->m_nPageWidth <= 0)
        return;
    // GetPageOf() gives an index from 0, while the print methods below take page numbers from 1.
    const std::int64_t index = page <= m_LastPage ? m_pParams->GetPageOf(page) : -1;
    if (index < 0)
        return;
    // The clip and the transformation must not remain, since paintEvent() draws the second sheet
    // with the same painter.
    painter.save();
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    // From here on the painter works in the units of the page metrics. Each axis has its own
    // factor because the sheet was rounded to whole pixels.
    painter.scale(double(sheet.width()) / m_pParams->m_nPageWidth, double(sheet.height()) / m_pParams->m_nPageHeight);
    kxw::Trace(QStringLiteral("PrntView.OnPrint"));
    PrintHeader(painter, index + 1);
    PrintPage(painter, index + 1);
    painter.restore();
}

// The preview widgets are direct children, so their geometry is already in the view's coordinates.
void KxPrintView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    kxw::Trace(QStringLiteral("PrntView::OnDraw"));
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawSheetPage(painter, m_pFront->geometry(), m_CurrentPage, true);
    DrawSheetPage(painter, m_pReverse->geometry(), m_CurrentPage + 1, false);
}

void KxPrintView::OnFilePrintPreview()
{
    if (!m_bFilesLoaded)
        return;
    KxPrintZoomDialog zoom(*this, this);
    zoom.exec();
    // exec() blocks until the zoom closes; this then brings the sheet number, buttons and previews
    // in line with the current page.
    SetCurrentPage(m_CurrentPage);
}

void KxPrintView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_pFront->geometry().contains(at) || m_pReverse->geometry().contains(at))
        OnFilePrintPreview();
}

void KxPrintView::contextMenuEvent(QContextMenuEvent* event)
{
    // Before a start there is no page to zoom, so no menu opens.
    if (!m_bFilesLoaded)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Detail View"), this, [this] { OnFilePrintPreview(); });
    menu.exec(event->globalPos());
}

void KxPrintView::OnOptions()
{
    CPrintParams* params = GetPrintParams();
    KxPrintDialog sheet(nullptr);
    if (!sheet.SetParameters(params, nullptr, KxPrintDialog::FileSource, 0, 1))
        return;
    const bool ok = sheet.DoModal() == 1;
    kxw::Trace(QStringLiteral("PrntView.OnOptions"));
    // Runs after Cancel too; only the rebuilding below depends on OK.
    ApplyLayout();
    if (ok) {
        // Marked here as well, so the view is refreshed even if the page table comes back without
        // pages.
        m_bShowPage = true;
        // New options always cut the pages again, but only plain text has its print file
        // rewritten; data types keep their lines. After Cancel nothing new is marked, and the run
        // mainly updates the controls.
        m_bRebuildPages = true;
        if (m_Type == 0)
            m_bRebuildFile = true;
    }
    RunThePrintView();
}
