#pragma once
// KxVolHorizon: one horizon entry of a volume computation - the name the positions show, the horizon number (0
// for the points of a project's cross sections without HZ code, 1 to 99 for an HZ code) and the profiles of the
// open project that holds it. The position set owns the entries; its positions refer to them by index, so the
// order of the entries never changes while positions exist. A data type 068 file may name an entry by a number
// of its own (the project number of points without HZ code, 90 and on), which the user assigns on import.

#include <QString>

#include <vector>

class KxProfiles;

struct KxVolHorizon
{
    QString name;
    int code = 0;
    KxProfiles* profiles = nullptr; ///< not owned
    /// The horizon number that an imported data type 068 file gives the entry (0: none beside its code).
    int number068 = 0;
};

using KxVolHorizons = std::vector<KxVolHorizon>;
