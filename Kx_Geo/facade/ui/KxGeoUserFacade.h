#pragma once
// KxGeoUserFacade: the geodetic part as the program makes it - the facade whose own questions (values read from
// the settings that are out of range) go to the user through the program's feedback, and whose interactive loads
// open their dialogs: "GNSS-Basislinien laden" chooses GNSS files, converts receiver and office files into an
// 8-file through the format's option dialog and loads it into the project's GNSS data. The library's registration
// installs it as the projects' maker of the geodetic part in place of the computation's, which asks nobody.

#include "facade/KxGeoFacade.h"

#include <memory>

class KxCoorFacade;
class KxProject;

class KxGeoUserFacade : public KxGeoFacade
{
public:
    explicit KxGeoUserFacade(KxProject& project);

    /// The facade of the project, asking through the program's feedback.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);

    /// The GNSS files and their type (KxGpsFileDialog), a receiver's or office program's files converted into an
    /// 8-file (KxGpsReformat), the checks before a load (CheckGpsLoad: unique names, the reference system, the
    /// question about the stations held, the undo memory emptied), then the 8-file loaded; 1 when loaded, 0 when
    /// cancelled or failed.
    int LoadGps(KxFeedback& feedback) override;
};
