// KxEditPointCommit: the proposal, the check and the write of the point edit task.

#include "ptedit/KxEditPointCommit.h"

#include "api/KxDtm.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxFileName.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxStringTable.h"
#include "ptedit/KxPointEditTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace kxeditpointcommit
{
// Mask for the validity bits of the coordinates, 1 and 2 for the position and 4 for the height.
// Prepare compares them apart from the higher bits.
constexpr std::uint32_t kLowBits = 7;

/// Right-aligned into a 16-character field with its terminator; a longer text keeps its last characters.
void StoreName(const QString& text, char16_t name[17])
{
    StrEntry(name, KxPointArray::kNameLength, text, 0, 0, 0, 0);
    name[KxPointArray::kNameLength] = 0;
}

// Takes blanks off the end alone, because the cut that follows keeps the last characters: in a
// field of 8, "12345678" typed with two blanks behind it would otherwise become "345678" and two
// blanks.
QString TrimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}
} // namespace kxeditpointcommit

QString KxEditPointCommit::ProposeName(const QString& last)
{
    char16_t field[17];
    // The counter works in place on the fixed field, so the name goes in right-aligned with its
    // last character in the last place. The padding in front is trimmed off again on return.
    kxeditpointcommit::StoreName(last, field);
    IncrementName(reinterpret_cast<QChar*>(field), KxPointArray::kNameLength);
    return QString::fromUtf16(field, KxPointArray::kNameLength).trimmed();
}

void KxEditPointCommit::ProposePosition(KxCoorBase& project, double* x, double* y)
{
    KxRect extent;
    // Without an extent there is nothing to measure against, and the caller's position stays as it
    // is.
    if (!project.GetMinMaxBox(&extent, 0, 0, 0)) return;
    if (extent.PtInRect(KxPoint(*x, *y))) return;
    const KxPoint centre = extent.Center();
    *x = centre.x;
    *y = centre.y;
}

bool KxEditPointCommit::ProposeHeight(KxCoorBase& project, double x, double y, QString& height)
{
    // One null pointer stands for both cases, no valid model and no model handed out, so a single
    // test below covers them.
    KxDtm* dtm = project.IsValidDtm() ? project.GetDtm(0) : nullptr;
    double z = 0.0;
    // A result other than 1 counts as no height; the caller's text is then left untouched.
    if (!dtm || dtm->GetElevation(x, y, &z) != 1) return false;
    // Three project decimals give a text with two; the lower bound keeps a project with 0 decimals
    // from asking for -1.
    const int decimals = std::max(project.Services().GetDecimals(1) - 1, 0);
    height = QString::number(z, 'f', decimals);
    return true;
}

bool KxEditPointCommit::CutName(KxCoorBase& project, std::int64_t index, const QString& typed, char16_t name[17],
                                KxFeedback& feedback)
{
    const int field = KxPointArray::GetNameMaxLen();
    // Cut to the name length in force first: under MAX8 the 16-character field would otherwise
    // take up to 16 characters of the typed text.
    kxeditpointcommit::StoreName(typed.right(field), name);
    // Nothing was lost, so the name is what the user typed and is not compared with other points
    // here. The search below is for names that became equal through the cut.
    if (typed.size() <= field) return true;
    KxPointArray* store = project.GetPointArray();
    std::int64_t range[2] = {-1, -1};
    // A negative result means that no stored point carries the cut name. Otherwise range holds the
    // first and last position of that name, both included.
    if (!store || store->GetIndex(name, range) < 0) return true;
    for (std::int64_t position = range[0]; position <= range[1]; ++position) {
        // Positions in the range are not point indexes, so they are translated before the
        // comparison. The edited point may keep its own name; another point under that name
        // refuses the entry.
        if (store->GetRealIndex(std::uint64_t(position), 0) == index) continue;
        const QString cut = typed.right(field);
        feedback.Ask(kxptedittexts::kModule, kxptedittexts::kEditHelp, kxptedittexts::kWarning, 0,
                     kxw::LoadString(kxptedittexts::kNameTaken), typed, field, cut);
        return false;
    }
    return true;
}

KxEditPointCommit::Result KxEditPointCommit::Prepare(KxCoorBase& project, std::int64_t index, const Entry& entry,
                                                     tagPTITEM& record, KxFeedback& feedback)
{
    if (entry.validity == 0) {
        feedback.Ask(kxptedittexts::kModule, kxptedittexts::kEditHelp, kxptedittexts::kWarning, 0,
                     kxw::LoadString(kxptedittexts::kNoCoordinate));
        return kRefused;
    }
    char16_t name[17];
    if (!CutName(project, index, kxeditpointcommit::TrimmedRight(entry.name), name, feedback)) return kRefused;
    // The entry is const, while CheckPoint takes name and coordinates by address. The record is
    // filled from these copies, so it gets the values as they stand after the check.
    double x = entry.x, y = entry.y, z = entry.z;
    if (!project.CheckPoint(name, &x, &y, &z, entry.validity, 1, feedback)) return kRefused;
    const std::int64_t type = project.GetObjTypeIndex(&entry.info);
    if (type < 0) return kRefused;

    // Reset before filling, so that fields not set below hold their defaults and nothing of an
    // earlier use of the record.
    record = tagPTITEM();
    std::copy(name, name + 17, record.name);
    KxObjectTypes::CopyObjInfo(&record.info, entry.info);
    record.x = x;
    record.y = y;
    record.z = z;
    record.validity = entry.validity;
    std::copy(entry.userSlots, entry.userSlots + 6, record.userSlots);
    // Must follow the copy of the slots: slot 0 holds the index of the object type and replaces
    // what the entry carried there.
    record.userSlots[0] = std::uint64_t(type);
    project.SetObjTypeVisibility(type, 1);
    // A new point has no stored counterpart, so it cannot be unchanged.
    if (index < 0) return kReady;

    tagPTITEM stored;
    KxPointArray* store = project.GetPointArray();
    if (!store || !store->GetPoint(index, &stored)) return kReady;
    // With 15 stored and 7 entered the low bits agree (15 & 7 = 7), and the record takes back 15.
    // This has to come before IsEqual, which compares the finished record.
    if ((record.validity & kxeditpointcommit::kLowBits) == (stored.validity & kxeditpointcommit::kLowBits))
        record.validity = stored.validity;
    return KxPointArray::IsEqual(&stored, &record, 1, 0) ? kUnchanged : kReady;
}

std::int64_t KxEditPointCommit::Write(KxCoorBase& project, std::int64_t index, const tagPTITEM& record,
                                      KxFeedback& feedback)
{
    // LockEdit returns the earlier state, which is put back right after the write.
    const int locked = project.LockEdit(0);
    std::int64_t result = -1;
    project.ReplacePoint(index, std::make_unique<tagPTITEM>(record), -1, 1, nullptr, nullptr, &result, feedback);
    project.LockEdit(locked);
    // The point is looked up again by name and values, since its index after the write may differ
    // from the one passed in. The index reported by ReplacePoint serves as the fallback when the
    // lookup finds nothing.
    const std::int64_t found = project.GetPointIndex(record.name, record.x, record.y, record.z, record.validity);
    if (found >= 0) project.ActivatePoint(found);
    return found >= 0 ? found : result;
}
