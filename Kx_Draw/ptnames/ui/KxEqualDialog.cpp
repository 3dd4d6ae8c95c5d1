#include "ptnames/ui/KxEqualDialog.h"

#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxMiniDialog.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "ptnames/KxEqualPointTexts.h"
#include "ptnames/ui/KxEqualGroupList.h"

#include <QCursor>

KXW_MAP(KxEqualDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxEqualDialog::OnListClick)
    .onControl(kxm::CBN_SELENDOK, KxEqualDialog::kHeightMode, &KxEqualDialog::OnHeightMode);

KxEqualDialog::KxEqualDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base, KxEqualPoints::Mode mode)
    : KxTaskDialog(templateId, parent), m_task(*base, mode), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
}

KxEqualDialog::~KxEqualDialog() = default;

kxw::Dlg KxEqualDialog::Template(unsigned id, const char16_t* caption, int width)
{
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8).size(width, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(kList, kxw::Kind::ListView).at(7, 7, width - 14, 150);
    d.check(kReport, u"&Protokoll erstellen und zeigen").at(7, 182, 150, 10);
    d.progress(kProgress).at(160, 182, 150, 10);
    d.defButton(IDOK, u"OK").at(width - 61, 179, 54, 14);
    return d;
}

bool KxEqualDialog::OnInitDialog()
{
    m_nList = 1;
    m_nHeightMode = 0;
    const QRect opened = GetWindowRect();
    m_nWidth = opened.width();
    m_nHeight = opened.height();
    m_dFactor = 1.0;
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(QStringLiteral("VTMODE"), &m_nHeightMode);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_strColWidths);
    LoadINI(1, QStringLiteral("EqualNameDialog"));
    if (m_nHeightMode < 0 || m_nHeightMode > 2) m_nHeightMode = 0;
    KxTaskDialog::OnInitDialog();
    if (kxw::Wnd* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_HIDE);
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kHeightMode)) {
        for (const QString& mode : kxw::LoadString(kxequaltexts::kHeightModes).split(u'|'))
            combo->AddString(mode);
        combo->SetCurSel(m_nHeightMode);
    }
    CheckDlgButton(kReport, m_nList ? 1 : 0);
    m_task.heightMode = m_nHeightMode;
    if (m_nWidth > 0 && m_nHeight > 0) {
        const QRect at = GetWindowRect();
        MoveWindow(at.x(), at.y(), int(m_nWidth), int(m_nHeight));
    }
    return CreateGroupList();
}

bool KxEqualDialog::CreateGroupList()
{
    m_pList = std::make_unique<KxEqualGroupList>();
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return false;
    }
    QString titles = kxw::LoadString(kxequaltexts::kListTitles);
    KxPointArray* points = m_pBase->GetPointArray();
    const int attributes = std::min(KxObjectTypes::GetMaxAtt(), points ? points->GetMaxUsedAttribs() : 0);
    for (int k = 1; k <= attributes; ++k)
        titles += kxw::Format(QStringLiteral("|   %d   "), k);
    m_pList->SetTitle(titles, m_dFactor > 0.2 && m_dFactor < 5.0 ? m_dFactor : 1.0);
    m_pList->SetColumnWidths(m_strColWidths);
    m_pList->SetListMode(1, 0);
    m_pList->SetAutoCB(0);
    m_pList->SetSortModus(0, 3, 1);
    m_pList->SetSortModus(1, 2, 1);
    for (int column = 2; column < 7; ++column)
        m_pList->SetSortModus(column, 3, 1);
    m_pList->SetSortModus(7, 2, 1);
    return true;
}

void KxEqualDialog::FillGroupList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    for (const KxEqualPoints::Row& row : m_task.GetRows()) {
        QStringList columns{QString::number(row.group), row.name,   row.east,   row.north,
                            row.hzDiff,                 row.height, row.vtDiff, row.code};
        columns += row.attributes;
        m_pList->InsertItem(m_pList->GetItemCount(), columns.join(u'|'), static_cast<std::uint64_t>(row.point),
                            row.checked ? 1 : 0);
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

void KxEqualDialog::Refill()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    FillGroupList();
    if (m_pList && row >= 0 && row < m_pList->GetItemCount()) m_pList->SetCurSel(row);
}

void KxEqualDialog::TakeChecks()
{
    if (!m_pList) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        m_task.SetChecked(static_cast<std::int64_t>(m_pList->GetKey(row)), m_pList->GetCheck(row) == 1);
}

void KxEqualDialog::TakeHeightMode()
{
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kHeightMode)) {
        const int mode = combo->GetCurSel();
        m_nHeightMode = mode >= 0 && mode <= 2 ? mode : 0;
    }
    m_task.heightMode = m_nHeightMode;
}

std::int64_t KxEqualDialog::CurrentPoint() const
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    return row < 0 ? -1 : static_cast<std::int64_t>(m_pList->GetKey(row));
}

std::int64_t KxEqualDialog::UpdateGroupButton(unsigned button, unsigned textId, bool withoutNumber)
{
    const std::int64_t point = CurrentPoint();
    const std::int64_t group = point < 0 ? 0 : m_task.Slot(point, 3);
    QString text = kxw::LoadString(textId);
    if (group > 0 && !withoutNumber) text += kxw::Format(QStringLiteral(" (%Id)"), group);
    SetDlgItemText(int(button), text);
    if (kxw::Wnd* control = GetDlgItem(int(button))) control->EnableWindow(group > 0);
    return group;
}

void KxEqualDialog::OnHeightMode()
{
    TakeChecks();
    TakeHeightMode();
    Refill();
}

void KxEqualDialog::RenameRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const auto point = static_cast<std::int64_t>(m_pList->GetKey(row));
    TakeChecks();
    QString name = m_task.GetWorkStore()->GetName(point).trimmed();
    for (;;) {
        KxMiniDialog box(QCursor::pos(), kxequaltexts::kNewNameTitle, name, this, KxPointArray::kNameLength, nullptr);
        if (box.DoModal() != IDOK) return;
        name = box.GetText();
        if (m_task.RenamePoint(point, name, Feedback()) >= 0) break;
        // The same name changes nothing; a refused one (its message shown) is asked again.
        if (KxPointArray::CheckName(name.trimmed(), 0, Feedback())) return;
    }
    Refill();
}

void KxEqualDialog::RunContextMenu(int row)
{
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kRenameCommand, QString::fromUtf8("&Name ändern"));
    menu.AppendMenu(kxw::MF_STRING, kGroupFirstsCommand, QStringLiteral("Wähle alle Gruppen&ersten"));
    menu.AppendMenu(kxw::MF_SEPARATOR);
    m_pList->AppendSelMenu(&menu);
    const QPoint at = QCursor::pos();
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen == int(kRenameCommand)) {
        RenameRow(row);
    } else if (chosen == int(kGroupFirstsCommand)) {
        TakeChecks();
        m_task.SelectGroupFirsts();
        Refill();
    } else if (chosen > 0) {
        m_pList->PerformSelection(unsigned(chosen));
    }
}

kxw::LRESULT KxEqualDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    UpdateGroupButton(kMean, kxequaltexts::kPointMeanText, false);
    if (click.kind == kxw::ListClick::FocusMove || !m_pList || click.row < 0) return 0;
    if (click.kind == kxw::ListClick::Right) {
        RunContextMenu(click.row);
        return 0;
    }
    // A click that extends a selection of rows leaves the hot point.
    const kxw::KeyState& keys = kxw::KeyState::Instance();
    if (keys.GetKeyState(kxm::VK_CONTROL) < 0 || keys.GetKeyState(kxm::VK_SHIFT) < 0) return 0;
    m_nHotPoint = m_task.GetProjectIndex(static_cast<std::int64_t>(m_pList->GetKey(click.row)));
    NotifyChanged(0, nullptr);
    return 0;
}

int KxEqualDialog::CatchPoint(std::int64_t index)
{
    if (!m_pList) return 0;
    const std::int64_t point = m_task.FindCurrentPoint(index);
    const int row = point < 0 ? -1 : m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(point));
    if (row < 0) return 0;
    // With Ctrl held the click takes the point in or out.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) == 1 ? 0 : 1);
    if (row != m_pList->GetCurSel()) m_pList->SetCurSel(row);
    m_nHotPoint = index;
    return 1;
}

int KxEqualDialog::ShowProcess(double percent)
{
    if (!IsProcessRunning()) return 1;
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(percent * 100.0));
    return KxTaskDialog::ShowProcess(percent);
}

void KxEqualDialog::ShowRunning(bool running)
{
    static constexpr unsigned kHidden[] = {11101, 11102, 11103, 11111, 11112, 11113, 11114, 11124};
    for (unsigned id : kHidden)
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(running ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        bar->SetRange(0, 10000);
        bar->SetPos(0);
        bar->ShowWindow(running ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    SetDlgItemText(IDOK, kxw::LoadString(running ? kxequaltexts::kCancelText : kxequaltexts::kOkText));
    if (running)
        StartProcess(0u, 0);
    else
        EndProcess(0);
}

void KxEqualDialog::OnOK()
{
    // OK reads "Abbrechen" while the process runs.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    m_nList = IsDlgButtonChecked(kReport) == 1 ? 1 : 0;
    TakeHeightMode();
    TakeChecks();
    m_task.list = m_nList;
    ShowRunning(true);
    if (!m_task.ConfirmChecks(Feedback())) {
        ShowRunning(false);
        return;
    }
    // An aborted report ends the task without changing the project.
    const bool listed = m_task.ListEqualPoints(1, Feedback()) != 0;
    const bool committed = listed && m_task.CommitToProject(Feedback()) != 0;
    if (committed && m_task.GetMode() == KxEqualPoints::kNames && m_pBase->GetMultiPointCount() > 0)
        Feedback().Ask(QStringLiteral("NameDlg"), kxequaltexts::kNameHelp, 1055, 0, kxequaltexts::kNamesLeft);
    ShowRunning(false);
    const QRect at = GetWindowRect();
    m_nWidth = at.width();
    m_nHeight = at.height();
    if (m_pList) {
        m_dFactor = m_pList->GetFactor();
        m_strColWidths = m_pList->GetColumnWidths();
    }
    SaveINI(1);
    KxTaskDialog::OnOK();
}
