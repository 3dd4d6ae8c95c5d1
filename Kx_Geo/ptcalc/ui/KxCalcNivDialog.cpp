/*
 * Lets the user compute the heights of levelled points in a list and take them into the project.
 * KxNivLineCalc does the computing and owns the rows; the list shows them and collects the ticks.
 * OnCalculate carries options and ticks into the calculation, runs it and writes the rows back,
 * and OnOK finishes it and closes the dialog when something was taken. List and calculation exist
 * only after OnInitDialog has succeeded with a geodetic part, so handlers that can run without
 * them test for them first.
 */
#include "ptcalc/ui/KxCalcNivDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxSizeBand.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "ptcalc/ui/KxTolTravHDialog.h"
#include "ptstack/KxNivLineCalc.h"
#include "utilities/KxServices.h"

#include <QWidget>
#include <algorithm>

namespace kxcalcnivdialog
{
const QString kSection = QStringLiteral("PointNivDialog");
constexpr unsigned kTitles = 24240;
constexpr unsigned kNothingDone = 1004;
constexpr std::int64_t kRuleCount = 5;
constexpr double kRuleLength = 1000.0;
/// The smallest size of the window in dialog units.
constexpr int kMinWidth = 275;
constexpr int kMinHeight = 148;
} // namespace kxcalcnivdialog

KXW_REGISTER_RESOURCES(KxCalcNivDialog)
{
    using D = KxCalcNivDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The four titles must stay in the order in which FillList joins the cells and ShowRows
    // addresses columns 1 to 3.
    r.AddString(module, int(kxcalcnivdialog::kTitles), QStringLiteral("Punkt|Rechtswert|Hochwert|Höhe"));
    kxw::Dlg d(D::kTemplate, u"Höhen berechnen");
    d.font(u"Microsoft Sans Serif", 8).size(330, 232);
    d.placeholder(D::kPoints, kxw::Kind::ListView).at(7, 7, 316, 148);
    d.check(D::kIndependent, u"&Mehrfach gemessene Höhen unabhängig berechnen").at(7, 161, 200, 10);
    d.button(D::kTolerance, u"&Toleranz...").at(250, 159, 73, 14);
    d.group(D::kNormalFrame, u"Normalhöhen-Reduktion").at(7, 174, 316, 33);
    d.check(D::kNormalHeights, u"&Normalhöhen-Reduktion").at(12, 185, 110, 10);
    d.button(D::kNormalDetails, u"&Details...").at(125, 183, 55, 14);
    d.button(D::kDatum, u"&Koord.system...").at(185, 183, 65, 14);
    d.label(D::kDatumInfo, QString()).at(12, 197, 306, 8);
    d.end();
    d.button(D::kCalculate, u"&Berechnen").at(115, 211, 50, 14);
    d.button(D::kResult, u"&Ergebnis...").at(170, 211, 50, 14);
    d.defButton(IDOK, u"&Übernehmen").at(225, 211, 50, 14);
    d.button(IDCANCEL, u"Schließen").at(280, 211, 45, 14);
    r.AddDialog(module, d);
}

// kTooFewPoints has no button in the template: OnInitDialog posts it as a command to itself. The
// two check boxes have no handler either; their state is fetched by UpdateData when a command
// needs it.
KXW_MAP(KxCalcNivDialog, KxMultiPtDialog)
    .onControl(kxm::BN_CLICKED, KxCalcNivDialog::kCalculate, &KxCalcNivDialog::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxCalcNivDialog::kResult, &KxCalcNivDialog::OnShowResult)
    .onControl(kxm::BN_CLICKED, KxCalcNivDialog::kTooFewPoints, &KxCalcNivDialog::OnTooFewPoints)
    .onControl(kxm::BN_CLICKED, KxCalcNivDialog::kTolerance, &KxCalcNivDialog::OnTolerance)
    .onControl(kxm::BN_CLICKED, KxCalcNivDialog::kDatum, &KxCalcNivDialog::OnDatum)
    .onControl(kxm::BN_CLICKED, KxCalcNivDialog::kNormalDetails, &KxCalcNivDialog::OnNormalHeightDetails)
    .on(kxm::ListClick, &KxCalcNivDialog::OnListClick);

KxCalcNivDialog::KxCalcNivDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, KxFeedback* feedback)
    : KxMultiPtDialog(kTemplate, parent, base), m_geo(geo)
{
    // Set before Create, because OnInitDialog hands Feedback() on to the calculation. A null
    // pointer leaves the dialog's own feedback in use.
    if (feedback) SetFeedback(*feedback);
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->OpenTmpList(2, 0);
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

KxCalcNivDialog::~KxCalcNivDialog()
{
    if (m_geo) m_geo->ReleasePointCategories();
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
}

// Order matters here: the bands are laid out first, then the real list replaces its placeholder in
// the stretching band, and the calculation has to examine the data before its rows and its
// independent flag are read.
bool KxCalcNivDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kxcalcnivdialog::kSection);
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kPoints, KxSizeBand::Stretching);
    const int buttonBand = AddResizingBand(KxSizeBand::Fixed);
    for (unsigned id : {unsigned(kIndependent), unsigned(kTolerance), unsigned(kNormalFrame), unsigned(kNormalHeights),
                        unsigned(kNormalDetails), unsigned(kDatum), unsigned(kDatumInfo), unsigned(kCalculate),
                        unsigned(kResult), unsigned(IDOK), unsigned(IDCANCEL)})
        AddResizingCtrl(buttonBand, id, KxSizeBand::Fixed);
    KxMultiPtDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(xPixel(kxcalcnivdialog::kMinWidth), yPixel(kxcalcnivdialog::kMinHeight));
    // A saved size is applied only when both values are positive; otherwise the template's size
    // stays.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_geo || !m_list->Create(kPoints, this, nullptr)) {
        // Without a geodetic part or a list window, m_list and m_calc both stay null and the
        // dialog opens empty; the handlers recognise this state by the null pointers.
        m_list.reset();
        return true;
    }
    SetResizingCtrl(listBand, kPoints, m_list.get());
    m_list->SetTitle(kxw::StringTable::Load(kxcalcnivdialog::kTitles), m_dFactor);
    m_list->SetListMode(1, 1);
    m_list->AllowSelMenu(1, nullptr);
    m_calc =
        std::make_unique<KxNivLineCalc>(Project(), *m_geo, Merge(), KxCoreServices::Get().GetReports(1), Feedback());
    m_calc->SetSettings(KxServices::Get().GetPersist());
    m_calc->Examine();
    m_bIndependent = m_calc->independent;
    FillList();
    // -1 means that no attribute has been chosen. The box for normal heights stays disabled until
    // OnNormalHeightDetails has obtained one.
    m_nAttribute = -1;
    Enable(kNormalHeights, false);
    ShowDatum();
    Enable(kIndependent, m_bIndependent != 0);
    UpdateData(false);
    // Looks for a row that is not ticked. With every row ticked, or with no rows, the answer is
    // false and the dialog is not usable.
    const bool anyHeight = std::any_of(m_calc->Rows().begin(), m_calc->Rows().end(),
                                       [](const KxNivLineCalc::Row& row) { return !row.ticked; });
    if (!anyHeight) {
        for (unsigned id : {unsigned(kCalculate), unsigned(kResult), unsigned(IDOK)})
            Enable(id, false);
        // Posted and not called directly, so that the message and the closing in OnTooFewPoints
        // run after the initialisation has returned.
        PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(kTooFewPoints, kxm::BN_CLICKED), 0);
    }
    SelectBestPoint();
    m_list->SetFocus();
    return false;
}

void KxCalcNivDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxMultiPtDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kNormalHeights, m_bNormalHeights);
    kxw::DDX_Check(dx, kIndependent, m_bIndependent);
}

void KxCalcNivDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable);
}

// Without a datum the info line is emptied and the details button disabled, so this has to run
// again after the datum was changed.
void KxCalcNivDialog::ShowDatum()
{
    const KxDatum* datum = Project().GetDatum();
    SetDlgItemText(kDatumInfo, datum ? datum->GetInfo(1) : QString());
    Enable(kNormalDetails, datum != nullptr);
}

// The reduction counts only when the box is ticked and an attribute was chosen; otherwise null
// switches it off. It is called again before calculating and before finishing, so a change of the
// box in between takes effect.
void KxCalcNivDialog::ApplyNormalHeights()
{
    m_calc->SetNormalHeights(m_bNormalHeights && m_nAttribute >= 0 ? &m_ortho : nullptr);
}

void KxCalcNivDialog::OnDatum()
{
    if (QueryDatumAt(kPoints) == 1) ShowDatum();
}

void KxCalcNivDialog::OnNormalHeightDetails()
{
    // The controls are read first, so the later UpdateData(false) does not throw away a change the
    // user made to the other check box.
    if (!m_calc || !UpdateData(true)) return;
    KxObsData* obs = m_geo->GetObsData(0);
    if (!obs || !m_calc->CheckStationNames()) {
        m_bNormalHeights = 0;
        UpdateData(false);
        return;
    }
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->OpenTmpList(3, 0);
    KxOrthoReduceDialog dialog(Project(), *obs, true, false, this);
    dialog.SetFeedback(Feedback());
    if (dialog.DoModal() == IDOK) {
        m_nAttribute = dialog.GetParameters(m_ortho);
        // A confirmed dialog can still deliver no attribute (a negative value), which is treated
        // like a cancel: the box is unticked and disabled.
        m_bNormalHeights = m_nAttribute >= 0 ? 1 : 0;
    } else {
        m_bNormalHeights = 0;
    }
    Enable(kNormalHeights, m_bNormalHeights != 0);
    UpdateData(false);
    ApplyNormalHeights();
}

void KxCalcNivDialog::FillList()
{
    const QList<KxNivLineCalc::Row>& rows = m_calc->Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const KxNivLineCalc::Row& r = rows[i];
        const QString text = r.name + u'|' + r.east + u'|' + r.north + u'|' + r.height;
        // The row's key is stored with the list item; ListRowOf uses it to find the item again.
        const int row = m_list->InsertItem(m_list->GetItemCount(), text, std::uint64_t(r.key), 1);
        m_list->SetCheck(row, r.ticked ? 1 : 0);
    }
}

// Searches by key, so the match does not depend on the list having the same order as Rows().
// Returns -1 when no item carries the key, and the callers skip such a row.
int KxCalcNivDialog::ListRowOf(qsizetype row) const
{
    const std::uint64_t key = std::uint64_t(m_calc->Rows().at(row).key);
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        if (m_list->GetKey(i) == key) return i;
    return -1;
}

// A row without a list item keeps the tick it has in the calculation.
void KxCalcNivDialog::ReadTicks()
{
    QList<KxNivLineCalc::Row>& rows = m_calc->Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = ListRowOf(i);
        if (row >= 0) rows[i].ticked = m_list->GetCheck(row) != 0;
    }
}

// The name in column 0 is not rewritten. The ticks are set as well, so the list follows the state
// the calculation left.
void KxCalcNivDialog::ShowRows()
{
    const QList<KxNivLineCalc::Row>& rows = m_calc->Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = ListRowOf(i);
        if (row < 0) continue;
        m_list->SetItemText(row, 1, rows[i].east);
        m_list->SetItemText(row, 2, rows[i].north);
        m_list->SetItemText(row, 3, rows[i].height);
        m_list->SetCheck(row, rows[i].ticked ? 1 : 0);
    }
}

// The best point is an index of the geodetic part, while the list knows its rows by name, so the
// two are matched through the trimmed name. If there is no such point or it is not listed, the
// selection stays as it was.
bool KxCalcNivDialog::SelectBestPoint()
{
    const std::int64_t best = m_geo->GetBestPoint(m_calc->Working(), KxMultiPtMerge::kHeight, nullptr);
    if (best < 0) return false;
    const QString name = KxPointArray::TrimName(m_geo->GetPointName(best)).toString();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (KxPointArray::CompareName(m_list->GetItemText(row, 0).trimmed(), name) != 0) continue;
        m_list->SetCurSel(row);
        return true;
    }
    return false;
}

void KxCalcNivDialog::OnCalculate()
{
    if (!m_calc || !UpdateData(true)) return;
    m_calc->independent = m_bIndependent;
    ApplyNormalHeights();
    // The ticks must be in the calculation before it runs, and ShowRows afterwards overwrites
    // those in the list.
    ReadTicks();
    m_calc->Calculate();
    ShowRows();
    SelectBestPoint();
    m_list->SetFocus();
}

void KxCalcNivDialog::OnTooFewPoints()
{
    if (m_calc) m_calc->CheckHeights();
    OnCancel();
}

void KxCalcNivDialog::OnTolerance()
{
    KxTolTravHDialog dialog(kxcalcnivdialog::kRuleCount, kxcalcnivdialog::kRuleLength, 0, this);
    dialog.DoModal();
}

kxw::LRESULT KxCalcNivDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_list || click.row < 0 || click.row >= m_list->GetItemCount()) return 0;
    const std::int64_t index = Project().GetPointIndex(m_list->GetItemText(click.row, 0).trimmed(), nullptr);
    if (index < 0) return 0;
    Project().ActivatePointAt(index);
    const KxPoint3D p = Project().GetPoint3D(index);
    // The place is marked only when one of the two low validity bits is set; a point with a height
    // alone is activated without it.
    if (Project().GetPointValidity(index) & 3) SetHotPlace(p.x, p.y, 1);
    NotifyChanged(0, nullptr);
    return 0;
}

// Returns 1 when the clicked point is in the list and 0 when it is not or there is no list. With
// the Ctrl key held down the click also toggles the row's tick.
int KxCalcNivDialog::CatchPoint(std::int64_t index)
{
    if (!m_list) return 0;
    const QString name = Project().GetPointName(index, 0);
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (KxPointArray::CompareName(m_list->GetItemText(row, 0).trimmed(), name.trimmed()) != 0) continue;
        if (kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL)) m_list->SetCheck(row, m_list->GetCheck(row) ? 0 : 1);
        m_list->SetCurSel(row);
        return 1;
    }
    return 0;
}

void KxCalcNivDialog::OnOK()
{
    if (!m_calc || !UpdateData(true)) return;
    ApplyNormalHeights();
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) {
        // The line report is put out only when repeatedly measured heights are not computed
        // independently.
        if (!m_bIndependent) {
            reports->OpenTmpList(1, 0);
            if (reports->LoadTemplate(QStringLiteral("Geo.CalcNivLine"), 1) == 1) reports->OutputList(1);
        }
        reports->CloseAllTmpLists(1);
    }
    // Three outcomes: a negative value gives the message and keeps the dialog open, 0 keeps it
    // open silently, and a positive value goes on to save and close.
    const int taken = m_calc->Finish();
    kxw::Trace(QStringLiteral("CalcNivDialog.OnOK(): After ReportComparison()"));
    if (taken < 0) {
        Feedback().Ask(QString::fromLatin1(KxNivLineCalc::kModule), 0, 1050, 0, kxcalcnivdialog::kNothingDone);
        return;
    }
    if (taken == 0) return;
    // Size and column factor are stored only on this successful path, so closing with "Schließen"
    // does not save them here.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_dFactor = m_list->GetFactor();
    SaveINI(1);
    EndTask();
    KxMultiPtDialog::OnOK();
}
