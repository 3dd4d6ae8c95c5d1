#pragma once
// KxProfilesTree: the profile tree of the profiles editing dialog. One root per alignment (its name), below it the
// groups "Kleinpunkte", "Längsprofile" and "Querprofile", the profiles as leaves in the collection's order and a
// "Neu" entry at the end of each group (the detail-point group holds its one profile or "Neu"). Every alignment
// of the project without profiles gets its root with three groups that hold "Neu" only.
//
// UI thread only.

#include "profile/ui/KxProfileTree.h"

#include <QString>

#include <cstdint>

class KxProfile;
class KxProfilesFacade;

class KxProfilesTree : public KxProfileTree
{
public:
    /// Leaf texts: detail points, longitudinal profile, cross section (part 0 of each).
    static constexpr unsigned kDetailText = 17363;
    static constexpr unsigned kLongText = 17364;
    static constexpr unsigned kCrossText = 17365;

    /// Empties the tree and fills it from the collection; then selects the profile of the index (-1, -2: none).
    void FillProfiles(KxProfilesFacade* profiles, std::int64_t index);
    /// -1 without a selected item; else the collection's selection becomes the profiles at or below the selected
    /// item (in each group up to the first child without a profile): 0 for an alignment, 1 a group, 2 a profile.
    int SelectProfilesOfCaret();
    /// Selects (through SelectBoxItem) the root of the name (depth 0), its group of the type (depth 1) or the
    /// group's child that carries the profile (other depths; none: the "Neu" entry). The selected item or none.
    Item SelectTreeItem(const QString& axisName, unsigned type, const KxProfile* profile, int depth);
    /// The group of the type (1 to 3) below the root.
    static Item GroupOf(Item root, unsigned type);
    /// The root of the name, or none.
    Item FindAxisRoot(const QString& axisName) const;
    /// Whether the item is a "Neu" entry (a group's child without a profile).
    static bool IsNewEntry(Item item);

private:
    struct AxisItems
    {
        Item root = nullptr;
        Item groups[3] = {nullptr, nullptr, nullptr};
        bool crossCame = false;
    };
    AxisItems AddAxis(const QString& name);
    void CloseAxis(AxisItems& axis);
    void AddNewEntry(Item group, int image);
    void AddProfileLeaf(AxisItems& axis, KxProfile* profile);
    bool m_initialised = false;
};
