/*
 * Sets up the editable point list of the slope tasks and turns away points that have no height.
 * Neither function keeps state, and the caller owns the returned list.
 */
#include "linetasks/ui/KxSlopeTaskParts.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "points/KxPointArray.h"

namespace kxslopetaskparts
{
/// The validity bit of a point's height.
constexpr std::uint32_t kHeightBit = 0x04;
constexpr int kSlopeFieldLength = 10;
} // namespace kxslopetaskparts

std::unique_ptr<KxListCtrl> KxSlopeTaskParts::MakePointList(int id, kxw::Wnd* dialog, const QString& title,
                                                            const QString& prompts, const QImage* images)
{
    using namespace kxslopetaskparts;
    auto list = std::make_unique<KxListCtrl>();
    // When the control cannot be created, the unique pointer frees the object on return.
    if (!list->Create(id, dialog, nullptr)) return nullptr;
    list->SetDisplayStyle(1);
    list->SetTitle(title, 1.0);
    list->ShowTooltips(nullptr, 1);
    list->SetListMode(2, 1);
    const int lengths[3] = {KxPointArray::GetNameMaxLen(), kSlopeFieldLength, kSlopeFieldLength};
    list->EnableEdit(prompts, lengths, 2, 1, 0);
    list->SetImageList(images, 0, 0xFFFFFF);
    return list;
}

bool KxSlopeTaskParts::TakesPoint(const KxPointArray* points, std::int64_t index)
{
    // The index is checked before the validity is read. Validity 0x87 contains bit 4 and passes,
    // 0x83 does not; a null store or an index out of range beeps as well.
    if (points && index >= 0 && index < points->GetCount() &&
        (points->GetValidity(index) & kxslopetaskparts::kHeightBit))
        return true;
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
    return false;
}
