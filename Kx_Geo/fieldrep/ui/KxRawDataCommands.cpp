#include "fieldrep/ui/KxRawDataCommands.h"

#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "fieldrep/ui/KxRawToNxoDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "niv/KxNivData.h"
#include "niv/ui/KxNivToNxoDialog.h"
#include "obs/KxObsData.h"
#include "obsmodel/ui/KxObsCheckDialog.h"
#include "platform/KxIds.h"
#include "platform/KxTrace.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxRawFileImport.h"
#include "tachy/ui/KxZtoPolarDialog.h"
#include "tachy/ui/KxTachyDialogReports.h"

namespace
{
/// The observations' display item of the project.
constexpr unsigned kRawCommandsObservationsItem = 16;
} // namespace

int KxRawDataCommands::LoadRawData(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData& store = *geo.GetObsData(1);
    KxZtoPolarDialog dialog(nullptr, parent);
    KxFeedback& feedback = dialog.GetFeedback();
    if (!store.CheckLoad(true, feedback))
        return 0;
    kxw::Trace(QStringLiteral("ObsData.LoadRawData: CheckLoad ready"));
    KxRawData data(feedback, &kxtachy::DialogReports());
    kxtachy::SetDialogServices(data);
    data.SetProject(&geo.GetProject());
    data.SetProjectRefraction(geo.GetRefraction());
    data.SetRefractionLink([&geo](double k, KxFeedback& fb) { return geo.SetRefraction(k, 1, fb) != 0; });
    if (!KxRawFileImport::Import(data, feedback) || !dialog.Preload(data, data.GetFileName()))
        return 0;
    dialog.SetEarthRadius(geo.GetEarthRadius());
    if (dialog.DoModal() != IDOK ||
        !store.CheckLoad(false, feedback, [&geo, &feedback] { return geo.SaveHeldObs(feedback); }) ||
        data.GetStationCount() == 0)
        return 0;
    // The reduced stations are added with the identity check: a station already held is refused with a note.
    KxObsData reduced;
    dialog.TakeOver(reduced, nullptr);
    for (const KxObsStationRecord& station : reduced.GetStations())
        store.AddStation(station, false, feedback);
    store.Sort();
    store.AssignIndices();
    // The fore and back check the conversion options asked for, with the check dialog's own choices.
    int listHeights = 0;
    if (dialog.GetResult(&listHeights)) {
        KxObsCheckDialog check(store, 0, parent);
        check.Check(nullptr, listHeights != 0, true);
    }
    ShowObservations(geo);
    geo.GetProject().SetNameExt(data.GetFileName(), 0, 1);
    return 1;
}

void KxRawDataCommands::ShowObservations(KxGeoFacade& geo)
{
    KxProject& project = geo.GetProject();
    if (!project.GetShowOfItem(kRawCommandsObservationsItem))
        project.SetShowOfItem(kRawCommandsObservationsItem, 1);
    geo.Reposition(1, kxGeoPlaceObservations);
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
    KxRawData data(feedback, &kxtachy::DialogReports());
    kxtachy::SetDialogServices(data);
    data.SetProject(&geo.GetProject());
    data.SetProjectRefraction(geo.GetRefraction());
    if (!KxRawFileImport::Import(data, feedback))
        return 0;
    KxRawToNxoDialog dialog(&data, geo.GetEarthRadius(), parent, &geo.GetProject());
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int KxRawDataCommands::SaveNivDataToNxo(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxDialogFeedback feedback;
    KxNivData data(&geo.GetProject(), KxCoreServices::Get().GetReports(1));
    data.SetServices(KxGeoFacade::NivServices());
    if (!data.Select(feedback))
        return 0;
    KxNivToNxoDialog dialog(data, parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
