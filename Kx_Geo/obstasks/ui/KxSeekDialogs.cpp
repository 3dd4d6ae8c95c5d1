/*
 * Turns an observation kind into a newly allocated search dialog that the caller has to delete.
 * The slope distance and direction dialogs call their own Create while being constructed, so no
 * such call follows here.
 */
#include "obstasks/ui/KxSeekDialogs.h"

#include "obstasks/ui/KxSeekAzimDialog.h"
#include "obstasks/ui/KxSeekDist3dDialog.h"
#include "obstasks/ui/KxSeekHeightDialog.h"
#include "obstasks/ui/KxSeekHzDistDialog.h"
#include "obstasks/ui/KxSeekVectorDialog.h"

KxTaskDialog* KxSeekDialogs::Create(int kind, kxw::Wnd* parent, KxCoorBase* base)
{
    switch (kind) {
    case 2:
        return new KxSeekDist3dDialog(parent, base);
    case 3:
        return new KxSeekHzDistDialog(parent, base);
    case 5:
        return new KxSeekAzimDialog(parent, base);
    case 7:
        return new KxSeekHeightDialog(parent, base);
    case 9:
        return new KxSeekVectorDialog(parent, base);
    default:
        return nullptr;
    }
}
