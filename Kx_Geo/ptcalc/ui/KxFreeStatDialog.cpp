/*
 * Runs the free-station dialog: a list of targets with distance, direction and standard
 * deviations, of which one row at a time is edited in the fields below it. Field changes flow into
 * the current row through UpdateCurrentRow and drop the result; selecting a row flows back through
 * LoadRow, with SetField holding off the echo. OnNextEntry completes a row from stored
 * observations or defaults, ticks it and moves on. OnOK passes all rows to KxFreeStatTask, unticks
 * those the task switched off, stores the result and writes the report. Draw and OnTakeOver work
 * from that stored result and the live list, which is sound because edits reset the result.
 */
#include "ptcalc/ui/KxFreeStatDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QPen>
#include <QWidget>
#include <cmath>

namespace
{
using FreeDlg = KxFreeStatDialog;
constexpr unsigned kFreeStatTitles = 22911;
constexpr unsigned kFreeStatTips = 22912;
// The smallest window, in dialog units.
constexpr int kFreeStatMinWidth = 230;
constexpr int kFreeStatMinHeight = 195;

// Takes the colour with red in the lowest byte, then green, then blue: 0x0000FF is pure red.
QColor FreeStatColour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

double FreeStatCentered(double angle)
{
    AdaptCyclically(0, &angle, 400, 200);
    return angle;
}
} // namespace

KXW_REGISTER_RESOURCES(KxFreeStatDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of these five titles is the column order used by CurrentRowText, RowAt and
    // LoadRow: target, distance, direction, then both standard deviations. A change here has to be
    // made there too.
    r.AddString(module, int(kFreeStatTitles),
                QString::fromUtf8("Anschlusspunkt    |Strecke    |Richtung   |Stdabw.S  |Stdabw.R  "));
    // Split at the bars in OnInitDialog; the six parts must stay in the order of the ids in its
    // array tipped.
    r.AddString(module, int(kFreeStatTips),
                QString::fromUtf8("Hz-Entfernung (m)|Std.abw. der Strecke (m)|Hz-Richtung|Std.abw. der Richtung|"
                                  "Lösche Zeile|Nächste Zeile"));
    kxw::Dlg d(FreeDlg::kTemplate, u"Freier Standpunkt");
    d.font(u"Microsoft Sans Serif", 8).size(250, 226);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(FreeDlg::kNameLabel, u"&Name").at(7, 9, 24, 8);
    d.edit(KxPointDialog::kNewName).at(34, 7, 70, 12);
    d.button(KxPointDialog::kPointType, u"&Punktart...").at(110, 6, 50, 14);
    d.label(KxPointDialog::kPointTypeShown, u"").at(165, 9, 78, 8);
    d.placeholder(FreeDlg::kList, kxw::Kind::ListView).at(7, 24, 236, 90);
    d.group(FreeDlg::kEntryGroup, u"").at(7, 116, 236, 44);
    d.label(FreeDlg::kTargetLabel, u"&Anschlusspunkt").at(12, 127, 62, 8);
    d.edit(KxPointDialog::kRef1).at(12, 142, 62, 12);
    d.label(FreeDlg::kDistanceLabel, u"&Str.").at(78, 127, 18, 8);
    d.edit(FreeDlg::kDistance).at(98, 125, 42, 12);
    d.label(FreeDlg::kDistancePlusMinus, u"±").at(143, 127, 8, 8);
    d.edit(FreeDlg::kDistanceSigma).at(152, 125, 40, 12);
    d.label(FreeDlg::kDirectionLabel, u"&Ri.").at(78, 144, 18, 8);
    d.edit(FreeDlg::kDirection).at(98, 142, 42, 12);
    d.label(FreeDlg::kDirectionPlusMinus, u"±").at(143, 144, 8, 8);
    d.edit(FreeDlg::kDirectionSigma).at(152, 142, 40, 12);
    d.button(FreeDlg::kDeleteRow, u"X").at(198, 124, 38, 14);
    // The default button is ">>" and not "Berechnen", so Enter steps through the entries while
    // typing.
    d.defButton(FreeDlg::kNextEntry, u">>").at(198, 141, 38, 14);
    d.end();
    d.radio(FreeDlg::kAdjustment, u"Aus&gleichung", kxw::tpl::Group).at(7, 168, 70, 10);
    d.radio(FreeDlg::kHelmert, u"&Helmert 2D").at(7, 186, 70, 10);
    d.check(KxPointDialog::kReduce, u"").at(84, 186, 10, 10);
    d.button(KxPointDialog::kReductionDef, u"Re&duzieren...").at(96, 184, 48, 14);
    d.button(IDOK, u"&Berechnen").at(84, 166, 60, 14);
    d.button(FreeDlg::kResult, u"Ergebnis...").at(150, 166, 60, 14);
    d.button(KxPointDialog::kTakeOver, u"Üb&ernehmen").at(150, 184, 60, 14);
    d.button(IDCANCEL, u"Schließen").at(150, 204, 60, 14);
    r.AddDialog(module, d);
}

// The fields of a row, the reduction tick and both method radios share one handler, because a
// change to any of them makes the shown result outdated.
KXW_MAP(KxFreeStatDialog, KxPointDialog)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef1, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::EN_CHANGE, FreeDlg::kDistance, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::EN_CHANGE, FreeDlg::kDistanceSigma, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::EN_CHANGE, FreeDlg::kDirection, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::EN_CHANGE, FreeDlg::kDirectionSigma, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kReduce, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::BN_CLICKED, FreeDlg::kAdjustment, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::BN_CLICKED, FreeDlg::kHelmert, &FreeDlg::UpdateCurrentRow)
    .onControl(kxm::BN_CLICKED, FreeDlg::kDeleteRow, &FreeDlg::OnDeleteRow)
    .onControl(kxm::BN_CLICKED, FreeDlg::kNextEntry, &FreeDlg::OnNextEntry)
    .onControl(kxm::BN_CLICKED, FreeDlg::kResult, &FreeDlg::OnResult)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kTakeOver, &FreeDlg::OnTakeOver)
    .on(kxm::ListClick, &FreeDlg::OnListClick)
    .on(kxm::ListCheck, &FreeDlg::OnListCheck)
    .onNotify(FreeDlg::kList, kxm::LVN_ITEMCHANGED, &FreeDlg::OnListItemChanged);

KxFreeStatDialog::KxFreeStatDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxPointDialog(kTemplate, parent, base, geo, 4)
{
    m_nWanted = 1;
    Create(kTemplate, parent);
}

KxFreeStatDialog::~KxFreeStatDialog()
{
    // The list exists only once OnInitDialog has made it, hence the test. Its window is closed
    // here, before the member that owns the object goes.
    if (m_pList) m_pList->DestroyWindow();
}

// Makes a fresh task for each use, with the project, message target and tolerances valid at that
// moment. It dereferences the project, so one must be open.
KxFreeStatTask KxFreeStatDialog::Task() const
{
    return KxFreeStatTask(*GetProject(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
}

// Sets defaults, reads the settings, builds the bands, lets the base initialise and only then
// creates the list in its band. The first blank row comes last, since it needs list and fields.
bool KxFreeStatDialog::OnInitDialog()
{
    m_nMethod = 0;
    m_dFactor = 1.25;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // These calls tie names to members, and the call with the section name reads them. The values
    // set above are the defaults, and SaveSize writes the same members back through SaveINI.
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("METHOD"), &m_nMethod);
    LoadINI(1, QStringLiteral("FreeStatDialog"));
    // Guards against unusable settings: a method other than 1 counts as the adjustment, and a
    // factor that is 0, negative or not a number falls back to 1.25. The negated comparison is
    // what catches the last case.
    if (m_nMethod != 1) m_nMethod = 0;
    if (!(m_dFactor > 0)) m_dFactor = 1.25;
    AddBands();
    KxPointDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kFreeStatMinWidth), yPixel(kFreeStatMinHeight));
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        // AddBands could register only the id of the list, as the control did not exist yet. Now
        // the real control is put in, and ResizeBands gives it its place.
        SetResizingCtrl(m_nListBand, kList, m_pList.get());
        ResizeBands();
        m_pList->SetTitle(kxptcalc::Text(kFreeStatTitles), m_dFactor);
        m_pList->SetListMode(1, 0);
        m_pList->EnableEdit(kxptcalc::Text(kFreeStatTitles), nullptr, 2, 1, 1);
    }
    CheckDlgButton(m_nMethod ? kHelmert : kAdjustment, 1);
    CheckDlgButton(m_nMethod ? kAdjustment : kHelmert, 0);
    // With an empty list this skips the checks of a current row and just appends a blank one, so
    // typing has a row to go into from the start.
    OnNextEntry();
    m_tips.Create(this);
    const QString tips = kxptcalc::Text(kFreeStatTips);
    const unsigned tipped[6] = {kDistance, kDistanceSigma, kDirection, kDirectionSigma, kDeleteRow, kNextEntry};
    for (int k = 0; k < 6; ++k) {
        const QString tip = StrPart(tips, k, u'|');
        if (kxw::Wnd* ctrl = GetDlgItem(int(tipped[k])))
            m_tips.AddWindowTool(ctrl, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
    // Both buttons need a result; OnOK enables kResult after a successful run.
    EnableItem(kResult, false);
    EnableItem(kTakeOver, false);
    LoadRow(0);
    // False keeps the focus that OnNextEntry put on the target field; true would let the platform
    // choose the first control.
    return false;
}

// Describes the dialog as rows from top to bottom, so the order of the calls matters. Only the
// list's band stretches in height; the others keep theirs and at most widen single controls. The
// index of the list's band is kept for OnInitDialog, which puts the control in later.
void KxFreeStatDialog::AddBands()
{
    using Band = KxSizeBand;
    struct Entry
    {
        unsigned id;
        int mode;
    };
    const auto addBand = [this](int kind, std::initializer_list<Entry> entries) {
        const int band = AddResizingBand(kind);
        for (const Entry& e : entries)
            AddResizingCtrl(band, e.id, e.mode);
        return band;
    };
    addBand(Band::Fixed, {{kNameLabel, Band::Fixed},
                          {kNewName, Band::Stretching},
                          {kPointType, Band::Fixed},
                          {kPointTypeShown, Band::Fixed}});
    m_nListBand = addBand(Band::Stretching, {{kList, Band::Stretching}});
    addBand(Band::Fixed, {{kEntryGroup, Band::Stretching}});
    addBand(Band::Fixed, {{kTargetLabel, Band::Stretching},
                          {kDistanceLabel, Band::Fixed},
                          {kDistance, Band::Fixed},
                          {kDistancePlusMinus, Band::Fixed},
                          {kDistanceSigma, Band::Fixed},
                          {kDeleteRow, Band::Fixed}});
    addBand(Band::Fixed, {{kRef1, Band::Stretching},
                          {kDirectionLabel, Band::Fixed},
                          {kDirection, Band::Fixed},
                          {kDirectionPlusMinus, Band::Fixed},
                          {kDirectionSigma, Band::Fixed},
                          {kNextEntry, Band::Fixed}});
    addBand(Band::Fixed, {{kAdjustment, Band::Stretching}, {unsigned(IDOK), Band::Fixed}, {kResult, Band::Fixed}});
    // "Schließen" below the take-over moves with the last row.
    addBand(Band::Fixed, {{kHelmert, Band::Stretching},
                          {kReduce, Band::Fixed},
                          {kReductionDef, Band::Fixed},
                          {kTakeOver, Band::Fixed},
                          {unsigned(IDCANCEL), Band::Fixed}});
}

// Reads size, column factor and method from the live controls, so it must run while the window
// still exists. OnTakeOver and OnCancel therefore call it before they close.
void KxFreeStatDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    m_nMethod = IsDlgButtonChecked(kHelmert) == 1 ? 1 : 0;
    SaveINI(1);
}

// The direction is not exchanged here: the row code reads all five fields straight from the
// controls.
void KxFreeStatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kDistance, m_distanceText);
    kxw::DDX_Text(dx, kDistanceSigma, m_distanceSigmaText);
}

int KxFreeStatDialog::CurrentRow() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

// Sets a field without the change being taken for typing. Otherwise LoadRow would, after its first
// field, write the new target with the previous row's distance and direction back into the list.
// Callers that do want the row changed call UpdateCurrentRow afterwards. The holds are counters,
// so they may be nested.
void KxFreeStatDialog::SetField(unsigned id, const QString& text)
{
    ++m_nHoldUpdate;
    ++m_nHoldReset;
    SetDlgItemText(int(id), text);
    --m_nHoldReset;
    --m_nHoldUpdate;
}

void KxFreeStatDialog::EnableItem(unsigned id, bool enable)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(enable);
}

// Joins the fields in column order, not in their order on the dialog, as the cells of one row for
// EditReplace.
QString KxFreeStatDialog::CurrentRowText() const
{
    QStringList cells;
    for (unsigned id : {unsigned(kRef1), unsigned(kDistance), unsigned(kDirection), unsigned(kDistanceSigma),
                        unsigned(kDirectionSigma)})
        cells.append(GetDlgItemText(int(id)).trimmed());
    return cells.join(u'|');
}

// Needs an existing list and a valid row. Empty standard deviations count as 0.01 for the distance
// and 0.001 for the direction, the same values OnNextEntry writes into empty fields, so a row
// computes alike whether or not it was stepped through.
KxFreeStatTask::Row KxFreeStatDialog::RowAt(int row) const
{
    KxFreeStatTask::Row r;
    r.target = m_pList->GetItemText(row, 0).trimmed();
    r.distance = GetDouble(m_pList->GetItemText(row, 1).trimmed());
    r.direction = KxHexEdit::UserToGon(m_pList->GetItemText(row, 2).trimmed());
    const QString distanceSigma = m_pList->GetItemText(row, 3).trimmed();
    const QString directionSigma = m_pList->GetItemText(row, 4).trimmed();
    r.distanceSigma = distanceSigma.isEmpty() ? 0.01 : GetDouble(distanceSigma);
    r.directionSigma = directionSigma.isEmpty() ? 0.001 : KxHexEdit::UserToGon(directionSigma);
    r.used = m_pList->GetCheck(row) == 1;
    return r;
}

// Returns ticked and unticked rows alike, so that a position in the result is also the list row.
// OnOK and ReportAdjustment depend on this when they use row numbers from the task.
QList<KxFreeStatTask::Row> KxFreeStatDialog::Rows() const
{
    QList<KxFreeStatTask::Row> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        rows.append(RowAt(row));
    return rows;
}

void KxFreeStatDialog::UpdateCurrentRow()
{
    // Change messages can arrive before the list exists, and during SetField they are not the
    // user's; both are ignored.
    if (m_nHoldUpdate > 0 || !m_pList) return;
    const int row = CurrentRow();
    if (row >= 0) {
        m_pList->EditReplace(row, CurrentRowText());
        m_pList->Invalidate();
    }
    m_nMethod = IsDlgButtonChecked(kHelmert) == 1 ? 1 : 0;
    ResetResult();
}

void KxFreeStatDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    // A row without a usable target, such as a blank one, is not loaded, and the fields keep what
    // they show.
    if (Task().UsableTarget(RowAt(row)) < 0) return;
    const unsigned ids[5] = {kRef1, kDistance, kDirection, kDistanceSigma, kDirectionSigma};
    for (int column = 0; column < 5; ++column)
        SetField(ids[column], m_pList->GetItemText(row, column).trimmed());
}

// Fills distance and standard deviation with the weighted mean of the stored distances, each
// weighted by 1/sigma². For 10.000 ± 0.01 and 10.003 ± 0.02 the weights are 10000 and 2500, which
// gives 10.0006 ± 0.0089. When nothing usable is found it reports that and returns false, with the
// fields unchanged.
bool KxFreeStatDialog::LookUpDistance()
{
    const QString target = GetDlgItemText(kRef1).trimmed();
    const QString station = GetDlgItemText(kNewName).trimmed();
    double sum = 0, weights = 0;
    for (const KxObsPairQuery::Found& f :
         m_geo ? m_geo->GetHzDist(target, station, 3) : QList<KxObsPairQuery::Found>()) {
        // Without a positive sigma there is no weight, and 0 would divide by zero.
        if (!(f.sigma > 0)) continue;
        sum += f.value / (f.sigma * f.sigma);
        weights += 1 / (f.sigma * f.sigma);
    }
    if (weights <= 0) {
        KxGeoFacade::NotifyNotFound(3, target, station, Feedback());
        return false;
    }
    SetField(kDistance, KxStdFile::FormatDist(sum / weights, 0, u'.', 0));
    SetField(kDistanceSigma, KxStdFile::FormatDist(1 / std::sqrt(weights), 0, u'.', 0));
    UpdateCurrentRow();
    return true;
}

// Derives the direction from another ticked row whose target was observed from the same station.
// Only the difference of the two stored readings is used, so their orientation cancels out. With
// 10 in the other row and readings of 350 to it and 20 to the new target, 10 + (20 - 350) = -320,
// which becomes 80. The first row that yields both readings wins.
bool KxFreeStatDialog::LookUpDirection()
{
    const int current = CurrentRow();
    const QString target = GetDlgItemText(kRef1).trimmed();
    const QString station = GetDlgItemText(kNewName).trimmed();
    const KxFreeStatTask task = Task();
    bool tried = false;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxFreeStatTask::Row other = RowAt(row);
        if (row == current || !other.used || task.UsableTarget(other) < 0 ||
            KxPointArray::CompareName(other.target, target) == 0)
            continue;
        tried = true;
        const auto found = m_geo ? m_geo->GetAzimuths(station, {other.target, target}) : std::nullopt;
        if (!found || found->size() < 2) continue;
        double direction = other.direction + (found->at(1).value - found->at(0).value);
        // fmod keeps the sign, so a negative remainder still needs one full circle added to land
        // in 0 to 400.
        direction = std::fmod(direction, 400.0);
        if (direction < 0) direction += 400;
        WriteAngleField(kDirection, direction);
        SetField(kDirectionSigma, KxHexEdit::GonToUser(found->at(1).sigma, -11, 0));
        UpdateCurrentRow();
        return true;
    }
    // There were rows to connect to, but no stored readings for any of them: setting 0 would
    // contradict their directions, so the user has to enter one.
    if (tried) {
        KxGeoFacade::NotifyNotFound(4, station, target, Feedback());
        return false;
    }
    // No other row fixes the circle yet, so this target may define its zero.
    SetField(kDirection, QStringLiteral("0.00000"));
    UpdateCurrentRow();
    return true;
}

void KxFreeStatDialog::OnNextEntry()
{
    if (!m_pList) return;
    int row = CurrentRow();
    if (m_pList->GetItemCount() > 0 && row >= 0) {
        const KxFreeStatTask::Row values = RowAt(row);
        if (Task().UsableTarget(values) < 0) {
            Feedback().Ask(kxptcalc::PointModule(), kTemplate, 1085, 0, 22913u, values.target);
            FocusField(kRef1);
            return;
        }
        // The station name is checked before the lookups, because they search the observations by
        // it.
        if (!UpdateData(true) || !Task().CheckNewName(m_newName, {})) return;
        if (GetDlgItemText(kDistance).trimmed().isEmpty() && !LookUpDistance()) {
            FocusField(kDistance);
            return;
        }
        // Comes after the distance, since LookUpDistance fills this field as well; the default is
        // only for a distance typed without one. The direction below follows the same pattern.
        if (GetDlgItemText(kDistanceSigma).trimmed().isEmpty()) {
            SetField(kDistanceSigma, QStringLiteral("0.01"));
            UpdateCurrentRow();
        }
        if (GetDlgItemText(kDirection).trimmed().isEmpty() && !LookUpDirection()) {
            FocusField(kDirection);
            return;
        }
        if (GetDlgItemText(kDirectionSigma).trimmed().isEmpty()) {
            SetField(kDirectionSigma, QStringLiteral("0.001"));
            UpdateCurrentRow();
        }
        // The tick is set last, once the row is complete; the early returns above leave it as it
        // was.
        m_pList->SetCheck(row, 1);
    }
    ++row;
    if (row < m_pList->GetItemCount()) {
        m_pList->SetCurSel(row);
        LoadRow(row);
    } else {
        // Four bars make five empty cells. SetField then clears the fields without writing into
        // the new row.
        row = m_pList->InsertItem(m_pList->GetItemCount(), QStringLiteral("||||"));
        m_pList->SetCurSel(row);
        for (unsigned id : {unsigned(kRef1), unsigned(kDistance), unsigned(kDirection), unsigned(kDistanceSigma),
                            unsigned(kDirectionSigma)})
            SetField(id, QString());
        m_bListChanged = 1;
    }
    InitDraw(0);
    FocusField(kRef1);
}

void KxFreeStatDialog::OnDeleteRow()
{
    const int row = CurrentRow();
    if (!m_pList || row < 0 || !m_pList->DeleteItem(row)) return;
    // The row that moved up is selected, or the new last one: deleting row 2 of 0 to 2 leaves two
    // rows and selects 1. After the only row is deleted this is -1 and nothing is selected.
    const int next = std::min(row, m_pList->GetItemCount() - 1);
    if (next >= 0) {
        m_pList->SetCurSel(next);
        LoadRow(next);
    }
    ResetResult();
}

// Checks the station against the rows, computes by the chosen method and replaces the stored
// result only on success.
void KxFreeStatDialog::OnOK()
{
    if (!m_pList || !UpdateData(true)) return;
    UpdatePointType();
    const QList<KxFreeStatTask::Row> rows = Rows();
    const KxFreeStatTask task = Task();
    int failedRow = -1;
    if (!task.CheckStation(m_newName, rows, failedRow)) {
        // failedRow stays -1 unless the check blames a certain row; that row is then selected.
        if (failedRow >= 0) {
            m_pList->SetCurSel(failedRow);
            FocusField(kNewName);
        }
        return;
    }
    m_nMethod = IsDlgButtonChecked(kHelmert) == 1 ? 1 : 0;
    const bool reduce = IsDlgButtonChecked(kReduce) == 1;
    KxFreeStatTask::Result result;
    // The previous station goes in as reference. It is a copy and is taken before m_calc is
    // replaced.
    const KxPoint reference = m_calc.station;
    const int computed = m_nMethod ? task.CalcHelmert(m_newName, rows, reduce, m_bListChanged, reference, result)
                                   : task.CalcAdjustment(m_newName, rows, reduce, m_bListChanged, reference, result);
    // Done before the check of computed, so that the user also sees after a failed run which rows
    // the task dropped.
    for (const int row : result.switchedOff) {
        m_pList->SetCheck(row, 0);
        m_pList->SetCurSel(row);
    }
    if (!computed) return;
    m_calc = result;
    m_bListChanged = 0;
    // Read again because the ticks may just have changed; the report must list only the rows that
    // still count.
    const QList<KxFreeStatTask::Row> taken = Rows();
    if (m_nMethod)
        ReportHelmert(taken);
    else
        ReportAdjustment(taken);
    // No reference indices are passed, as the targets are in the list and not in the base's
    // reference fields.
    AcceptResult(result.station, nullptr, 0);
    EnableItem(kResult, true);
    NotifyChanged(0, nullptr);
}

// Writes the station with its error ellipse, then one line per target with entered, reduced and
// computed values. Expects the complete list, because ReducedOf looks up the reduced values by row
// number.
void KxFreeStatDialog::ReportAdjustment(const QList<KxFreeStatTask::Row>& rows)
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    if (!reports) return;
    reports->OpenTmpList(1, 0);
    if (!reports->LoadTemplate(QStringLiteral("Geo.CalcFreeStation"), 1)) return;
    reports->SetListValue(QStringLiteral("$NAMES"), m_newName.trimmed());
    reports->SetListValue(QStringLiteral("EASTS"), m_calc.station.x);
    reports->SetListValue(QStringLiteral("NORTHS"), m_calc.station.y);
    reports->SetListValue(QStringLiteral("ESIGMA"), m_calc.sigmaEast);
    reports->SetListValue(QStringLiteral("NSIGMA"), m_calc.sigmaNorth);
    reports->SetListValue(QStringLiteral("ANGLE"), m_calc.angle);
    reports->SetListValue(QStringLiteral("MAJOR"), m_calc.major);
    reports->SetListValue(QStringLiteral("MINOR"), m_calc.minor);
    const KxFreeStatTask task = Task();
    const ObjectTexts texts = NewPointTexts();
    for (int i = 0; i < rows.size(); ++i) {
        const KxFreeStatTask::Row& row = rows[i];
        const std::int64_t index = row.used ? task.UsableTarget(row) : -1;
        const KxFreeStatTask::Result::Reduced* reduced = m_calc.ReducedOf(i);
        // Skips rows that are unticked, have no usable target or got no reduced values.
        if (index < 0 || !reduced) continue;
        const KxPoint3D p = Project().GetPoint3D(index);
        const double dcalc = m_calc.station.DistTo(p.x, p.y);
        const double acalc = m_calc.station.BearingTo(p.x, p.y, KxAngleGon, 1);
        // The grid values the second pass took: the entered ones differ from them by the reduction.
        const double ared = std::fmod(row.direction + m_calc.orientation + reduced->direction + 400.0, 400.0);
        reports->SetListValue(QStringLiteral("$NAME"), row.target);
        reports->SetListValue(QStringLiteral("EAST"), p.x);
        reports->SetListValue(QStringLiteral("NORTH"), p.y);
        reports->SetListValue(QStringLiteral("DIST"), row.distance);
        reports->SetListValue(QStringLiteral("DRED"), reduced->distance);
        reports->SetListValue(QStringLiteral("DCALC"), dcalc);
        reports->SetListValue(QStringLiteral("DIFF"), reduced->distance - dcalc);
        reports->SetListValue(QStringLiteral("DSIGMA"), row.distanceSigma);
        reports->SetListValue(QStringLiteral("AZIM"), row.direction);
        reports->SetListValue(QStringLiteral("ARED"), ared);
        reports->SetListValue(QStringLiteral("ACALC"), acalc);
        // Centred, because the two can lie on either side of zero: 0.002 against 399.998 differs
        // by 0.004, not by -399.996.
        reports->SetListValue(QStringLiteral("ADIFF"), FreeStatCentered(ared - acalc));
        reports->SetListValue(QStringLiteral("ASIGMA"), row.directionSigma);
        reports->SetListValue(QStringLiteral("$TIED"), QStringLiteral("<==="));
        reports->SetListValue(QStringLiteral("$INFO"), texts.code);
        reports->SetListValue(QStringLiteral("$TEXT"), texts.description);
        reports->SetListValue(QStringLiteral("$LAYER"), texts.layer);
    }
    reports->OutputList(1);
}

// Shows each target three times: in the station's own system, transformed into the project's, and
// as given there. The residuals are given minus transformed.
void KxFreeStatDialog::ReportHelmert(const QList<KxFreeStatTask::Row>& rows)
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    if (!reports) return;
    reports->OpenTmpList(1, 0);
    if (!reports->LoadTemplate(QStringLiteral("Geo.CalcFreeStTrans"), 1)) return;
    reports->SetListValue(QStringLiteral("$NAMES"), m_newName.trimmed());
    reports->SetListValue(QStringLiteral("EASTS"), m_calc.station.x);
    reports->SetListValue(QStringLiteral("NORTHS"), m_calc.station.y);
    reports->SetListValue(QStringLiteral("SCALE"), m_calc.scale);
    reports->SetListValue(QStringLiteral("ORIENT"), m_calc.orientation);
    const KxFreeStatTask task = Task();
    for (const KxFreeStatTask::Row& row : rows) {
        const std::int64_t index = row.used ? task.UsableTarget(row) : -1;
        if (index < 0) continue;
        const KxPoint3D p = Project().GetPoint3D(index);
        // The station is the origin, and directions run clockwise from north, hence sine for east
        // and cosine for north: 10 m at 100 gon gives (10, 0).
        const KxPoint local(row.distance * std::sin(row.direction / kRhoGon),
                            row.distance * std::cos(row.direction / kRhoGon));
        // Scale and rotation applied from the station: 10 m at 100 gon with scale 1.0001 and
        // orientation 50 goes to 10.001 m at 150 gon.
        const KxPoint moved =
            m_calc.station.CalcPolar(row.distance * m_calc.scale, row.direction + m_calc.orientation, KxAngleGon);
        reports->SetListValue(QStringLiteral("$NAME"), row.target);
        reports->SetListValue(QStringLiteral("EAST0"), local.x);
        reports->SetListValue(QStringLiteral("NORTH0"), local.y);
        reports->SetListValue(QStringLiteral("EAST1"), moved.x);
        reports->SetListValue(QStringLiteral("NORTH1"), moved.y);
        reports->SetListValue(QStringLiteral("EAST2"), p.x);
        reports->SetListValue(QStringLiteral("NORTH2"), p.y);
        reports->SetListValue(QStringLiteral("RESIDE"), p.x - moved.x);
        reports->SetListValue(QStringLiteral("RESIDN"), p.y - moved.y);
        reports->SetListValue(QStringLiteral("$TIED"), QStringLiteral("<==="));
    }
    reports->SetListValue(QStringLiteral("SIGMAE"), m_calc.rmsEast);
    reports->SetListValue(QStringLiteral("SIGMAN"), m_calc.rmsNorth);
    reports->SetListValue(QStringLiteral("SIGMA"), m_calc.rmsPosition);
    reports->OutputList(1);
}

void KxFreeStatDialog::OnResult()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}

// Unlike the arc sections, this dialog closes after the take-over. The settings are saved before
// that, and the base's OnOK is called by name because the own one would compute again.
void KxFreeStatDialog::OnTakeOver()
{
    if (!m_bResultValid || !StartTakeOver()) return;
    const QString name = FieldText(kNewName);
    // The user station is built from the current rows, and only if the point itself was stored.
    if (AddResultPoint(m_calc.station.x, m_calc.station.y, 0.0, 3u) >= 0 && m_geo)
        m_geo->AddUserStation(Task().UserStation(name, Rows(), QString()), true);
    EndTakeOver();
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(1);
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxFreeStatDialog::OnCancel()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
    SaveSize();
    KxPointDialog::OnCancel();
}

// Makes a point clicked in the view the target of the current row. The click returns 1 in every
// case, also when the point is refused.
int KxFreeStatDialog::CatchPoint(std::int64_t index)
{
    const QString name = Project().GetPointName(index, 0);
    // The station cannot be its own target, so this click is ignored without a beep.
    if (KxPointArray::CompareName(name.trimmed(), FieldText(kNewName)) == 0) return 1;
    // Both low bits must be set, the plane position; a point without height is accepted.
    if ((Project().GetPointValidity(index) & 3u) != 3u) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 1;
    }
    SetField(kRef1, name);
    FocusField(kDistance);
    // SetField suppressed the change message, so the row is updated here.
    UpdateCurrentRow();
    return 1;
}

kxw::LRESULT KxFreeStatDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    LoadRow(click.row);
    return 0;
}

kxw::LRESULT KxFreeStatDialog::OnListCheck(kxw::ListCheck, kxw::LPARAM)
{
    // The row's text stays as the fields show it; what counts is that the changed tick drops the
    // result.
    UpdateCurrentRow();
    InitDraw(0);
    return 0;
}

void KxFreeStatDialog::OnListItemChanged()
{
    LoadRow(CurrentRow());
    InitDraw(0);
}

// Draws a line to each usable target, ticked or not, with its two residuals at the target end,
// then the error ellipse and last what the base draws.
void KxFreeStatDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (!dc || !m_bResultValid || !m_pList) return;
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    const QPoint at = GetDrawPoint(m_calc.station, pixelX, orgX, pixelY, orgY);
    // At size 1 a residual of 0.01 m is drawn 1 cm long.
    const double scale = 100.0 * m_dPixelPerCM * size; // pixels per metre of residual
    const KxFreeStatTask task = Task();
    for (const KxFreeStatTask::Row& row : Rows()) {
        const std::int64_t index = task.UsableTarget(row);
        if (index < 0) continue;
        const KxPoint3D p = Project().GetPoint3D(index);
        const QPoint target = GetDrawPoint(p, pixelX, orgX, pixelY, orgY);
        dc->MoveTo(at);
        dc->LineTo(target);
        const double d = m_calc.station.DistTo(p.x, p.y);
        // Nearly on the station there is no meaningful bearing, and the unit vector below divides
        // by d.
        if (d <= 0.001) continue;
        const double bearing = m_calc.station.BearingTo(p.x, p.y, KxAngleGon, 1);
        // Both residuals are in metres, computed minus measured. Across turns the angle into an
        // arc: 0.01 gon at 100 m is about 0.016 m.
        const double along = d - row.distance;
        const double across = FreeStatCentered(bearing - (row.direction + m_calc.orientation)) * row.distance / kRhoGon;
        const double sx = (p.x - m_calc.station.x) / d;
        const double sy = (p.y - m_calc.station.y) / d;
        const QPen previous = dc->SelectPen(QPen(FreeStatColour(active), 1));
        dc->MoveTo(target);
        // Pixel rows count downwards, hence the opposite sign of y. The stroke ends where the
        // measured distance would: with 50.02 m computed and 50.00 m measured it runs 0.02 m back
        // towards the station.
        dc->LineTo(target - QPoint(int(std::lround(along * sx * scale)), -int(std::lround(along * sy * scale))));
        dc->MoveTo(target);
        // The stroke is perpendicular to the line and points to the measured direction's side, to
        // the left seen from the station if the computed bearing is larger.
        dc->LineTo(target - QPoint(int(std::lround(across * sy * scale)), int(std::lround(across * sx * scale))));
        // Puts the caller's pen back, so the line to the next target is not drawn in the residual
        // pen.
        dc->SelectPen(previous);
    }
    const QPen previous = dc->SelectPen(QPen(FreeStatColour(active), 2));
    DrawEllipse(dc, at, m_calc.major, m_calc.minor, m_calc.angle, 100.0 * size);
    dc->SelectPen(previous);
    KxPointDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
}
