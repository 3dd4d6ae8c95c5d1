#include "fieldrep/ui/KxRawDataCommands.h"

#include "facade/KxGeoFacade.h"
#include "fieldrep/ui/KxRawToNxoDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "obs/KxObsData.h"
#include "obsmodel/ui/KxObsCheckDialog.h"
#include "platform/KxIds.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxRawFileImport.h"
#include "tachy/ui/KxZtoPolarDialog.h"

namespace
{
/// The observations' display item of the project.
constexpr unsigned kRawCommandsObservationsItem = 16;
} // namespace

int KxRawDataCommands::LoadRawData(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxZtoPolarDialog dialog(nullptr, parent);
    KxRawData data(dialog.GetFeedback(), nullptr);
    data.SetProject(&geo.GetProject());
    data.SetProjectRefraction(geo.GetRefraction());
    data.SetRefractionLink([&geo](double k, KxFeedback& feedback) { return geo.SetRefraction(k, 1, feedback) != 0; });
    if (!KxRawFileImport::Import(data, dialog.GetFeedback()) || !dialog.Preload(data, data.GetFileName()))
        return 0;
    dialog.SetEarthRadius(geo.GetEarthRadius());
    if (dialog.DoModal() != IDOK)
        return 0;
    KxObsData* store = geo.GetObsData(1);
    if (!store || dialog.TakeOver(*store, &geo.GetUndo()) == 0)
        return 0;
    store->Sort();
    // The fore and back check the conversion options asked for, with the check dialog's own choices.
    int listHeights = 0;
    if (dialog.GetResult(&listHeights)) {
        KxObsCheckDialog check(*store, 0, parent);
        check.Check(nullptr, listHeights != 0, true);
    }
    ShowObservations(geo);
    return 1;
}

void KxRawDataCommands::ShowObservations(KxGeoFacade& geo)
{
    KxProject& project = geo.GetProject();
    if (!project.GetShowOfItem(kRawCommandsObservationsItem))
        project.SetShowOfItem(kRawCommandsObservationsItem, 1);
    geo.SetModified(1);
}

int KxRawDataCommands::LoadNivData(KxGeoFacade& geo)
{
    KxDialogFeedback feedback;
    return geo.LoadNivData(feedback);
}

int KxRawDataCommands::SaveRawDataToNxo(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxDialogFeedback feedback;
    KxRawData data(feedback, nullptr);
    data.SetProject(&geo.GetProject());
    data.SetProjectRefraction(geo.GetRefraction());
    if (!KxRawFileImport::Import(data, feedback))
        return 0;
    KxRawToNxoDialog dialog(&data, geo.GetEarthRadius(), parent, &geo.GetProject());
    return dialog.DoModal() == IDOK ? 1 : 0;
}
