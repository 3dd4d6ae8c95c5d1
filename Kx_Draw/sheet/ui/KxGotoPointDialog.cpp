/*
 * Fills a one-column selection list with the given names and, through Choose, runs it modally and
 * returns an index instead of a name.
 */
#include "sheet/ui/KxGotoPointDialog.h"

#include "platform/KxIds.h"
#include "utilities/KxFrameworkText.h"

KxGotoPointDialog::KxGotoPointDialog(const QStringList& names, kxw::Wnd* parent)
    : KxSelectDialog(kxframework::Text(kCaptionId, QStringLiteral("Gehe zu Punkt")), parent)
{
    SetHelpID(kHelpId);
    SetListTitle(kxframework::Text(kTitleId, QStringLiteral("Punkt Name")));
    SetInfoText(kxframework::Text(kInfoId, QStringLiteral("Bitte wählen Sie den Punkt aus")));
    SetSortModus(0, 1, 1);
    SortColumn(0);
    ShowButtonBar();
    for (const QString& name : names)
        AddItem(name);
}

int KxGotoPointDialog::Choose(const QStringList& names, kxw::Wnd* parent)
{
    KxGotoPointDialog dialog(names, parent);
    // Any end other than OK gives -1, so a caller must test the result before indexing names with
    // it.
    if (dialog.DoModal() != IDOK) return -1;
    return dialog.GetSelIndex();
}
