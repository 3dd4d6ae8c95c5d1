/*
 * Edits the targets of one station as rows of a list, with fields below the list for the current
 * row. A row travels as one text with its cells joined by "|": RowToFields spreads it over the
 * fields, FieldsToRow joins it again, and KxObsTargetRow formats, derives and stores such texts.
 * m_nCurrent names the row the fields belong to, so UpdateRow has to run before another row is
 * selected; m_bReady keeps it quiet while the fields are being filled. Clicks in the view arrive
 * through CatchPoint and CatchCoords. OnOK stores the rows in a copy and replaces the station only
 * when they were all accepted.
 */
#include "obstasks/ui/KxObsStatDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsPoints.h"
#include "obsmodel/KxObsStation.h"
#include "obstasks/ui/KxObsTargetRow.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// The cells without a field: ih, th and the object-type code; the attribute cells follow.
constexpr int kStatKeptFrom = 8;
/// Width factor of the list: 1.9 and 0.2 more per attribute column.
constexpr double kStatListFactor = 1.9;
constexpr double kStatAttributeFactor = 0.2;
// The column order is the cell order that RowToFields and FieldsToRow address by number: 0 is the
// name, 4 the zenith mark, 8 and 9 are ih and th, 10 the code. Titles, prompts, kStatKeptFrom and
// kStatCodeColumn have to change together.
const char16_t* const kStatTitles =
    u"Zielpunkt|Strecke / i-t|Richtung|Delta-H / Zenit|Z?|Stdabw.1|Stdabw.2|Stdabw.3|ih|th|"
    u"Code";
const char16_t* const kStatPrompts = u"Zielpunktname|Strecke oder ih-th (m)|Hz-Richtung|Delta-H oder Zenitwinkel|"
                                     u"Zenit?|Std.abw.1|Std.abw.2|Std.abw.3|ih (m)|th (m)|Punktart (Code)";

// Applied to names taken over from the project in CatchPoint; what the user may type is limited
// separately in LimitFields.
constexpr int kStatNameLength = 16;
/// The list's file exchange: import and export.
constexpr unsigned kStatImportExport = 3;
/// The column of the object-type code.
constexpr int kStatCodeColumn = 10;

/// The controls below the list, in the band that keeps its height.
constexpr unsigned kStatFieldIds[] = {21111,
                                      21112,
                                      KxObsStatDialog::kName,
                                      21113,
                                      KxObsStatDialog::kFirstLabel,
                                      KxObsStatDialog::kFirst,
                                      KxObsStatDialog::kSigma1,
                                      21115,
                                      KxObsStatDialog::kDirection,
                                      KxObsStatDialog::kSigma2,
                                      KxObsStatDialog::kMode,
                                      KxObsStatDialog::kHeight,
                                      KxObsStatDialog::kZenith,
                                      KxObsStatDialog::kSigma3Height,
                                      KxObsStatDialog::kSigma3Zenith,
                                      KxObsStatDialog::kPointType,
                                      KxObsStatDialog::kPointTypeShown,
                                      KxObsStatDialog::kDelete,
                                      KxObsStatDialog::kNext,
                                      IDOK,
                                      IDCANCEL};
/// Decimals of the kinds of values (distances, height differences).
constexpr int kStatDistanceKind = 2;
constexpr int kStatHeightKind = 4;
/// The core setting that says how links to files are kept (relative to the document or not).
constexpr unsigned kStatLinkMode = 57;

/// The distance of (x, y) from the segment, or infinity when its foot lies beyond an end.
double StatLineDistance(const KxPoint& from, const KxPoint& to, double x, double y)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    // Station and target at the same place would divide by zero below; infinity lies outside any
    // finite tolerance, so such a line is never hit.
    if (length2 <= 0) return std::numeric_limits<double>::infinity();
    // The foot of the perpendicular as a share of the segment, 0 at `from` and 1 at `to`. For
    // (0,0) to (10,0) and the point (4,3) it is 40 / 100 = 0.4, and the distance becomes 30 / 10 =
    // 3. The point (12,0) gives 1.2 and counts as beyond the end.
    const double along = ((x - from.x) * dx + (y - from.y) * dy) / length2;
    if (along < 0 || along > 1) return std::numeric_limits<double>::infinity();
    return std::fabs((x - from.x) * dy - (y - from.y) * dx) / std::sqrt(length2);
}

/// The text of an angle edit: one of separators only is empty.
QString StatAngleText(const KxHexEdit& edit)
{
    QString text = edit.GetText();
    KxHexEdit::CompressText(text);
    return text.trimmed();
}

/// The titles with one "|   n   " per attribute column.
QString StatColumns(const char16_t* fixed, int attributes)
{
    // Titles and prompts both go through here, so they gain the same number of columns: two
    // attributes append "|   1   |   2   ".
    QString titles = QString::fromUtf16(fixed);
    for (int a = 1; a <= attributes; ++a)
        titles += QStringLiteral("|   %1   ").arg(a);
    return titles;
}

/// The attribute columns the station's targets use.
int StatAttributeCount(const KxObsStationRecord& station)
{
    // The first part of the object info is the code, hence the minus one: "12|a|b" has two
    // attributes. The target with the most decides; a station without targets gives 0.
    qsizetype count = 0;
    for (const KxObsTarget& t : station.targets)
        count = std::max(count, t.objInfo.isEmpty() ? 0 : t.objInfo.split(u'|').size() - 1);
    return static_cast<int>(count);
}
} // namespace

// Height and zenith angle, and likewise their standard deviations, share one place; ShowMode shows
// one pair and hides the other. The caption is empty here because OnInitDialog sets it with the
// station's name.
KXW_REGISTER_RESOURCES(KxObsStatDialog)
{
    using D = KxObsStatDialog;
    kxw::Dlg d(D::kTemplate, QString());
    d.font(u"Microsoft Sans Serif", 8).size(238, 198);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(4, 4, 230, 86);
    d.group(21111, u"Zielpunkt").at(4, 92, 230, 82).end();
    d.label(21112, u"&Name").at(10, 104, 60, 8);
    d.edit(D::kName).at(72, 102, 70, 12);
    d.label(21113, u"Std.abweichung").at(150, 104, 78, 8);
    d.label(D::kFirstLabel, u"&Entfernung (m)").at(10, 120, 60, 8);
    d.edit(D::kFirst).at(72, 118, 70, 12);
    d.edit(D::kSigma1).at(150, 118, 78, 12);
    d.label(21115, u"&Richtung").at(10, 136, 60, 8);
    d.edit(D::kDirection).at(72, 134, 70, 12);
    d.edit(D::kSigma2).at(150, 134, 78, 12);
    d.dropList(D::kMode).at(10, 150, 60, 40);
    d.edit(D::kHeight).at(72, 150, 70, 12);
    d.edit(D::kZenith).at(72, 150, 70, 12);
    d.edit(D::kSigma3Height).at(150, 150, 78, 12);
    d.edit(D::kSigma3Zenith).at(150, 150, 78, 12);
    d.button(D::kPointType, u"&Punktart...").at(10, 164, 60, 12);
    d.label(D::kPointTypeShown, QString()).at(72, 166, 110, 8);
    d.button(D::kDelete, u"X").at(190, 178, 18, 14);
    d.button(D::kNext, u">>").at(212, 178, 22, 14);
    d.defButton(IDOK, u"OK").at(4, 178, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(62, 178, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Every input field writes to the list when it loses the focus, so the rows follow the typing
// without a button. The kind of the height value goes through OnModeChanged instead, since its
// cells must be converted.
KXW_MAP(KxObsStatDialog, KxDialog)
    .on(kxm::ListClick, &KxObsStatDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxObsStatDialog::kNext, &KxObsStatDialog::OnNextTarget)
    .onControl(kxm::BN_CLICKED, KxObsStatDialog::kDelete, &KxObsStatDialog::OnDeleteTarget)
    .onControl(kxm::BN_CLICKED, KxObsStatDialog::kPointType, &KxObsStatDialog::OnPointType)
    .onControl(kxm::CBN_SELENDOK, KxObsStatDialog::kMode, &KxObsStatDialog::OnModeChanged)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kName, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kFirst, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kDirection, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kHeight, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kZenith, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kSigma1, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kSigma2, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kSigma3Height, &KxObsStatDialog::UpdateRow)
    .onControl(kxm::EN_KILLFOCUS, KxObsStatDialog::kSigma3Zenith, &KxObsStatDialog::UpdateRow);

KxObsStatDialog::KxObsStatDialog(KxObsStationRecord& station, bool isNew, const KxObsData* data, KxProject* project,
                                 kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_station(station), m_bNew(isNew), m_pData(data), m_pProject(project),
      m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{}

KxObsStatDialog::~KxObsStatDialog() = default;

// Binds the two angle edits to their members, through which RowToFields and FieldsToRow set and
// read the angles.
void KxObsStatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kDirection, m_direction);
    kxw::DDX_Control(dx, kZenith, m_zenith);
}

bool KxObsStatDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("KxObsStatDialog"));
    // The list takes the extra height; the fields and buttons below it keep their distance to the bottom edge.
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kList, KxSizeBand::Stretching);
    const int fieldBand = AddResizingBand(KxSizeBand::Fixed);
    for (unsigned id : kStatFieldIds)
        AddResizingCtrl(fieldBand, id, KxSizeBand::Fixed);
    KxDialog::OnInitDialog();
    // A modal window would block input to the view, and no click could be made there while the
    // dialog is open.
    if (m_bBesideView && GetWidget()) GetWidget()->setWindowModality(Qt::NonModal);
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    LimitFields();
    SetWindowText(QStringLiteral("Standpunkt ") + m_station.name.trimmed());
    // The positions of the entries are the values of m_nMode, 0 for a height difference and 1 for
    // a zenith angle, so their order must not change.
    if (auto* mode = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode))) {
        mode->AddString(QStringLiteral("Delta-H (m)"));
        mode->AddString(QStringLiteral("Zenitwinkel"));
        mode->SetCurSel(0);
    }
    m_pList = std::make_unique<KxPtListCtrl>();
    // A list that cannot be created is dropped again: the other methods test m_pList for null and
    // do without it, and OnOK then only beeps.
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return true;
    }
    SetResizingCtrl(listBand, kList, m_pList.get());
    // Fixed here for the life of the dialog. It has to be known before the titles are built and
    // the rows formatted, since both depend on the number of attribute columns.
    m_nAttributes = StatAttributeCount(m_station);
    // A factor saved earlier wins over the computed one. Without it, three attributes give 1.9 + 3
    // * 0.2 = 2.5.
    const double factor = m_dFactor > 0 ? m_dFactor : kStatListFactor + kStatAttributeFactor * m_nAttributes;
    m_pList->SetTitle(StatColumns(kStatTitles, m_nAttributes), factor);
    m_pList->EnableEdit(StatColumns(kStatPrompts, m_nAttributes), nullptr, 1, 1, 0);
    // Rows can be dragged, and exported to and imported from an exchange file of their own.
    m_pList->AllowDragging();
    m_pList->AllowFileImEx(QStringLiteral("MeasurePolar"), u'|', kStatImportExport);
    m_pList->ShowPtTooltips(StatColumns(kStatPrompts, m_nAttributes), kStatCodeColumn);
    // Attribute values may be links to documents: opened from the list when the user's setting asks for it.
    if (KxCoreServices& services = KxCoreServices::Get(); services.GetSetting(KxCoreServices::kListHyperlinks))
        for (int a = 0; a < m_nAttributes; ++a)
            m_pList->EnableHyperlinks(KxObsTargetRow::kFixedCells + a, 1, services.GetSetting(kStatLinkMode));
    m_tips.AddWindowTool(GetDlgItem(kNext), u"Nächster Zielpunkt");
    m_tips.AddWindowTool(GetDlgItem(kDelete), u"Lösche Zielpunkt");
    // A single direction orients nothing: the user may drop it from the rows (the station itself changes on OK).
    KxObsStation checked(m_pPoints, m_station);
    // The rows are filled from the checked record, not from m_station, so a direction dropped here
    // is missing from the list while the station still has it.
    if (!m_bNew) checked.CheckSingleAzimuth(true, *m_pFeedback);
    for (const KxObsTarget& t : checked.Record().targets)
        m_pList->InsertItem(m_pList->GetItemCount(), KxObsTargetRow::Format(t, m_nAttributes));
    // An empty list gets a blank row, because the fields need a row to write to.
    if (m_bNew || m_pList->GetItemCount() == 0) {
        m_bReady = true;
        OnNextTarget();
    }
    SelectRow(0);
    if (kxw::Wnd* erase = GetDlgItem(kDelete)) erase->EnableWindow(m_pList->GetItemCount() > 0);
    m_bReady = true;
    return true;
}

// The counterpart of SetRow: all cells in column order, joined by "|". A row out of range gives an
// empty text, which RowToFields pads to a full row.
QString KxObsStatDialog::GetRow(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return QString();
    QStringList cells;
    for (int c = 0; c < m_pList->GetColumnCount(); ++c)
        cells.append(m_pList->GetItemText(row, c));
    return cells.join(u'|');
}

QStringList KxObsStatDialog::Rows() const
{
    QStringList rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        rows.append(GetRow(row));
    return rows;
}

// Every column is written. Cells missing from `text` come out empty, so "P1|12.5" also clears
// everything from the third column on. The caller makes sure that the list and the row exist.
void KxObsStatDialog::SetRow(int row, const QString& text)
{
    const QStringList cells = text.split(u'|');
    for (int c = 0; c < m_pList->GetColumnCount(); ++c)
        m_pList->SetItemText(row, c, cells.value(c));
}

// Brings label, fields and combo box in line with m_nMode, which must be set before. The first
// value changes its meaning with the kind: a distance beside a height difference, ih-th beside a
// zenith angle.
void KxObsStatDialog::ShowMode()
{
    const bool zenith = m_nMode == 1;
    SetDlgItemText(kFirstLabel, zenith ? QStringLiteral("ih-th (m) / Refr.") : QStringLiteral("&Entfernung (m)"));
    const std::pair<unsigned, bool> shown[] = {
        {kHeight, !zenith}, {kSigma3Height, !zenith}, {kZenith, zenith}, {kSigma3Zenith, zenith}};
    for (const auto& [id, show] : shown) {
        if (kxw::Wnd* field = GetDlgItem(int(id))) field->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    if (auto* mode = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode))) mode->SetCurSel(m_nMode);
}

void KxObsStatDialog::RowToFields(int row)
{
    const bool ready = m_bReady;
    // While the fields are half filled they still belong to the old m_nCurrent, and an UpdateRow
    // now would write the mixture into that row. The previous state is restored at the end rather
    // than true, so the method can also be used during OnInitDialog.
    m_bReady = false;
    QStringList cells = GetRow(row).split(u'|');
    // The cells are addressed by number below, and OnPointType writes into the kept ones by index,
    // so short rows are filled up first.
    while (cells.size() < KxObsTargetRow::kFixedCells + m_nAttributes)
        cells.append(QString());
    // Any text in the fifth cell marks a zenith angle; FieldsToRow writes "Z" there.
    m_nMode = cells[4].trimmed().isEmpty() ? 0 : 1;
    SetDlgItemText(kName, cells[0]);
    SetDlgItemText(kFirst, cells[1]);
    m_direction.SetAngle(cells[2].trimmed());
    // The field of the other kind is emptied, so no value of the previous row lingers in the
    // hidden one.
    SetDlgItemText(kHeight, m_nMode ? QString() : cells[3]);
    m_zenith.SetAngle(m_nMode ? cells[3].trimmed() : QString());
    SetDlgItemText(kSigma1, cells[5]);
    SetDlgItemText(kSigma2, cells[6]);
    SetDlgItemText(kSigma3Height, m_nMode ? QString() : cells[7]);
    SetDlgItemText(kSigma3Zenith, m_nMode ? cells[7] : QString());
    // Cells without an input field are carried along so that FieldsToRow can append them
    // unchanged. Their index starts anew: 0 is ih, 1 is th, 2 the code, then the attributes.
    m_keptCells = cells.mid(kStatKeptFrom);
    SetDlgItemText(kPointTypeShown, m_keptCells.value(2));
    m_nCurrent = row;
    ShowMode();
    m_bReady = ready;
}

// Builds the row in the cell order of RowToFields. The kind comes from m_nMode and not from the
// combo box, which may already show the new choice while the fields still hold the old kind;
// OnModeChanged depends on this.
QString KxObsStatDialog::FieldsToRow() const
{
    const bool zenith = m_nMode == 1;
    QStringList cells = {GetDlgItemText(kName).trimmed(),
                         GetDlgItemText(kFirst).trimmed(),
                         StatAngleText(m_direction),
                         zenith ? StatAngleText(m_zenith) : GetDlgItemText(kHeight).trimmed(),
                         zenith ? QStringLiteral("Z") : QString(),
                         GetDlgItemText(kSigma1).trimmed(),
                         GetDlgItemText(kSigma2).trimmed(),
                         GetDlgItemText(zenith ? kSigma3Zenith : kSigma3Height).trimmed()};
    cells += m_keptCells;
    return cells.join(u'|');
}

// Rows out of range are ignored, so callers may pass the -1 that results from an empty list.
// Pending input is not saved here; UpdateRow must come first.
void KxObsStatDialog::SelectRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_pList->SetCurSel(row);
    RowToFields(row);
}

// Does nothing while fields are being filled or no valid row is current. The row is rewritten only
// when its text differs, so merely passing through a field leaves the list alone.
void KxObsStatDialog::UpdateRow()
{
    if (!m_bReady || !m_pList || m_nCurrent < 0 || m_nCurrent >= m_pList->GetItemCount()) return;
    const QString text = FieldsToRow();
    if (text != GetRow(m_nCurrent)) SetRow(m_nCurrent, text);
}

kxw::LRESULT KxObsStatDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_bReady || click.row < 0) return 0;
    // Links are handled before the test for the current row, so that they open there too.
    if (m_pList && click.kind == kxw::ListClick::Left && m_pList->IsHyperlinkColumn(click.column)) {
        const QString link = m_pList->GetHyperlink(click.row, click.column);
        if (KxListCore::IsHyperlink(link)) m_pList->ExecuteHyperlink(link);
    }
    if (click.row == m_nCurrent) return 0;
    // Must precede SelectRow, which moves m_nCurrent and overwrites the fields with the new row.
    UpdateRow();
    SelectRow(click.row);
    // A row without values yet has nothing to mark, so the mark is cleared with -1.
    Mark(KxObsTargetRow::HasValues(GetRow(click.row)) ? click.row : -1);
    return 0;
}

// The new mark is stored before the callback runs, so the callback already finds it in place.
void KxObsStatDialog::Mark(std::int64_t target)
{
    m_nMarked = target;
    if (m_onMarked) m_onMarked();
}

std::int64_t KxObsStatDialog::NearestPoint(const KxObsPoints& points, double x, double y, double tolerance)
{
    std::int64_t nearest = -1;
    // The best distance starts at the tolerance, and only larger ones are rejected: a point
    // exactly at the tolerance still counts, and of equally near points the last wins. With
    // tolerance 2, distances of 2, 1.5 and 1.5 give index 2.
    double best = tolerance;
    for (std::int64_t i = 0; i < points.PointCount(); ++i) {
        const KxPoint3D p = points.Position(i);
        if (!IsValidDouble(p.x) || !IsValidDouble(p.y)) continue;
        const double distance = std::hypot(p.x - x, p.y - y);
        if (distance > best) continue;
        best = distance;
        nearest = i;
    }
    return nearest;
}

// Returns 1 when the click was taken, even if no name was entered, and 0 when the dialog is not
// ready, has no project or the index is negative.
int KxObsStatDialog::CatchPoint(std::int64_t index)
{
    if (!m_bReady || !m_pProject || index < 0) return 0;
    kxw::Wnd* name = GetDlgItem(kName);
    // The dialog's focus field (also while another window is active: the view was clicked).
    const QWidget* focused = GetWidget() ? GetWidget()->focusWidget() : nullptr;
    // The name is entered only into an empty name field that has the focus, so a click cannot
    // overwrite a name already typed.
    if (name && kxw::Wnd::FromWidgetOrAncestor(focused) == name && GetDlgItemText(kName).trimmed().isEmpty()) {
        SetDlgItemText(kName, m_pProject->GetPointName(index, 0).left(kStatNameLength).trimmed());
        UpdateRow();
        GotoDlgCtrl(name);
    }
    return 1;
}

int KxObsStatDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    m_nMarked = -1;
    if (!m_pPoints) return 1;
    // Points take precedence over lines: the sight lines are tried only when no point lies within
    // the tolerance.
    if (const std::int64_t point = NearestPoint(*m_pPoints, x, y, tolerance); point >= 0) return CatchPoint(point);
    KxObsStation station(m_pPoints, m_station);
    // The indices tie the station to the points and are assigned before its plan position is
    // computed. A station without a position has no lines to hit; the click still counts as taken.
    station.AssignIndices();
    KxPoint from;
    if (!station.Reposition(KxObsStation::kPlan) || !station.GetPos(from)) return 1;
    std::int64_t hit = -1;
    for (qsizetype i = 0; i < m_station.targets.size(); ++i) {
        const KxPoint to = station.GetTargPoint(i);
        // The loop goes on after a hit, so where several lines lie within the tolerance the last
        // target is chosen.
        if (to.Valid() && StatLineDistance(from, to, x, y) <= tolerance) hit = i;
    }
    if (hit >= 0 && m_pList && hit < m_pList->GetItemCount()) {
        UpdateRow();
        SelectRow(int(hit));
    }
    Mark(hit);
    return 1;
}

void KxObsStatDialog::OnModeChanged()
{
    auto* mode = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode));
    if (!mode || !m_pList || m_nCurrent < 0) return;
    // The old kind's fields are saved first, while m_nMode still names that kind. SwitchKind then
    // converts the row to the combo box's choice, and RowToFields takes the new m_nMode from the
    // converted row. Setting m_nMode earlier would make UpdateRow read the wrong pair of fields.
    UpdateRow();
    SetRow(m_nCurrent, KxObsTargetRow::SwitchKind(GetRow(m_nCurrent), mode->GetCurSel() == 1));
    RowToFields(m_nCurrent);
}

// Moves to the following row, or appends one when the current row is the last.
void KxObsStatDialog::OnNextTarget()
{
    if (!m_pList) return;
    const int count = m_pList->GetItemCount();
    UpdateRow();
    // A current row without values has to be filled before moving on, which keeps blank rows from
    // piling up.
    if (count > 0 && m_nCurrent >= 0 && !KxObsTargetRow::HasValues(GetRow(m_nCurrent))) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    if (m_nCurrent >= 0 && m_nCurrent + 1 < count) {
        SelectRow(m_nCurrent + 1);
    } else {
        // A new row is derived from the current one. In an empty list it consists of separators
        // only, one fewer than there are cells.
        const QString next = count > 0 ? KxObsTargetRow::Next(GetRow(std::max(m_nCurrent, 0)), m_nAttributes)
                                       : QString(KxObsTargetRow::kFixedCells + m_nAttributes - 1, u'|');
        m_pList->InsertItem(count, next);
        SelectRow(count);
        if (kxw::Wnd* erase = GetDlgItem(kDelete)) erase->EnableWindow(true);
    }
    GotoDlgCtrl(GetDlgItem(kName));
}

void KxObsStatDialog::OnDeleteTarget()
{
    if (!m_pList || m_nCurrent < 0 || m_nCurrent >= m_pList->GetItemCount()) return;
    const int row = m_nCurrent;
    m_pList->DeleteItem(row);
    // With no current row, a late UpdateRow cannot write the deleted target's fields into the row
    // that moved up.
    m_nCurrent = -1;
    const int count = m_pList->GetItemCount();
    if (kxw::Wnd* erase = GetDlgItem(kDelete)) erase->EnableWindow(count > 0);
    // The follower takes the place of the deleted row, or the new last row does: of three rows,
    // deleting row 2 selects min(2, 1) = 1. After the only row was deleted the result is -1, which
    // SelectRow ignores.
    SelectRow(std::min(row, count - 1));
}

void KxObsStatDialog::OnOK()
{
    if (!m_pList || m_pList->GetItemCount() == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // OK may come without the field losing the focus, as with the Enter key, and the last input
    // would then be missing from the row.
    UpdateRow();
    KxObsStationRecord stored = m_station;
    // The result is the index of the row that could not be stored, or negative when all went in.
    // The failed row is selected for correction; the changes made to the copy so far are discarded
    // with it.
    const qsizetype failed = KxObsTargetRow::StoreTargets(stored, Rows(), true, m_pData, *m_pFeedback);
    if (failed >= 0) {
        SelectRow(static_cast<int>(failed));
        return;
    }
    // m_station refers to the caller's record, so this is the moment the caller sees the edited
    // targets.
    m_station = std::move(stored);
    SaveSize();
    KxDialog::OnOK();
}

// Size and column widths are kept on cancel as well; the station is not written.
void KxObsStatDialog::OnCancel()
{
    SaveSize();
    KxDialog::OnCancel();
}

// With three decimals for distances, the first value takes 8 characters, as in "1234.567", and its
// standard deviation 6, as in "12.345". The angle fields and their standard deviations get no
// limit here.
void KxObsStatDialog::LimitFields()
{
    KxCoreServices& services = KxCoreServices::Get();
    const int distance = services.GetDecimals(kStatDistanceKind);
    const int height = services.GetDecimals(kStatHeightKind);
    // A value's decimals and room for its sign, whole part and point; a standard deviation is smaller.
    const std::pair<unsigned, int> limits[] = {{kName, KxPointArray::GetNameMaxLen()},
                                               {kFirst, distance + 5},
                                               {kHeight, height + 5},
                                               {kSigma1, distance + 3},
                                               {kSigma3Height, height + 3}};
    for (const auto& [id, limit] : limits)
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(int(id)))) edit->SetLimitText(limit);
}

// The members are brought up to date first, since SaveINI takes no values of its own. A factor
// saved here replaces the computed list width the next time the dialog opens.
void KxObsStatDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxObsStatDialog::OnPointType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!m_pProject || !types || !m_pList || m_nCurrent < 0) return;
    // Brings typed input into the row before the query dialog opens.
    UpdateRow();
    // The kept cells are ih, th, the code and the attributes: the object info is the code and the attributes.
    const QString current = m_keptCells.mid(2).join(u'|');
    tag_OBJINFO info;
    if (!m_keptCells.value(2).isEmpty()) types->ObjInfoFromString(current, &info, 0, 0);
    // When the query is not confirmed, the kept cells and the row stay as they are.
    if (!m_pProject->QueryPointType(GetDlgItemText(kName).trimmed(), info, *m_pFeedback)) return;
    const QStringList chosen = KxObjectTypes::ObjInfoToString(info).split(u'|');
    // Cell 0 is the code, the rest are attributes. Missing parts become empty, so attributes of
    // the former type do not survive: with two attribute columns, "7|a" gives the code 7, the
    // attribute a and an empty second one.
    for (int cell = 0; cell <= m_nAttributes; ++cell)
        m_keptCells[2 + cell] = chosen.value(cell).trimmed();
    SetDlgItemText(kPointTypeShown, m_keptCells.value(2));
    // FieldsToRow appends the kept cells, which is how the new code and attributes reach the list.
    SetRow(m_nCurrent, FieldsToRow());
}
