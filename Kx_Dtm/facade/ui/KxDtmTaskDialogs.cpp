/*
 * Maps the function name of a task call to a dialog object. Run first handles the two names that
 * are served before the check for a valid model, lets IsModelTask sort out unknown names, and
 * passes the rest to ModelTaskOf, which falls back on LineTaskOf. The name list in IsModelTask and
 * the branches of these two functions must cover the same names. Dialogs made with new are
 * returned as raw pointers and neither kept nor deleted here.
 */
#include "facade/ui/KxDtmTaskDialogs.h"

#include "api/KxTaskCall.h"
#include "display/ui/KxDxfGridDialog.h"
#include "display/ui/KxNewGridDialog.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/ui/KxAutoBorderDialog.h"
#include "linetasks/ui/KxDepositDialog.h"
#include "linetasks/ui/KxDepositExDialog.h"
#include "linetasks/ui/KxDiagonaleDialog.h"
#include "linetasks/ui/KxDtmAreaDialog.h"
#include "linetasks/ui/KxDtmAreasDialog.h"
#include "linetasks/ui/KxDtmBorderDialog.h"
#include "linetasks/ui/KxDtmHoleDialog.h"
#include "linetasks/ui/KxDtmRidgeDialog.h"
#include "linetasks/ui/KxExcavationDialog.h"
#include "linetasks/ui/KxIndentBorderDialog.h"
#include "linetasks/ui/KxLineExportDialog.h"
#include "linetasks/ui/KxLineImportDialog.h"
#include "linetasks/ui/KxSetLineDialog.h"
#include "linetasks/ui/KxSlopeSectionDialog.h"
#include "tasks/ui/KxAddDtmDialog.h"
#include "tasks/ui/KxDiffModelDialog.h"
#include "tasks/ui/KxDtmSectionDialog.h"
#include "tasks/ui/KxGradientDialog.h"
#include "tasks/ui/KxLiftLinesDialog.h"
#include "tasks/ui/KxNewDtmDialog.h"
#include "tasks/ui/KxProfileDialog.h"
#include "visall/ui/KxVISAllDialog.h"

namespace kxdtmtaskdialogs
{
/// The line tasks on a valid model: borders, holes and breaklines, the slope constructions, the areas and the
/// polylines from model lines; null for another name.
KxTaskDialog* LineTaskOf(KxTaskCall& call, KxDtmFacade& dtm, kxw::Wnd* parent)
{
    auto* project = call.project;
    const QString& name = call.function;
    // For this task arg picks the class, while for the hole, ridge and import dialogs it goes on
    // to the constructor.
    if (name == QLatin1String("RunBorderDialog")) {
        if (call.arg) return new KxDtmBorderDialog(parent, project, dtm);
        return new KxAutoBorderDialog(parent, project, dtm);
    }
    if (name == QLatin1String("RunHoleDialog")) return new KxDtmHoleDialog(parent, project, dtm, call.arg);
    if (name == QLatin1String("RunRidgeDialog")) return new KxDtmRidgeDialog(parent, project, dtm, call.arg);
    if (name == QLatin1String("RunExcavationDialog")) return new KxExcavationDialog(parent, project, dtm);
    if (name == QLatin1String("RunDepositDialog")) return new KxDepositDialog(parent, project, dtm);
    if (name == QLatin1String("RunDepositExDialog")) return new KxDepositExDialog(parent, project, dtm);
    if (name == QLatin1String("RunSlopeSectionDialog")) return new KxSlopeSectionDialog(parent, project, dtm);
    if (name == QLatin1String("RunAreaDialog")) return new KxDtmAreaDialog(parent, project, dtm);
    if (name == QLatin1String("RunAreasDialog")) return new KxDtmAreasDialog(parent, project, dtm);
    if (name == QLatin1String("RunLineImpoDialog")) return new KxLineImportDialog(parent, project, dtm, call.arg);
    if (name == QLatin1String("RunLineExpoDialog")) return new KxLineExportDialog(parent, project, dtm);
    if (name == QLatin1String("RunLineDialog")) return new KxSetLineDialog(parent, project, dtm);
    if (name == QLatin1String("RunDiagonaleDialog")) return new KxDiagonaleDialog(parent, project, dtm);
    if (name == QLatin1String("RunIndentDialog")) return KxIndentBorderDialog::Run(parent, project, dtm);
    // Run gets this null only for a name that IsModelTask lists but no branch handles;
    // call.available is then unchanged, so the caller sees the same answer as for an invalid
    // model.
    return nullptr;
}

/// The dialogs that work on a valid model, by the name of their starter; null for another name.
KxTaskDialog* ModelTaskOf(KxTaskCall& call, KxDtmFacade& dtm, kxw::Wnd* parent)
{
    if (call.function == QLatin1String("RunGridDialog")) {
        if (call.arg) return new KxDxfGridDialog(parent, call.project, dtm);
        return new KxNewGridDialog(parent, call.project, dtm);
    }
    if (call.function == QLatin1String("RunDiffModelDialog"))
        return new KxDiffModelDialog(call.arg, parent, call.project, dtm);
    if (call.function == QLatin1String("RunGradientDialog")) return new KxGradientDialog(parent, call.project, dtm);
    if (call.function == QLatin1String("RunAddDtmDialog")) return new KxAddDtmDialog(parent, dtm);
    if (call.function == QLatin1String("RunLiftLinesDialog")) return new KxLiftLinesDialog(parent, call.project, dtm);
    if (call.function == QLatin1String("RunProfileDialog")) return new KxProfileDialog(parent, call.project, dtm);
    if (call.function == QLatin1String("RunSectionDialog")) return new KxDtmSectionDialog(parent, call.project, dtm);
    return LineTaskOf(call, dtm, parent);
}

// Tells whether the name belongs to a task on a valid model without making a dialog, so that Run
// can answer for an unknown name before it looks at the model. A new branch in ModelTaskOf or
// LineTaskOf needs its name here too; otherwise Run reports the task as not available and never
// reaches the branch.
bool IsModelTask(const QString& function)
{
    // Built once, at the first call; the lookup below is exact and case-sensitive.
    static const QStringList names{QStringLiteral("RunGridDialog"),       QStringLiteral("RunDiffModelDialog"),
                                   QStringLiteral("RunGradientDialog"),   QStringLiteral("RunAddDtmDialog"),
                                   QStringLiteral("RunHoleDialog"),       QStringLiteral("RunRidgeDialog"),
                                   QStringLiteral("RunExcavationDialog"), QStringLiteral("RunDepositDialog"),
                                   QStringLiteral("RunDepositExDialog"),  QStringLiteral("RunSlopeSectionDialog"),
                                   QStringLiteral("RunAreaDialog"),       QStringLiteral("RunLineExpoDialog"),
                                   QStringLiteral("RunBorderDialog"),     QStringLiteral("RunLineDialog"),
                                   QStringLiteral("RunDiagonaleDialog"),  QStringLiteral("RunIndentDialog"),
                                   QStringLiteral("RunAreasDialog"),      QStringLiteral("RunLineImpoDialog"),
                                   QStringLiteral("RunLiftLinesDialog"),  QStringLiteral("RunProfileDialog"),
                                   QStringLiteral("RunSectionDialog")};
    return names.contains(function);
}
} // namespace kxdtmtaskdialogs

KxTaskDialog* KxDtmTaskDialogs::Run(KxTaskCall& call, KxDtmFacade& dtm)
{
    // The cast is not checked at run time, so call.view must point to a kxw::Wnd or be null.
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    // These two come before the IsValid test: a new model can be built while none is valid, and
    // the export's own Run is called whatever the state of the model.
    if (call.function == QLatin1String("BuildNew")) return new KxNewDtmDialog(parent, call.project, dtm);
    if (call.function == QLatin1String("RunVISAllExportDialog")) return KxVISAllDialog::Run(call, dtm);
    // Unknown names are sorted out before the model is tested, so call.available tells the two
    // null answers apart: "RunGridDialog" on an invalid model returns null with the flag
    // untouched, while a name such as "RunOther" sets it to false whether the model is valid or
    // not.
    if (!kxdtmtaskdialogs::IsModelTask(call.function)) {
        call.available = false;
        return nullptr;
    }
    if (!dtm.IsValid()) return nullptr;
    return kxdtmtaskdialogs::ModelTaskOf(call, dtm, parent);
}

/// Installs the task dialogs as the facade's dialog family.
void KxDtmInstallTaskDialogs()
{
    // Hands over the address of a static method, so the signature of Run must stay the one that
    // SetDialogFamily takes.
    KxDtmFacade::SetDialogFamily(&KxDtmTaskDialogs::Run);
}
