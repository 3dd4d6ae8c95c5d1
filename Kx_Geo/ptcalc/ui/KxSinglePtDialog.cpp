/*
 * Runs the modeless dialog that tests one stacked point against its observations: it shows the
 * rows, takes the user's ticks and hands back the accepted coordinates. All computing is left to
 * m_calc; the dialog copies list ticks into it, asks it to recompute and reads point, statistics
 * and rows back. OnInitDialog already performs a first calculation, so the dialog opens with
 * computed values. From then on a changed tick makes the shown result stale until OnCalculate runs
 * again, and the buttons and Draw follow that state. List rows and computation rows are matched by
 * key, because the list can be sorted.
 */
#include "ptcalc/ui/KxSinglePtDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "obs/KxObsTable.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "ptstack/KxSinglePtCalc.h"
#include "ptstack/PtStackObs.h"
#include "stdfile/KxStdFile.h"

#include <QPen>
#include <QSet>
#include <algorithm>

namespace kxsingleptdialog
{
const QString kSection = QStringLiteral("PtSingleDialog");
constexpr unsigned kCaption = 24220;
constexpr unsigned kTitles = 24221;
constexpr unsigned kSetting45 = 45;
constexpr double kEllipseScale = 100.0;

// The lowest byte is red, as in a Windows COLORREF, not blue as in Qt's own packed colours:
// 0x00FF8000 gives red 0, green 128, blue 255.
QColor Colour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

// Besides the number format this decides which differences can be shown laterally or in seconds;
// see DifferenceText.
bool IsAngle(int kind)
{
    return kind == kxNetDirection || kind == kxNetBearing || kind == kxNetZenith;
}

// Any kind not tested here falls through to the GPS format, so a new observation kind needs its
// own branch if that format does not suit it.
QString Formatted(int kind, double value)
{
    if (kind == kxNetDistance) return KxStdFile::FormatDist(value, 0, u'.', 0);
    if (IsAngle(kind)) return KxStdFile::FormatAngle(value, 0, u'.', 0);
    if (kind == kxNetLevelled || kind == kxNetHeight) return KxStdFile::FormatDeltaH(value, 0, u'.', 0);
    return KxStdFile::FormatGPS(value, 0, u'.', 0);
}
} // namespace kxsingleptdialog

KXW_REGISTER_RESOURCES(KxSinglePtDialog)
{
    using D = KxSinglePtDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxsingleptdialog::kCaption), QStringLiteral("Einzelpunkt %s berechnen"));
    // Six columns separated by '|'. RowText has to deliver its parts in this order, and
    // OnInitDialog addresses the columns by their index here.
    r.AddString(module, int(kxsingleptdialog::kTitles),
                QStringLiteral("Von Punkt     |Nach Punkt    |Messung    |Gemessen    |Gerechnet   |Differenz "));
    kxw::Dlg d(D::kTemplate, u"Einzelpunkt berechnen");
    d.font(u"Microsoft Sans Serif", 8).size(332, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // Only reserves the place and the id; OnInitDialog creates the real KxListCtrl under kList.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 318, 120);
    d.label(-1, u"Rechts").at(7, 136, 40, 8);
    d.label(-1, u"Hoch").at(90, 136, 40, 8);
    d.label(-1, u"Höhe").at(173, 136, 40, 8);
    d.edit(D::kEast, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(7, 146, 78, 12);
    d.edit(D::kNorth, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(90, 146, 78, 12);
    d.edit(D::kHeight, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(173, 146, 78, 12);
    d.edit(D::kSigmaEast, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(7, 162, 78, 12);
    d.edit(D::kSigmaNorth, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(90, 162, 78, 12);
    d.edit(D::kSigmaHeight, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(173, 162, 78, 12);
    d.check(D::kLateral, u"&Querabw.").at(260, 146, 65, 10);
    d.button(D::kCalculate, u"&Berechnen").at(7, 180, 78, 14);
    d.defButton(IDOK, u"&Übernehmen").at(205, 180, 58, 14);
    d.button(IDCANCEL, u"Abbrechen").at(267, 180, 58, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxSinglePtDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxSinglePtDialog::kCalculate, &KxSinglePtDialog::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxSinglePtDialog::kLateral, &KxSinglePtDialog::OnLateralDeviation)
    .on(kxm::ListClick, &KxSinglePtDialog::OnListSelect)
    .on(kxm::ListCheck, &KxSinglePtDialog::OnListCheck);

// m_calc is built in the initialiser list, before Create, because OnInitDialog needs it for the
// caption and the first calculation. Without an explicit owner none is set here.
KxSinglePtDialog::KxSinglePtDialog(kxw::Wnd* parent, kxw::Wnd* owner, KxCoorBase* base, KxGeoFacade* geo,
                                   KxPointArray& points, const QString& name, int reduce, const KxObsData* obs,
                                   const PtStack::GnssLoader* gnss, KxObsTable& plain, KxObsTable& working,
                                   const PTSTACKPOS& result, unsigned mask)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_points(points), m_obs(obs), m_gnss(gnss),
      m_calc(std::make_unique<KxSinglePtCalc>(points, name, reduce, plain, working, result, mask,
                                            KxPtCalcTolerances::Of(KxCoreServices::Get())))
{
    m_pBase = base;
    if (owner) SetOwnerWnd(owner);
    Create(kTemplate, parent);
}

// The list's window is destroyed while its C++ object still exists; m_list is null when the list
// could not be created.
KxSinglePtDialog::~KxSinglePtDialog()
{
    if (m_list) m_list->DestroyWindow();
}

// The information text is looked up by name whatever the mask is, so a caller has to judge success
// by the returned mask and not by `info`. Without a facade or an entry the text is emptied, never
// left as it was.
unsigned KxSinglePtDialog::GetResult(double coordinates[3], QString* info) const
{
    const unsigned mask = m_calc->GetResult(coordinates);
    if (info) {
        const std::optional<QString> found = m_geo ? m_geo->GetPointInfo(m_calc->Name()) : std::nullopt;
        *info = found.value_or(QString());
    }
    return mask;
}

bool KxSinglePtDialog::OnInitDialog()
{
    // Defaults go in before the settings are read, so a missing entry leaves a usable value.
    // SaveSize later refreshes these same members before it writes them back.
    m_bLateral = 1;
    m_dFactor = 1.0;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("METRIC"), &m_bLateral);
    LoadINI(1, kxsingleptdialog::kSection);
    // Extra window height goes to the list: it sits in the stretching band, the fields and buttons
    // in a fixed band below it.
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kList, KxSizeBand::Stretching);
    const int lowerBand = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(lowerBand, kCalculate, KxSizeBand::Stretching);
    for (unsigned id :
         {unsigned(kEast), unsigned(kNorth), unsigned(kHeight), unsigned(kSigmaEast), unsigned(kSigmaNorth),
          unsigned(kSigmaHeight), unsigned(kLateral), unsigned(IDOK), unsigned(IDCANCEL)})
        AddResizingCtrl(lowerBand, id, KxSizeBand::Fixed);
    KxTaskDialog::OnInitDialog();
    // With no stored size both values are 0 and the dialog keeps the size of its template.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    SetWindowText(kxw::StringTable::Load(kxsingleptdialog::kCaption).replace(QStringLiteral("%s"), m_calc->Name()));
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(kList, this, nullptr)) {
        SetResizingCtrl(listBand, kList, m_list.get());
        m_list->SetTitle(kxsingleptdialog::kTitles, m_dFactor);
        m_list->SetListMode(1, 0);
        m_list->ShowTooltips(nullptr, 1);
        for (int column = 0; column < 3; ++column)
            m_list->SetSortModus(column, 1, 1);
        for (int column = 3; column < 6; ++column)
            m_list->SetSortModus(column, 3, 1);
        m_list->SetTextAlign(5, kxw::LVCFMT_RIGHT);
        m_list->AllowSelMenu(1, nullptr);
    } else {
        // A null m_list marks the failure. The other methods test for it, so the point can still
        // be computed and taken over without a list.
        m_list.reset();
    }
    // The order matters: ShowPoint fills all coordinate fields from the stored point and enables
    // those in the mask, then OnCalculate overwrites only the masked ones. With mask 3 the stored
    // height therefore stays visible in a disabled field.
    ShowPoint();
    OnCalculate();
    // OnCalculate has already put the focus on OK; returning true would ask for the default focus
    // instead.
    return false;
}

void KxSinglePtDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLateral, m_bLateral);
}

int KxSinglePtDialog::IsDrawingOn() const
{
    return m_calc->IsCurrent() ? 1 : 0;
}

void KxSinglePtDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable);
}

void KxSinglePtDialog::SetField(unsigned id, const QString& text)
{
    SetDlgItemText(int(id), text);
}

// Mask bits 1 and 2 stand for the position, bit 4 for the height. Mask 4 thus disables east, north
// and their deviations and leaves the two height fields enabled.
void KxSinglePtDialog::ShowPoint()
{
    const std::uint32_t validity = m_calc->StoredValidity();
    const double* p = m_calc->Point();
    SetField(kEast, KxPointArray::FormatX(p[0], validity, 0, u'.', 0));
    SetField(kNorth, KxPointArray::FormatY(p[1], validity, 0, u'.', 0));
    SetField(kHeight, KxPointArray::FormatZ(p[2], validity, 0, u'.', 0));
    const bool position = (m_calc->Mask() & 3) != 0;
    const bool height = (m_calc->Mask() & 4) != 0;
    for (unsigned id : {unsigned(kEast), unsigned(kNorth), unsigned(kSigmaEast), unsigned(kSigmaNorth)})
        Enable(id, position);
    for (unsigned id : {unsigned(kHeight), unsigned(kSigmaHeight)})
        Enable(id, height);
}

// Mask says what was asked for, Computed what was obtained. A component asked for but not obtained
// is emptied so that no old value passes for a result; one not asked for is left alone. Mask 7
// with computed 3 writes the position and its deviations and clears both height fields.
void KxSinglePtDialog::ShowResult()
{
    const double* p = m_calc->Point();
    const PTSTACKSTAT& stat = m_calc->Stat();
    const unsigned computed = m_calc->Computed();
    const QString sign = QStringLiteral("+/- ");
    if (m_calc->Mask() & 3) {
        const bool done = (computed & 3) != 0;
        SetField(kEast, done ? KxPointArray::FormatX(p[0], 7, 0, u'.', 0) : QString());
        SetField(kNorth, done ? KxPointArray::FormatY(p[1], 7, 0, u'.', 0) : QString());
        SetField(kSigmaEast, done ? sign + KxPointArray::FormatX(stat.sigmaX, 7, 0, u'.', 0) : QString());
        SetField(kSigmaNorth, done ? sign + KxPointArray::FormatY(stat.sigmaY, 7, 0, u'.', 0) : QString());
    }
    if (m_calc->Mask() & 4) {
        const bool done = (computed & 4) != 0;
        SetField(kHeight, done ? KxPointArray::FormatZ(p[2], 7, 0, u'.', 0) : QString());
        SetField(kSigmaHeight, done ? sign + KxPointArray::FormatX(stat.sigmaZ, 7, 0, u'.', 0) : QString());
    }
}

void KxSinglePtDialog::ReadTicks()
{
    if (!m_list) return;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // Sorting can change the list's order, so its row number is no index into the
        // computation's rows; the key links the two, and a key without a row is skipped.
        const qsizetype r = m_calc->RowOfKey(qsizetype(m_list->GetKey(row)));
        if (r >= 0) m_calc->SetTick(r, m_list->GetCheck(row) != 0);
    }
}

void KxSinglePtDialog::ApplyChecks()
{
    ReadTicks();
    m_calc->ApplyChecks();
}

// The ticks must reach the tables before Recompute, and the list is filled afterwards because its
// computed values and differences depend on the new point.
void KxSinglePtDialog::OnCalculate()
{
    ApplyChecks();
    m_calc->Recompute();
    ShowResult();
    FillObsList();
    NotifyChanged(0, nullptr);
    // OnListCheck sets these two buttons the other way round, so a changed tick has to be computed
    // before the point can be taken over. OK is enabled before it gets the focus, since a disabled
    // control cannot take it.
    Enable(kCalculate, false);
    Enable(IDOK, true);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
}

// One gon is 0.9 degrees, so 0.001 gon is 0.0009 degrees or 3.24 seconds. With 6 angle decimals
// set, 2 remain and the text is 3"24; with 4 or fewer none remain, and the text is a plain 3
// without the sign.
QString KxSinglePtDialog::FormatSeconds(double difference)
{
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(3) - 4);
    return QString::number(difference * 0.9 * 3600, 'f', decimals).replace(u'.', u'"');
}

// The order of the tests sets the priority: a difference that is no angle keeps its own unit, then
// the lateral check box wins over setting 45, which only chooses between seconds and the normal
// angle format.
QString KxSinglePtDialog::DifferenceText(qsizetype row) const
{
    const KxSinglePtCalc::Row& r = m_calc->Rows().at(row);
    if (!kxsingleptdialog::IsAngle(r.kind)) return kxsingleptdialog::Formatted(r.kind, r.difference);
    if (m_bLateral) return KxStdFile::FormatDist(r.reduced, 0, u'.', 0);
    if (KxCoreServices::Get().GetSetting(kxsingleptdialog::kSetting45) == 1) return FormatSeconds(r.difference);
    return KxStdFile::FormatAngle(r.difference, 0, u'.', 0);
}

QString KxSinglePtDialog::RowText(qsizetype row) const
{
    const KxSinglePtCalc::Row& r = m_calc->Rows().at(row);
    return r.from + u'|' + r.to + u'|' + r.type + u'|' + kxsingleptdialog::Formatted(r.kind, r.measured) + u'|' +
           kxsingleptdialog::Formatted(r.kind, r.computed) + u'|' + DifferenceText(row);
}

void KxSinglePtDialog::FillObsList()
{
    if (!m_list) return;
    const int top = m_list->GetTopIndex();
    // Filling the list can raise check messages; while the counter is positive OnListCheck ignores
    // them, so a refill does not mark the result as stale. It is a counter, not a flag, so that
    // such sections may nest.
    ++m_nHoldChecks;
    m_list->DeleteAllItems();
    // Fetches the "Querabw." box into m_bLateral before RowText uses it.
    UpdateData(true);
    m_calc->BuildRows();
    for (qsizetype row = 0; row < m_calc->Rows().size(); ++row) {
        const KxSinglePtCalc::Row& r = m_calc->Rows().at(row);
        m_list->InsertItem(m_list->GetItemCount(), RowText(row), std::uint64_t(r.key), r.ticked ? 1 : 0);
    }
    --m_nHoldChecks;
    // The list may have become shorter: a former top row 12 in a list of 8 rows becomes row 7, the
    // last one.
    if (top > 0) m_list->SetTopIndex(std::min(top, m_list->GetItemCount() - 1));
}

void KxSinglePtDialog::OnLateralDeviation()
{
    // Only the presentation changes, so nothing is recomputed and the buttons keep their state.
    FillObsList();
}

kxw::LRESULT KxSinglePtDialog::OnListSelect(kxw::ListClick, kxw::LPARAM)
{
    // Draw picks the highlighted ray from the list's current selection, so a new selection has to
    // be announced as well.
    NotifyChanged(0, nullptr);
    return 0;
}

kxw::LRESULT KxSinglePtDialog::OnListCheck(kxw::ListCheck check, kxw::LPARAM)
{
    if (check.rangeEnd || m_nHoldChecks > 0 || !m_list) return 0;
    const qsizetype row = m_calc->RowOfKey(qsizetype(m_list->GetKey(check.row)));
    if (row < 0) return 0;
    // SetTick returns the rows it changed, which can be more than the clicked one. They are ticked
    // in the list too, under the hold counter so that SetCheck does not lead back in here; the
    // clicked row already shows its new state.
    const QList<qsizetype> changed = m_calc->SetTick(row, check.state != 0);
    ++m_nHoldChecks;
    for (qsizetype other : changed) {
        const int listRow = m_list->SeekIndexOfKey(std::uint64_t(m_calc->Rows().at(other).key));
        if (listRow >= 0 && listRow != check.row) m_list->SetCheck(listRow, check.state);
    }
    --m_nHoldChecks;
    Enable(kCalculate, true);
    // The focus moves to the calculate button before OK is disabled, because a disabled control
    // that keeps the focus would leave the keyboard without effect.
    if (kxw::Wnd* calculate = GetDlgItem(int(kCalculate))) GotoDlgCtrl(calculate);
    Enable(IDOK, false);
    NotifyChanged(0, nullptr);
    return 0;
}

void KxSinglePtDialog::OnOK()
{
    // Brings m_bLateral up to date, as both the report and the saved settings use it.
    UpdateData(true);
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) m_calc->Report(*reports, m_bLateral != 0);
    // Has to come before the base ends the dialog, while window and list can still be measured.
    SaveSize();
    KxTaskDialog::OnOK();
}

void KxSinglePtDialog::OnCancel()
{
    // Must precede the base call: ending notifies the owner, which then asks GetResult and has to
    // find mask 0. Size and settings are not saved on this way out.
    m_calc->Cancel();
    KxTaskDialog::OnCancel();
}

void KxSinglePtDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_list) m_dFactor = m_list->GetFactor();
    SaveINI(1);
}

void KxSinglePtDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    const KxObsTable& plain = m_calc->Plain();
    // Nothing is drawn for a stale result, nor while the list holds fewer rows than the plain
    // table, as during a refill.
    if (!dc || !m_list || !m_calc->IsCurrent() || m_list->GetItemCount() < plain.GetCount()) return;
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    const double* p = m_calc->Point();
    const QPoint at = GetDrawPoint(p[0], p[1], pixelX, orgX, pixelY, orgY);
    std::int64_t selectedKnown = -1;
    const int selected = m_list->GetCurSel();
    if (selected >= 0) {
        const qsizetype key = qsizetype(m_list->GetKey(selected));
        // A key below the plain table's count is an index into that table. A row with any other
        // key highlights no ray.
        if (key >= 0 && key < plain.GetCount()) selectedKnown = PtStackObs::KnownEnd(plain.GetObs(key));
    }
    QSet<std::int64_t> drawn;
    for (qsizetype k = 0; k < plain.GetCount(); ++k) {
        const std::int64_t known = PtStackObs::KnownEnd(plain.GetObs(k));
        // Several observations can lead to the same known point; a direction and a distance to it
        // give one ray. Observations without a valid known end are passed over.
        if (known <= 0 || drawn.contains(known)) continue;
        drawn.insert(known);
        const PtStackObs::Known target = PtStackObs::Point(m_points, known);
        // A point known only by height has no place in the plan view.
        if (!target.HasPosition()) continue;
        // The ray stands for all observations to this point, so a single unticked one is enough to
        // dot it, even if the others are in use.
        bool anyOff = false;
        for (const KxSinglePtCalc::Row& row : m_calc->Rows())
            if (!row.ticked && row.key < plain.GetCount() && PtStackObs::KnownEnd(plain.GetObs(row.key)) == known)
                anyOff = true;
        QPen pen(kxsingleptdialog::Colour(known == selectedKnown ? active : colour), 1);
        if (anyOff) pen.setStyle(Qt::DotLine); // the view's line style 2
        const QPen previous = dc->SelectPen(pen);
        dc->MoveTo(at);
        dc->LineTo(GetDrawPoint(target.x, target.y, pixelX, orgX, pixelY, orgY));
        dc->SelectPen(previous);
    }
    const PTSTACKSTAT& stat = m_calc->Stat();
    const QPen previousPen = dc->SelectPen(QPen(kxsingleptdialog::Colour(active), 2));
    // The axes are enlarged for display only: a half axis of 0.004 is drawn as 0.4. The angle
    // stays as computed.
    DrawEllipse(dc, at, kxsingleptdialog::kEllipseScale * stat.major, kxsingleptdialog::kEllipseScale * stat.minor,
                stat.angle, size);
    dc->SelectPen(previousPen);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // Size 1 gives 9 pixels; at size 0.1 the product truncates to 0, which Qt does not accept as a
    // pixel size, hence the lower limit of 1.
    font.setPixelSize(std::max(1, int(9.5 * size)));
    const QFont previousFont = dc->SelectFont(font);
    const QColor previousColour = dc->SetTextColor(kxsingleptdialog::Colour(active));
    dc->ExtTextOut(at.x() + 3, at.y() - 3, 0, QRect(), m_calc->Name());
    const QBrush previousBrush = dc->SelectBrush(QBrush(QColor(255, 0, 0)));
    dc->Ellipse(QRect(QPoint(at.x() - 3, at.y() - 3), QPoint(at.x() + 4, at.y() + 4)));
    // Brush, text colour and font are put back, like the pens above, so the caller's further
    // drawing is not affected.
    dc->SelectBrush(previousBrush);
    dc->SetTextColor(previousColour);
    dc->SelectFont(previousFont);
}
