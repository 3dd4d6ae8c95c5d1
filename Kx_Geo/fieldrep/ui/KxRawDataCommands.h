#pragma once
// KxRawDataCommands: the project's commands over a raw total-station file the user chooses in the raw file
// dialog (a device file is converted into a Z-file first): its conversion into polar observations and its
// export as an NXO file; and the load of a levelling file (the levelling file dialog, device files converted into
// a levelling Z-file) into the observations as levelled height differences, which the geodetic part does, and its
// export as an NXO file. Each builds its data on its own stack and drops it afterwards.
//
// UI thread only.

class KxGeoFacade;

namespace kxw
{
class Wnd;
}

class KxRawDataCommands
{
public:
    /// The conversion dialog over the chosen file; on OK (after the question what to do with the held
    /// observations) the reduced stations are added to the project's observations with the identity check,
    /// sorted and bound to the points, the fore and back check runs when the options ask for it, the observations
    /// are shown and positioned and the project is named after the raw file. 1 when the raw file's stations were
    /// processed (also when none was selected); 0 when cancelled or the file holds no station.
    static int LoadRawData(KxGeoFacade& geo, kxw::Wnd* parent);
    /// The NXO export dialog over the chosen file; 1 when the file was written.
    static int SaveRawDataToNxo(KxGeoFacade& geo, kxw::Wnd* parent);
    /// The levelling load of the geodetic part (KxGeoFacade::LoadNivData) with the program's dialogs: the
    /// levelling file dialog, the sections of the chosen file into the observations. 1 when the data was processed.
    static int LoadNivData(KxGeoFacade& geo);
    /// The levelling file dialog, then the NXO export dialog over the chosen file; 1 when the file was written.
    static int SaveNivDataToNxo(KxGeoFacade& geo, kxw::Wnd* parent);

private:
    /// Switches the project's display of observations on, positions the stations and marks them changed.
    static void ShowObservations(KxGeoFacade& geo);
};
