#pragma once
// KxProjectFacts: what the enabling rules of the project window's commands ask of a project, gathered once per
// update pass: point counts by kind, lines and their properties, the selection, the active item, and what the
// project's parts (terrain model, alignments, profiles, 3D objects, observations, network) hold. A part that does
// not exist answers nothing (0). The window adds what only it knows: the open projects and the running task.
//
// UI thread only (it reads the project as it stands).

#include <cstdint>

class KxCoorBase;

struct KxProjectFacts
{
    // Points: all, with a position (with or without height), with a height, with both, height only.
    std::int64_t points = 0;
    std::int64_t positionPoints = 0;
    std::int64_t heightPoints = 0;
    std::int64_t points3D = 0;
    std::int64_t heightOnlyPoints = 0;
    std::int64_t multiNames = 0; ///< point names used more than once
    bool empty = true;           ///< the project holds nothing

    // Polylines.
    std::int64_t lines = 0;
    bool lineOverTwoVertices = false; ///< some line has more than 2 vertices
    bool lineWithArcs = false;
    bool lineWithoutArcs = false;
    bool lineInterpolable = false;

    // Selection and the active item.
    std::int64_t selPoints = 0;
    std::int64_t selLines = 0;
    bool activePoint = false;
    std::int64_t activePointIndex = -1;
    bool activeLine = false;
    bool activeLineFull2D = false;
    bool activeProfile = false;
    bool activeAxis = false;
    bool currentAxis = false;         ///< the active alignment, or the only one
    bool currentAxisGradient = false; ///< the current alignment has a gradient
    bool anyAxisGradient = false;
    std::int64_t activeDtmLine = -1;  ///< the active terrain-model line, -1 none
    std::int64_t activeObject3D = -1; ///< the active 3D object, -1 none
    int activeObject3DType = 0;       ///< type of the active 3D object, 0 none
    bool activePointInDtm = false;
    bool activePointInNet = false;

    // Parts.
    std::int64_t axes = 0;
    std::int64_t profiles = 0;
    std::int64_t crossAxes = 0; ///< alignments with cross sections
    std::int64_t longAxes = 0;  ///< alignments with longitudinal profiles
    bool profileOverview = false;
    std::int64_t surfaces = 0; ///< road surfaces (pavement books)
    std::int64_t objects3D = 0;
    std::int64_t spatialLines = 0;
    std::int64_t planes = 0;
    bool dtmExists = false;
    bool validDtm = false;
    bool dtmBorder = false;
    bool dtmHoles = false;
    bool dtmRidges = false;
    bool activeDtmBorder = false;
    bool activeDtmHole = false;
    bool activeDtmRidge = false;
    std::int64_t dtmPoints = 0;
    bool netExists = false;
    bool validNet = false;
    bool netReal = false;
    bool netDistances = false;
    bool netGnss = false;
    bool netHeightDiffs = false;
    bool polarData = false; ///< terrestrial observations
    bool gnssData = false;
    bool heightDiffData = false;
    bool geoExists = false;
    bool geoDistances = false;
    bool validDatum = false;
    bool showLL = false;
    bool canUndo = false;
    bool canRedo = false;
    bool fixedOverview = false;
    bool locked = false;

    // What the window knows.
    int projectCount = 0;         ///< open projects
    int dtmProjectCount = 0;      ///< open projects with a valid terrain model
    unsigned runningTask = 0;     ///< task id of the main view's running task, 0 none
    bool visAllInstalled = false; ///< a VIS-All provider is registered (none on this system)

    /// The facts of the project (null: all nothing).
    static KxProjectFacts Of(KxCoorBase* project);
};
