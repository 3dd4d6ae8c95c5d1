#pragma once
// KxSampleProfiles: the profiles of the sample job, cut from the village's terrain model along its alignments the
// way the command "Profile aus DGM" cuts them (KxDtmFacade::InterpolateCrossSection and InterpolateProfile, each
// profile's points named anew and filed into the project's profiles).
//
// - Cross sections of A1 every 20 m from station 20 to 320 from 15 m left to 15 m right, with a point every 5 m and
//   where the section crosses a breakline (the kerbs): horizon 1 the terrain, horizon 2 the formation 0.60 m below it.
// - The long profiles of A1 (stations 0 to 340) and A2 (0 to 150) on the alignments, with a point every 20 m and
//   where they cross a model line: horizon 1 the terrain.

class KxCoorBase;
class KxFeedback;

class KxSampleProfiles
{
public:
    /// The horizons: the terrain and the formation, the depth of the formation below the terrain (m).
    static constexpr int kTerrain = 1;
    static constexpr int kFormation = 2;
    static constexpr double kFormationDepth = 0.60;

    /// Cuts the profiles from the project's model along its alignments into its profiles (saved with it). False
    /// when a profile could not be made or filed.
    static bool Build(KxCoorBase& project, KxFeedback& feedback);
};
