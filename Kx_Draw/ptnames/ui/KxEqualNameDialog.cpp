#include "ptnames/ui/KxEqualNameDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "ptnames/KxEqualPointTexts.h"
#include "ptnames/ui/KxEqualGroupList.h"

KXW_REGISTER_RESOURCES(KxEqualNameDialog)
{
    kxw::Dlg d = KxEqualDialog::Template(KxEqualNameDialog::kTemplateId, u"Gleiche Punktnamen bearbeiten", 400);
    d.button(KxEqualNameDialog::kRename, u"&Neuer Name").at(7, 162, 64, 14);
    d.button(KxEqualDialog::kMean, u"&Mitteln").at(75, 162, 74, 14);
    d.button(KxEqualNameDialog::kMeanAll, u"&Alle mitteln").at(153, 162, 64, 14);
    d.dropList(KxEqualDialog::kHeightMode).at(221, 162, 90, 60);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxEqualNameDialog, KxEqualDialog)
    .onControl(kxm::BN_CLICKED, KxEqualNameDialog::kRename, &KxEqualNameDialog::OnRename)
    .onControl(kxm::BN_CLICKED, KxEqualDialog::kMean, &KxEqualNameDialog::OnMean)
    .onControl(kxm::BN_CLICKED, KxEqualNameDialog::kMeanAll, &KxEqualNameDialog::OnMeanAll);

KxEqualNameDialog::KxEqualNameDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxEqualDialog(kTemplateId, parent, base, KxEqualPoints::kNames)
{
    Create(kTemplateId, parent);
}

bool KxEqualNameDialog::OnInitDialog()
{
    if (!KxEqualDialog::OnInitDialog()) return false;
    GetTask().BuildFromMultipleNames();
    FillGroupList();
    // A very long list is not reported unless asked for again.
    if (GetList() && GetList()->GetItemCount() > 10000) CheckDlgButton(kReport, 0);
    UpdateGroupButton(kMean, kxequaltexts::kPointMeanText, false);
    return true;
}

void KxEqualNameDialog::FillGroupList()
{
    GetTask().GroupByName();
    KxEqualDialog::FillGroupList();
}

void KxEqualNameDialog::OnRename()
{
    if (GetList()) RenameRow(GetList()->GetCurSel());
}

void KxEqualNameDialog::OnMean()
{
    TakeHeightMode();
    const std::int64_t group = UpdateGroupButton(kMean, kxequaltexts::kPointMeanText, false);
    if (group < 1) return;
    TakeChecks();
    if (GetTask().MergeGroup(group, CurrentPoint(), 1, Feedback()) >= 0) Refill();
}

void KxEqualNameDialog::OnMeanAll()
{
    TakeHeightMode();
    TakeChecks();
    if (GetTask().MergeAllGroups(1, Feedback()) > 0) Refill();
}
