/*
 * Edits the gradient of one alignment as a table of tangent intersection points with station,
 * height and rounding. The list holds the values as text and the three edits below it mirror the
 * current row; m_nInitialised is set to 0 around writes by the code so that the two do not echo
 * each other. SortedRows turns the complete rows into numbers, KxGradientTable converts them and
 * WriteRows puts results back. What the cells mean depends on m_heightKind, m_definition and
 * m_arc, which must stay in step with the list. The alignment and its surface are replaced in
 * OnOK.
 */
#include "axistasks/ui/KxAxisVtEditDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/formats/ui/KxAxisVtLoadDialog.h"
#include "axistasks/KxGradientTable.h"
#include "axistasks/ui/KxStatShiftDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace kxaxisvteditdialog
{
const QString kModule = QStringLiteral("AxisDlg");
const QString kSection = QStringLiteral("KxAxisVtEditDialog");
constexpr int kDecimals = 4;
constexpr double kNextStep = 55.0;
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kNoConversionPicture = 1105;
constexpr int kMinWidth = 220;
constexpr int kMinHeight = 222;

// Any definition other than kTangentLength gives the radius titles, as in EditTitles.
QString Headers(int definition)
{
    return definition == KxGradientTable::kTangentLength
               ? QString::fromUtf8("TS-Station   |Höhe (m)     |Tangentenlänge")
               : QString::fromUtf8("TS-Station   |Höhe (m)     |Radius (m)    ");
}

QString EditTitles(int definition)
{
    return definition == KxGradientTable::kTangentLength
               ? QString::fromUtf8("TS-Station (m)|Höhe (TS oder Achse)|Tangentenlänge (m)")
               : QString::fromUtf8("TS-Station (m)|Höhe (TS oder Achse)|Radius (m)");
}

QString StationShiftQuestion()
{
    // The parts after '|' are the button texts. ShiftColumn goes on with the answer 1, the first
    // button, and takes any other answer as a cancel.
    return QString::fromUtf8("Die Stationsverschiebung wird nur auf die Gradiente, nicht aber auf den Grundriss der "
                             "Achse angewendet.\n\nMöchten Sie die Stationsverschiebung nur auf die Gradiente "
                             "anwenden?|&Ja|&Abbrechen");
}

QString NoConversionText()
{
    return QString::fromUtf8("Eine Umrechnung der Höhen ist zur Zeit nicht möglich. Bitte prüfen Sie die "
                             "vorgegebenen Werte.");
}

QString Number(double value)
{
    // What WriteRows puts into the list is rounded to four decimals, and later calculations start
    // from that rounded text.
    return FormatDouble(value, kDecimals);
}

void Warn()
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
}
} // namespace kxaxisvteditdialog

KXW_REGISTER_RESOURCES(KxAxisVtEditDialog)
{
    using D = KxAxisVtEditDialog;
    using kxw::tpl::Style;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Gradiente bearbeiten / neu");
    d.font(u"Microsoft Sans Serif", 8).size(220, 222);
    d.label(D::kReference, u"Bezugsachse:").at(7, 6, 206, 8);
    d.label(16789, u"&Seitlicher Abstand bezogen auf").at(7, 21, 100, 8).dropList(D::kLane).at(110, 19, 103, 80);
    d.label(16748, u"&Ausrundungen definieren durch").at(7, 37, 100, 8).dropList(D::kDefinition).at(110, 35, 103, 60);
    d.label(16788, u"&Verwende für Ausrundungen").at(7, 53, 100, 8).dropList(D::kArc).at(110, 51, 103, 60);
    d.group(16783, u"Höhen in der Liste sind").at(7, 66, 206, 36);
    d.radio(D::kTsHeights, u"&TS-Höhen (bezogen auf Tangenten-Schnittpunkt)", kxw::tpl::Group | kxw::tpl::TabStop)
        .at(13, 76, 194, 10);
    d.radio(D::kAxisHeights, u"&Achshöhen (der geplanten Trasse)").at(13, 88, 194, 10);
    d.end();
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 106, 206, 58);
    d.label(16785, u"&Station").at(7, 167, 50, 8).label(16786, u"&Höhe").at(62, 167, 50, 8);
    d.label(D::kRoundingLabel, u"Radius").at(117, 167, 50, 8);
    d.edit(D::kStation).at(7, 176, 52, 12).edit(D::kHeight).at(62, 176, 52, 12);
    d.edit(D::kRounding).at(117, 176, 52, 12);
    d.defButton(D::kNext, u">>").at(173, 175, 40, 14);
    d.button(D::kShiftStations, u"Stationen verschieben...").at(7, 193, 100, 12);
    d.button(D::kShiftHeights, u"Höhen verschieben...").at(113, 193, 100, 12);
    d.button(D::kLoad, u"&Laden...").at(7, 208, 50, 12);
    d.button(IDOK, u"OK").at(107, 208, 50, 12);
    d.button(IDCANCEL, u"Abbrechen").at(163, 208, 50, 12);
    r.AddDialog(module, d);
    // Hands the dialog to KxAxesFacade as a function, so the facade can open the editor without
    // depending on this user interface class.
    KxAxesFacade::SetGradientEditor(&KxAxisVtEditDialog::EditGradient);
}

// The three edits share one handler because a change in one of them rewrites the whole row.
KXW_MAP(KxAxisVtEditDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxAxisVtEditDialog::kStation, &KxAxisVtEditDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxAxisVtEditDialog::kHeight, &KxAxisVtEditDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxAxisVtEditDialog::kRounding, &KxAxisVtEditDialog::OnEditChanged)
    .onCommand(KxAxisVtEditDialog::kNext, &KxAxisVtEditDialog::OnNextEntry)
    .onCommand(KxAxisVtEditDialog::kShiftStations, &KxAxisVtEditDialog::OnShiftStations)
    .onCommand(KxAxisVtEditDialog::kShiftHeights, &KxAxisVtEditDialog::OnShiftHeights)
    .onCommand(KxAxisVtEditDialog::kLoad, &KxAxisVtEditDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxAxisVtEditDialog::kTsHeights, &KxAxisVtEditDialog::OnTsHeights)
    .onControl(kxm::BN_CLICKED, KxAxisVtEditDialog::kAxisHeights, &KxAxisVtEditDialog::OnAxisHeights)
    .onControl(kxm::CBN_SELENDOK, KxAxisVtEditDialog::kDefinition, &KxAxisVtEditDialog::OnRoundingDefChanged)
    .onControl(kxm::CBN_SELENDOK, KxAxisVtEditDialog::kArc, &KxAxisVtEditDialog::OnRoundingKindChanged)
    .on(kxm::ListClick, &KxAxisVtEditDialog::OnListSelect)
    .on(kxm::ListChanged, &KxAxisVtEditDialog::OnListChanged);

KxAxisVtEditDialog::KxAxisVtEditDialog(KxAxesFacade& axes, KxAxis& axis, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_axes(axes), m_axis(axis)
{}

KxAxisVtEditDialog::~KxAxisVtEditDialog() = default;

// True means that something was replaced: OnOK closes with IDCANCEL when nothing differs, so an
// unchanged gradient gives false as well.
bool KxAxisVtEditDialog::EditGradient(KxAxesFacade& axes, KxAxis& axis)
{
    KxAxisVtEditDialog dialog(axes, axis);
    return dialog.DoModal() == IDOK;
}

void KxAxisVtEditDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Stores the position of the button within its group, so the order of the two radio buttons
    // has to match the values of kTsHeights and kAxisHeights.
    kxw::DDX_Radio(dx, kTsHeights, m_heightKind);
    kxw::DDX_CBIndex(dx, kArc, m_arc);
}

bool KxAxisVtEditDialog::OnInitDialog()
{
    using namespace kxaxisvteditdialog;
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, kSection);
    // RowsOf delivers the starting rows, and they are treated as heights of the intersection
    // points whatever was chosen the last time.
    m_heightKind = KxGradientTable::kTsHeights;
    m_arc = m_axis.GetGradientArc();
    AddBands();
    KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    // Keeps the handlers quiet while the boxes and the list are being set up.
    m_nInitialised = 0;
    FillLanes();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kDefinition)) {
        // The position in the box is used directly as the definition, so the radius has to come
        // first and the tangent length second. The arc box below follows the same rule with m_arc.
        box->AddString(QStringLiteral("Radius"));
        box->AddString(QString::fromUtf8("Tangentenlänge"));
        box->SetCurSel(0);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kArc)) {
        box->AddString(QStringLiteral("Parabel"));
        box->AddString(QStringLiteral("Kreis"));
        box->SetCurSel(m_arc);
    }
    double first = 0.0;
    double last = 0.0;
    m_axis.GetMinMaxStation(&first, &last, 1);
    SetTextOf(kReference, QStringLiteral("Bezugsachse: %1 (%2 ... %3)")
                              .arg(m_axis.GetName(), KxAxisTexts::FormatStation(first, 3, 0),
                                   KxAxisTexts::FormatStation(last, 3, 0)));
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        // A null pointer tells the other methods that there is no list; they test it before use.
        m_pList.reset();
    } else {
        m_pList->SetTitle(Headers(KxGradientTable::kRadius), 1.0);
        m_pList->SetListMode(0, 1);
        m_pList->EnableEdit(EditTitles(KxGradientTable::kRadius), nullptr, 2, 1, 1);
        m_pList->ShowTooltips(nullptr, 1);
    }
    // Has to be set before OnRoundingDefChanged is called below, which returns at once while it is
    // 0.
    m_nInitialised = 1;
    FillList(m_axis);
    // Stands for "no definition yet". The call that follows then sees a change, sets titles and
    // label, and skips the conversion because the rows already hold radii.
    m_definition = -1;
    OnRoundingDefChanged();
    ShowRow(0);
    UpdateShiftButtons();
    GotoDlgCtrl(kStation, 0);
    // False says that the focus has been set here and must not be moved to the first control.
    return false;
}

void KxAxisVtEditDialog::AddBands()
{
    // Top to bottom; only the list's band grows with the window, the lists, the group and the radio buttons widen.
    const std::vector<std::vector<std::pair<int, int>>> bands = {
        {{16748, 0}, {kDefinition, 2}},
        {{16789, 0}, {kLane, 2}},
        {{16788, 0}, {kArc, 2}},
        {{16783, 2}},
        {{kTsHeights, 2}},
        {{kAxisHeights, 2}},
        {{kList, 2}},
        {{16785, 0}, {16786, 0}, {kRoundingLabel, 0}},
        {{kStation, 0}, {kHeight, 0}, {kRounding, 0}, {kNext, 0}},
        {{kShiftStations, 0}, {kShiftHeights, 0}},
        {{kLoad, 0}, {IDOK, 0}, {IDCANCEL, 0}}};
    // Each inner list is one band of controls in a line. Its first control decides whether the
    // band grows, so the list has to stay alone in its band.
    for (const auto& controls : bands) {
        const int band = AddResizingBand(controls.front().first == kList ? 2 : 0);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(band, static_cast<unsigned>(id), mode);
    }
}

// Offers the lanes the gradient can refer to, with the lane's index as item data and 0 for the
// entry without a lane. Left lanes are added backwards: left 0 and 1 with right 0 appear as left
// 1, left 0, no lane, right 0.
void KxAxisVtEditDialog::FillLanes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLane);
    if (!box) return;
    const KxProject* project = m_axes.GetCoorBase();
    const KxSurface* surface = project ? m_axis.GetSurface(*project) : nullptr;
    // Without a surface there is nothing to choose; the single entry keeps the box filled, and
    // ChangedSurface reports no change.
    if (!surface) {
        box->SetItemData(box->AddString(KxSurface::GetLaneDescription(nullptr, 1)), 0);
        box->SetCurSel(0);
        return;
    }
    for (int i = surface->GetLlaneCount() - 1; i >= 0; --i) {
        const KxLane* lane = surface->GetLlane(i);
        box->SetItemData(box->AddString(KxSurface::GetLaneDescription(lane, 1)), lane->GetIndex());
    }
    box->SetItemData(box->AddString(KxSurface::GetLaneDescription(nullptr, 1)), 0);
    for (int i = 0; i < surface->GetRlaneCount(); ++i) {
        const KxLane* lane = surface->GetRlane(i);
        box->SetItemData(box->AddString(KxSurface::GetLaneDescription(lane, 1)), lane->GetIndex());
    }
    // The selection is found by the lane's index in the item data, since the position in the box
    // depends on the number of left lanes.
    const int current = surface->GetVtIndex(1);
    for (int i = 0; i < box->GetCount(); ++i)
        if (static_cast<int>(box->GetItemData(i)) == current) box->SetCurSel(i);
}

// Replaces the list's content by the gradient of the given alignment, which is m_axis at the start
// and a loaded copy after OnLoad.
void KxAxisVtEditDialog::FillList(const KxAxis& axis)
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const std::vector<KxGradientRow> rows = KxGradientTable::RowsOf(axis);
    if (rows.empty()) {
        // A new gradient starts with one empty row and the focus in the station field.
        OnNextEntry();
        return;
    }
    WriteRows(rows);
    m_pList->SetCurSel(0);
    UpdateShiftButtons();
}

// Rebuilds the list from numbers with the handlers switched off. The former value of
// m_nInitialised is restored instead of 1, so a call from within another quiet section stays quiet
// to its end.
void KxAxisVtEditDialog::WriteRows(const std::vector<KxGradientRow>& rows)
{
    using kxaxisvteditdialog::Number;
    if (!m_pList) return;
    const int initialised = m_nInitialised;
    m_nInitialised = 0;
    const int current = std::max(0, m_pList->GetCurSel());
    m_pList->DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KxGradientRow& row = rows[i];
        // The first and the last point have no rounding, since a curve needs a tangent on both
        // sides. With three rows only the middle one can show a value; with two rows none does.
        const QString rounding = row.hasRounding && i > 0 && i + 1 < rows.size() ? Number(row.rounding) : QString();
        m_pList->InsertItem(static_cast<int>(i),
                            QStringLiteral("%1|%2|%3").arg(Number(row.station), Number(row.height), rounding));
    }
    // Keeps the current row where possible: row 4 of a list that now has three rows becomes row 2.
    if (!rows.empty()) m_pList->SetCurSel(std::min(current, static_cast<int>(rows.size()) - 1));
    m_nInitialised = initialised;
}

// Has the same form as GetEditRow, so that OnListChanged can compare the two texts directly.
QString KxAxisVtEditDialog::GetRowText(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return QString();
    return QStringLiteral("%1|%2|%3")
        .arg(m_pList->GetItemText(row, 0).trimmed(), m_pList->GetItemText(row, 1).trimmed(),
             m_pList->GetItemText(row, 2).trimmed());
}

QString KxAxisVtEditDialog::GetEditRow() const
{
    return QStringLiteral("%1|%2|%3")
        .arg(GetTextOf(kStation).trimmed(), GetTextOf(kHeight).trimmed(), GetTextOf(kRounding).trimmed());
}

// Station and height make a point; the rounding may be missing.
bool KxAxisVtEditDialog::IsRowComplete(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return false;
    return !m_pList->GetItemText(row, 0).trimmed().isEmpty() && !m_pList->GetItemText(row, 1).trimmed().isEmpty();
}

int KxAxisVtEditDialog::GetCompleteRowCount() const
{
    int complete = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (IsRowComplete(row)) ++complete;
    return complete;
}

void KxAxisVtEditDialog::UpdateShiftButtons()
{
    const bool any = GetCompleteRowCount() > 0;
    for (const int id : {kShiftStations, kShiftHeights})
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(any);
}

void KxAxisVtEditDialog::WriteQuietly(int id, const QString& text)
{
    const int initialised = m_nInitialised;
    m_nInitialised = 0;
    SetTextOf(id, text);
    m_nInitialised = initialised;
}

// An incomplete row leaves the edits as they are, so a suggested station or half-typed values are
// not wiped out.
void KxAxisVtEditDialog::ShowRow(int row)
{
    if (!IsRowComplete(row)) return;
    WriteQuietly(kStation, m_pList->GetItemText(row, 0).trimmed());
    WriteQuietly(kHeight, m_pList->GetItemText(row, 1).trimmed());
    WriteQuietly(kRounding, m_pList->GetItemText(row, 2).trimmed());
}

// Reads the complete rows as numbers in the order of their stations; incomplete rows are left out.
// It also has an effect on the list, which is rewritten when its order was wrong, so row numbers
// taken before the call may be out of date afterwards.
std::vector<KxGradientRow> KxAxisVtEditDialog::SortedRows()
{
    std::vector<KxGradientRow> rows;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i) {
        if (!IsRowComplete(i)) continue;
        KxGradientRow row;
        row.station = KxAxisTexts::ReadStation(m_pList->GetItemText(i, 0).trimmed());
        row.height = GetDouble(m_pList->GetItemText(i, 1).trimmed(), 0, 0, 1);
        const QString rounding = m_pList->GetItemText(i, 2).trimmed();
        // An empty cell is kept apart from an entered 0 by this flag; the number is 0.0 in both
        // cases.
        row.hasRounding = !rounding.isEmpty();
        row.rounding = row.hasRounding ? GetDouble(rounding, 0, 0, 1) : 0.0;
        rows.push_back(row);
    }
    // Has to be tested before the sort, which would hide the difference. Equal stations count as
    // ordered, so 100, 100, 200 does not rewrite the list.
    const bool ordered = std::is_sorted(
        rows.begin(), rows.end(), [](const KxGradientRow& a, const KxGradientRow& b) { return a.station < b.station; });
    KxGradientTable::Sort(rows);
    // With an incomplete row present the list is left alone, because rewriting it from rows would
    // drop what the user has begun to type.
    if (!ordered && m_pList && GetCompleteRowCount() == m_pList->GetItemCount()) {
        // The list follows the stations: the current row moves with its TS point.
        const int current = m_pList->GetCurSel();
        // Read before WriteRows replaces the cells.
        const double station =
            current >= 0 ? KxAxisTexts::ReadStation(m_pList->GetItemText(current, 0).trimmed()) : 0.0;
        WriteRows(rows);
        // The exact comparison works because both numbers come from the same cell text. Among
        // equal stations the first one becomes current.
        for (std::size_t i = 0; current >= 0 && i < rows.size(); ++i)
            if (rows[i].station == station) {
                m_pList->SetCurSel(static_cast<int>(i));
                break;
            }
    }
    return rows;
}

// Copies the three edits into the current row at each keystroke, so the list is up to date when
// another handler reads it.
void KxAxisVtEditDialog::OnEditChanged()
{
    if (!m_nInitialised || !m_pList) return;
    // The first character typed into an empty list needs a row to go to.
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int row = std::max(0, m_pList->GetCurSel());
    m_pList->EditReplace(row, GetEditRow() + QLatin1Char('|'));
    UpdateShiftButtons();
}

// Finishes the current row and moves on to the next one, adding a row at the end of the list. An
// incomplete row is not left: the focus returns to the station, with a beep from the third row on.
void KxAxisVtEditDialog::OnNextEntry()
{
    if (!m_pList) return;
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    int row = std::max(0, m_pList->GetCurSel());
    if (!IsRowComplete(row)) {
        if (row >= 2) kxaxisvteditdialog::Warn();
        GotoDlgCtrl(kStation, 0);
        return;
    }
    const int initialised = m_nInitialised;
    m_nInitialised = 0;
    // The list stays sorted by station: the row just completed moves to its place first. A row completed at the
    // end of the list goes on with a new row at the end, wherever its TS point went.
    const bool last = row + 1 == m_pList->GetItemCount();
    SortedRows();
    // SortedRows may have moved rows, so the number is taken anew. Completing 200 at the end of
    // 100, 300, 200 gives 100, 200, 300; the row is then 2, and the new row follows 300.
    row = last ? m_pList->GetItemCount() - 1 : std::max(0, m_pList->GetCurSel());
    if (!last && row + 1 < m_pList->GetItemCount()) {
        m_pList->SetCurSel(row + 1);
        ShowRow(row + 1);
    } else {
        const double station = KxAxisTexts::ReadStation(m_pList->GetItemText(row, 0).trimmed());
        m_pList->InsertItem(row + 1, QStringLiteral("||"));
        // Suggests a station kNextStep further on, 355 after 300. With the handlers off, the
        // suggestion stands in the edit alone and the new row stays empty until the user types.
        SetTextOf(kStation, KxAxisTexts::FormatStation(station + kxaxisvteditdialog::kNextStep, 3, 0));
        m_pList->SetCurSel(row + 1);
    }
    GotoDlgCtrl(kStation, 0);
    m_nInitialised = initialised;
    UpdateShiftButtons();
}

// Shows the clicked row in the edits. A click on the unfinished last row removes it and lets
// OnNextEntry create it again, which brings back the suggested station.
void KxAxisVtEditDialog::OnListSelect(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (!m_nInitialised || !m_pList) return;
    const int row = kxw::ListClick::decode(wParam).row;
    const int last = m_pList->GetItemCount() - 1;
    // Row 0 is excluded because the step back to row - 1 needs a row before it.
    if (row == last && row > 0 && !IsRowComplete(row)) {
        m_pList->DeleteItem(row);
        m_pList->SetCurSel(row - 1);
        OnNextEntry();
        return;
    }
    ShowRow(row);
}

void KxAxisVtEditDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_nInitialised || !m_pList) return;
    UpdateShiftButtons();
    const int row = m_pList->GetCurSel();
    // Typing in the edits changes the list too, and then both texts agree. Loading only on a
    // difference keeps the edits from being rewritten under the user's cursor.
    if (GetEditRow() != GetRowText(row)) ShowRow(row);
}

void KxAxisVtEditDialog::SetHeaders()
{
    if (!m_pList) return;
    m_pList->SetTitle(kxaxisvteditdialog::Headers(m_definition), 1.0);
    m_pList->EnableEdit(kxaxisvteditdialog::EditTitles(m_definition), nullptr, 2, 1, 1);
    SetTextOf(kRoundingLabel, m_definition == KxGradientTable::kTangentLength ? QString::fromUtf8("Tangentenlänge")
                                                                              : QStringLiteral("Radius"));
    // The tangent length is offered for parabolas only. OnRoundingDefChanged refuses it with a
    // circle, and disabling the box prevents a later switch to the circle.
    if (kxw::Wnd* arc = GetDlgItem(kArc)) arc->EnableWindow(m_definition != KxGradientTable::kTangentLength);
}

// Turns axis heights into heights of the intersection points. m_heightKind still holds the old
// kind after the click, which is how a real change is told from a click on the button already
// chosen.
void KxAxisVtEditDialog::OnTsHeights()
{
    using namespace kxaxisvteditdialog;
    if (!m_nInitialised || m_heightKind != KxGradientTable::kAxisHeights) return;
    // Fewer than two points make no gradient, so there is nothing to convert and only the meaning
    // of later entries changes.
    if (GetCompleteRowCount() < 2) {
        m_heightKind = KxGradientTable::kTsHeights;
        return;
    }
    std::vector<KxGradientRow> rows = SortedRows();
    const KxGradientTable table(Feedback(), KxCoreServices::Get().GetReports(1));
    int failedRow = -1;
    // The conversion works on rows, a copy, so the heights in the list remain as they were when it
    // fails.
    if (!table.ToTsHeights(m_axis, rows, m_arc, m_definition, &failedRow)) {
        if (failedRow >= 0 && m_pList) m_pList->SetCurSel(failedRow);
        // The click has already moved the radio button; it is set back because the list still
        // holds axis heights and m_heightKind has not changed.
        SetCheckOf(kTsHeights, 0);
        SetCheckOf(kAxisHeights, 1);
        Feedback().Ask(kModule, kTemplateId, kNoConversionPicture, 0, NoConversionText());
        return;
    }
    m_heightKind = KxGradientTable::kTsHeights;
    WriteRows(rows);
    ShowRow(m_pList ? m_pList->GetCurSel() : 0);
}

// The counterpart of OnTsHeights, with the same order: convert the copy first, and change the kind
// and the list after success.
void KxAxisVtEditDialog::OnAxisHeights()
{
    using namespace kxaxisvteditdialog;
    if (!m_nInitialised || m_heightKind != KxGradientTable::kTsHeights) return;
    if (GetCompleteRowCount() < 2) {
        m_heightKind = KxGradientTable::kAxisHeights;
        return;
    }
    std::vector<KxGradientRow> rows = SortedRows();
    const KxGradientTable table(Feedback(), KxCoreServices::Get().GetReports(1));
    int failedRow = -1;
    // Needs the rounding values and the arc as well, because the planned height at an intersection
    // point differs from the point's own height by the effect of the curve.
    if (!table.ToAxisHeights(m_axis, rows, m_arc, m_definition, &failedRow)) {
        if (failedRow >= 0 && m_pList) m_pList->SetCurSel(failedRow);
        SetCheckOf(kAxisHeights, 0);
        SetCheckOf(kTsHeights, 1);
        Feedback().Ask(kModule, kTemplateId, kNoConversionPicture, 0, NoConversionText());
        return;
    }
    m_heightKind = KxGradientTable::kAxisHeights;
    WriteRows(rows);
    ShowRow(m_pList ? m_pList->GetCurSel() : 0);
}

// Changes between radius and tangent length and converts the rounding column with it. Also called
// by OnInitDialog to set the titles for the first time.
void KxAxisVtEditDialog::OnRoundingDefChanged()
{
    if (!m_nInitialised) return;
    const int chosen = GetIndexOf(kDefinition);
    if (chosen < 0 || chosen == m_definition) return;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kDefinition);
    // A circle cannot be defined by its tangent length here. The focus goes to the arc box, where
    // the user can choose the parabola, and the definition returns to the radius.
    if (chosen == KxGradientTable::kTangentLength && GetIndexOf(kArc) == KxGradientTable::kCircle) {
        GotoDlgCtrl(kArc, 0);
        kxaxisvteditdialog::Warn();
        if (box) box->SetCurSel(KxGradientTable::kRadius);
        return;
    }
    const int previous = m_definition < 0 ? KxGradientTable::kRadius : m_definition;
    // Skipped on the first call, when m_definition is -1, and with fewer than two points.
    if (m_definition >= 0 && GetCompleteRowCount() >= 2) {
        std::vector<KxGradientRow> rows = SortedRows();
        const KxGradientTable table(Feedback(), nullptr);
        int failedRow = -1;
        if (!table.ChangeDefinition(m_axis, rows, m_arc, m_heightKind, previous, chosen, &failedRow)) {
            // The values stay as they are, so the definition that reads them stays too.
            if (failedRow >= 0 && m_pList) m_pList->SetCurSel(failedRow);
            if (box) box->SetCurSel(previous);
            return;
        }
        WriteRows(rows);
    }
    // Set after the conversion, so m_definition does not run ahead of the values; SetHeaders reads
    // it for the titles.
    m_definition = chosen;
    SetHeaders();
    ShowRow(m_pList ? m_pList->GetCurSel() : 0);
}

// Switches between parabola and circle. With heights of the intersection points the table stays as
// it is, as those do not depend on the kind of arc.
void KxAxisVtEditDialog::OnRoundingKindChanged()
{
    if (!m_nInitialised) return;
    const int chosen = GetIndexOf(kArc);
    if (chosen < 0 || chosen == m_arc) return;
    if (m_heightKind == KxGradientTable::kAxisHeights && GetCompleteRowCount() >= 2) {
        // The axis heights stay the targets; the rounded gradient of the new kind is built through them.
        std::vector<KxGradientRow> rows = SortedRows();
        const KxGradientTable table(Feedback(), KxCoreServices::Get().GetReports(1));
        // The radius is passed as a fixed definition because the arc box is disabled for tangent
        // lengths. The list is rewritten when both steps succeed.
        if (table.ToTsHeights(m_axis, rows, chosen, KxGradientTable::kRadius, nullptr) &&
            table.ToAxisHeights(m_axis, rows, chosen, KxGradientTable::kRadius, nullptr))
            WriteRows(rows);
    }
    m_arc = chosen;
}

// Moves the values of one column by an amount the user enters; column 0 holds the stations. The
// alignment itself is not changed, only the list.
void KxAxisVtEditDialog::ShiftColumn(int column)
{
    using namespace kxaxisvteditdialog;
    std::vector<KxGradientRow> rows = SortedRows();
    // A trial gradient from the present rows gives the shift dialog something to work on; m_axis
    // still holds the state before editing.
    const std::unique_ptr<KxAxis> built = KxGradientTable::Build(m_axis, rows, m_arc);
    if (!built || built->GetVtElementCount() == 0) {
        Warn();
        return;
    }
    // The corner is in the dialog's coordinates, while the other window needs a position on the
    // screen.
    QPoint position = GetRectOf(kShiftHeights).topLeft() + QPoint(3, 2);
    if (QWidget* widget = GetWidget()) position = widget->mapToGlobal(position);
    KxStatShiftDialog shift(*built, position, column, this);
    if (shift.DoModal() != IDOK) return;
    const double amount = shift.GetShift();
    // An amount that does not count as a shift leaves the list untouched and is reported as
    // nothing done.
    if (!KxGradientTable::IsShift(amount)) {
        Feedback().Ask(kModule, 0, kInformationPicture, 0, kNothingDoneText);
        return;
    }
    // Stations moved here no longer fit the ground plan, which keeps its own, so the user has to
    // agree before the rows change.
    if (column == 0 && Feedback().Ask(kModule, kTemplateId, kInformationPicture, 0, StationShiftQuestion()) != 1)
        return;
    KxGradientTable::Shift(rows, column, amount);
    WriteRows(rows);
    ShowRow(m_pList ? m_pList->GetCurSel() : 0);
}

// Fills the table from a gradient file. The file is read into a copy of the alignment, so a cancel
// or a failed load leaves both the alignment and the table unchanged, and the loaded values reach
// the alignment on OK only.
void KxAxisVtEditDialog::OnLoad()
{
    KxAxisVtLoadDialog files(m_gradientFile, this);
    files.SetHelpID(kTemplateId);
    if (files.DoModal() != IDOK) return;
    // Kept even if the load fails, so the next file selection starts from this path.
    m_gradientFile = files.GetPath();
    std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(m_axis, 0, 0.0);
    if (!copy || !copy->LoadVertical(m_gradientFile, files.GetFormat(), kTemplateId, Feedback())) return;
    // The rows taken from the copy are heights of intersection points with radii. The three
    // settings are reset to match, or the new numbers would be read under the old meaning.
    m_arc = copy->GetGradientArc();
    m_heightKind = KxGradientTable::kTsHeights;
    m_definition = KxGradientTable::kRadius;
    const int initialised = m_nInitialised;
    // Without this the changed boxes could start a conversion of the old rows, which are still in
    // the list.
    m_nInitialised = 0;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kArc)) box->SetCurSel(m_arc);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kDefinition)) box->SetCurSel(m_definition);
    SetCheckOf(kTsHeights, 1);
    SetCheckOf(kAxisHeights, 0);
    m_nInitialised = initialised;
    FillList(*copy);
    SetHeaders();
    ShowRow(0);
    GotoDlgCtrl(kStation, 0);
}

// Gives a copy of the surface with the gradient assigned to the lane chosen in the box, or null
// when there is no surface, no choice or no change. The caller decides whether to put it in place.
std::unique_ptr<KxSurface> KxAxisVtEditDialog::ChangedSurface() const
{
    const KxProject* project = m_axes.GetCoorBase();
    const KxSurface* surface = project ? m_axis.GetSurface(*project) : nullptr;
    const int index = GetIndexOf(kLane);
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLane);
    if (!surface || !box || index < 0) return nullptr;
    const int wanted = static_cast<int>(box->GetItemData(index));
    const int current = surface->GetVtIndex(1);
    if (wanted == current) return nullptr;
    std::unique_ptr<KxSurface> copy = KxSurface::CopySurface(*surface);
    // The mark moves from the old lane to the new one. Either may be absent, as 0 stands for no
    // lane, and then only the other one is changed.
    if (KxLane* old = copy->GetLane(current, 0)) old->SetVtAlignment(0);
    if (KxLane* lane = copy->GetLane(wanted, 0)) lane->SetVtAlignment(1);
    return copy;
}

// Builds the new gradient and replaces what differs. While the table cannot be turned into an
// alignment, the dialog stays open with the failing row selected.
void KxAxisVtEditDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    const KxGradientTable table(Feedback(), reports);
    // max turns a definition of -1, which means none has been set, into 0.
    KxGradientTable::Result result =
        table.Create(m_axis, SortedRows(), m_arc, m_heightKind, std::max(0, m_definition), 1);
    if (!result.axis) {
        if (result.failure == KxGradientTable::Failure::TooFewRows) kxaxisvteditdialog::Warn();
        if (result.failedRow >= 0 && m_pList) m_pList->SetCurSel(result.failedRow);
        // A failed check leaves its findings in the report, which is shown now; too few rows are
        // answered by a beep.
        if (result.failure == KxGradientTable::Failure::CheckFailed && reports) reports->ShowErrorReport(1);
        return;
    }
    std::unique_ptr<KxSurface> surface = ChangedSurface();
    // Compared with tolerances because the values have passed through text with four decimals. The
    // rounding error of up to 0.00005 must not count as a change.
    const bool same = result.axis->IsEqual(m_axis, 0, 1e-4, 5e-6, 5e-7) != 0;
    if (!surface && same) {
        SaveSize();
        // Closes like a cancel, so that the caller does not take an unchanged gradient for an
        // edited one.
        EndDialog(IDCANCEL);
        return;
    }
    // Looked up before anything is replaced. After ReplaceAxis the reference m_axis may no longer
    // be valid, so the last steps use the index.
    const std::int64_t index = m_axes.GetAxis(&m_axis);
    KxProject* project = m_axes.GetCoorBase();
    // Surface and alignment are undone together. The result is kept because the group may be
    // closed only if it was opened here.
    const bool group = project && project->StartUndoGroup(2, 0);
    if (surface) {
        auto* profiles = dynamic_cast<KxProfilesFacade*>(m_axes.GetProfiles());
        // The old surface is found through m_axis, so this part has to come before the alignment
        // is replaced.
        const KxSurface* old = project ? m_axis.GetSurface(*project) : nullptr;
        if (profiles && old) profiles->ReplaceSurface(profiles->GetSurfaceIndex(old), std::move(surface), -1, 1);
    }
    // Left out when only the lane has changed, so the alignment is not replaced by an equal one.
    if (index >= 0 && !same) m_axes.ReplaceAxis(index, std::move(result.axis), -1, 1, nullptr, nullptr, Feedback());
    if (group) project->CloseUndoGroup();
    if (project && index >= 0) project->ActivateAxis(index);
    SaveSize();
    EndDialog(IDOK);
}

void KxAxisVtEditDialog::OnCancel()
{
    SaveSize();
    KxDialog::OnCancel();
}

// Called before the dialog is closed, while the window can still give its size. The values go to
// the names bound in OnInitDialog.
void KxAxisVtEditDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}
