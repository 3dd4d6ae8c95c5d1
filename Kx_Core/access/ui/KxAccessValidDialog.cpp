// KxAccessValidDialog: its template and the dialog that answers the Access file's validity question.

#include "access/ui/KxAccessValidDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"

namespace kxaccessvaliddialog
{
constexpr unsigned kApproximatePositionsText = 6810;
constexpr unsigned kValidPositionsText = 6811;
constexpr unsigned kInvalidHeightsText = 6812;
constexpr unsigned kValidHeightsText = 6813;

kxw::Dlg Template()
{
    using D = KxAccessValidDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Wertigkeit der Koordinaten")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(240, 70)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    // "Hz" and "Vt" are placeholders that ShowCount replaces with the counted text before the user
    // sees them. They would remain only on a box that is hidden.
    dialog.check(D::kPosition, u"Hz").at(7, 9, 226, 10).check(D::kHeight, u"Vt").at(7, 27, 226, 10);
    dialog.defButton(IDOK, u"OK").at(95, 49, 50, 14);
    return dialog;
}
} // namespace kxaccessvaliddialog

KXW_REGISTER_RESOURCES(KxAccessValidDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxaccessvaliddialog::Template());
}

KxAccessValidDialog::KxAccessValidDialog(KxAccessValidDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{}

bool KxAccessValidDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    using namespace kxaccessvaliddialog;
    // Validity 2 selects the text about valid points; any other value selects the one about
    // approximate positions or, below, invalid heights.
    ShowCount(kPosition, m_decision.positionCount,
              m_decision.positionValidity == 2 ? kValidPositionsText : kApproximatePositionsText);
    ShowCount(kHeight, m_decision.heightCount,
              m_decision.heightValidity == 2 ? kValidHeightsText : kInvalidHeightsText);
    // Both boxes are cleared even if one was just hidden: a hidden box can't be ticked, so OnOK
    // then reports false for that group.
    SetCheckOf(kPosition, 0);
    SetCheckOf(kHeight, 0);
    return true;
}

void KxAccessValidDialog::ShowCount(int id, long long count, unsigned text)
{
    if (count < 1) {
        if (kxw::Wnd* box = GetDlgItem(id)) box->ShowWindow(kxm::SW_HIDE);
        return;
    }
    SetTextOf(id, kxw::Format(kxw::StringTable::Load(text), static_cast<qint64>(count)));
}

void KxAccessValidDialog::OnOK()
{
    // The answers reach the decision only here. If the dialog ends in another way, both fields
    // keep the values they came in with.
    m_decision.alsoPosition = GetCheckOf(kPosition) != 0;
    m_decision.alsoHeight = GetCheckOf(kHeight) != 0;
    EndDialog(IDOK);
}

void KxCoreInstallAccessValidDialog()
{
    // The handler's result tells whether the question was answered: true for OK, false for any
    // other end. The dialog lives only within the call, so its reference to the decision can't
    // outlast the decision.
    KxDecisionDialogs::Install<KxAccessValidDecision>([](KxAccessValidDecision& decision) {
        KxAccessValidDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
