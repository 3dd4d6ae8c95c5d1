#pragma once
// KxGeoUserFacade: the geodetic part as the program makes it - the facade whose own questions (values read from
// the settings that are out of range) go to the user through the program's feedback. The library's registration
// installs it as the projects' maker of the geodetic part in place of the computation's, which asks nobody.

#include <memory>

class KxCoorFacade;
class KxProject;

class KxGeoUserFacade
{
public:
    /// The facade of the project, asking through the program's feedback.
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);
};
