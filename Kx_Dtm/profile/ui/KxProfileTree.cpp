// KxProfileTree: the box tree over the profiles of a project, with an index from profile to item.

#include "profile/ui/KxProfileTree.h"

#include "api/KxProfile.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"

#include <QColor>
#include <QSize>
#include <QTreeWidgetItem>

#include <cstdint>

namespace kxprofiletree
{
/// The side of one image of bitmap 17340 (pixels).
constexpr int kImageSide = 16;
} // namespace kxprofiletree

KxProfileTree::KxProfileTree() = default;

KxProfileTree::~KxProfileTree() = default;

// The passed style is used as it is when nonzero, so a caller that gives one must include child,
// visible and tab stop itself. Images are loaded only after the control has been replaced; without
// a parent or a successful replacement the method returns 0 and sets none.
int KxProfileTree::CreateInPlace(int controlId, kxw::Dialog* parent, std::uint32_t style)
{
    using namespace kxw::ws;
    if (!parent) return 0;
    const std::uint32_t used = style ? style : (Child | Visible | VScroll | TabStop);
    if (!parent->ReplaceControl(controlId, this, used)) return 0;
    SetImageList(kWordsId, QSize(kxprofiletree::kImageSide, kxprofiletree::kImageSide), QColor(0xFF, 0xFF, 0xFF));
    return 1;
}

QString KxProfileTree::Word(int part)
{
    return kxw::LoadString(kWordsId).section(QLatin1Char('|'), part, part);
}

// The item data is the profile pointer stored as an integer by AddTreeItem. Alignments, groups and
// "Neu" entries are stored with a null pointer, so a null result is how other methods tell them
// from leaves.
KxProfile* KxProfileTree::GetItemProfile(Item item)
{
    return reinterpret_cast<KxProfile*>(static_cast<std::intptr_t>(GetItemData(item)));
}

std::int64_t KxProfileTree::GetItemProfileIndex(Item item) const
{
    if (!item) item = GetSelectedItem();
    const KxProfile* profile = GetItemProfile(item);
    return profile && m_pProfiles ? m_pProfiles->GetProfileIndex(profile) : -1;
}

KxProfileTree::Item KxProfileTree::FindProfileItem(const KxProfile* profile) const
{
    return profile ? m_items.value(profile, nullptr) : nullptr;
}

bool KxProfileTree::SelectProfile(const KxProfile* profile)
{
    Item item = FindProfileItem(profile);
    return item && SelectBoxItem(item);
}

bool KxProfileTree::SelectProfileIndex(std::int64_t index)
{
    if (index < 0 || !m_pProfiles || index >= m_pProfiles->GetCount()) return false;
    return SelectProfile(m_pProfiles->GetProfile(index));
}

// A part below 0 means two things: without a text it picks "Neu", with a text it takes the text
// whole. An alignment name passed with part -1 is therefore never cut at a bar.
KxProfileTree::Item KxProfileTree::AddTreeItem(Item parent, int image, const QString* text, int part,
                                               KxProfile* profile)
{
    QString shown;
    if (!text)
        shown = Word(part < 0 ? kNewPart : part);
    else
        shown = part >= 0 ? text->section(QLatin1Char('|'), part, part) : *text;
    Item item = InsertItem(shown, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(profile)), parent, image,
                           image + 1);
    if (!item) return nullptr;
    if (profile) m_items.insert(profile, item);
    // "Neu" is recognised by the shown text, and the early return also serves trees that have no
    // check boxes at all.
    if (shown == Word(kNewPart) || !HasCheckBoxes()) {
        RemoveCheckBox(item);
        return item;
    }
    SetCheckState(item, 1);
    // An unchecked child changes the mix of states below its parent, so the parents are brought up
    // to date after each insertion.
    UpdateParentStates(item);
    return item;
}

void KxProfileTree::ClearTree()
{
    m_items.clear();
    DeleteAllBoxItems();
}

bool KxProfileTree::DeleteBoxItem(Item item)
{
    if (!item) return false;
    Item parent = item->parent();
    // Count and image are read before the deletion, because the item is gone afterwards. Example:
    // a detail-point group with one profile has childCount 1 and image 12, so "Neu" comes back
    // with images 12 and 13. A group that still holds its "Neu" beside the profile counts 2 and
    // gets nothing added.
    const bool alone = parent && parent->childCount() == 1;
    const int image = alone ? GetItemImage(item, false) : -1;
    if (const KxProfile* profile = GetItemProfile(item)) m_items.remove(profile);
    if (!KxBoxTree::DeleteBoxItem(item)) return false;
    // A group whose only profile went shows its "Neu" entry again.
    if (alone) AddTreeItem(parent, image, nullptr, -1, nullptr);
    return true;
}

void KxProfileTree::OnChecksChanged()
{
    if (m_onChecksChanged) m_onChecksChanged();
}

void KxProfileTree::SelectItemData(Item item, bool checked)
{
    if (KxProfile* profile = GetItemProfile(item)) profile->Select(checked ? 1 : 0);
}

int KxProfileTree::DeleteItemData(Item item)
{
    const KxProfile* profile = GetItemProfile(item);
    if (!profile || !m_pProfiles) return 0;
    return m_pProfiles->DeleteProfile(profile, 1, m_pFeedback ? *m_pFeedback : KxFeedback::Silent());
}
