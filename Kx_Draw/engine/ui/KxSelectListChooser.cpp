#include "engine/ui/KxSelectListChooser.h"

#include "app/ui/KxSelectDialog.h"
#include "platform/KxIds.h"
#include "utilities/KxServices.h"

KxDrawData::ListChooser KxSelectListChooser(kxw::Wnd* parent)
{
    return [parent](const QString& title, const QStringList& items, int preselected) {
        KxSelectDialog dialog(title, parent ? parent : KxServices::Get().GetMainWindow());
        dialog.ShowButtonBar();
        for (const QString& item : items)
            dialog.AddItem(item);
        dialog.SetSelIndex(preselected);
        if (dialog.DoModal() != IDOK) return -1;
        return dialog.GetSelIndex();
    };
}
