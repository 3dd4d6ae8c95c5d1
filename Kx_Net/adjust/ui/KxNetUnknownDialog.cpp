/*
 * Asks how the additional unknown of one observation group is determined and turns the answer into
 * an unknown number. OnInitDialog derives the opening choice from the group's own number and those
 * of the lower groups, DoDataExchange moves the choice and the other group between controls and
 * members, and OnOK computes m_result before it closes the dialog. m_choice links these steps: 0
 * individually, 1 equal to another group, 2 not determined.
 */
#include "adjust/ui/KxNetUnknownDialog.h"

#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace kxnetunknowndialog
{
// Indexed by the dialog's kind, so the order must follow its values 0 to 6.
const char16_t* const kKindNames[] = {u"Additionskonstante der Horizontalstrecken",
                                      u"Maßstab der Horizontalstrecken",
                                      u"Maßstab der GNSS-Basislinien",
                                      u"X-Drehung des WGS-Systems",
                                      u"Y-Drehung des WGS-Systems",
                                      u"Z-Drehung des WGS-Systems",
                                      u"Maßstab der Schrägstrecken"};
} // namespace kxnetunknowndialog

KXW_REGISTER_RESOURCES(KxNetUnknownDialog)
{
    r.AddDialog(
        QStringLiteral(KXW_MODULE_NAME),
        Dlg(KxNetUnknownDialog::kTemplateId, u"Zusatzunbekannte")
            .font(u"Microsoft Sans Serif", 8)
            .size(158, 98)
            .label(KxNetUnknownDialog::kQuestionId, u"")
            .radio(KxNetUnknownDialog::kIndividualId, u"&Einzeln in Gruppe", Group | TabStop)
            .radio(KxNetUnknownDialog::kEqualId, u"&Gleichsetzen mit Gruppe")
            .edit(KxNetUnknownDialog::kGroupEditId, u"", TabStop)
            .spin(KxNetUnknownDialog::kGroupSpinId, Style(ws::UdsSetBuddyInt | ws::UdsAlignRight | ws::UdsArrowKeys))
            .radio(KxNetUnknownDialog::kNotDeterminedId, u"&Nicht bestimmen")
            .defButton(IDOK, u"OK"));
}

// The edit's update handler stands twice, as the dialog always had it.
KXW_MAP(KxNetUnknownDialog, KxDialog)
    .onUpdateUI(KxNetUnknownDialog::kGroupEditId, &KxNetUnknownDialog::OnUpdateGroup)
    .onUpdateUI(KxNetUnknownDialog::kGroupEditId, &KxNetUnknownDialog::OnUpdateGroup);

// Kind and group later index the seven names and the ten numbers without another check, so both
// are clamped here.
KxNetUnknownDialog::KxNetUnknownDialog(int kind, int group, const std::array<std::int64_t, 10>& numbers,
                                       kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_kind(std::clamp(kind, 0, 6)), m_group(std::clamp(group, 0, 9)),
      m_numbers(numbers)
{}

bool KxNetUnknownDialog::OnInitDialog()
{
    const std::int64_t own = m_numbers[static_cast<std::size_t>(m_group)];
    m_choice = own == 0 ? 2 : 0;
    m_equalGroup = 0;
    // The last match wins, which offers the nearest lower group: for group 3 with the numbers 1,
    // 2, 2, 2 the choice becomes 1 and m_equalGroup 2. A match also replaces choice 2 when the own
    // number is 0.
    for (int i = 0; i < m_group; ++i) {
        if (m_numbers[static_cast<std::size_t>(i)] == own) {
            m_choice = 1;
            m_equalGroup = i;
        }
    }
    KxDialog::OnInitDialog();
    SetDlgItemText(kQuestionId, kxw::Format(QStringLiteral("Gruppe %d: Wie soll die Unbekannte '%s' bestimmt werden?"),
                                            m_group, QString::fromUtf16(kxnetunknowndialog::kKindNames[m_kind])));
    SetDlgItemText(kIndividualId, kxw::Format(QStringLiteral("&Einzeln in Gruppe %d"), m_group));
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kGroupSpinId)) {
        spin->SetRange(0, std::max(m_group - 1, 0));
        spin->SetPos(0);
    }
    // With UdsSetBuddyInt, setting the spin's position can write 0 into its edit; transferring the
    // members afterwards shows m_equalGroup there.
    UpdateData(false);
    if (own == 0)
        if (Ctrl* individually = GetDlgItem(kIndividualId)) individually->EnableWindow(false);
    if (m_choice == 2)
        if (Ctrl* equal = GetDlgItem(kEqualId)) equal->EnableWindow(false);
    return true;
}

void KxNetUnknownDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Radio(dx, kIndividualId, m_choice);
    DDX_Text(dx, kGroupEditId, m_equalGroup);
    // The range keeps m_equalGroup a valid index into the ten numbers, which OnOK reads without a
    // check.
    DDV_MinMaxInt(dx, m_equalGroup, 0, 9);
}

void KxNetUnknownDialog::OnUpdateGroup(kxw::CmdUI* ui)
{
    // The radio ids are consecutive from 28051, so 28052 gives choice 1. With no button checked
    // the id is 0, and the max keeps the choice from going negative.
    m_choice = std::max(0, GetCheckedRadioButton(kIndividualId, kNotDeterminedId) - kIndividualId);
    ui->Enable(m_choice == 1);
}

void KxNetUnknownDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_choice == 0) {
        // Numbers of higher groups do not count: group 3 above the numbers 1, 2, 1 gets 3, and
        // group 0, with nothing below it, gets 1.
        std::int64_t largest = 0;
        for (int i = 0; i < m_group; ++i)
            largest = std::max(largest, m_numbers[static_cast<std::size_t>(i)]);
        m_result = largest + 1;
    } else if (m_choice == 1) {
        m_result = m_numbers[static_cast<std::size_t>(m_equalGroup)];
    } else {
        m_result = 0;
    }
    EndDialog(IDOK);
}
