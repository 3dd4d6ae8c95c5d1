// KxProfilesTree: the fill of the profile tree and the selections the profiles editing dialog makes in it.

#include "profile/ui/KxProfilesTree.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "axis/KxAxisTexts.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"

#include <QSet>
#include <QTreeWidgetItem>

// The order of the four words is fixed by the code: parts 0 to 2 name the groups in the order
// AddAxis creates them, and part 3 is kNewPart. The range texts must keep exactly two
// floating-point conversions, since RangeText passes two doubles to them.
KXW_REGISTER_RESOURCES(KxProfilesTree)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(KxProfileTree::kWordsId), QString::fromUtf8("Kleinpunkte|Längsprofile|Querprofile|Neu"));
    r.AddString(module, int(KxProfilesTree::kDetailText), QStringLiteral("Kleinpunkte %.3f ... %.3f"));
    r.AddString(module, int(KxProfilesTree::kLongText), QString::fromUtf8("Längsprofil %.3f ... %.3f"));
    r.AddString(module, int(KxProfilesTree::kCrossText), QStringLiteral("Querprofil %s"));
}

namespace kxprofilestree
{
/// Part 0 of the string, filled with the lowest and highest station of the profile.
QString RangeText(unsigned id, const KxProfile& profile)
{
    double from = 0.0;
    double to = 0.0;
    profile.GetMinMaxStation(from, to);
    // With stations 12.5 and 140 the longitudinal text becomes "Längsprofil 12.500 ... 140.000".
    // The format goes through UTF-8 because asprintf reads it that way, which keeps the umlaut
    // intact.
    const QString format = kxw::LoadString(id).section(QLatin1Char('|'), 0, 0);
    return QString::asprintf(format.toUtf8().constData(), from, to);
}

QString CrossText(const KxProfile& profile)
{
    const QString format = kxw::LoadString(KxProfilesTree::kCrossText).section(QLatin1Char('|'), 0, 0);
    // The station arrives as a finished QString, so "%s" is replaced as plain text and never
    // reaches a printf-style call.
    return QString(format).replace(QStringLiteral("%s"), KxAxisTexts::FormatStation(profile.GetStation(), 3, 1));
}
} // namespace kxprofilestree

KxProfilesTree::AxisItems KxProfilesTree::AddAxis(const QString& name)
{
    AxisItems axis;
    axis.root = AddTreeItem(nullptr, kAxisImage, &name, -1, nullptr);
    axis.groups[0] = AddTreeItem(axis.root, kDetailGroupImage, nullptr, 0, nullptr);
    axis.groups[1] = AddTreeItem(axis.root, kLongGroupImage, nullptr, 1, nullptr);
    axis.groups[2] = AddTreeItem(axis.root, kCrossGroupImage, nullptr, 2, nullptr);
    Expand(axis.root);
    for (Item group : axis.groups)
        Expand(group);
    return axis;
}

void KxProfilesTree::AddNewEntry(Item group, int image)
{
    AddTreeItem(group, image, nullptr, -1, nullptr);
}

// Adds the "Neu" entries still due once the last profile of an alignment is in. The longitudinal
// group is skipped if crossCame is set, since AddProfileLeaf has then already ended it. An empty
// root makes the call harmless, which FillProfiles uses before its first alignment and for an
// empty collection.
void KxProfilesTree::CloseAxis(AxisItems& axis)
{
    if (!axis.root) return;
    AddNewEntry(axis.groups[2], kCrossImage);
    if (!axis.crossCame) AddNewEntry(axis.groups[1], kLongImage);
    if (axis.groups[0]->childCount() == 0) AddNewEntry(axis.groups[0], kDetailImage);
}

// Leaves are appended as they come, so "Neu" ends up last only if an alignment delivers detail
// points first, then longitudinal profiles, then cross sections. A longitudinal profile after a
// cross section would land behind "Neu", where SelectProfilesOfCaret stops before reaching it.
void KxProfilesTree::AddProfileLeaf(AxisItems& axis, KxProfile* profile)
{
    switch (profile->GetType()) {
    case KxProfile::kDetailPoints: {
        const QString text = kxprofilestree::RangeText(kDetailText, *profile);
        AddTreeItem(axis.groups[0], kDetailImage, &text, -1, profile);
        break;
    }
    case KxProfile::kLongSection: {
        if (axis.groups[0]->childCount() == 0) AddNewEntry(axis.groups[0], kDetailImage);
        const QString text = kxprofilestree::RangeText(kLongText, *profile);
        AddTreeItem(axis.groups[1], kLongImage, &text, -1, profile);
        break;
    }
    case KxProfile::kCrossSection: {
        if (!axis.crossCame) {
            AddNewEntry(axis.groups[1], kLongImage);
            if (axis.groups[0]->childCount() == 0) AddNewEntry(axis.groups[0], kDetailImage);
            axis.crossCame = true;
        }
        const QString text = kxprofilestree::CrossText(*profile);
        AddTreeItem(axis.groups[2], kCrossImage, &text, -1, profile);
        break;
    }
    default:
        break;
    }
}

void KxProfilesTree::FillProfiles(KxProfilesFacade* profiles, std::int64_t index)
{
    // Check boxes are set up once, before the first item, because AddTreeItem asks HasCheckBoxes
    // for each item it adds.
    if (!m_initialised) {
        InitCheckBoxes(kPartialCheckBoxes);
        m_initialised = true;
    }
    ClearTree();
    SetProfiles(profiles);
    if (!profiles) return;
    QSet<QString> named;
    AxisItems axis;
    QString current;
    for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
        KxProfile* profile = profiles->GetProfile(i);
        const QString name = profile->GetAxisName();
        // A new root starts whenever the name changes, so names A, A, B give two roots, but A, B,
        // A would give three: profiles of one alignment must be adjacent. The root test makes the
        // first profile open a root whatever its name is.
        if (!axis.root || name != current) {
            CloseAxis(axis);
            axis = AddAxis(name);
            current = name;
            named.insert(name);
        }
        AddProfileLeaf(axis, profile);
    }
    CloseAxis(axis);
    if (const KxAxes* axes = profiles->GetAxes()) {
        for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
            const QString name = axes->GetName(i);
            // Skips alignments that already have a root from their profiles, and repeated names in
            // the alignment list.
            if (named.contains(name)) continue;
            named.insert(name);
            AxisItems bare = AddAxis(name);
            CloseAxis(bare);
        }
    }
    SelectProfileIndex(index);
}

int KxProfilesTree::SelectProfilesOfCaret()
{
    Item selected = GetSelectedItem();
    if (!selected || !m_pProfiles) return -1;
    // Cleared only after the checks above, so a call without a selected item leaves the
    // collection's selection as it was.
    m_pProfiles->ClearSel();
    int depth = 0;
    // Counts the ancestors: 0 for an alignment, 1 for a group, 2 for a leaf or "Neu" entry. On
    // "Neu" nothing is selected and the result is still 2.
    for (Item up = selected->parent(); up; up = up->parent())
        ++depth;
    if (KxProfile* profile = GetItemProfile(selected)) {
        profile->Select(1);
        return 2;
    }
    auto selectGroup = [](Item group) {
        for (int i = 0; i < group->childCount(); ++i) {
            KxProfile* profile = GetItemProfile(group->child(i));
            if (!profile) break;
            profile->Select(1);
        }
    };
    if (depth == 0) {
        for (int g = 0; g < selected->childCount(); ++g)
            selectGroup(selected->child(g));
        return 0;
    }
    if (depth == 1) selectGroup(selected);
    return depth == 1 ? 1 : 2;
}

KxProfilesTree::Item KxProfilesTree::FindAxisRoot(const QString& axisName) const
{
    for (int i = 0; i < GetRootCount(); ++i)
        if (GetItemText(GetRoot(i)) == axisName) return GetRoot(i);
    return nullptr;
}

// Finds the group by its word, with type 1 mapping to part 0; type 2 looks for "Längsprofile".
KxProfilesTree::Item KxProfilesTree::GroupOf(Item root, unsigned type)
{
    if (!root || type < 1 || type > 3) return nullptr;
    const QString word = Word(int(type) - 1);
    for (int i = 0; i < root->childCount(); ++i)
        if (GetItemText(root->child(i)) == word) return root->child(i);
    return nullptr;
}

bool KxProfilesTree::IsNewEntry(Item item)
{
    // The grandparent test limits the match to the third level, so an alignment or group with the
    // same text does not count.
    return item && item->parent() && item->parent()->parent() && !GetItemProfile(item) &&
           GetItemText(item) == Word(kNewPart);
}

KxProfilesTree::Item KxProfilesTree::SelectTreeItem(const QString& axisName, unsigned type, const KxProfile* profile,
                                                    int depth)
{
    Item root = FindAxisRoot(axisName);
    if (!root) return nullptr;
    Item chosen = root;
    if (depth != 0) {
        Item group = GroupOf(root, type);
        if (!group) return nullptr;
        chosen = group;
        if (depth != 1) {
            chosen = profile ? FindProfileItem(profile) : nullptr;
            for (int i = 0; !profile && i < group->childCount(); ++i)
                if (!GetItemProfile(group->child(i))) chosen = group->child(i);
            // Refuses a profile whose item lies under another alignment or group than the one
            // asked for, as well as one without an item.
            if (!chosen || chosen->parent() != group) return nullptr;
        }
    }
    return SelectBoxItem(chosen) ? chosen : nullptr;
}
