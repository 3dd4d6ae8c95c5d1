/*
 * Lets the user check lines of the project's cross sections and hands the checked ones with a
 * target project to KxProfLineMove. The filter text is the hub: OnAxisSelected takes it from the
 * axis box, activates that alignment in the project, refills the list and sets the state of the OK
 * button. Picks in the view arrive in CatchAxis and CatchCoords and join the same path through
 * SelectAxisName. The project pointers in m_targets run parallel to the target box behind its two
 * fixed entries, so both have to grow together. During setup the axis box and the list must exist
 * before OnAxisSelected runs for the first time.
 */
#include "profile/ui/KxMoveHorizonDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "framework/ui/KxMiniDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfLineMove.h"
#include "profile/KxProfilesFacade.h"

#include <QStringList>
#include <QWidget>

namespace kxmovehorizondialog
{
const QString kSection = QStringLiteral("RemoveHorizonDialog");
const QString kAllAxes = QStringLiteral("Alle Achsen");
// Positions in the target box, in the order in which FillTargets adds the entries. From
// kFirstProject on, the entry less kFirstProject is the index in m_targets.
constexpr int kBin = 0;
constexpr int kNewProject = 1;
constexpr int kFirstProject = 2;
constexpr unsigned kLeftPress = 1;
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 132;
// Offset of the name prompt from the upper left corner of the target box; negative values place it
// further left and higher.
constexpr int kPromptLeft = -9;
constexpr int kPromptTop = -34;
constexpr int kNewNameLength = 64;

/// The rows of the line list with their keys and check marks.
class ListRows : public KxProfile::LineRows
{
public:
    // Holds only a reference, so the list has to outlive this object; OnOK creates it on the stack
    // for a single move.
    explicit ListRows(KxListCtrl& list) : m_list(list) {}
    int GetRowCount() const override { return m_list.GetItemCount(); }
    // Reverses the widening done in FillList: a key of -5 is stored as a huge unsigned number and
    // becomes -5 again by way of the signed 64-bit type.
    int GetKey(int row) const override { return static_cast<int>(static_cast<std::int64_t>(m_list.GetKey(row))); }
    int GetCheck(int row) const override { return m_list.GetCheck(row); }

private:
    KxListCtrl& m_list;
};

QString WarningsWritten()
{
    return QString::fromUtf8("Beim Verschieben oder Löschen von Horizonten oder EPs wurden Warnungen in die "
                             "ERR-Datei geschrieben.");
}

// Gives null both without a project and when the facade is of another type, so callers need to
// test just one pointer.
KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

KxTaskDialog* Start(KxTaskCall& call)
{
    return new KxMoveHorizonDialog(call.project, static_cast<kxw::Wnd*>(call.view));
}
} // namespace kxmovehorizondialog

KXW_REGISTER_RESOURCES(KxMoveHorizonDialog)
{
    using D = KxMoveHorizonDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profillinien organisieren");
    d.font(u"Microsoft Sans Serif", 8).size(180, 160);
    d.label(17391, u"&Quellprojekt").at(7, 9, 50, 10);
    d.edit(D::kSource, u"", kxw::tpl::Style(kxw::ws::EsReadOnly)).at(60, 7, 113, 12);
    d.label(17346, u"&Bezugsachse").at(7, 25, 50, 10).dropList(D::kAxisBox).at(60, 23, 113, 80);
    d.placeholder(D::kLines, kxw::Kind::ListView).at(7, 40, 166, 92);
    d.defButton(IDOK, u"&Verschiebe").at(7, 139, 50, 14);
    d.label(17394, u"in").at(62, 141, 10, 10);
    // The target box has the same number as the template, 17390. One is the id of a control and
    // the other that of a dialog resource, so they do not collide.
    d.dropList(D::kTargetBox).at(75, 139, 98, 80);
    r.AddDialog(module, d);
    KxProfLineMove::SetStarter(&kxmovehorizondialog::Start);
}

KXW_MAP(KxMoveHorizonDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxMoveHorizonDialog::kAxisBox, &KxMoveHorizonDialog::OnAxisSelected)
    .onControl(kxm::CBN_SELENDOK, KxMoveHorizonDialog::kTargetBox, &KxMoveHorizonDialog::UpdateOK)
    .on(kxm::ListCheck, &KxMoveHorizonDialog::UpdateOK);

KxMoveHorizonDialog::KxMoveHorizonDialog(KxCoorBase* base, kxw::Wnd* parent) : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = base;
    m_nWanted = kWanted;
    Create(kTemplateId, parent);
}

KxMoveHorizonDialog::~KxMoveHorizonDialog() = default;

// Null without a project or without a profiles facade. The pointer is fetched for each use and not
// kept in a member.
KxProfilesFacade* KxMoveHorizonDialog::Profiles() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

bool KxMoveHorizonDialog::OnInitDialog()
{
    using namespace kxmovehorizondialog;
    // The current size serves as the default before the addresses go to LoadINI. OnCancel puts the
    // final size into the same two members before it saves.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, kSection);
    const std::vector<std::vector<std::pair<int, int>>> bands = {
        {{17391, 0}, {kSource, 2}}, {{17346, 0}, {kAxisBox, 2}}, {{IDOK, 0}, {17394, 0}, {kTargetBox, 2}}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // The list gets a band of its own between the axis row and the button row, so the bands
        // keep the order of the template from top to bottom.
        if (i == 2) AddResizingCtrl(AddResizingBand(2), kLines, 2);
        const int band = AddResizingBand(0);
        for (const auto& [id, mode] : bands[i])
            AddResizingCtrl(band, static_cast<unsigned>(id), mode);
    }
    KxTaskDialog::OnInitDialog();
    // The width cannot go below the 180 of the template, while the height may shrink from 160 to
    // 132.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    FillAxes();
    FillTargets();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kLines), this, nullptr)) {
        m_pList->SetTitle(QStringLiteral("Code      |Beschreibung           |Pkte"), m_factor);
        m_pList->SetListMode(1, 0);
    } else {
        // From here on a null m_pList means that there is no list; FillList, UpdateOK and OnOK
        // test for it.
        m_pList.reset();
    }
    // Called by hand to derive the filter from the entry that FillAxes selected. It has to follow
    // the creation of the list, since FillList does nothing without one.
    OnAxisSelected();
    InitDraw(0);
    if (KxProject* project = GetProject()) SetTextOf(kSource, project->GetName(1));
    GotoDlgCtrl(kTargetBox, 0);
    return false;
}

void KxMoveHorizonDialog::FillAxes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    const KxProfilesFacade* profiles = Profiles();
    if (!box) return;
    QStringList names;
    if (const KxAxesFacade* axes = kxmovehorizondialog::AxesOf(GetProject()))
        for (std::int64_t i = 0; i < axes->GetCount(); ++i)
            names << axes->GetName(i);
    // Cross sections can name an alignment that the project does not hold. Their names are added
    // too, so that such sections can still be filtered.
    for (std::int64_t i = 0; profiles && i < profiles->GetCount(); ++i)
        names << profiles->GetProfile(i)->GetAxisName();
    names.removeDuplicates();
    names.sort();
    box->AddString(kxmovehorizondialog::kAllAxes);
    for (const QString& name : names)
        box->AddString(name);
    box->SetCurSel(0);
    KxProject* project = GetProject();
    unsigned kind = 0;
    const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    const KxAxesFacade* axes = kxmovehorizondialog::AxesOf(project);
    constexpr unsigned kActiveAxisKind = 3;
    if (kind == kActiveAxisKind && axes && active >= 0 && active < axes->GetCount()) {
        // The entry for all alignments stands first, so a name sits one place further down in the
        // box than in the sorted list. With the names A, B and C and C active, indexOf gives 2 and
        // entry 3 is selected.
        const int entry = static_cast<int>(names.indexOf(axes->GetName(active)));
        if (entry >= 0) box->SetCurSel(entry + 1);
    }
}

// Meant for one call during setup: m_targets is cleared here but the box is not, and a second call
// would shift the two against each other.
void KxMoveHorizonDialog::FillTargets()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kTargetBox);
    if (!box) return;
    box->AddString(QStringLiteral("Papierkorb"));
    box->AddString(QStringLiteral("Neues Projekt"));
    m_targets.clear();
    for (KxProject* project : KxProject::GetOpenProjects()) {
        // The dialog's own project is no target. Skipping it before both additions keeps m_targets
        // and the box in step.
        if (project == GetProject()) continue;
        m_targets.push_back(project);
        box->AddString(project->GetName(0));
    }
    box->SetCurSel(kxmovehorizondialog::kBin);
}

void KxMoveHorizonDialog::FillList()
{
    const KxProfilesFacade* profiles = Profiles();
    if (!m_pList) return;
    // Emptied before the test for profiles, so a project without them shows an empty list and no
    // stale rows. The check marks are lost with the rows.
    m_pList->DeleteAllItems();
    if (!profiles) return;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    for (const KxProfLineMove::Row& row : KxProfLineMove::Rows(*profiles, m_filter, types)) {
        const QString text = QStringLiteral("%1|%2|%3").arg(row.code, row.description).arg(row.count);
        m_pList->InsertItem(m_pList->GetItemCount(), text,
                            static_cast<std::uint64_t>(static_cast<std::int64_t>(row.key)));
    }
}

void KxMoveHorizonDialog::OnAxisSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    // Entry 0 and a box without a selection (-1) both lead to the empty filter, which stands for
    // all alignments.
    m_filter = box && box->GetCurSel() > 0 ? box->GetLBText(box->GetCurSel()) : QString();
    ActivateFilterAxis();
    FillList();
    UpdateOK();
    NotifyChanged(0, nullptr);
}

void KxMoveHorizonDialog::ActivateFilterAxis()
{
    KxProject* project = GetProject();
    if (!project) return;
    project->ClearActivated();
    const KxAxesFacade* axes = kxmovehorizondialog::AxesOf(project);
    // A name that occurs only in cross sections finds no alignment here; the project is then left
    // with nothing activated.
    const KxAxis* axis = axes && !m_filter.isEmpty() ? axes->GetAxis(m_filter) : nullptr;
    if (axis) project->ActivateAxis(axes->GetAxis(axis));
}

// One checked row is enough, so the loop ends at the first. Without a list the button is disabled.
void KxMoveHorizonDialog::UpdateOK()
{
    bool checked = false;
    for (int row = 0; m_pList && row < m_pList->GetItemCount() && !checked; ++row)
        checked = m_pList->GetCheck(row) != 0;
    if (kxw::Wnd* button = GetDlgItem(IDOK)) button->EnableWindow(checked);
}

bool KxMoveHorizonDialog::SelectAxisName(const QString& name)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box) return false;
    // Starts at 1 because entry 0 is the one for all alignments and not a name.
    for (int i = 1; i < box->GetCount(); ++i) {
        if (box->GetLBText(i) != name) continue;
        box->SetCurSel(i);
        OnAxisSelected();
        return true;
    }
    return false;
}

// Returns 0 for an index outside the project's alignments, otherwise 1, even if the name is not
// found in the box.
int KxMoveHorizonDialog::CatchAxis(std::int64_t index)
{
    const KxAxesFacade* axes = kxmovehorizondialog::AxesOf(GetProject());
    if (index < 0 || !axes || index >= axes->GetCount()) return 0;
    SelectAxisName(axes->GetName(index));
    NotifyChanged(0, nullptr);
    return 1;
}

int KxMoveHorizonDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    const KxAxesFacade* axes = kxmovehorizondialog::AxesOf(GetProject());
    // The flags must equal the plain left press; a value with further bits set, such as 5, is not
    // taken.
    if (flags != kxmovehorizondialog::kLeftPress || !axes || axes->GetCount() == 0) return 0;
    const std::int64_t index = axes->GetNearestAxis(x, y, tolerance, -1);
    if (index < 0) return 0;
    SelectAxisName(axes->GetName(index));
    NotifyChanged(0, nullptr);
    return 1;
}

bool KxMoveHorizonDialog::ChooseTarget(KxProject*& target)
{
    using namespace kxmovehorizondialog;
    target = nullptr;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kTargetBox);
    const int chosen = box ? box->GetCurSel() : kBin;
    // Covers the bin entry, a box without a selection (-1) and a missing box: the result is true
    // with a null target.
    if (chosen <= kBin) return true;
    if (chosen >= kFirstProject) {
        const auto at = static_cast<std::size_t>(chosen - kFirstProject);
        // Entry 4 leads to m_targets[2]. An entry beyond the vector returns false, so that its
        // null pointer is not taken for the bin.
        target = at < m_targets.size() ? m_targets[at] : nullptr;
        return target != nullptr;
    }
    KxProject* project = GetProject();
    const QRect rect = GetRectOf(kTargetBox);
    KxMiniDialog prompt(QPoint(rect.left() + kPromptLeft, rect.top() + kPromptTop), QStringLiteral("Neues Projekt"),
                        (project ? project->GetName(0) : QString()) + QLatin1Char('_'), this, kNewNameLength);
    // Cancelling or entering only blanks ends the move before a project is made.
    if (prompt.DoModal() != IDOK || prompt.GetText().trimmed().isEmpty()) return false;
    target = KxProject::MakeEmptyProject();
    if (!target) return false;
    target->SetNameExt(prompt.GetText().trimmed(), 1, 1);
    m_targets.push_back(target);
    // The new project becomes a regular, selected entry, so the next move goes to it without
    // another prompt.
    box->SetCurSel(box->AddString(prompt.GetText().trimmed()));
    return true;
}

void KxMoveHorizonDialog::OnOK()
{
    KxProfilesFacade* profiles = Profiles();
    if (!profiles || !m_pList) return;
    KxProject* target = nullptr;
    // The target is settled before the report is started, so a cancelled prompt leaves no report
    // open.
    if (!ChooseTarget(target)) return;
    const kxmovehorizondialog::ListRows rows(*m_pList);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports) reports->StartSumReport();
    if (KxProfLineMove::Move(*profiles, rows, target, m_filter, Feedback())) {
        FillList();
        NotifyChanged(1, nullptr);
    }
    if (reports)
        reports->EndSumReport(reports->GetSumCount(2) > 0 ? kxmovehorizondialog::WarningsWritten() : QString());
    // Needed whether or not anything was moved: after a refill the check marks are gone and the
    // button has to be disabled.
    UpdateOK();
}

void KxMoveHorizonDialog::OnCancel()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    // Closing is the regular end of this task and therefore goes to the base class's OnOK; the
    // dialog's own OnOK only moves lines and does not close.
    KxTaskDialog::OnOK();
}
