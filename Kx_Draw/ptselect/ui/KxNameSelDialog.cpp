// KxNameSelDialog, and the templates and starters of both name-entry selections.

#include "ptselect/ui/KxNameSelDialog.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptselect/ui/KxNameUnselDialog.h"
#include "utilities/KxFeedback.h"

namespace kxnameseldialog
{
// Supplies the templates and starters of both name dialogs and carries out the selection. The base
// class turns the text into indices, MarkNamed changes the marks in either direction, and its
// count decides whether the dialog closes: at 0 the user keeps the window and the typed text.
const QString kSection = QStringLiteral("SelectByNameDialog");
constexpr unsigned kNothingDoneText = 1004;

// Both dialogs get the same entry field id, so the one EN_CHANGE entry in the map below serves the
// derived dialog too.
kxw::Dlg Template(unsigned id, const QString& caption, const QString& help)
{
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8);
    d.label(-1, help);
    d.edit(KxNameEntryDialog::kEntry);
    d.defButton(IDOK, u"OK");
    return d;
}
} // namespace kxnameseldialog

KXW_REGISTER_RESOURCES(KxNameSelDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxnameseldialog::Template(
                    KxNameSelDialog::kTemplateId, QStringLiteral("Punktauswahl nach Namen"),
                    QStringLiteral("&Geben Sie die zu selektierenden Punkte an. Beispiel: 200-2600; 101; 3???")));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxnameseldialog::Template(KxNameUnselDialog::kTemplateId, QStringLiteral("Punktabwahl"),
                                          QStringLiteral("&Geben Sie die Punkte an, deren Selektion zu entfernen "
                                                         "ist. Beispiel: 200-2600; 101; 3???")));
    // The task function "SelectPoints" (command 34090) starts them by their class names.
    KxProjectDialogFamily::Register(QStringLiteral("KxNameSelDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Without a project no dialog is made; OnInitDialog and OnOK can therefore count on one
        // when started this way.
        return call.project ? new KxNameSelDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
    KxProjectDialogFamily::Register(QStringLiteral("KxNameUnselDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxNameUnselDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}

KXW_MAP(KxNameSelDialog, KxNameEntryDialog)
    .onControl(kxm::EN_CHANGE, KxNameEntryDialog::kEntry, &KxNameSelDialog::OnEntryChanged);

KxNameSelDialog::KxNameSelDialog(KxCoorBase* project, kxw::Wnd* owner) : KxNameEntryDialog(kTemplateId, project, owner)
{
    // Called in this constructor's body, when the base is complete, so that virtual calls during
    // creation reach the overrides of this class.
    Create(kTemplateId, owner);
}

// Leaves out Create: the derived constructor creates the window itself with its own template id.
KxNameSelDialog::KxNameSelDialog(unsigned templateId, KxCoorBase* project, kxw::Wnd* owner)
    : KxNameEntryDialog(templateId, project, owner)
{}

KxFeedback& KxNameSelDialog::Feedback()
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxNameSelDialog::OnInitDialog()
{
    LoadINI(1, kxnameseldialog::kSection);
    return KxNameEntryDialog::OnInitDialog();
}

std::int64_t KxNameSelDialog::MarkNamed(KxCoorBase& project, const std::vector<std::int64_t>& indices, int select,
                                        KxFeedback& feedback)
{
    std::int64_t changed = 0;
    // Only marks that differ from the wanted state are set and counted. If an unmarked point's
    // index occurs twice, the first pass marks it and the second skips it, so it counts once.
    for (const std::int64_t index : indices)
        if ((project.IsSelPoint(index) != 0) != (select != 0)) changed += project.SetPointSel(index, select ? 1 : 0);
    // Reached for an empty list as well as for points that already have the wanted state.
    if (!changed) feedback.Ask(QStringLiteral("NameDlg"), 0, 1050, 0, kxnameseldialog::kNothingDoneText);
    return changed;
}

void KxNameSelDialog::OnOK()
{
    UpdateData(true);
    // With no mark changed, the dialog stays open and neither settings nor view are touched.
    if (!MarkNamed(*m_pBase, GetIndices(), 1, Feedback())) return;
    m_pBase->EndTask(GetTaskID());
    SaveINI(1);
    NotifyChanged(0, nullptr);
    KxTaskDialog::OnOK();
}
