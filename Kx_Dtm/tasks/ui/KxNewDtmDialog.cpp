#include "tasks/ui/KxNewDtmDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmNewModel.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxnewdtmdialog
{
const QString kModule = QStringLiteral("DtmSetup");
/// The picture of the refusals.
constexpr unsigned kRefusalPicture = 1085;
/// Tolerances (m) below this are refused, above kDaringTolerance asked for.
constexpr double kSmallestTolerance = 0.001;
constexpr double kDaringTolerance = 10.0;
/// The controls of the point choice, hidden while the group list is shown.
constexpr int kChoiceControls[] = {KxNewDtmDialog::kAllPoints,   KxNewDtmDialog::kSelectedPoints,
                                   KxNewDtmDialog::kToleranceLabel, KxNewDtmDialog::kTolerance,
                                   KxNewDtmDialog::kMethodLabel,  KxNewDtmDialog::kMethod};
} // namespace kxnewdtmdialog

KXW_REGISTER_RESOURCES(KxNewDtmDialog)
{
    using namespace kxw::tpl;
    using D = KxNewDtmDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kSelectedText, QStringLiteral("&Selektierte Punkte (%Id)"));
    r.AddString(module, D::kGroupTitles, QStringLiteral("Gruppe |Punkt-Name    |Code  |Abstand |Delta-H "));
    r.AddString(module, D::kStopText, QStringLiteral("Ab&brechen"));
    r.AddString(module, D::kTooClose,
                QString::fromUtf8("Lagegleiche Punkte können nicht vermascht werden.\n\nBeachten Sie bitte, dass "
                                  "DGM-Punkte einen Mindestabstand von %.1f mm benötigen."));
    r.AddString(module, D::kDaringTolerance,
                QString::fromUtf8("Die Annahme lagegleicher Punkte innerhalb von %.3f m erscheint sehr gewagt. Sind "
                                  "Sie sich wirklich sicher?|&Ja|&Nein"));
    r.AddString(module, D::kMethodNames, QString::fromUtf8("Kürzeste Diagonale|Maximale Dreiecksgüte|Vermittelnd"));
    kxw::Dlg d(D::kTemplateId, u"Neues DGM aufbauen");
    d.font(u"Microsoft Sans Serif", 8).size(250, 150);
    d.group(D::kChoiceBox, u"Punktauswahl").at(7, 4, 236, 40);
    d.radio(D::kAllPoints, u"&Alle 3D-Punkte", Group | TabStop).at(14, 16, 220, 10);
    d.radio(D::kSelectedPoints, u"").at(14, 29, 220, 10);
    d.end();
    d.label(D::kToleranceLabel, u"&Eliminierung vorschlagen falls näher als (m)").at(7, 54, 170, 8);
    d.edit(D::kTolerance, QString(), Group | TabStop).at(183, 52, 60, 12);
    d.label(D::kMethodLabel, u"&Vermaschungsmethode").at(7, 72, 100, 8);
    d.dropList(D::kMethod, TabStop).at(113, 70, 130, 60);
    d.label(D::kHint, u"Bitte wählen Sie in jeder Gruppe (1,2...) jeweils 1 Punkt, der zum DGM gehören soll.")
        .at(7, 90, 236, 18);
    d.progress(D::kProgress).at(7, 112, 236, 10);
    d.defButton(IDOK, u"OK", Group).at(100, 128, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxNewDtmDialog, KxTaskDialog).on(kxm::ListClick, &KxNewDtmDialog::OnListClick);

KxNewDtmDialog::KxNewDtmDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm), m_model(std::make_unique<KxDtmNewModel>(dtm))
{
    m_pBase = base;
    Create(kTemplateId, parent);
}

KxNewDtmDialog::~KxNewDtmDialog()
{
    if (m_groupList) m_groupList->DeleteAllItems();
}

bool KxNewDtmDialog::OnInitDialog()
{
    m_pointChoice = 0;
    m_toleranceText = QStringLiteral("0.1");
    m_method = 1;
    LoadINI(QStringLiteral("HZTOL"), &m_toleranceText);
    LoadINI(QStringLiteral("METHOD"), &m_method);
    LoadINI(1, QStringLiteral("NewDtmDialog"));
    KxTaskDialog::OnInitDialog();
    const std::int64_t selected = CountSelected();
    SetTextOf(kSelectedPoints, kxw::Format(kxw::LoadString(kSelectedText), selected));
    if (kxw::Wnd* radio = GetDlgItem(kSelectedPoints)) radio->EnableWindow(selected > 0);
    if (selected > 0) m_pointChoice = 1;
    if (auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethod)) {
        for (const QString& name : kxw::LoadString(kMethodNames).split(u'|'))
            methods->AddString(name);
    }
    if (m_method < 0 || m_method > 2) m_method = 1;
    if (kxw::Wnd* hint = GetDlgItem(kHint)) hint->ShowWindow(kxm::SW_HIDE);
    if (auto* progress = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        progress->SetRange(0, 100);
        progress->SetPos(0);
    }
    m_stage = 1;
    UpdateData(false);
    return true;
}

void KxNewDtmDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    if (m_stage != 1) return;
    kxw::DDX_Radio(dx, kAllPoints, m_pointChoice);
    kxw::DDX_Text(dx, kTolerance, m_toleranceText);
    kxw::DDX_CBIndex(dx, kMethod, m_method);
}

std::int64_t KxNewDtmDialog::CountSelected() const
{
    KxProject* project = m_dtm.GetProject();
    if (!project) return 0;
    std::int64_t selected = 0;
    for (std::int64_t k = 0; k < project->GetPointCount(); ++k)
        if (project->IsSelPoint(k)) ++selected;
    return selected;
}

int KxNewDtmDialog::ShowProcess(double percent)
{
    if (auto* progress = GetDlgItemAs<kxw::ProgressCtrl>(kProgress))
        progress->SetPos(static_cast<int>(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

void KxNewDtmDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    if (m_stage == 1) {
        ChoosePoints();
        return;
    }
    KeepChecked();
}

void KxNewDtmDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    // The current model was never touched before a build: there is nothing to put back.
    KxTaskDialog::OnCancel();
}

bool KxNewDtmDialog::ReadTolerance(double* tolerance)
{
    *tolerance = std::fabs(GetDouble(m_toleranceText, 0, 0, 1, nullptr));
    if (!(*tolerance >= kxnewdtmdialog::kSmallestTolerance)) {
        GotoDlgCtrl(kTolerance, 0);
        QueryBox(kxnewdtmdialog::kModule, kTemplateId, kxnewdtmdialog::kRefusalPicture, 0, kTooClose, 1.0);
        return false;
    }
    if (*tolerance <= kxnewdtmdialog::kDaringTolerance) return true;
    GotoDlgCtrl(kTolerance, 0);
    return QueryBox(kxnewdtmdialog::kModule, kTemplateId, kxnewdtmdialog::kRefusalPicture, 0, kDaringTolerance,
                    *tolerance) == 1;
}

void KxNewDtmDialog::ChoosePoints()
{
    if (!UpdateData(true)) return;
    double tolerance = 0.0;
    if (!ReadTolerance(&tolerance)) return;
    KxDialogFeedback feedback(this);
    if (!m_dtm.SaveModified(feedback)) {
        OnCancel();
        return;
    }
    if (m_model->ChoosePoints(m_pointChoice, feedback) < 3) return;
    m_stage = 2;
    std::int64_t groups = 0;
    {
        kxw::WaitCursor wait;
        groups = m_model->FindGroups(tolerance);
    }
    if (groups == 0) {
        BuildModel();
        return;
    }
    ShowGroups();
}

void KxNewDtmDialog::ShowGroups()
{
    const KxDtmNearPointGroups* groups = m_model->GetGroups();
    KxPointArray* points = m_dtm.GetDtmBase() ? m_dtm.GetDtmBase()->GetPointArray() : nullptr;
    m_groupList = std::make_unique<KxListCtrl>();
    if (!groups || !points || !m_groupList->Create(kChoiceBox, this, nullptr)) {
        m_groupList.reset();
        m_stage = 1;
        return;
    }
    KxListCtrl& list = *m_groupList;
    list.SetTitle(kGroupTitles, 1.0);
    list.SetListMode(1, 0);
    list.AllowSelMenu(1, nullptr);
    list.SetSortModus(0, 3, 1);
    list.SetSortModus(1, 1, 1, nullptr, &KxPointArray::CompareName);
    list.SetSortModus(2, 1, 1);
    list.SetSortModus(3, 3, 1);
    list.SetSortModus(4, 3, 1);
    list.ShowTooltips(static_cast<const QString*>(nullptr), 1);
    const QString separator(list.GetSeparator());
    int row = 0;
    for (const KxDtmNearPointGroups::Row& member : groups->Rows()) {
        const KxDtmNearPointGroups::Point& point = groups->GetPoints()[member.member];
        tag_OBJINFO info{};
        points->GetInfo(point.key, &info);
        const QString code = info.pObjType ? info.pObjType->GetCode() : QString();
        const QString text = QString::number(member.group) + separator + points->GetName(point.key).trimmed() +
                             separator + code + separator + QString::number(member.distance, 'f', 3) + separator +
                             QString::number(member.deltaHeight, 'f', 3);
        list.InsertItem(row++, text, static_cast<std::uint64_t>(point.key), member.kept ? 1 : 0);
    }
    if (kxw::Wnd* hint = GetDlgItem(kHint)) hint->ShowWindow(kxm::SW_SHOW);
    for (const int id : kxnewdtmdialog::kChoiceControls)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
}

void KxNewDtmDialog::KeepChecked()
{
    if (!m_groupList) return;
    std::vector<std::int64_t> dropped;
    for (int row = 0; row < m_groupList->GetItemCount(); ++row)
        if (!m_groupList->GetCheck(row)) dropped.push_back(static_cast<std::int64_t>(m_groupList->GetKey(row)));
    // The points of the unchecked rows stay out; a row checked again brings its point back.
    m_model->Drop(dropped);
    if (m_model->CountCoincidentGroups() > 0) {
        QueryBox(kxnewdtmdialog::kModule, kTemplateId, kxnewdtmdialog::kRefusalPicture, 0, kTooClose, 1.0);
        return;
    }
    BuildModel();
}

void KxNewDtmDialog::BuildModel()
{
    KxProject* project = m_dtm.GetProject();
    SetTextOf(IDOK, kStopText);
    StartProcess(0u, 0);
    const int locked = project ? project->LockEdit(0) : 0;
    kxw::Trace(QStringLiteral("DtmSetup.OnOK stage=%d"), m_stage);
    m_method = GetIndexOf(kMethod);
    int built = 0;
    {
        kxw::WaitCursor wait;
        KxDialogFeedback feedback(this);
        built = m_model->Build(m_method, feedback);
    }
    if (project) project->LockEdit(locked);
    EndProcess(0);
    if (!built) {
        OnCancel();
        return;
    }
    SaveINI(1);
    KxTaskDialog::OnOK();
}

void KxNewDtmDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || !m_groupList) return;
    GotoPoint(static_cast<std::int64_t>(m_groupList->GetKey(click.row)));
}
