/*
 * Runs the whole course of a pair search for the derived dialogs: settings into fields, fields
 * into text members, a search through the virtual Seek, then report, list and drawing. Each list
 * row carries a key into m_pairs, which links list clicks, drawing and clicks in the view to the
 * project's point indices. m_nReference holds the reference point, with -1 for none, and
 * m_bNotifying keeps the dialog's own field changes and notifications from being taken for user
 * input. What differs between the dialogs comes from Kind and from the virtual methods.
 */
#include "obstasks/ui/KxSeekPairDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "obstasks/KxObsTaskTexts.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace
{
/// "Standpunkt / Referenzpunkt %s ist nicht vorhanden."
constexpr unsigned kSeekUnknownPoint = 22432;
/// "Standpunkt / Referenzpunkt ist ungültig in Lage oder Höhe."
constexpr unsigned kSeekInvalidPoint = 22451;
constexpr unsigned kSeekMessagePicture = 1090;
/// Angle texts with one decimal less than the user's angle decimals.
constexpr int kSeekFewerAngleDecimals = -11;
/// The item kind of an active point in KxProject::GetActiveItem.
constexpr unsigned kSeekActivePoint = 0;

QColor SeekColour(std::uint32_t colour)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}
} // namespace

// The value fields of the derived dialogs are listed here by number, because their ids differ from
// template to template. A new field needs its own EN_CHANGE entry, or editing it would leave rows
// in the list that belong to the old values.
KXW_MAP(KxSeekPairDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxSeekPairDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxSeekPairDialog::kSearch, &KxSeekPairDialog::OnSearch)
    .onControl(kxm::EN_CHANGE, KxSeekPairDialog::kPoint, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxSeekPairDialog::kTolerance, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22441, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22461, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22435, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22471, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22472, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22473, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22474, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22475, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, 22476, &KxSeekPairDialog::OnChanged)
    .onControl(kxm::EN_SETFOCUS, KxSeekPairDialog::kPoint, &KxSeekPairDialog::OnFocus);

void KxSeekPairDialog::AddControls(kxw::Dlg& d, unsigned valueId, const char16_t* valueLabel,
                                   const char16_t* toleranceLabel, const char16_t* pointLabel)
{
    d.font(u"Microsoft Sans Serif", 8).size(250, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(-1, valueLabel).at(7, 8, 80, 8);
    d.edit(valueId).at(90, 6, 60, 12);
    d.label(-1, toleranceLabel).at(7, 24, 80, 8);
    d.edit(kTolerance).at(90, 22, 60, 12);
    d.label(-1, pointLabel).at(7, 40, 80, 8);
    d.edit(kPoint).at(90, 38, 60, 12);
    d.check(kReport, u"&Protokoll erstellen").at(160, 8, 83, 10);
    d.defButton(kSearch, u"&Suchen...").at(160, 36, 83, 14);
    // Only the place and id of the list are reserved here; OnInitDialog creates the KxListCtrl
    // under the same id.
    d.placeholder(kList, kxw::Kind::ListView).at(7, 56, 236, 118);
    d.button(IDCANCEL, u"Schließen").at(189, 180, 54, 14);
}

KxSeekPairDialog::KxSeekPairDialog(const Kind& kind, KxObsSearchReport::Kind report, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kind.templateId, parent), m_kind(kind), m_report(report), m_ownFeedback(this),
      m_pFeedback(&m_ownFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
}

KxSeekPairDialog::~KxSeekPairDialog() = default;

bool KxSeekPairDialog::OnInitDialog()
{
    // The defaults go in before the keys are registered, and the section is loaded last, because
    // loading serves the variables registered by then. A further key therefore belongs in
    // LoadMoreSettings, not after the load.
    m_strValue = QString::fromLatin1(m_kind.valueDefault);
    m_strTolerance = QString::fromLatin1(m_kind.toleranceDefault);
    m_bReport = m_kind.fromStation ? 0 : 1;
    // A station search does not register its value, so it starts from the default text each time;
    // its tolerance is still kept.
    if (!m_kind.fromStation) LoadINI(QString::fromLatin1(m_kind.valueKey), &m_strValue);
    LoadINI(QString::fromLatin1(m_kind.toleranceKey), &m_strTolerance);
    LoadINI(QStringLiteral("LIST"), &m_bReport);
    LoadMoreSettings();
    LoadINI(1, QString::fromLatin1(m_kind.section));
    KxTaskDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        // A null m_pList is what the other methods test to find the dialog unusable, so a list
        // that could not be created must not stay in the member.
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(m_kind.titlesId, 1.5);
    // In the base row text of a pair, columns 0 and 1 hold names and columns 2 and 3 numbers, so
    // the two groups get different sort modes.
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetSortModus(1, 2, 1);
    m_pList->SetSortModus(2, 3, 1);
    m_pList->SetSortModus(3, 3, 1);
    // Filling the fields raises EN_CHANGE; without the flag OnChanged would look up the reference
    // and redraw while the dialog is still being set up.
    m_bNotifying = 1;
    SetDlgItemText(int(m_kind.valueId), m_strValue);
    SetDlgItemText(int(m_kind.toleranceId), m_strTolerance);
    ShowMoreSettings();
    CheckDlgButton(kReport, m_bReport ? 1 : 0);
    unsigned kind = 0;
    const std::int64_t active = GetProject() ? GetProject()->GetActiveItem(&kind) : -1;
    // The active item may be of another kind, whose index would mean nothing as a point. The
    // point's validity is not tested until CheckReference runs at the search.
    if (active >= 0 && kind == kSeekActivePoint) {
        m_nReference = active;
        m_nHotPoint = active;
        SetDlgItemText(kPoint, GetProject()->GetPointName(active, 0).trimmed());
    }
    m_bNotifying = 0;
    InitDraw(0);
    return true;
}

void KxSeekPairDialog::OnCancel()
{
    // Saving comes before the base's OnCancel, so nothing here touches the dialog once the base
    // has handled the close.
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

void KxSeekPairDialog::Redraw()
{
    // While the view is notified, OnChanged and CatchPoint ignore what comes back. The flag is a
    // plain 0 or 1 and not a counter: Redraw leaves it at 0, so don't call it inside a section
    // that still needs the flag set.
    m_bNotifying = 1;
    NotifyChanged(0, nullptr);
    m_bNotifying = 0;
}

void KxSeekPairDialog::ClearList()
{
    // Rows and m_pairs are emptied together, since the row keys are positions in m_pairs and the
    // next search counts them from 0 again.
    if (m_pList) m_pList->DeleteAllItems();
    m_pairs.clear();
}

void KxSeekPairDialog::OnChanged()
{
    KxProject* project = GetProject();
    if (!m_pList || m_bNotifying || !project) return;
    const QString name = GetDlgItemText(kPoint).trimmed();
    std::int64_t index = m_nReference;
    // The name is looked up only if it no longer matches the current reference. A point picked in
    // the view thus stays chosen even if another point bears the same name. An empty field gives
    // -1, which stands for all pairs.
    if (m_nReference < 0 || project->GetPointName(m_nReference, 0).trimmed() != name)
        index = name.isEmpty() ? -1 : project->GetPointIndex(name, nullptr);
    const bool newReference = index != m_nReference;
    if (newReference) {
        kxw::Trace(QStringLiteral("SeekDlg.OnChanged: old=%Id new=%Id\n"), static_cast<qint64>(m_nReference),
                   static_cast<qint64>(index));
        m_nReference = index;
        m_nHotPoint = index;
    }
    // The values are compared whatever the reference did, so that the member's last values follow the fields.
    const bool newValues = FieldsChanged();
    if (newReference || newValues) {
        ClearList();
        Redraw();
    }
    KxTaskDialog::OnFocus();
}

bool KxSeekPairDialog::TakeNumber(int id, QString& value)
{
    return KxNumberField::Take(*this, id, value, *m_pFeedback, 0, m_kind.templateId);
}

bool KxSeekPairDialog::TakeFields()
{
    // The direction's field is an angle control, which takes nothing but an angle.
    if (m_kind.fromStation)
        m_strValue = GetDlgItemText(int(m_kind.valueId));
    else if (!TakeNumber(int(m_kind.valueId), m_strValue))
        return false;
    // The fields are taken in order and the first refusal ends the chain, so a refused tolerance
    // leaves the further fields unread.
    return TakeNumber(int(m_kind.toleranceId), m_strTolerance) && TakeMoreSettings();
}

bool KxSeekPairDialog::CheckReference()
{
    KxProject* project = GetProject();
    const QString name = GetDlgItemText(kPoint).trimmed();
    unsigned message = 0;
    // No reference is fine when the field is empty, as all pairs are then searched; a station
    // search must have one. A name that gave no index is reported as unknown.
    if (m_nReference < 0 && (!name.isEmpty() || m_kind.fromStation))
        message = kSeekUnknownPoint;
    else if (m_nReference >= 0 && (project->GetPointValidity(m_nReference) & m_kind.validity) != m_kind.validity)
        message = kSeekInvalidPoint;
    if (message == 0) return true;
    m_pFeedback->Ask(QStringLiteral("SeekDlg"), 0, kSeekMessagePicture, 0, message, name);
    GotoCtrl(kPoint, 0, 0, 0);
    return false;
}

std::vector<KxObsPointSearch::Point> KxSeekPairDialog::SearchPoints() const
{
    // Matches are used as project point indices, and Report reads this vector with the same
    // indices. An override must therefore keep the order and the length, and mark unusable points
    // instead of removing them. The caller has checked that the project and its point array exist.
    return KxObsPointSearch::FromPointArray(*GetProject()->GetPointArray());
}

QString KxSeekPairDialog::RowText(const KxObsPointSearch::Match& match, int decimals) const
{
    KxProject* project = GetProject();
    // A single point seen from the station: its direction difference in the user's angle unit, one decimal less.
    if (match.second < 0)
        return project->GetPointName(match.first, 0).trimmed() + u'|' + QString::number(match.value, 'f', decimals) +
               u'|' + QString::number(match.deviation, 'f', decimals) + u'|' +
               KxHexEdit::GonToUser(match.angle, kSeekFewerAngleDecimals, 0);
    return project->GetPointName(match.first, 0).trimmed() + u'|' + project->GetPointName(match.second, 0).trimmed() +
           u'|' + QString::number(match.value, 'f', decimals) + u'|' + QString::number(match.deviation, 'f', decimals);
}

void KxSeekPairDialog::OnSearch()
{
    KxProject* project = GetProject();
    if (!m_pList || !project || !project->GetPointArray()) return;
    // The fields are read before the list is emptied, so a refused number leaves the previous rows
    // standing. A refused reference point comes later and leaves the list empty.
    if (!TakeFields()) return;
    m_bReport = IsDlgButtonChecked(kReport) == 1 ? 1 : 0;
    ClearList();
    if (!CheckReference()) return;
    const std::vector<KxObsPointSearch::Point> points = SearchPoints();
    const KxObsPointSearch search(points);
    const QList<KxObsPointSearch::Match> found =
        Seek(search, ReadValue(m_strValue), GetDouble(m_strTolerance), m_nReference, *m_pFeedback);
    // The report takes the matches straight from the search, so it is complete even if filling the
    // list stops early, and it is also written when nothing was found.
    if (m_bReport) Report(found, points);
    // The limit keeps a setting of 0 decimals from becoming -1.
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(m_kind.decimalsQuantity) - 1);
    for (const KxObsPointSearch::Match& match : found) {
        // With four entries in m_pairs the next key is 2, and its pair goes to positions 4 and 5.
        // The indices are stored only after the row was inserted, so a failed insertion leaves no
        // pair without a row.
        const auto key = static_cast<std::uint64_t>(m_pairs.size() / 2);
        if (m_pList->InsertItem(m_pList->GetItemCount(), RowText(match, decimals), key) < 0) break;
        m_pairs.push_back(match.first);
        m_pairs.push_back(match.second);
    }
    m_nHotPoint = m_nReference;
    KxTaskDialog::OnFocus();
    Redraw();
}

void KxSeekPairDialog::Report(const QList<KxObsPointSearch::Match>& found,
                              const std::vector<KxObsPointSearch::Point>& points)
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    KxProject* project = GetProject();
    if (!reports) return;
    KxObsSearchReport::Search values;
    values.kind = m_report;
    values.value = ReadValue(m_strValue);
    values.tolerance = GetDouble(m_strTolerance);
    values.stationIndex = m_nReference;
    if (m_nReference >= 0) values.station = project->GetPointName(m_nReference, 0).trimmed();
    // Value and tolerance must be filled in by now, because an override may copy them from the
    // structure.
    ReportValues(values);
    KxObsSearchReport::Write(*reports, values, found, [&](std::int64_t index) {
        KxObsSearchReport::Place place;
        // A match of a single point has a negative second index and gets an empty place.
        if (index < 0) return place;
        place.name = project->GetPointName(index, 0).trimmed();
        place.at = project->GetPoint3D(index);
        place.validity = project->GetPointValidity(index);
        if (std::size_t(index) < points.size())
            place.geocentric = KxPoint3D(points[index].x, points[index].y, points[index].z);
        return place;
    });
}

std::pair<std::int64_t, std::int64_t> KxSeekPairDialog::GetPair(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return {-1, -1};
    // The key, not the row number, finds the pair, since sorting moves rows but leaves m_pairs
    // alone. With six entries keys 0 to 2 are valid; key 3 would need position 7 and gives {-1,
    // -1}.
    const std::uint64_t key = m_pList->GetKey(row);
    if (2 * key + 1 >= m_pairs.size()) return {-1, -1};
    return {m_pairs[2 * key], m_pairs[2 * key + 1]};
}

kxw::LRESULT KxSeekPairDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    const std::int64_t first = GetPair(click.row).first;
    if (first < 0) return 0;
    m_nHotPoint = first;
    Redraw();
    return 0;
}

int KxSeekPairDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    // A point is taken only while the point field has the focus; the current reference is skipped
    // so that clicking it again does not empty the list.
    if (index < 0 || m_bNotifying || index == m_nReference || !HasFocus(kPoint) || !project) return 1;
    if ((project->GetPointValidity(index) & m_kind.validity) != m_kind.validity) return 1;
    // The index is set directly and the text written under the flag, so OnChanged does not search
    // for the name. The list must go, as its rows were found for the former reference.
    m_nReference = index;
    m_bNotifying = 1;
    SetDlgItemText(kPoint, project->GetPointName(index, 0).trimmed());
    m_bNotifying = 0;
    ClearList();
    m_nHotPoint = index;
    return 1;
}

void KxSeekPairDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double)
{
    KxProject* project = GetProject();
    if (!dc || !m_pList || !project) return;
    // The lambda holds references to this call's arguments, so DrawMore may use it only while Draw
    // is running.
    const ToView toView = [&](double x, double y) { return GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY); };
    // The direction search shows its sight, not its rows.
    if (m_kind.fromStation) {
        DrawMore(*dc, toView, colour);
        return;
    }
    // An empty list ends the drawing here, so additions by DrawMore appear only together with
    // rows.
    if (m_pList->GetItemCount() == 0) return;
    const int selected = m_pList->GetCurSel();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor highlight = SeekColour(layers ? layers->GetActiveColor(colour) : colour);
    const auto segment = [&](int row) {
        const auto [a, b] = GetPair(row);
        if (b < 0) return;
        const KxPoint3D p = project->GetPoint3D(a), q = project->GetPoint3D(b);
        dc->MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(q.x, q.y, pixelX, orgX, pixelY, orgY));
    };
    // Either branch yields the pen to restore at the end; rows that are not dotted use the pen
    // already selected by the caller.
    const QPen previous = m_kind.dottedRows ? dc->SelectPen(QPen(SeekColour(colour), 1, Qt::DotLine)) : dc->GetPen();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (row != selected) segment(row);
    }
    // The selected row is drawn last so that other segments crossing it do not cover its
    // highlight.
    if (selected >= 0) {
        const QPen rows = dc->SelectPen(QPen(highlight, 1, m_kind.dottedRows ? Qt::DotLine : Qt::SolidLine));
        segment(selected);
        dc->SelectPen(rows);
    }
    dc->SelectPen(previous);
    DrawMore(*dc, toView, colour);
}

QColor KxSeekPairDialog::ViewColour(std::uint32_t colour)
{
    return SeekColour(colour);
}

double KxSeekPairDialog::GetValue() const
{
    // The stored text is read, not the field: it follows TakeFields, so the drawing keeps to the
    // values last taken while the user is typing.
    return ReadValue(m_strValue);
}

double KxSeekPairDialog::ReadValue(const QString& text) const
{
    return GetDouble(text);
}

double KxSeekPairDialog::GetTolerance() const
{
    return GetDouble(m_strTolerance);
}

std::int64_t KxSeekPairDialog::GetSelectedFirst() const
{
    return m_pList ? GetPair(m_pList->GetCurSel()).first : -1;
}

int KxSeekPairDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (flags != 1 || m_kind.fromStation || !m_pList || !project || HasFocus(kPoint)) return 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const auto [a, b] = GetPair(row);
        if (b < 0) continue;
        const KxPoint3D p = project->GetPoint3D(a), q = project->GetPoint3D(b);
        const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
        // The cross product divided by the length is the distance of the click from the line. For
        // points (0, 0) and (100, 0) a click at (40, 0.3) gives 30 / 100 = 0.3, a hit at tolerance
        // 0.5. The line has no ends here, so (140, 0.3) hits as well. Pairs at the same position
        // are skipped, which avoids dividing by zero.
        if (length <= 0 || std::fabs((x - p.x) * dy - (y - p.y) * dx) / length >= tolerance) continue;
        m_pList->SetCurSel(row);
        m_nHotPoint = a;
        Redraw();
        break;
    }
    return 1;
}
