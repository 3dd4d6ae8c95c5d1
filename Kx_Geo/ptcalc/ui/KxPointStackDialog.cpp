/*
 * Lists the points that can be computed from the observations and has them computed singly or
 * several at once. KxPointStackCalc holds the rows, the settings and the working points, and the
 * list control is only a view of them. ReadTicks brings the user's ticks into the rows before a
 * calculation, and ShowRows brings coordinates and ticks back afterwards. A single point is handed
 * to a KxSinglePtDialog, whose result returns through OnEndTaskDialog, while several points go to
 * the run classes. OnOK lets the calculation finish and closes the dialog only when that
 * succeeded.
 */
#include "ptcalc/ui/KxPointStackDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxSizeBand.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "ptcalc/ui/KxMultiOptDialog.h"
#include "ptcalc/ui/KxSinglePtDialog.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackLocalRun.h"
#include "ptstack/KxPointStackRuns.h"
#include "ptstack/KxPointStackTraverseRun.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QFont>
#include <cmath>

namespace kxpointstackdialog
{
const QString kSection = QStringLiteral("PointStackDialog");
constexpr unsigned kTitles = 24201;
constexpr int kCircle = 3; ///< pixels

// Takes the bytes from the lowest up as red, green and blue: 0x0000ff gives pure red and 0xff0000
// pure blue.
QColor Colour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

// Returns the colour unchanged when the services are not installed or there are no layers, so
// drawing does not depend on them.
std::uint32_t ActiveColour(std::uint32_t colour)
{
    KxLayers* layers = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    return layers ? layers->GetActiveColor(colour) : colour;
}
} // namespace kxpointstackdialog

KXW_REGISTER_RESOURCES(KxPointStackDialog)
{
    using D = KxPointStackDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Five titles separated by '|', in the same order as the texts that FillList joins for each
    // row.
    r.AddString(module, int(kxpointstackdialog::kTitles),
                QStringLiteral("Punktname         |Rechtswert   |Hochwert    |Höhe     |Kategorie   "));
    kxw::Dlg d(D::kTemplate, u"Punktstapel berechnen");
    d.font(u"Microsoft Sans Serif", 8).size(300, 232);
    d.placeholder(D::kPoints, kxw::Kind::ListView).at(7, 7, 286, 120);
    // The three radio buttons must stay together and in this order: DDX_Radio and SwitchMode use
    // the position in the group as the calculation mode. The next control with Group ends the
    // group.
    d.radio(D::kPosition, u"&Lage", Group | TabStop).at(7, 134, 60, 10);
    d.radio(D::kHeight, u"&Höhe").at(7, 146, 60, 10);
    d.radio(D::kPositionAndHeight, u"Lage &und Höhe").at(7, 158, 70, 10);
    d.check(D::kReduce, QString(), Group | TabStop).at(85, 134, 10, 10);
    d.button(D::kReduceDefine, u"&Reduzieren...").at(97, 132, 60, 14);
    d.check(D::kGeoid, u"  &Geoid verwenden").at(85, 148, 80, 10);
    d.check(D::kMeasuredPoints, u"&Verzeichnis der Messpunkte").at(85, 160, 110, 10);
    d.check(D::kSelectPolar, u"Wähle &Polarpunkte").at(85, 172, 100, 10);
    d.group(D::kToleranceGroup, u"Toleranzen").at(200, 130, 93, 58);
    d.label(D::kPositionLabel, u"in Lage").at(206, 144, 36, 8);
    d.edit(D::kPositionTolerance).at(244, 142, 32, 12);
    d.label(D::kHeightLabel, u"in Höhe").at(206, 160, 36, 8);
    d.edit(D::kHeightTolerance).at(244, 158, 32, 12);
    d.label(D::kUnitLabel, u"m").at(280, 144, 10, 8);
    d.end();
    d.button(D::kSinglePoint, u"&Einzelpunkt...").at(7, 211, 55, 14);
    d.button(D::kAllSelected, u"&Alle gewählten...").at(66, 211, 62, 14);
    d.button(D::kResult, u"Erge&bnis...").at(132, 211, 50, 14);
    d.defButton(IDOK, u"&Übernehmen").at(186, 211, 55, 14);
    d.button(IDCANCEL, u"Schließen").at(245, 211, 48, 14);
    r.AddDialog(module, d);
}

// kTooFewPoints and kAskLocalSystem have no button in the template. OnInitDialog posts them to
// this dialog as clicks, and the entries here let them arrive.
KXW_MAP(KxPointStackDialog, KxMultiPtDialog)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kPosition, &KxPointStackDialog::OnPosition)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kHeight, &KxPointStackDialog::OnHeight)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kPositionAndHeight, &KxPointStackDialog::OnPositionAndHeight)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kReduceDefine, &KxPointStackDialog::OnReduce)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kSinglePoint, &KxPointStackDialog::OnSinglePoint)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kAllSelected, &KxPointStackDialog::OnAllSelected)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kResult, &KxPointStackDialog::OnShowResult)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kTooFewPoints, &KxPointStackDialog::OnTooFewPoints)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kAskLocalSystem, &KxPointStackDialog::OnAskLocalSystem)
    .onControl(kxm::BN_CLICKED, KxPointStackDialog::kSelectPolar, &KxPointStackDialog::OnSelectPolarPoints)
    .on(kxm::ListClick, &KxPointStackDialog::OnListSelect)
    .on(kxm::TaskEnded, &KxPointStackDialog::OnEndTaskDialog);

KxPointStackDialog::KxPointStackDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, int startMode,
                                       KxFeedback* feedback)
    : KxMultiPtDialog(kTemplate, parent, base), m_geo(geo)
{
    // Comes before the calculation is made, because that is given Feedback().
    if (feedback) SetFeedback(*feedback);
    // Without a geodetic part there is no calculation and m_calc stays null, which the handlers
    // have to test for.
    if (m_geo)
        m_calc = std::make_unique<KxPointStackCalc>(Project(), *m_geo, Merge(), KxCoreServices::Get().GetReports(1),
                                                    KxCoreServices::Get(),
                                                    Feedback());
    if (m_calc) {
        m_calc->SetSettings(KxServices::Get().GetPersist());
        m_calc->mode = KxPointStackCalc::ModeOfStartMode(startMode);
        const std::int64_t active = Project().GetActiveItem(nullptr);
        if (active >= 0) m_calc->pointName = Project().GetPointName(active, 0);
    }
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->OpenTmpList(2, 0);
    m_nWanted = kWantPoint;
    // Comes last, since creating the window leads to OnInitDialog, which needs the calculation and
    // its mode.
    Create(kTemplate, parent);
}

KxPointStackDialog::~KxPointStackDialog()
{
    // The single-point dialogs go first, while the working points and tables they were given still
    // exist in m_calc. The temporary lists opened in the constructor are closed at the end.
    m_single.reset();
    m_ended.reset();
    m_list.reset();
    if (m_geo) m_geo->ReleasePointCategories();
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
}

// ---- Set-up -------------------------------------------------------------------------------------------------

bool KxPointStackDialog::OnInitDialog()
{
    if (m_calc) {
        LoadINI(QStringLiteral("TOLHZ"), &m_calc->positionTolerance);
        LoadINI(QStringLiteral("TOLVT"), &m_calc->heightTolerance);
    }
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kxpointstackdialog::kSection);
    m_bMeasuredPoints = 0;
    // Only a preset: UpdateReduceAndGeoid sets it back to 0 when the datum has no valid geoid or
    // no GNSS data is used.
    if (m_calc) m_calc->geoid = 1;
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kPoints, KxSizeBand::Stretching);
    const int lowerBand = AddResizingBand(KxSizeBand::Fixed);
    // Runs over the ids as plain numbers, so a control with an id outside kPosition to kGeoid has
    // to be added by hand, like IDOK below. The two ids left out are commands without a control.
    for (unsigned id = kPosition; id <= kGeoid; ++id)
        if (id != kTooFewPoints && id != kAskLocalSystem) AddResizingCtrl(lowerBand, id, KxSizeBand::Fixed);
    AddResizingCtrl(lowerBand, IDOK, KxSizeBand::Fixed);
    AddResizingCtrl(lowerBand, IDCANCEL, KxSizeBand::Fixed);
    KxMultiPtDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_calc || !m_list->Create(kPoints, this, nullptr)) {
        // The dialog still opens without a list; a null m_list makes the handlers that need it
        // return early.
        m_list.reset();
        return true;
    }
    SetResizingCtrl(listBand, kPoints, m_list.get());
    m_list->SetTitle(kxw::StringTable::Load(kxpointstackdialog::kTitles), m_dFactor);
    m_list->SetListMode(1, 1);
    // Names are compared by the point-name order of KxPointArray and without surrounding blanks,
    // not as plain text.
    m_list->SetSortModus(0, 1, 1, nullptr, [](const QString& a, const QString& b) {
        return KxPointArray::CompareName(a.trimmed(), b.trimmed());
    });
    for (int column = 1; column <= 3; ++column)
        m_list->SetSortModus(column, 3, 1);
    m_list->SetSortModus(4, 1, 1);
    m_list->AllowSelMenu(1, nullptr);
    // The rows must exist before the list can be filled and before modes, reduction and geoid can
    // be judged from the data.
    m_calc->Build(true);
    FillList();
    // One bit for each mode: a value of 5, which is 4 + 1, allows position alone and position with
    // height, but not height alone.
    const unsigned allowed = m_calc->RestrictModes();
    Enable(kPosition, allowed & 1);
    Enable(kHeight, allowed & 2);
    Enable(kPositionAndHeight, allowed & 4);
    UpdateReduceAndGeoid(true);
    m_calc->CheckComputable();
    m_bSelectPolar = 1;
    CheckDlgButton(int(kSelectPolar), m_bSelectPolar);
    m_calc->localOnly = 0;
    UpdateData(false);
    EnableTolerances();
    ShowRows();
    SelectCurrentRow();
    const std::int64_t positions = m_calc->PositionCount(), heights = m_calc->HeightCount();
    // Three outcomes follow. More than one position or at least one height opens the dialog for
    // normal work. Otherwise an empty list, or a project that already has points, leads to the
    // message and the end of the dialog. What is left, rows in the list but no points in the
    // project, leads to the question about a local system.
    if (positions > 1 || heights > 0) {
        GotoDlgCtrl(GetDlgItem(int(kSinglePoint)));
        return false;
    }
    if (m_list->GetItemCount() == 0 || Project().GetPointCount() > 0) {
        GotoDlgCtrl(GetDlgItem(int(kReduceDefine)));
        for (unsigned id : {unsigned(kSinglePoint), unsigned(kAllSelected), unsigned(IDOK)})
            Enable(id, false);
        // Posted, not called, so that OnInitDialog has returned before the message appears and
        // OnCancel ends the dialog.
        PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(kTooFewPoints, kxm::BN_CLICKED), 0);
        return false;
    }
    // Both position modes are opened here whatever RestrictModes allowed, and the reduction is
    // switched off in the member, the calculation and the control alike.
    Enable(kPosition, true);
    Enable(kPositionAndHeight, true);
    Enable(kSinglePoint, false);
    GotoDlgCtrl(GetDlgItem(int(kAllSelected)));
    m_bReduce = 0;
    m_calc->reduce = 0;
    CheckDlgButton(int(kReduce), 0);
    Enable(kReduce, false);
    PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(kAskLocalSystem, kxm::BN_CLICKED), 0);
    return false;
}

void KxPointStackDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxMultiPtDialog::DoDataExchange(dx);
    if (!m_calc) return;
    kxw::DDX_Radio(dx, kPosition, m_calc->mode);
    kxw::DDX_Check(dx, kReduce, m_bReduce);
    kxw::DDX_Check(dx, kGeoid, m_calc->geoid);
    kxw::DDX_Check(dx, kMeasuredPoints, m_bMeasuredPoints);
    kxw::DDX_Text(dx, kPositionTolerance, m_calc->positionTolerance);
    kxw::DDX_Text(dx, kHeightTolerance, m_calc->heightTolerance);
    // The calculation keeps its own copy of the switch, so the two have to be set together
    // wherever one changes.
    m_calc->reduce = m_bReduce;
}

// With preset the reduction starts from the datum's preset; without it the user's choice stays as
// long as reducing is possible. The geoid switch is only ever turned off here, so when a geoid
// becomes usable later the user has to tick it.
void KxPointStackDialog::UpdateReduceAndGeoid(bool preset)
{
    const bool canReduce = Project().CanReduceObs() && m_calc->HasTerrestrialStations();
    if (canReduce && preset) m_bReduce = KxDatum::PresetReduction() ? 1 : 0;
    if (!canReduce) m_bReduce = 0;
    m_calc->reduce = m_bReduce;
    Enable(kReduce, canReduce);
    CheckDlgButton(int(kReduce), m_bReduce);
    const KxDatum* datum = Project().GetDatum();
    const bool geoid = datum && datum->IsValidGeoid() && m_calc->UsesGnss();
    if (!geoid) m_calc->geoid = 0;
    Enable(kGeoid, geoid);
    CheckDlgButton(int(kGeoid), m_calc->geoid);
}

void KxPointStackDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable);
}

void KxPointStackDialog::EnableTolerances()
{
    // Each tolerance is closed only in the mode that leaves its part out, so both are open for
    // position with height.
    const int mode = m_calc->mode;
    Enable(kPositionTolerance, mode != KxPointStackCalc::kModeHeight);
    Enable(kHeightTolerance, mode != KxPointStackCalc::kModePosition);
}

// ---- List -------------------------------------------------------------------------------------------------

void KxPointStackDialog::FillList()
{
    m_list->DeleteAllItems();
    const QList<KxPointStackCalc::Row>& rows = m_calc->Rows();
    for (const KxPointStackCalc::Row& r : rows) {
        const QString text = r.name + u'|' + r.east + u'|' + r.north + u'|' + r.height + u'|' + r.categoryText;
        // The key travels with the item, because sorting the list breaks the match between list
        // rows and calculation rows.
        const int row = m_list->InsertItem(m_list->GetItemCount(), text, std::uint64_t(r.key), 1);
        m_list->SetCheck(row, r.ticked ? 1 : 0);
    }
}

// Finds the present place of a calculation row in the list: the first row, with key 40 for
// example, may stand in list row 7 after sorting. A row outside the range, such as -1, gives -1.
int KxPointStackDialog::ListRowOf(qsizetype row) const
{
    if (row < 0 || row >= m_calc->Rows().size()) return -1;
    return m_list->SeekIndexOfKey(std::uint64_t(m_calc->Rows().at(row).key));
}

// Ticks live in the list until they are read here. ShowRows writes the stored ticks back, so
// changes not read before it are lost.
void KxPointStackDialog::ReadTicks()
{
    if (!m_list || !m_calc) return;
    QList<KxPointStackCalc::Row>& rows = m_calc->Rows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (const int row = ListRowOf(i); row >= 0) rows[i].ticked = m_list->GetCheck(row) != 0;
}

// Name and category stay as FillList wrote them; only the coordinates, the height and the tick are
// refreshed.
void KxPointStackDialog::ShowRows()
{
    if (!m_list || !m_calc) return;
    const QList<KxPointStackCalc::Row>& rows = m_calc->Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = ListRowOf(i);
        if (row < 0) continue;
        m_list->SetItemText(row, 1, rows[i].east);
        m_list->SetItemText(row, 2, rows[i].north);
        m_list->SetItemText(row, 3, rows[i].height);
        m_list->SetCheck(row, rows[i].ticked ? 1 : 0);
    }
}

void KxPointStackDialog::SelectCurrentRow()
{
    const int row = ListRowOf(m_calc->currentRow);
    if (row < 0) return;
    m_list->SetCurSel(row);
    m_list->SetFocus(row);
}

// ---- Mode -------------------------------------------------------------------------------------------------

void KxPointStackDialog::SwitchMode()
{
    if (!m_calc) return;
    const int mode = GetRadioOf(int(kPosition));
    if (mode < 0) return;
    ReadTicks();
    if (m_calc->SwitchMode(mode)) {
        ShowRows();
        SelectCurrentRow();
    }
    EnableTolerances();
}

void KxPointStackDialog::OnPosition()
{
    SwitchMode();
}

void KxPointStackDialog::OnHeight()
{
    SwitchMode();
}

void KxPointStackDialog::OnPositionAndHeight()
{
    SwitchMode();
}

void KxPointStackDialog::OnReduce()
{
    if (!m_calc) return;
    // Only the answer 1 has the reduction looked at again, while the geoid is checked below after
    // any answer.
    if (QueryDatumAt(kReduceDefine) == 1) UpdateReduceAndGeoid(false);
    const KxDatum* datum = Project().GetDatum();
    if (!(datum && datum->IsValidGeoid() && m_calc->UsesGnss())) {
        m_calc->geoid = 0;
        CheckDlgButton(int(kGeoid), 0);
        Enable(kGeoid, false);
    }
}

// ---- One point ----------------------------------------------------------------------------------------------

void KxPointStackDialog::OnSinglePoint()
{
    if (!m_calc || !m_list) return;
    // The single-point dialog stays open beside this one, so the button can be pressed again; only
    // one may run at a time.
    if (m_single) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // A dialog parked by OnEndTaskDialog can be deleted now, since the message it ended with has
    // been handled.
    m_ended.reset();
    if (!UpdateData(true) || !m_calc->ValidateTolerances()) return;
    ReadTicks();
    m_calc->BeginComputation();
    const int listRow = m_list->GetCurSel();
    if (listRow < 0) return;
    // The selected list row counts here, not the ticks; its key leads to the calculation row
    // however the list is sorted.
    m_calc->currentRow = m_calc->RowOfKey(std::int64_t(m_list->GetKey(listRow)));
    PTSTACKPOS result;
    PTSTACKSTAT stat;
    const int found = m_calc->CalculateCurrent(result, stat);
    if (!found) {
        SelectCurrentRow();
        return;
    }
    if (found == 2 && !ChooseSolution(result)) return;
    // Stays behind the last early return, because the display is restored only when the
    // single-point dialog ends.
    SaveObsDisplay();
    const std::int64_t best = m_calc->FindBestPoint(nullptr);
    // Notes whether the user took the point that FindBestPoint proposes. If so, OnEndTaskDialog
    // moves on to the next point; after a choice of the user's own the selection stays where it
    // is.
    m_calc->advance = best >= 0 && best == m_calc->Rows().at(m_calc->currentRow).key ? 1 : 0;
    m_single = std::make_unique<KxSinglePtDialog>(
        GetParent(), this, m_pBase, m_geo, m_calc->Working(), m_calc->pointName, m_calc->reduce, m_calc->EngineObs(),
        m_calc->Gnss(), m_calc->PlainTable(), m_calc->WorkingTable(), result, m_calc->MergeMode());
}

// Draw shows both solutions only while m_bTwoSolutions is set, so the flag goes on before the
// question and off after it, with a change notification each time. A return value of 0 makes
// OnSinglePoint stop.
int KxPointStackDialog::ChooseSolution(PTSTACKPOS& result)
{
    m_bTwoSolutions = 1;
    m_solutions[0] = result.x1, m_solutions[1] = result.y1;
    m_solutions[2] = result.x2, m_solutions[3] = result.y2;
    // The place lies one eleventh of the way from the first solution to the second: x1 = 100 and
    // x2 = 210 give 110.
    SetHotPlace(result.x1 + (result.x2 - result.x1) / 11.0, result.y1 + (result.y2 - result.y1) / 11.0, 1);
    NotifyChanged(0, nullptr);
    const int chosen = m_calc->AskSolution(result);
    m_bTwoSolutions = 0;
    NotifyChanged(0, nullptr);
    return chosen;
}

void KxPointStackDialog::SaveObsDisplay()
{
    if (!m_geo) return;
    m_savedShow = m_geo->GetViewShow(m_savedFlags);
    m_displaySaved = true;
    // Switches everything off except the last flag, which keeps its present value.
    KxObsViewOptions::Flags off{};
    off.back() = m_savedFlags.back();
    m_geo->SetViewShow(off, 0);
    if (m_savedShow) Project().RefreshView(4);
}

void KxPointStackDialog::RestoreObsDisplay()
{
    if (!m_geo || !m_displaySaved) return;
    // Cleared at once, so that each saved display is restored no more than once.
    m_displaySaved = false;
    m_geo->SetViewShow(m_savedFlags, m_savedShow);
    if (m_savedShow)
        Project().RefreshView(4);
    else
        NotifyChanged(1, nullptr);
}

kxw::LRESULT KxPointStackDialog::OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_single || !m_calc) return 0;
    double xyz[3] = {0, 0, 0};
    const unsigned validity = m_single->GetResult(xyz, nullptr);
    // A validity of 0 means that the dialog brought no point, and nothing is filed.
    if (validity)
        m_calc->FileResult(m_calc->pointName, xyz[0], xyz[1], xyz[2], validity, KxMultiPtMerge::kAdjusted, true);
    // The dialog is still on the stack of this message: it is deleted on the next occasion.
    m_ended = std::move(m_single);
    RestoreObsDisplay();
    ShowRows();
    if (m_calc->advance) {
        // The next point is looked for even when no result came back. The beep is left for the
        // case that a point was filed and no further one was found.
        if (m_calc->SelectNextPoint(nullptr) >= 0 || !validity) {
            SelectCurrentRow();
            GotoDlgCtrl(GetDlgItem(int(kSinglePoint)));
        } else {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        }
    }
    if (m_list) m_list->SetFocus();
    return 0;
}

// ---- Several points -----------------------------------------------------------------------------------------

void KxPointStackDialog::OnAllSelected()
{
    if (!m_calc || !m_list || !UpdateData(true) || !m_calc->ValidateTolerances()) return;
    ReadTicks();
    qsizetype last = -1;
    const int count = m_calc->CountSelected(last);
    ShowRows();
    if (count == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // OnSinglePoint works on the list selection, so the only ticked row has to become the selected
    // one first.
    if (count == 1) {
        m_calc->currentRow = last;
        SelectCurrentRow();
        OnSinglePoint();
        return;
    }
    // Used as it stands once OnAskLocalSystem has set localOnly, since there is then nothing to
    // choose.
    int choice = KxMultiOptDialog::kChoiceLocalSystem;
    if (!m_calc->localOnly) {
        const bool local = m_calc->Obs() && (m_calc->MergeMode() & 3);
        KxMultiOptDialog options(count, local ? 1 : 0, 1, this);
        if (options.DoModal() != IDOK) return;
        choice = options.GetChoice();
    }
    m_calc->BeginComputation();
    // With one kind of data the polar points are set aside, the rest is computed, and then they
    // are ticked again for CalcPolarStacks. With A, B and the polar point P ticked, RunSeveral
    // deals with A and B and P follows.
    const bool oneKind = m_calc->HasOneDataKind() && !m_calc->localOnly;
    const QList<std::int64_t> polar = oneKind ? m_calc->SetAsidePolarRows() : QList<std::int64_t>();
    // Set back so that an answer given during an earlier run does not decide this one.
    m_calc->continueAnswer = 0;
    KxPointStackRuns runs(*m_calc);
    RunSeveral(choice, runs);
    if (oneKind) {
        m_calc->TickKeys(polar);
        if (!polar.isEmpty()) runs.CalcPolarStacks();
    }
    ShowRows();
    NotifyChanged(0, nullptr);
    // count is the number ticked at the start, before any rows were set aside.
    m_calc->ReportNotComputed(count);
    m_list->SetFocus();
}

void KxPointStackDialog::RunSeveral(int choice, KxPointStackRuns& runs)
{
    switch (choice) {
    case KxMultiOptDialog::kChoiceTraverses:
        KxPointStackTraverseRun(*m_calc, runs).CalcTraverses();
        break;
    case KxMultiOptDialog::kChoiceLocalSystem:
        KxPointStackLocalRun(*m_calc, runs).CalcLocalSystem();
        break;
    default:
        runs.CalcIndividually();
        break;
    }
}

void KxPointStackDialog::OnTooFewPoints()
{
    // The answer is not looked at; the dialog closes in any case.
    Feedback().Ask(QString::fromLatin1(KxPointStackCalc::kModule), 0, 1105, 0,
                   unsigned(KxPointStackCalc::kTooFewPoints));
    OnCancel();
}

void KxPointStackDialog::OnAskLocalSystem()
{
    const std::int64_t answer = Feedback().Ask(QString::fromLatin1(KxPointStackCalc::kModule), 0, 1100, 10,
                                               unsigned(KxPointStackCalc::kAskLocalSystem));
    // Only the answer 1 keeps the dialog open, and from then on OnAllSelected goes to the local
    // system without showing its options.
    if (answer == 1 && m_calc) {
        m_calc->localOnly = 1;
        return;
    }
    OnCancel();
}

void KxPointStackDialog::OnSelectPolarPoints()
{
    if (!m_calc) return;
    // Read first, so that ticks the user set by hand reach the calculation before it changes those
    // of the polar points.
    ReadTicks();
    m_bSelectPolar = IsDlgButtonChecked(int(kSelectPolar));
    m_calc->SelectPolarPoints(m_bSelectPolar != 0);
    ShowRows();
}

kxw::LRESULT KxPointStackDialog::OnListSelect(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_list || click.row < 0 || click.row >= m_list->GetItemCount()) return 0;
    const std::int64_t index = Project().GetPointIndex(m_list->GetItemText(click.row, 0).trimmed(), nullptr);
    // A point known only from the observations has no index in the project, and there is nothing
    // to go to.
    if (index < 0) return 0;
    GotoPoint(index);
    const KxPoint3D p = Project().GetPoint3D(index);
    if ((Project().GetPointValidity(index) & 3) == 3) SetHotPlace(p.x, p.y, 1);
    NotifyChanged(0, nullptr);
    return 0;
}

// ---- The view ---------------------------------------------------------------------------------------------

int KxPointStackDialog::CatchPoint(std::int64_t index)
{
    if (m_single) return m_single->CatchPoint(index);
    if (!m_list || !m_calc || !m_geo) return 0;
    // index counts in the project, but the list keys are indices of the observations, so the name
    // is the link between the two.
    const std::int64_t key = m_geo->GetPointIndex(Project().GetPointName(index, 0));
    const int row = key >= 0 ? m_list->SeekIndexOfKey(std::uint64_t(key)) : -1;
    if (row < 0) return 0;
    m_list->SetCurSel(row);
    if (kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL)) m_list->SetCheck(row, m_list->GetCheck(row) ? 0 : 1);
    return 1;
}

unsigned KxPointStackDialog::Wanted()
{
    return m_single ? m_single->Wanted() : unsigned(kWantPoint);
}

void KxPointStackDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (!dc || !m_calc) return;
    QFont font(QStringLiteral("Arial"));
    // Rounded to the nearest pixel, so size 1 gives 10, and kept at 1 or more for very small
    // sizes.
    font.setPixelSize(std::max(1, int(std::lround(9.5 * size))));
    const QFont previousFont = dc->SelectFont(font);
    KxPointArray& working = m_calc->Working();
    for (std::int64_t i = 0; i < working.GetCount(); ++i) {
        tagPTITEM p;
        if (!working.GetPoint(i, &p) || (p.validity & 3) != 3) continue;
        const QString name = QString::fromUtf16(p.name).trimmed();
        const std::int64_t index = Project().GetPointIndex(name, nullptr);
        // Points that already have a position in the project are left out, so only positions not
        // yet taken over are marked.
        if (index >= 0 && (Project().GetPointValidity(index) & 3) == 3) continue;
        const QPoint at = GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(at - QPoint(kxpointstackdialog::kCircle, kxpointstackdialog::kCircle),
                          at + QPoint(kxpointstackdialog::kCircle, kxpointstackdialog::kCircle)));
        dc->ExtTextOut(at.x() + 2 * kxpointstackdialog::kCircle, at.y(), 0, QRect(), name);
    }
    if (m_bTwoSolutions) {
        const QPen previous =
            dc->SelectPen(QPen(kxpointstackdialog::Colour(kxpointstackdialog::ActiveColour(colour)), 1));
        for (int k = 0; k < 2; ++k) {
            // Solution k lies at entries 2k and 2k + 1, so k = 1 reads entries 2 and 3 and is
            // labelled (2).
            const QPoint at = GetDrawPoint(m_solutions[2 * k], m_solutions[2 * k + 1], pixelX, orgX, pixelY, orgY);
            dc->Ellipse(QRect(at - QPoint(kxpointstackdialog::kCircle, kxpointstackdialog::kCircle),
                              at + QPoint(kxpointstackdialog::kCircle, kxpointstackdialog::kCircle)));
            dc->ExtTextOut(at.x() + 2 * kxpointstackdialog::kCircle, at.y(), 0, QRect(),
                           m_calc->pointName.trimmed() + (k ? QStringLiteral(" (2)") : QStringLiteral(" (1)")));
        }
        dc->SelectPen(previous);
    }
    dc->SelectFont(previousFont);
    if (m_single) m_single->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
}

// ---- OK ---------------------------------------------------------------------------------------------------

void KxPointStackDialog::OnOK()
{
    if (!m_calc || !UpdateData(true) || !IsClearSubDialog(m_single.get())) return;
    ReadTicks();
    const KxPointStackCalc::FinishResult result = m_calc->Finish(m_bMeasuredPoints != 0);
    // Anything but Done leaves the dialog open, with its size and settings not yet saved.
    if (result != KxPointStackCalc::FinishResult::Done) return;
    // Size and column factor are read while the window and the list still exist, and before
    // SaveINI runs.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_list) m_dFactor = m_list->GetFactor();
    SaveINI(1);
    EndTask();
    KxMultiPtDialog::OnOK();
}
