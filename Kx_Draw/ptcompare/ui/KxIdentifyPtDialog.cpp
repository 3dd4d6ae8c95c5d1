/*
 * Finds matching control points between the project and a second open project and lets the user
 * rename, select or report them. One window passes through three states: parameters, searching and
 * results; ShowState swaps the controls and the OK button acts according to the state. StartSearch
 * has IdentifyPoints fill m_pairs, which holds for each own point index the partner's index in the
 * second project or a negative value, along with the transformation. FillPairs turns the pairs
 * into rows keyed by the own point index, and FinishResults works on the checked rows through
 * these keys.
 */
#include "ptcompare/ui/KxIdentifyPtDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "transform/KxTransformation.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxidentifyptdialog
{
const QString kModule = QStringLiteral("CompDlg");
// Some of these string ids have the same numbers as controls in the arrays below, for example
// 12921 and 12902. They don't clash, because strings go through LoadString and controls through
// GetDlgItem.
constexpr unsigned kListTitles = 12920;
constexpr unsigned kStartText = 12921;
constexpr unsigned kCancelText = 12902;
constexpr unsigned kOkText = 12922;
constexpr unsigned kInfoText = 12923;
constexpr unsigned kTooFewText = 12924;
constexpr unsigned kRenameQuestion = 12925;
constexpr unsigned kNoSelectionText = 12926;
constexpr unsigned kEqualNamesText = 12927;
constexpr unsigned kScaleText = 12928;
/// The core setting that demands unique point names.
constexpr int kUniqueSetting = 50;

/// The controls of the parameters (states 0 and 1) and of the results (state 2).
const int kParameterControls[] = {12921, 12922, 12902, 12923, 12924, 12925, 12907, 12931, 12908, 12926, 12929};
// ShowState hides and shows exactly what these two arrays name. The OK button is in neither, as it
// serves all three states. The numbers are written out, so a changed control id has to be changed
// here too.
const int kResultControls[] = {12927, 12928, 12910, 12906, 12900};

// This and the next two helpers pass the validity on with the value. WritePairList uses that to
// hand in one point's bits for a coordinate and the common bits of both points for a difference.
QString East(double value, std::uint32_t validity)
{
    return KxPointArray::FormatX(value, validity, 0, u'.', 0);
}
QString North(double value, std::uint32_t validity)
{
    return KxPointArray::FormatY(value, validity, 0, u'.', 0);
}
QString Height(double value, std::uint32_t validity)
{
    return KxPointArray::FormatZ(value, validity, 0, u'.', 0);
}
} // namespace kxidentifyptdialog

KXW_REGISTER_RESOURCES(KxIdentifyPtDialog)
{
    using D = KxIdentifyPtDialog;
    using namespace kxidentifyptdialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kListTitles, QStringLiteral("Punktnamen    |Zugeordnet  "));
    r.AddString(module, kStartText, QStringLiteral("Start"));
    r.AddString(module, kCancelText, QStringLiteral("Abbrechen"));
    r.AddString(module, kOkText, QStringLiteral("OK"));
    r.AddString(module, kInfoText, QStringLiteral("Es wurden %Id Passpunkte zugeordnet"));
    r.AddString(module, kTooFewText,
                QString::fromUtf8("Mit den vorgegebenen Parametern wurden weniger als 3 Passpunkte zugeordnet."));
    // The parts after the bars are the button captions. FinishResults takes the answer 1 as
    // consent to renaming.
    r.AddString(module, kRenameQuestion,
                QString::fromUtf8("Die zugeordneten Punkte können für eine Passpunkttransformation nur verwendet "
                                  "werden, wenn die Punktnamen in beiden Projekten identisch sind.\n\nMöchten Sie "
                                  "die zugeordneten Punkte im aktuellen Projekt lieber doch umbenennen?|&Ja|&Nein"));
    r.AddString(module, kNoSelectionText,
                QString::fromUtf8("Momentan sind keine Punkte ausgewählt (weder in diesem noch im "
                                  "Vergleichsprojekt).\n\nEine Auswahl in der Punktliste ist jederzeit möglich."));
    r.AddString(module, kEqualNamesText,
                QString::fromUtf8("Durch die Umbenennung der Punkte sind %Id Punkte mit gleichem Namen entstanden."));
    r.AddString(module, kScaleText,
                QString::fromUtf8("Sie haben keinen passenden Maßstab angegeben. Für die Berechnung wird der "
                                  "Maßstab 1.0 verwendet."));
    kxw::Dlg d(D::kTemplateId, u"Passpunkte zuordnen");
    d.font(u"Microsoft Sans Serif", 8).size(222, 156);
    // The thick frame makes the window resizable, which the bands set up in OnInitDialog depend
    // on.
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.group(D::kGroup, u"Zuordnung").at(7, 5, 208, 95);
    d.label(D::kSecondLabel, u"&Zum Projekt").at(14, 18, 70, 8);
    d.dropList(D::kSecond).at(90, 16, 118, 60);
    d.label(D::kScaleLabel, u"&Maßstabsfaktor").at(14, 34, 70, 8);
    d.edit(D::kScale).at(130, 32, 78, 12);
    d.label(D::kHzLabel, u"&Lagetoleranz (m)").at(14, 48, 70, 8);
    d.edit(D::kHzTolerance).at(130, 46, 78, 12);
    d.check(D::kUseVtTolerance, u"Auch &Höhentoleranz (m)").at(14, 62, 110, 10);
    d.edit(D::kVtTolerance).at(130, 60, 78, 12);
    d.check(D::kSelectedOnly, u"&Nur selektierte Punkte").at(14, 76, 120, 10);
    d.progress(D::kProgress).at(14, 88, 194, 8);
    // This label and the list below lie on the area of the group box, 5 to 100 in height, where
    // the list ends at 16 + 84 = 100. That works because ShowState never shows parameters and
    // results together.
    d.label(D::kInfo, u"Info...").at(7, 5, 208, 8);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 16, 208, 84);
    d.check(D::kReport, u"&Protokoll erstellen").at(7, 106, 140, 10);
    d.check(D::kRename, u"&Passpunkte umbenennen").at(7, 120, 140, 10);
    d.check(D::kSelect, u"&Selektiere zugeordnete Punkte").at(7, 134, 140, 10);
    d.defButton(IDOK, u"Start").at(161, 134, 54, 14);
    r.AddDialog(module, d);
    // Without a project no dialog is made, so m_pBase is set in every dialog that comes from here.
    KxProjectDialogFamily::Register(QStringLiteral("KxIdentifyPtDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxIdentifyPtDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}

KXW_MAP(KxIdentifyPtDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxIdentifyPtDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxIdentifyPtDialog::kUseVtTolerance, &KxIdentifyPtDialog::OnUseVtTolerance);

KxIdentifyPtDialog::KxIdentifyPtDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_pTransformation(std::make_unique<KxTransformation>())
{
    // Both members are set before Create, since creating the window leads to OnInitDialog, where
    // FillSecondProjects compares the open projects with m_pBase. During this constructor the call
    // reaches this class's OnInitDialog, not that of a class derived from it.
    m_pBase = project;
    m_nWanted = kWantPoint;
    Create(kTemplateId, parent);
}

// Defined here because destroying the owned transformation and list needs their complete types.
KxIdentifyPtDialog::~KxIdentifyPtDialog() = default;

bool KxIdentifyPtDialog::OnInitDialog()
{
    // The size the window opened with is the starting value for the two members, so they hold a
    // usable size even if nothing was stored.
    const QRect opened = GetWindowRect();
    m_nWidth = opened.width();
    m_nHeight = opened.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(QStringLiteral("HZTOL"), &m_hzTolerance);
    LoadINI(QStringLiteral("USEVTTOL"), &m_nUseVt);
    LoadINI(QStringLiteral("VTTOL"), &m_vtTolerance);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(1, QStringLiteral("IdentifyPtDialog"));
    // The list takes the extra height; the boxes and the button below it move with the lower edge.
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    const int bottom = AddResizingBand(0);
    for (const int id : {int(kReport), int(kRename), int(kSelect), int(IDOK)})
        AddResizingCtrl(bottom, unsigned(id), 0);
    KxTaskDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) {
        const QRect at = GetWindowRect();
        // Only the size is taken from the settings; the position stays where the window opened.
        MoveWindow(at.x(), at.y(), m_nWidth, m_nHeight);
    }
    // The list window must exist before ShowState, which hides it for the parameters.
    // FillSecondProjects comes after the base class's initialisation and therefore selects its
    // entry itself.
    CreateList();
    FillSecondProjects();
    ShowState(kParameters);
    OnUseVtTolerance();
    return true;
}

void KxIdentifyPtDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        // A null m_pList stands for "no list" in the rest of the class: the methods test it and
        // then treat the dialog as having no rows.
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kxidentifyptdialog::kListTitles, 1.0);
    m_pList->SetListMode(1, 0);
    m_pList->SetSortModus(0, 3, 1);
    m_pList->SetSortModus(1, 3, 1);
}

void KxIdentifyPtDialog::FillSecondProjects()
{
    m_seconds.clear();
    auto* list = GetDlgItemAs<kxw::ComboBox>(kSecond);
    for (KxCoorBase* other : KxCoorGeoTasks::GetOpenProjects()) {
        // A result of two pairs or fewer is rejected in StartSearch, so a project with only two
        // points could never give a usable one and isn't offered.
        if (!other || other == m_pBase || other->GetPointCount() <= 2) continue;
        m_seconds.push_back(other);
        if (list) list->AddString(other->GetName(0));
    }
    m_nSecond = 0;
    if (list && !m_seconds.empty()) list->SetCurSel(0);
}

void KxIdentifyPtDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kSecond, m_nSecond);
    kxw::DDX_Text(dx, kScale, m_factor);
    kxw::DDX_Text(dx, kHzTolerance, m_hzTolerance);
    kxw::DDX_Check(dx, kUseVtTolerance, m_nUseVt);
    kxw::DDX_Text(dx, kVtTolerance, m_vtTolerance);
    kxw::DDX_Check(dx, kSelectedOnly, m_nSelectedOnly);
    kxw::DDX_Check(dx, kReport, m_nList);
    kxw::DDX_Check(dx, kRename, m_nRename);
    kxw::DDX_Check(dx, kSelect, m_nSelect);
}

void KxIdentifyPtDialog::OnUseVtTolerance()
{
    // Asks the check box and not m_nUseVt, which is out of date between a click and the next
    // UpdateData.
    if (kxw::Wnd* edit = GetDlgItem(kVtTolerance)) edit->EnableWindow(IsDlgButtonChecked(kUseVtTolerance) == 1);
}

void KxIdentifyPtDialog::ShowState(int state)
{
    using namespace kxidentifyptdialog;
    m_nState = state;
    // The search still shows the parameters; only the progress bar and the button text tell the
    // two states apart.
    for (int id : kParameterControls)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(state == kResults ? kxm::SW_HIDE : kxm::SW_SHOW);
    for (int id : kResultControls)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(state == kResults ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (m_pList) m_pList->ShowWindow(state == kResults ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* progress = GetDlgItem(kProgress)) progress->EnableWindow(state == kSearching);
    // Renaming makes sense only if a pair has different names. FillPairs finds that out, so it has
    // to run before the results are shown.
    if (kxw::Wnd* rename = GetDlgItem(kRename)) rename->EnableWindow(m_bNamesDiffer != 0);
    const unsigned text = state == kParameters ? kStartText : state == kSearching ? kCancelText : kOkText;
    SetDlgItemText(IDOK, kxw::LoadString(text));
}

KxCoorBase* KxIdentifyPtDialog::Second() const
{
    // Null if nothing is selected (-1) or no project was offered; StartSearch then returns without
    // searching.
    return m_nSecond >= 0 && m_nSecond < int(m_seconds.size()) ? m_seconds[std::size_t(m_nSecond)] : nullptr;
}

void KxIdentifyPtDialog::OnOK()
{
    // Tested before UpdateData, so pressing the button during a search doesn't overwrite the
    // members the search was started with.
    if (m_nState == kSearching) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    if (m_nState == kParameters) {
        StartSearch();
        return;
    }
    FinishResults();
}

void KxIdentifyPtDialog::StartSearch()
{
    using namespace kxidentifyptdialog;
    KxDialogFeedback feedback(this);
    double scale = m_factor.trimmed().isEmpty() ? 0.0 : GetDouble(m_factor, 0, 0, 1);
    // Written as a negated comparison so that a result that is not a number is caught as well as
    // zero, negative and tiny factors. The input "0" brings the message, puts 1.0000 into the
    // field and the search goes on with 1.0.
    if (m_factor.trimmed().isEmpty() || !(scale >= 1e-6)) {
        feedback.Ask(kModule, kTemplateId, 1050, 0, kScaleText);
        m_factor = QStringLiteral("1.0000");
        SetDlgItemText(kScale, m_factor);
        scale = 1.0;
    }
    const double hz = GetDouble(m_hzTolerance, 0, 0, 1);
    // A tolerance of -1 stands for "heights not compared"; 0 would be a real tolerance.
    const double vt = m_nUseVt ? GetDouble(m_vtTolerance, 0, 0, 1) : -1.0;
    KxCoorBase* second = Second();
    if (!second || !m_pBase) return;
    // A selection in either project is enough to go on; the message comes only if both have none.
    if (m_nSelectedOnly && m_pBase->GetSelPointCount() < 1 && second->GetSelPointCount() < 1) {
        feedback.Ask(kModule, kTemplateId, 1095, 0, kNoSelectionText);
        return;
    }
    // The state has to change before the search starts, because OnOK recognises a press on the
    // button as an abort by it.
    ShowState(kSearching);
    StartProcess(0u, 0);
    m_nFound = m_pBase->GetPointArray()->IdentifyPoints(second->GetPointArray(), &m_pairs, m_pTransformation.get(),
                                                         hz, vt, &scale, m_nSelectedOnly, feedback, 0.0, 100.0);
    // Read before EndProcess closes the run the flag belongs to.
    const bool cancelled = GetContinueFlag() == 0;
    EndProcess(0);
    // At least three pairs are needed. A cancelled search with fewer goes back to the parameters
    // without the message, as the user knows the reason; one that still returned three or more
    // goes on to the results.
    if (m_nFound <= 2) {
        if (!cancelled) feedback.Ask(kModule, kTemplateId, 1090, 0, kTooFewText);
        ShowState(kParameters);
        return;
    }
    // The partner project is held separately from the list index, because m_pairs refers to its
    // points and m_nSecond is read again at the next UpdateData. FillPairs needs it, so it is set
    // first.
    m_pSecond = second;
    FillPairs();
    SetDlgItemText(kInfo, kxw::Format(kxw::LoadString(kInfoText), m_nFound));
    ShowState(kResults);
    NotifyChanged(0, nullptr);
}

int KxIdentifyPtDialog::ShowProcess(double percent)
{
    // The search reports from 0 to 100, which is used directly as the bar position after rounding:
    // 49.6 shows as 50. The base class's result is passed back unchanged.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(int(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

void KxIdentifyPtDialog::FillPairs()
{
    m_bNamesDiffer = 0;
    if (!m_pList || !m_pSecond) return;
    m_pList->DeleteAllItems();
    // The loop index is a point of this project and the value its partner. Pairs of {4, -1, 0}
    // give two rows, point 0 with partner 4 and point 2 with partner 0; point 1 is left out.
    for (std::int64_t i = 0; i < m_pairs.GetCount(); ++i) {
        const std::int64_t partner = m_pairs.GetAt(i);
        if (partner < 0) continue;
        const QString name = m_pBase->GetPointName(i, 0);
        const QString other = m_pSecond->GetPointName(partner, 0);
        // One differing pair is enough to set the flag, and CompareName decides what differs, as
        // it does in GiveNewNames.
        if (KxPointArray::CompareName(name, other) != 0) m_bNamesDiffer = 1;
        // The bar separates the two columns, as in the title string. The point index goes along as
        // the key, so a row still leads to its point after sorting.
        m_pList->InsertItem(m_pList->GetItemCount(), name + u'|' + other, std::uint64_t(i), 1);
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

std::int64_t KxIdentifyPtDialog::PointOfRow(int row) const
{
    // Takes -1, the index of an empty selection, as well as rows past the end, and answers both
    // with -1.
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return -1;
    return std::int64_t(m_pList->GetKey(row));
}

void KxIdentifyPtDialog::FinishResults()
{
    using namespace kxidentifyptdialog;
    KxDialogFeedback feedback(this);
    m_pBase->LockEdit(0);
    // The question is asked only if names differ and the box is not ticked. With the box ticked
    // renaming goes ahead at once, and with equal names nothing is asked.
    const bool rename =
        m_bNamesDiffer && (m_nRename || feedback.Ask(kModule, kTemplateId, 1090, 0, kRenameQuestion) == 1);
    // Renaming comes before the pair list is written, because that list shows the old name from
    // the row next to the name the point has now.
    if (rename) GiveNewNames(feedback);
    // Points of checked rows are added to the selection; points already selected stay so.
    if (m_nSelect && m_pList)
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetCheck(row) == 1) m_pBase->SetPointSel(PointOfRow(row), 1);
    if (m_nList) WritePairList();
    EndTask();
    // The user may have resized the window, so its present size is taken just before SaveINI.
    const QRect at = GetWindowRect();
    m_nWidth = at.width();
    m_nHeight = at.height();
    SaveINI(1);
    if (rename) m_pBase->RefreshView(6);
    KxTaskDialog::OnOK();
}

void KxIdentifyPtDialog::GiveNewNames(KxFeedback& feedback)
{
    using namespace kxidentifyptdialog;
    // The three lists run in parallel: entry k of each belongs to the same point. The old names
    // must be collected now, since after SetNames the project returns only the new ones.
    std::vector<std::int64_t> points;
    QStringList names, oldNames;
    for (int row = 0; m_pList && m_pSecond && row < m_pList->GetItemCount(); ++row) {
        const std::int64_t i = PointOfRow(row);
        if (m_pList->GetCheck(row) != 1 || i < 0 || i >= m_pairs.GetCount()) continue;
        const QString name = m_pBase->GetPointName(i, 0);
        const QString other = m_pSecond->GetPointName(m_pairs.GetAt(i), 0);
        // Pairs with equal names are skipped. If that leaves nothing, the method ends before
        // SetNames and no undo step arises.
        if (KxPointArray::CompareName(name, other) == 0) continue;
        points.push_back(i);
        names << other;
        oldNames << name;
    }
    if (points.empty()) return;
    // One step of the undo memory (kind 8) takes every new name back.
    if (!m_pBase->SetNames(points, names, 1)) return;
    if (m_nList) WriteRenameList(points, oldNames);
    KxCoreServices& core = KxCoreServices::Get();
    // Counted after the renaming, as a partner's name may already belong to another point here.
    // The message only informs: the new names stay, and its answer isn't used.
    const std::int64_t equal = m_pBase->GetPointArray()->GetMultipleNames(nullptr);
    if (core.GetSetting(kUniqueSetting) == 1 && equal > 0)
        feedback.Ask(kModule, kTemplateId, 1090, 0, kEqualNamesText, equal);
}

void KxIdentifyPtDialog::WriteRenameList(const std::vector<std::int64_t>& points, const QStringList& oldNames)
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // Without the report service or the template just the list is missing; the renaming has
    // already been done.
    if (!reports || !reports->LoadTemplate(QStringLiteral("PtArray.RenumberNames"), 1)) return;
    KxPointArray* store = m_pBase->GetPointArray();
    for (std::size_t k = 0; k < points.size(); ++k) {
        double x = 0.0, y = 0.0, z = 0.0;
        store->GetPoint(points[k], &x, &y, &z);
        tag_OBJINFO info;
        store->GetInfo(points[k], &info);
        // The new name is read back from the project, the old one comes from the parallel list.
        reports->SetListValue(QStringLiteral("$NEW"), m_pBase->GetPointName(points[k], 0));
        reports->SetListValue(QStringLiteral("$OLD"), oldNames[int(k)]);
        reports->SetListValue(QStringLiteral("EAST"), x);
        reports->SetListValue(QStringLiteral("NORTH"), y);
        reports->SetListValue(QStringLiteral("$TEXT"), info.pObjType ? info.pObjType->GetDescription() : QString());
    }
    reports->OutputList(1);
}

void KxIdentifyPtDialog::WritePairList()
{
    using namespace kxidentifyptdialog;
    // The transformation must pass its check because every line below maps a point with it.
    if (!m_pSecond || !m_pList || !m_pTransformation->Check()) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !reports->LoadTemplate(QStringLiteral("Trans.MatchControlPoints"), 1)) return;
    reports->SetListValue(QStringLiteral("$BASE1"), m_pBase->GetName(0));
    reports->SetListValue(QStringLiteral("$BASE2"), m_pSecond->GetName(0));
    reports->SetListValue(QStringLiteral("SCALE"), m_factor);
    reports->SetListValue(QStringLiteral("HZTOL"), m_hzTolerance);
    // Left empty if heights were not compared, so the list doesn't show a tolerance that had no
    // effect.
    reports->SetListValue(QStringLiteral("VTTOL"), m_nUseVt ? m_vtTolerance : QString());
    KxPointArray* mine = m_pBase->GetPointArray();
    KxPointArray* theirs = m_pSecond->GetPointArray();
    // The rows in index order of the project's points.
    std::vector<std::pair<std::int64_t, int>> rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row) == 1) rows.emplace_back(PointOfRow(row), row);
    // Pairs are ordered by their first part, the point index. Rows 0, 1 and 2 with points 7, 2 and
    // 5 become (2, 1), (5, 2) and (7, 0), and the row number still finds the right text below.
    std::sort(rows.begin(), rows.end());
    for (const auto& [i, row] : rows) {
        const std::int64_t j = m_pairs.GetAt(i);
        double x1 = 0.0, y1 = 0.0, z1 = 0.0, x2 = 0.0, y2 = 0.0, z2 = 0.0;
        const std::uint32_t v1 = mine->GetPoint(i, &x1, &y1, &z1);
        const std::uint32_t v2 = theirs->GetPoint(j, &x2, &y2, &z2);
        // The own point is carried into the second project's system, and all differences are
        // partner minus mapped point. With a mapped x of 100.00 and a partner at 100.03, DEAST is
        // 0.03.
        const KxPoint mapped = m_pTransformation->TransPoint(x1, y1);
        const double zt = m_pTransformation->TransHeight(z1);
        // A difference is valid only where both points are: bits 7 and 3 leave 3, so the component
        // of bit 4 counts as missing.
        const std::uint32_t common = v1 & v2;
        // The row still holds the name from before a renaming, while GetPointName below gives the
        // current one.
        const QString oldName = m_pList->GetItemText(row, 0).trimmed();
        tag_OBJINFO info1, info2;
        mine->GetInfo(i, &info1);
        theirs->GetInfo(j, &info2);
        reports->SetListValue(QStringLiteral("$OLDNAME1"), oldName);
        reports->SetListValue(QStringLiteral("$NAME1"), m_pBase->GetPointName(i, 0));
        reports->SetListValue(QStringLiteral("EAST1"), East(x1, v1));
        reports->SetListValue(QStringLiteral("NORTH1"), North(y1, v1));
        reports->SetListValue(QStringLiteral("HEIGHT1"), Height(z1, v1));
        reports->SetListValue(QStringLiteral("EAST1T"), East(mapped.x, v1));
        reports->SetListValue(QStringLiteral("NORTH1T"), North(mapped.y, v1));
        reports->SetListValue(QStringLiteral("$NAME2"), m_pSecond->GetPointName(j, 0));
        reports->SetListValue(QStringLiteral("EAST2"), East(x2, v2));
        reports->SetListValue(QStringLiteral("NORTH2"), North(y2, v2));
        reports->SetListValue(QStringLiteral("HEIGHT2"), Height(z2, v2));
        reports->SetListValue(QStringLiteral("DEAST"), East(x2 - mapped.x, common));
        reports->SetListValue(QStringLiteral("DNORTH"), North(y2 - mapped.y, common));
        reports->SetListValue(QStringLiteral("DHEIGHT"),
                              m_nUseVt ? Height(z2 - zt, common) : QString());
        // The distance in plan, without height: differences of 0.03 and 0.04 give "0.050000".
        reports->SetListValue(QStringLiteral("HZDIST"),
                              QString::asprintf("%.6f", std::hypot(x2 - mapped.x, y2 - mapped.y)));
        reports->SetListValue(QStringLiteral("$CODE1"), info1.pObjType ? info1.pObjType->GetCode() : QString());
        reports->SetListValue(QStringLiteral("$CODE2"), info2.pObjType ? info2.pObjType->GetCode() : QString());
    }
    reports->OutputList(1);
}

kxw::LRESULT KxIdentifyPtDialog::OnListClick(kxw::ListClick, kxw::LPARAM)
{
    if (m_nState != kResults || !m_pList) return 0;
    // With no row selected this becomes -1, meaning no point.
    m_nHotPoint = PointOfRow(m_pList->GetCurSel());
    NotifyChanged(0, nullptr);
    return 0;
}

int KxIdentifyPtDialog::CatchPoint(std::int64_t index)
{
    if (m_nState != kResults || !m_pList) return 0;
    // The lookup goes by key, so it finds the row in any sort order. A point without a row changes
    // nothing, but 1 is still returned; 0 is returned only outside the results or without a list.
    const int row = m_pList->SeekIndexOfKey(std::uint64_t(index));
    if (row >= 0) {
        m_pList->SetCurSel(row);
        m_nHotPoint = index;
        NotifyChanged(0, nullptr);
    }
    return 1;
}

void KxIdentifyPtDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              std::uint32_t colour, double size)
{
    if (!dc || m_nState != kResults || !m_pList) return;
    // The radius is never below 3, so small sizes still give a visible circle: 2 * 3 + 1 = 7
    // pixels across.
    const int radius = std::max(3, int(std::lround(size)));
    const auto circle = [&](std::int64_t point) {
        const KxPoint3D p = m_pBase->GetPoint3D(point);
        const QPoint at = GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(at.x() - radius, at.y() - radius, 2 * radius + 1, 2 * radius + 1));
    };
    const int current = m_pList->GetCurSel();
    // All listed points except the current one are drawn first with the pen and brush already in
    // the context, whether their rows are checked or not.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (row != current) circle(PointOfRow(row));
    if (current < 0) return;
    std::uint32_t active = colour;
    // If there is no layer service, the current point is filled with the colour handed in.
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    dc->SelectPen(QPen(kxw::ColorFromRef(active), 1));
    dc->SelectBrush(QBrush(kxw::ColorFromRef(active)));
    // Drawn last, so that the filled circle of the current point lies on top of its neighbours.
    // The previous pen and brush are put back afterwards for whatever the caller draws next.
    circle(PointOfRow(current));
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
}
