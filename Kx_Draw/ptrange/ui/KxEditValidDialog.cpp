// KxEditValidDialog: the validity tasks on the points of a range.

#include "ptrange/ui/KxEditValidDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"

namespace kxeditvalid
{
// Offers the validity tasks that apply to at least one point and runs the chosen one on the range
// when OK is pressed. On opening, KxRangeEdits is asked once which tasks apply and to which
// ranges; m_applies keeps the answers, and each new choice in the list is judged by them. Tasks
// that do not apply are left out of the list, so an entry's position differs from its task number,
// which travels as item data and is read back by ChosenTask.
const char* const kNames[KxRangeEdits::kValidTaskCount] = {
    "Lagekoordinaten ungültig setzen",         "Höhen ungültig setzen",          "Höhen Z=0 entfernen",
    "Ungültige Lagekoordinaten gültig setzen", "Ungültige Höhen auf Z=0 setzen",
};
// Indexed by task number like kNames; both tables have to stay in the task order of KxRangeEdits,
// or a task would be shown with another one's text.
const char* const kExplanations[KxRangeEdits::kValidTaskCount] = {
    "Soweit gültige Lagekoordinaten vorliegen, werden diese ungültig gesetzt.",
    "Soweit gültige Höhen vorliegen, werden diese ungültig gesetzt.",
    "Soweit Nullhöhen vorliegen, werden diese ungültig gesetzt.",
    "Soweit ungültige Punktpositionen vorliegen, werden diese gültig gesetzt.",
    "Soweit ungültige Höhen vorliegen, werden diese in gültige Nullhöhen umgewandelt.",
};
} // namespace kxeditvalid

KXW_REGISTER_RESOURCES(KxEditValidDialog)
{
    using D = KxEditValidDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Koordinaten-Wertigkeit"));
    d.font(u"Microsoft Sans Serif", 8).size(204, 118);
    d.dropList(D::kTaskList, TabStop).at(7, 7, 190, 80);
    d.label(D::kExplanation, QString()).at(7, 24, 190, 18);
    KxEditRangeDialog::AddRangeGroup(d, 7, 46, 190);
    d.defButton(IDOK, u"OK").at(90, 98, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(147, 98, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxEditValidDialog, KxEditRangeDialog)
    .onControl(kxm::CBN_SELCHANGE, KxEditValidDialog::kTaskList, &KxEditValidDialog::OnTaskChanged);

QString KxEditValidDialog::TaskName(int task)
{
    // A task number outside the table, such as the -1 of ChosenTask, gives an empty text instead
    // of reading past the array.
    return task >= 0 && task < KxRangeEdits::kValidTaskCount ? QString::fromUtf8(kxeditvalid::kNames[task]) : QString();
}

QString KxEditValidDialog::TaskExplanation(int task)
{
    return task >= 0 && task < KxRangeEdits::kValidTaskCount ? QString::fromUtf8(kxeditvalid::kExplanations[task])
                                                             : QString();
}

KxEditValidDialog::KxEditValidDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxEditValidDialog::~KxEditValidDialog() = default;

bool KxEditValidDialog::OnInitDialog()
{
    m_task = 0;
    LoadINI(QStringLiteral("TASK"), &m_task);
    LoadINI(1, QStringLiteral("EditValidDialog"));
    KxEditRangeDialog::OnInitDialog();
    if (m_pBase) m_applies = KxRangeEdits(*m_pBase, Feedback()).ValidTaskApplies();
    auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kTaskList));
    if (!list) return true;
    // Entry 0 is the fallback when the remembered task is not listed. If only tasks 1 and 4 apply,
    // they become entries 0 and 1: a remembered task 4 selects entry 1, a remembered task 2 leaves
    // entry 0, which is task 1.
    int chosen = 0;
    for (int task = 0; task < KxRangeEdits::kValidTaskCount; ++task) {
        if (!m_applies[static_cast<std::size_t>(task)].any) continue;
        const int entry = list->AddString(TaskName(task));
        list->SetItemData(entry, task);
        if (task == m_task) chosen = entry;
    }
    // With an empty list nothing is selected; ChosenTask then answers -1 and OnTaskChanged returns
    // before it indexes m_applies.
    list->SetCurSel(list->GetCount() > 0 ? chosen : -1);
    OnTaskChanged();
    return true;
}

int KxEditValidDialog::ChosenTask() const
{
    const auto* list = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kTaskList));
    const int entry = list ? list->GetCurSel() : -1;
    // A missing list also ends up as entry -1, so the pointer is not used here unless it is valid.
    return entry < 0 ? -1 : static_cast<int>(list->GetItemData(entry));
}

void KxEditValidDialog::OnTaskChanged()
{
    const int task = ChosenTask();
    if (task < 0) return;
    const KxRangeEdits::TaskApplies& applies = m_applies[static_cast<std::size_t>(task)];
    // The radios hold the user's latest choice, so the range is read from them before it is
    // adjusted to the new task.
    m_nRange = GetRadioOf(kActiveRadio);
    if (kxw::Wnd* radio = GetDlgItem(kActiveRadio)) radio->EnableWindow(applies.active);
    if (kxw::Wnd* radio = GetDlgItem(kSelectedRadio)) radio->EnableWindow(applies.selected);
    // The order of these two tests matters: the active point falls back to the selected points,
    // and the second test can then pass them on to all points. With both flags false, the range
    // goes from kActivePoint through kSelectedPoints to kAllPoints in one call.
    if (m_nRange == kActivePoint && !applies.active) m_nRange = kSelectedPoints;
    if (m_nRange == kSelectedPoints && !applies.selected) m_nRange = kAllPoints;
    // The distance of a radio's id from kActiveRadio is its range value, so the three ids must
    // stay consecutive. Every button is set, which also clears the one checked before.
    for (const int id : {int(kActiveRadio), int(kSelectedRadio), int(kAllRadio)})
        if (auto* radio = dynamic_cast<kxw::Button*>(GetDlgItem(id)))
            radio->SetCheck(id - int(kActiveRadio) == m_nRange);
    SetTextOf(kExplanation, TaskExplanation(task));
}

void KxEditValidDialog::OnOK()
{
    const int task = ChosenTask();
    if (task < 0 || !m_pBase) return;
    // Stored before SaveINI so that the task just run is the one offered at the next opening.
    m_task = task;
    m_nRange = GetRadioOf(kActiveRadio);
    KxRangeEdits(*m_pBase, Feedback()).RunValidTask(task, m_nRange);
    SaveINI(1);
    EndDialog(IDOK);
}

void KxEditValidDialog::OnCancel()
{
    KxDialog::OnCancel();
}
