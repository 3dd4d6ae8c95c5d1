// KxGpsCheckDialog: the GNSS baselines against their WGS network.

#include "gps/ui/KxGpsCheckDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxSizeBand.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QFont>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace KxGpsCheckDialogSteps
{
/// The view's kinds that the task draws itself: distances, directions, height differences, zenith angles.
constexpr int kTerrestrialKinds = 4;
// xPixel and yPixel turn these least measures into pixels; OnInitDialog limits them further by the
// size the window has.
constexpr int kLeastWidth = 200;
constexpr int kLeastHeight = 107;
constexpr double kDefaultFactor = 1.6;
} // namespace KxGpsCheckDialogSteps

KXW_REGISTER_RESOURCES(KxGpsCheckDialog)
{
    using D = KxGpsCheckDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"GNSS Basislinien prüfen");
    d.font(u"Microsoft Sans Serif", 8).size(300, 160);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 286, 126);
    d.button(D::kReport, u"&Protokoll...").at(160, 139, 64, 14);
    d.button(IDCANCEL, u"&Schließen").at(229, 139, 64, 14);
    r.AddDialog(module, d);
    // Two point names come first, then six figures. CreateList relies on this order when it gives
    // columns 0 and 1 another sort mode than 2 to 7.
    r.AddString(module, static_cast<int>(D::kTitles), QStringLiteral("Von    |Nach |dR |dH |dZ |DX   |DY   |DZ   "));
}

// List clicks and the report button arrive through this map; picks in the drawing arrive through
// CatchCoords instead.
KXW_MAP(KxGpsCheckDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxGpsCheckDialog::OnListChanged)
    .onControl(kxm::BN_CLICKED, KxGpsCheckDialog::kReport, &KxGpsCheckDialog::OnReportClicked);

// Feedback, base and adjuster are in place before Create, because OnInitDialog already works with
// them. geo is kept by reference and used again in the destructor, so it has to outlive the
// dialog.
KxGpsCheckDialog::KxGpsCheckDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxGpsWgsNet::Adjuster adjust,
                                   KxFeedback* feedback)
    : KxTaskDialog(kTemplateId, parent), m_geo(geo), m_adjust(std::move(adjust))
{
    SetFeedback(feedback);
    m_pBase = base;
    Create(kTemplateId, parent);
}

// Restores the view here as well as in PostNcDestroy, so that an end which does not pass through
// that handler leaves no observations hidden.
KxGpsCheckDialog::~KxGpsCheckDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_view.Restore(m_geo);
}

bool KxGpsCheckDialog::OnInitDialog()
{
    using namespace KxGpsCheckDialogSteps;
    // The present size and the default factor go into the members before LoadINI binds them, so
    // the settings start from usable values.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_dFactor = kDefaultFactor;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("KxGpsCheckDialog"));
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kList, KxSizeBand::Stretching);
    const int buttonBand = AddResizingBand(KxSizeBand::Fixed);
    for (const unsigned id : {unsigned(kReport), unsigned(IDCANCEL)})
        AddResizingCtrl(buttonBand, id, KxSizeBand::Fixed);
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) {
        const QSize least(xPixel(kLeastWidth), yPixel(kLeastHeight));
        // A minimum above the present size would force the window to grow, so each side takes the
        // smaller value: a least size of 400 by 214 and a window of 380 by 300 give 380 by 214.
        widget->setMinimumSize(least.boundedTo(widget->size()));
    }
    SetSize(m_nWidth, m_nHeight);
    m_view.Hide(m_geo, 0, KxGpsCheckDialogSteps::kTerrestrialKinds);
    // Without a list m_bReady stays false and m_check null, so CatchCoords and Draw do nothing
    // while the dialog itself stays open.
    if (!CreateList()) return true;
    SetResizingCtrl(listBand, kList, m_pList.get());
    KxGpsData* data = m_geo.GetGpsData(0);
    if (data) {
        KxProject* project = GetProject();
        m_check = std::make_unique<KxGpsCheck>(*data, project ? project->GetDatum() : nullptr, Feedback());
        // The adjuster has to be set before Prepare, where the network is built. Rows and drawing
        // follow only when Prepare succeeds; otherwise the list stays empty.
        m_check->SetAdjuster(m_adjust);
        if (m_check->Prepare(KxCoreServices::Get().GetReports(1))) {
            FillList();
            InitDraw(1);
        }
    }
    m_bReady = true;
    return true;
}

bool KxGpsCheckDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr, 1)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitles, m_dFactor);
    for (const int column : {0, 1})
        m_pList->SetSortModus(column, 2, 1);
    for (int column = 2; column < 8; ++column)
        m_pList->SetSortModus(column, 3, 1);
    m_pList->ShowTooltips(nullptr, 1);
    return true;
}

// Each row gets the index of its entry in GetRows as key. The key belongs to the row and not to
// its place, so baseline 5 is still found when sorting has moved it to the top.
void KxGpsCheckDialog::FillList()
{
    m_pList->DeleteAllItems();
    const std::vector<KxGpsCheck::Row>& rows = m_check->GetRows();
    for (std::size_t n = 0; n < rows.size(); ++n)
        m_pList->InsertItem(static_cast<int>(n), m_check->RowText(rows[n]), static_cast<std::uint64_t>(n));
    if (!rows.empty()) m_pList->SetCurSel(0);
}

// Returns the key of the selected row, not its position, so the result can index GetRows whatever
// the sort order.
std::int64_t KxGpsCheckDialog::SelectedBaseline() const
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    return row < 0 ? -1 : static_cast<std::int64_t>(m_pList->GetKey(row));
}

kxw::LRESULT KxGpsCheckDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
    return 0;
}

void KxGpsCheckDialog::OnReportClicked()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    // WriteReport runs once; further clicks only show what is there. The flag also tells
    // PostNcDestroy which way to close the temporary lists.
    if (!m_bReportMade && m_check) {
        m_check->WriteReport(*reports);
        m_bReportMade = true;
    }
    reports->ShowListReport();
}

void KxGpsCheckDialog::PostNcDestroy()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(m_bReportMade ? 1 : 0);
    // Size and column factor are fetched into the bound members first, because SaveINI works with
    // what these hold.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    m_view.Restore(m_geo);
    KxTaskDialog::PostNcDestroy();
}

// Only a call with flags 1 on a ready dialog is taken. PickBaseline gives a running number, which
// SeekIndexOfKey turns into the row where that baseline now stands. The result is 1 when a
// baseline was selected and 0 otherwise.
int KxGpsCheckDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (!m_bReady || flags != 1 || !m_pList || !m_check) return 0;
    const std::int64_t baseline = m_check->PickBaseline(x, y, tolerance);
    if (baseline < 0) return 0;
    m_pList->SetCurSel(m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(baseline)));
    // The map listens to clicks in the list, so a selection made from the drawing is announced
    // here.
    NotifyChanged(0, nullptr);
    return 1;
}

void KxGpsCheckDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (!dc || !m_check || m_check->GetMapPoints().size() < 2) return;
    KxWinApp* app = KxWinApp::Current();
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setWeight(QFont::Medium);
    // Eight points are turned into pixels: 8 * 96 / 72 = 10.67, rounded to 11 at size 1. QFont
    // needs a pixel size above 0, so a very small size ends at 1.
    font.setPixelSize(std::max(1, int(std::lround(8.0 * (app ? app->GetScreenResolution(1) : 96) / 72.0 * size))));
    const QFont previousFont = dc->SelectFont(font);
    const QColor previousText = dc->SetTextColor(kxw::ColorFromRef(colour));
    for (const KxGpsCheck::MapPoint& p : m_check->GetMapPoints()) {
        const QPoint at = GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(QPoint(at.x() - 2, at.y() - 2), QPoint(at.x() + 3, at.y() + 3)));
        dc->ExtTextOut(at.x() + 4, at.y() + 4, 0, QRect(), QString(p.name).remove(u' '));
    }
    const std::int64_t selected = SelectedBaseline();
    const std::vector<KxGpsCheck::Row>& rows = m_check->GetRows();
    // Draws baseline n, or nothing when GetPlanSegment yields no pair of points for it.
    const auto segment = [&](std::size_t n) {
        const KxGpsCheck::MapPoint *a = nullptr, *b = nullptr;
        if (!m_check->GetPlanSegment(rows[n], a, b)) return;
        dc->MoveTo(GetDrawPoint(a->x, a->y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(b->x, b->y, pixelX, orgX, pixelY, orgY));
    };
    // The selected baseline is left out here and drawn afterwards, so that no other line covers
    // its highlight.
    for (std::size_t n = 0; n < rows.size(); ++n)
        if (static_cast<std::int64_t>(n) != selected) segment(n);
    if (selected >= 0 && static_cast<std::size_t>(selected) < rows.size()) {
        std::uint32_t active = colour;
        if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
        const QPen previousPen = dc->SelectPen(QPen(kxw::ColorFromRef(active), 1));
        segment(static_cast<std::size_t>(selected));
        dc->SelectPen(previousPen);
    }
    // The device context belongs to the caller and gets its text colour and font back.
    dc->SetTextColor(previousText);
    dc->SelectFont(previousFont);
}
