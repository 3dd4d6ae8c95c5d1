/*
 * Builds the step with two integers and six texts and edits it without a view.
 */
#include "KxConvertEvent.h"

#include "KxConvertDialog.h"
#include "platform/KxIds.h"

KxConvertEvent::KxConvertEvent() : KxFieldEvent(kType, "EditConvert", "iitttttt") {}

int KxConvertEvent::ShowDialog()
{
    KxConvertDialog dialog(nullptr, this, nullptr);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
