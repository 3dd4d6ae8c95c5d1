// The dialogs of the decisions of the terrain-model library: the file of the user's own load and save of a model
// (the suite's file dialog with the formats offered), the entry of an exchange file to read (the selection
// dialog), the options of the REB, OKSTRA and TP3 exchange, the name and object type of a polyline made of model
// lines, the kind of a model line, the contour that becomes points and polylines and the sections of the
// model's list. KxDtmRegisterResources installs them.

#include "app/ui/KxSelectDialog.h"
#include "facade/KxDtmContourLineDecision.h"
#include "facade/KxDtmFileDecision.h"
#include "facade/KxDtmLineInfoDecision.h"
#include "facade/KxDtmLineNameDecision.h"
#include "facade/KxDtmListDecision.h"
#include "facade/KxDtmSonarFilterDecision.h"
#include "facade/KxDtmTideDecision.h"
#include "facade/ui/KxContourLineDialog.h"
#include "facade/ui/KxLineInfoDialog.h"
#include "facade/ui/KxListDtmDialog.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "linetasks/ui/KxLineSaveDialog.h"
#include "model/KxDtmChoiceDecision.h"
#include "model/KxDtmOkstraLoadDecision.h"
#include "model/KxDtmOkstraSaveDecision.h"
#include "model/KxDtmSave58Decision.h"
#include "model/KxDtmSaveTp3Decision.h"
#include "model/ui/KxDtmLoadOkstraDialog.h"
#include "model/ui/KxDtmSave58Dialog.h"
#include "model/ui/KxDtmSaveOkstraDialog.h"
#include "model/ui/KxDtmSaveTP3Dialog.h"
#include "platform/KxIds.h"
#include "sonar/ui/KxSonarFilterDialog.h"
#include "tide/ui/KxTideDialog.h"

namespace
{
bool ChooseDtmFile(KxDtmFileDecision& decision)
{
    QList<QPair<QString, QString>> filters;
    for (const KxDtmFileDecision::Format& format : decision.formats)
        filters.append({format.description, format.wildcards});
    int row = 0;
    if (!KxFileDialog::ChooseTyped(decision.save, decision.GetText(), filters, decision.path, row)) return false;
    if (!decision.formats.isEmpty()) decision.format = decision.formats.at(row).code;
    return true;
}
bool ChooseDtmEntry(KxDtmChoiceDecision& decision)
{
    KxSelectDialog select(decision.GetText());
    if (decision.listTitle) select.SetListTitle(decision.listTitle);
    if (decision.infoText) select.SetInfoText(decision.infoText);
    if (decision.buttonBar) select.ShowButtonBar();
    for (const QString& row : decision.rows)
        select.AddItem(row);
    if (select.DoModal() != IDOK) return false;
    decision.row = select.GetSelIndex();
    return decision.row >= 0;
}
bool NameDtmPolyline(KxDtmLineNameDecision& decision)
{
    KxLineSaveDialog dialog(decision, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.name = dialog.Name();
    decision.info = dialog.Info();
    return true;
}
bool EditDtmLineInfo(KxDtmLineInfoDecision& decision)
{
    KxLineInfoDialog dialog(decision, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.newInfo = dialog.NewInfo();
    decision.accepted = true;
    return true;
}
bool ChooseContourLine(KxDtmContourLineDecision& decision)
{
    KxContourLineDialog dialog(decision, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.level = dialog.Level();
    decision.mask = dialog.Mask();
    decision.name = dialog.Name();
    decision.info = dialog.Info();
    decision.accepted = true;
    return true;
}
bool ChooseDtmList(KxDtmListDecision& decision)
{
    KxListDtmDialog dialog(nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.options = dialog.Options();
    decision.accepted = true;
    return true;
}
} // namespace

/// Installs the dialogs of the library's decisions (KxDtmFileDecision, KxDtmChoiceDecision, the exchange options
/// KxDtmSave58Decision, KxDtmOkstraLoadDecision, KxDtmOkstraSaveDecision and KxDtmSaveTp3Decision,
/// KxDtmLineNameDecision, KxDtmLineInfoDecision, KxDtmContourLineDecision, KxDtmListDecision).
void KxDtmInstallDecisionDialogs()
{
    KxDecisionDialogs::Install<KxDtmFileDecision>(ChooseDtmFile);
    KxDecisionDialogs::Install<KxDtmChoiceDecision>(ChooseDtmEntry);
    KxDecisionDialogs::Install<KxDtmSave58Decision>(KxDtmAnswerSave58);
    KxDecisionDialogs::Install<KxDtmOkstraLoadDecision>(KxDtmAnswerOkstraLoad);
    KxDecisionDialogs::Install<KxDtmOkstraSaveDecision>(KxDtmAnswerOkstraSave);
    KxDecisionDialogs::Install<KxDtmSaveTp3Decision>(KxDtmAnswerSaveTp3);
    KxDecisionDialogs::Install<KxDtmSonarFilterDecision>(KxSonarFilterAnswer);
    KxDecisionDialogs::Install<KxDtmLineNameDecision>(NameDtmPolyline);
    KxDecisionDialogs::Install<KxDtmLineInfoDecision>(EditDtmLineInfo);
    KxDecisionDialogs::Install<KxDtmContourLineDecision>(ChooseContourLine);
    KxDecisionDialogs::Install<KxDtmListDecision>(ChooseDtmList);
    KxDecisionDialogs::Install<KxDtmTideDecision>(KxTideAnswer);
}
