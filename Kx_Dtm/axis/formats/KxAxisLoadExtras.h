#pragma once
// KxAxisLoadExtras: what a reader gives beside its alignments and the collection takes over once they are in its
// list: the station gaps of an alignment, which become station equations (KxAxesFacade::ConsiderStationGaps: the
// alignment is restationed or split into counted parts), and a superelevation table, which becomes the
// alignment's pavement book in the project's profiles (through KxAxisFollowing::addSuperElevations, which the
// profile collection installs). The pavement book is made first, so that a split at a gap splits it too.
//
// UI thread only.

#include "axis/KxAxesFacade.h"
#include "axis/KxAxisFormats.h"

#include <vector>

class KxAxis;

class KxAxisLoadExtras
{
public:
    /// A superelevation table: per stretch start and end station (m), start and end value (m) and side (1 right,
    /// -1 left); the book's mode (0 one-sided by the side, 1 rotated about the axis) and half width (m).
    struct SuperElevations
    {
        std::vector<double> starts;
        std::vector<double> ends;
        std::vector<double> startValues;
        std::vector<double> endValues;
        std::vector<int> sides;
        unsigned mode = 0;
        double width = 0.75;
    };

    /// Keeps the gaps and the table of a read alignment (either may be empty).
    void Add(const KxAxis* axis, std::vector<KxAxesFacade::StationGap> gaps, SuperElevations superElevations);
    /// Everything kept, as the collection takes it over once the alignments are in its list; then forgets it.
    std::vector<KxAxisLoadAddition> TakeAdditions();
    void Clear() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        const KxAxis* axis = nullptr;
        std::vector<KxAxesFacade::StationGap> gaps;
        SuperElevations superElevations;
    };
    std::vector<Entry> m_entries;
};
