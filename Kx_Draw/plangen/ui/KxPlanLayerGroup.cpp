/*
 * Sets the layer button and preview of a dialog, skipping a control the dialog lacks, and passes a
 * layer name to the layer table, which may replace it in place.
 */
#include "plangen/ui/KxPlanLayerGroup.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayers.h"
#include "platform/KxWnd.h"

void kxplanlayergroup::Show(kxw::Wnd& dialog, int button, int preview, bool distinguish, const QString& layer)
{
    if (kxw::Wnd* control = dialog.GetDlgItem(button)) control->EnableWindow(!distinguish);
    kxw::Wnd* view = dialog.GetDlgItem(preview);
    if (!view) return;
    view->SetWindowText(distinguish ? QString() : layer);
    view->Invalidate();
}

void kxplanlayergroup::Pick(QString& layer, KxFeedback& feedback)
{
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) layers->UpdateLayer(&layer, 1, feedback);
}
