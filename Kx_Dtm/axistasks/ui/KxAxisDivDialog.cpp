/*
 * Splits an alignment at a clicked point by handing the click to KxAxisDivide. The window is
 * created and hidden at once, so the user meets the task through its prompt and the clicks that
 * reach CatchCoords. A successful division reports the change and ends the task; every other
 * result returns 0 and leaves the task waiting for another click.
 */
#include "axistasks/ui/KxAxisDivDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axistasks/KxAxisDivide.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxaxisdivdialog
{
constexpr unsigned kLeftPress = 1;
} // namespace kxaxisdivdialog

KXW_REGISTER_RESOURCES(KxAxisDivDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(KxAxisDivDialog::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(10, 10);
    r.AddDialog(module, d);
    r.AddString(module, KxAxisDivDialog::kPrompt, QString::fromUtf8("Klicken Sie bitte auf den Teilungspunkt"));
}

KxAxisDivDialog::KxAxisDivDialog(kxw::Wnd* parent, KxAxis* axis, KxCoorBase* project)
    : KxTaskDialog(kTemplateId, parent), m_pAxis(axis)
{
    m_pBase = project;
    m_strResult = kxw::LoadString(kPrompt);
    Create(kTemplateId, parent);
    ShowWindow(kxm::SW_HIDE);
}

int KxAxisDivDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // The flags must equal the plain left press. The null test also stops a click that comes after
    // the division, when m_pAxis has been cleared.
    if (flags != kxaxisdivdialog::kLeftPress || !m_pAxis) return 0;
    KxProject* project = GetProject();
    auto* axes = project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
    if (!axes) return 0;
    const KxAxisDivide::Result result = KxAxisDivide(Feedback()).Divide(*axes, *m_pAxis, x, y, tolerance);
    if (result == KxAxisDivide::kRefused) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 0;
    }
    if (result != KxAxisDivide::kDivided) return 0;
    // The divided alignment is gone from the collection: nothing of it is touched from here on.
    m_pAxis = nullptr;
    NotifyChanged(1, nullptr);
    EndTask();
    KxTaskDialog::OnOK();
    return 1;
}
