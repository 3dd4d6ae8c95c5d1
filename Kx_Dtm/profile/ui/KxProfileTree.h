#pragma once
// KxProfileTree: the check-box tree bound to the profiles of a project (KxProfilesFacade, not owned). Its leaves
// carry KxProfile pointers as item data: checking a leaf selects the profile in the project, deleting a leaf deletes
// the profile with undo. The group and entry words are the parts of string 17340 "Kleinpunkte|Längsprofile|
// Querprofile|Neu"; the images of the items are those of bitmap 17340 (index: alignment 0, groups 2, 4, 6,
// longitudinal profile 8, cross section 10, detail points 12; the selected image is index + 1). The tree owns none
// of the profiles. A lookup of a profile's item goes through an index beside the tree.
//
// UI thread only.

#include "profile/ui/KxBoxTree.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

class KxFeedback;
class KxProfile;
class KxProfilesFacade;

namespace kxw
{
class Dialog;
}

class KxProfileTree : public KxBoxTree
{
public:
    /// String and bitmap of the group and entry words and the images.
    static constexpr unsigned kWordsId = 17340;
    /// The part of the "Neu" entry.
    static constexpr int kNewPart = 3;
    /// Images.
    static constexpr int kAxisImage = 0;
    static constexpr int kDetailGroupImage = 2;
    static constexpr int kLongGroupImage = 4;
    static constexpr int kCrossGroupImage = 6;
    static constexpr int kLongImage = 8;
    static constexpr int kCrossImage = 10;
    static constexpr int kDetailImage = 12;

    KxProfileTree();
    ~KxProfileTree() override;

    /// Creates the tree in place of the parent's control (its rectangle, id and tab position; the control goes),
    /// with the style or, for 0, child, visible, vertical scroll bar and tab stop. 0 when it cannot be made, else 1.
    int CreateInPlace(int controlId, kxw::Dialog* parent, std::uint32_t style = 0);

    void SetProfiles(KxProfilesFacade* profiles) { m_pProfiles = profiles; }
    KxProfilesFacade* GetProfiles() const { return m_pProfiles; }
    /// Who is told when a profile cannot be deleted (not owned; none: KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// Called when the checks changed as a whole (the profiles dialog refreshes its count buttons).
    void SetChecksChangedHandler(std::function<void()> handler) { m_onChecksChanged = std::move(handler); }

    static KxProfile* GetItemProfile(Item item);
    /// The collection index of the item's profile (none: the selected item); -1 without item or profile.
    std::int64_t GetItemProfileIndex(Item item = nullptr) const;
    /// The item of the profile among the groups and their children; none if absent.
    Item FindProfileItem(const KxProfile* profile) const;
    bool SelectProfile(const KxProfile* profile);
    /// Nothing for a negative index, else SelectProfile of the collection's profile there.
    bool SelectProfileIndex(std::int64_t index);
    /// Appends a child to the parent (none: a root) with the image (selected image + 1) and the profile. The text:
    /// without one the part of string 17340 (-1: "Neu"); with one and a part >= 0 that part of it; else the text. A
    /// "Neu" entry has no check box, any other item starts unchecked.
    Item AddTreeItem(Item parent, int image, const QString* text, int part, KxProfile* profile);
    /// Part of string 17340.
    static QString Word(int part);
    /// Removes every item (and the index beside them).
    void ClearTree();

    bool DeleteBoxItem(Item item) override;
    void OnChecksChanged() override;
    void SelectItemData(Item item, bool checked) override;
    int DeleteItemData(Item item) override;

protected:
    KxProfilesFacade* m_pProfiles = nullptr;

private:
    KxFeedback* m_pFeedback = nullptr;
    std::function<void()> m_onChecksChanged;
    QHash<const KxProfile*, Item> m_items;
};
