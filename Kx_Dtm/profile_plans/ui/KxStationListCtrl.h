#pragma once
// KxStationListCtrl: the station list of the cross-section page of the profile plan wizards. The key of a row is the
// index of its station group; the list knows how many projects have a profile in each group (the horizon counts, in
// key order) and how many projects the page collected (the full count). When the counts differ, its selection menu
// offers "Vollständige Stationen wählen", which ticks exactly the stations present in every project, found by key
// also after the user sorted the list.

#include "list/ui/KxListCtrl.h"

#include <vector>

class KxStationListCtrl : public KxListCtrl
{
public:
    /// The command and text (string 17551) of the menu item.
    static constexpr unsigned kSelectComplete = 17553;
    static constexpr unsigned kSelectCompleteText = 17551;

    /// Copies the counts (null: ignored) and the full count.
    void SetCounts(const std::vector<unsigned>* counts, int full);
    /// Ticks every station whose count is the full count and clears every other tick.
    void SelectComplete();
    int AppendSelMenu(kxw::Menu* menu) override;
    void PerformSelection(unsigned command) override;

private:
    bool CountsDiffer() const;

    std::vector<unsigned> m_counts;
    int m_nFull = 0;
};
