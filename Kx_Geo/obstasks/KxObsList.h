#pragma once
// KxObsList: the list of the polar observations in the list file - one block per selected station (template
// "Obs.List2", after the head "Obs.List1"), one row per target with the project coordinates of the station and the
// target where their names are project points, the observed values with their standard deviations and the
// instrument and target heights. Stations and targets whose names are project points may come first; targets may
// be sorted by name or by direction. Values are formatted with the project's precision ("." as decimal sign);
// a value the target lacks stays empty.

class KxObjectTypes;
class KxObsData;
class KxObsPoints;
class KxReports;

class KxObsList
{
public:
    struct Options
    {
        bool stationsCoordinatedFirst = false; ///< stations that are project points first
        bool targetsCoordinatedFirst = true;   ///< targets that are project points first
        bool sortTargets = true;
        int sortKey = 0; ///< 0 by name, 1 by direction (targets without direction last)
        /// The object types that give a target's type its description and layer (not owned); null: both empty.
        KxObjectTypes* types = nullptr;
    };

    /// Writes the list of the selected stations; true when at least one target row was written (the listing is
    /// done even when the head template is missing). A missing block template ends the listing.
    static bool List(const KxObsData& data, const KxObsPoints& points, const Options& options, KxReports& reports);
};
