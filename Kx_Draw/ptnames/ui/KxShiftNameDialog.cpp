// KxShiftNameDialog: shifting the point numbers of a range by a constant.

#include "ptnames/ui/KxShiftNameDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "ptnames/KxShiftNames.h"

#include <vector>

KXW_REGISTER_RESOURCES(KxShiftNameDialog)
{
    using D = KxShiftNameDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Punktnummern verschieben"));
    d.font(u"Microsoft Sans Serif", 8).size(164, 134);
    KxEditRangeDialog::AddRangeGroup(d, 7, 7, 150);
    d.group(-1, u"Verschiebung").at(7, 58, 150, 50);
    d.label(-1, QString::fromUtf8("&Erhöhe Punktnummer um")).at(15, 72, 80, 8);
    d.edit(D::kShiftEdit, QString(), TabStop).at(97, 70, 52, 12);
    d.check(D::kReportCheck, u"&Protokoll erstellen", TabStop).at(15, 90, 100, 10);
    d.defButton(IDOK, u"OK").at(50, 114, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(107, 114, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxShiftNameDialog::KxShiftNameDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxShiftNameDialog::~KxShiftNameDialog() = default;

// The shift is exchanged as text; KxShiftNames::Split turns it into a number only in OnOK.
void KxShiftNameDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShiftEdit, m_strShift);
    kxw::DDX_Check(dx, kReportCheck, m_nList);
}

bool KxShiftNameDialog::OnInitDialog()
{
    // Defaults and settings must be in the members before the base class's OnInitDialog, as
    // nothing after it writes them to the controls.
    m_strShift = QStringLiteral("1000");
    m_nList = 1;
    LoadINI(QStringLiteral("SHIFT"), &m_strShift);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(1, QStringLiteral("ShiftNameDialog"));
    KxEditRangeDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kShiftEdit))) edit->SetLimitText(15);
    return true;
}

void KxShiftNameDialog::OnOK()
{
    if (!UpdateData(true) || !m_pBase) return;
    const KxShiftNames::Shift shift = KxShiftNames::Split(m_strShift);
    KxShiftNames names(*m_pBase, Feedback());
    // A zero shift is passed to Run with an empty point list just for its message, before the
    // range is checked or the lock touched.
    if (shift.IsZero()) {
        names.Run(shift, {}, 0);
        return;
    }
    if (!CheckRange()) return;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> list = GetRangeIndices(0, &count);
    const std::vector<std::int64_t> points =
        list ? std::vector<std::int64_t>(list.get(), list.get() + count) : std::vector<std::int64_t>();
    // An empty list is passed on only when all points are chosen; for the other ranges it ends the
    // attempt.
    if (m_nRange != kAllPoints && points.empty()) return;
    // Keeps the former lock state, which is put back if Run refuses. After a success the state set
    // here remains.
    const int locked = m_pBase->LockEdit(0);
    if (!names.Run(shift, points, m_nList)) {
        m_pBase->LockEdit(locked);
        return;
    }
    // Settings are stored only after a successful renaming, so a refused shift does not become the
    // next proposal.
    SaveINI(1);
    EndDialog(IDOK);
}

// Skips the handlers between this class and KxDialog, as the dialog runs modally.
void KxShiftNameDialog::OnCancel()
{
    KxDialog::OnCancel();
}
