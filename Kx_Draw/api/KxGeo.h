#pragma once
// KxGeo: the geodetic data of a project (observations, GNSS data, raw and levelling data) - the least face the project
// database needs of it. The library that builds the part derives its facade from this class and installs its maker
// (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

class KxFeedback;
class KxPointArray;
class KxProject;

class KxGeo : public KxCoorFacade
{
public:
    /// 1 when data of the kind (2 polar observations, 3 GNSS data) is held.
    virtual int HasData(int /*kind*/) const { return 0; }
    /// 1 when the GNSS data are tied to the project's points (the check of the mode, 2 by point names, for the data
    /// of the kind, 3 GNSS data).
    virtual int CheckGpsLink(int /*mode*/, int /*kind*/) { return 0; }
    /// Adds the WGS 84 cartesian positions (m) of the GNSS points to the array under their names; 1 when any.
    virtual int BuildWgsNet(KxPointArray& /*points*/) { return 0; }
    /// 1 when observations of the kind (3 distances) are held.
    virtual int HasObsType(int /*kind*/) const { return 0; }
    /// Loads the observation file of the type (3: the native observation file, the project's data file) into the
    /// store; 1 when loaded.
    virtual int LoadObs(const QString& /*path*/, int /*fileType*/, KxFeedback& /*feedback*/) { return 0; }
    /// Reads the native observation file (the project's data file) into the store, without the questions and the
    /// display switch of LoadObs; 1 when loaded.
    virtual int LoadObsFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return 0; }
    /// Saves the held observations as a file of the type; 1 when saved.
    virtual int SaveObs(const QString& /*path*/, int /*fileType*/, KxFeedback& /*feedback*/) { return 0; }
    /// Marks the observations changed (1) or as they are in their file (0).
    virtual void SetModified(int /*modified*/) {}
    /// The file the observations' own save writes to (the project names its data file after a save).
    virtual void SetFileName(const QString& /*path*/) {}
    /// The transformation by two identical points of the project: eight plane parameters (as
    /// KxTransformation::SetParams) into params; questions and the choice of the points go through the feedback.
    /// 1 when the parameters were given.
    virtual int Trans2Point(KxProject& /*project*/, double /*params*/[8], KxFeedback& /*feedback*/) { return 0; }
};
