// KxDrawTransforms: the portable form of an element, in which undo memory and the clipboard keep it. Pointers
// to tables mean nothing outside the drawing that made them, so the form carries names instead: the
// record (links cleared) followed by name fields of 256 UTF-16 characters each, the name left-aligned,
// padded with blanks, the last character 0. Reducing the form looks every name up again.
//
// The form may leave the process (clipboard): a web-map record goes without its password (the user name
// stays, the secret is read from the credential store again), and the image key, which only the
// running program knows, is 0.
#include "drawing/KxDrawTransforms.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawImages.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawTexts.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <cstdlib>
#include <cstring>

namespace
{
/// Characters of a name field, the terminating zero included.
constexpr qsizetype kDrawPortableField = 256;

/// Bytes of the name fields behind the record.
std::uint64_t DrawPortableFieldBytes(std::uint32_t type)
{
    switch (type) {
    case kDrawPolyline:
    case kDrawSymbol:
        return 4 * kDrawPortableField;
    case kDrawArea:
        return 6 * kDrawPortableField;
    default:
        return 2 * kDrawPortableField;
    }
}

/// Writes the name without leading blanks, at most 255 characters, padded with blanks and ended by 0.
void DrawPortableWriteName(char16_t* field, const QString& name)
{
    qsizetype from = 0;
    while (from < name.size() && name.at(from).isSpace())
        ++from;
    const QString kept = name.mid(from, kDrawPortableField - 1);
    std::memcpy(field, kept.utf16(), 2 * static_cast<std::size_t>(kept.size()));
    std::fill(field + kept.size(), field + kDrawPortableField - 1, u' ');
    field[kDrawPortableField - 1] = 0;
}

/// The name of a field: leading blanks skipped, up to the terminating zero, trailing blanks removed.
QString DrawPortableReadName(const char16_t* field)
{
    qsizetype length = 0;
    while (length < kDrawPortableField - 1 && field[length] != 0)
        ++length;
    return QString::fromUtf16(field, length).trimmed();
}

KxLayer* DrawPortableLayer(const QString& name)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // An element without a layer has none to look up; an empty name would make a nameless layer.
    if (!layers || name.isEmpty()) return nullptr;
    const int index = layers->GetLayerIndex(name, 1);
    return index >= 0 ? layers->GetLayer(index, 0) : nullptr;
}

/// Loads the image file that the record names at its stored size; its key or -1.
int DrawPortableLoadImage(const tagDRAWDESC* e, KxFeedback& feedback)
{
    using namespace KxDrawDesc;
    const double* d = Slots(e);
    const QString file = QString::fromUtf16(TextAt(e, kImageSlots));
    feedback.Progress(kxw::Format(kxdraw::Text(5202), QFileInfo(file).fileName()));
    const int key = KxDrawImages::Load(file, d[6], d[7]);
    feedback.EndProgress();
    return key;
}
} // namespace

std::uint64_t KxDrawTransforms::GetExpandSize(const tagDRAWDESC* e)
{
    if (!e) return 0;
    return KxDrawRecords::GetElementSize(e) + DrawPortableFieldBytes(e->nType);
}

tagDRAWDESC* KxDrawTransforms::ExpandItem(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e) return nullptr;
    tagDRAWDESC* block = KxDrawRecords::AllocRecord(GetExpandSize(e));
    if (!block) return nullptr;
    std::memcpy(block, e, KxDrawRecords::GetElementSize(e));
    block->pNext = nullptr;
    block->pPrev = nullptr;
    KxDrawRecords::RemoveWMSPassword(block);
    if (e->nType == kDrawImage) SetImageKey(block, 0);
    // Behind the record as it is now: a cut password leaves a shorter text.
    auto* field = reinterpret_cast<char16_t*>(reinterpret_cast<char*>(block) + KxDrawRecords::GetElementSize(block));
    DrawPortableWriteName(field, e->pLayer ? e->pLayer->GetName() : QString());
    field += kDrawPortableField;
    switch (e->nType) {
    case kDrawPolyline:
        DrawPortableWriteName(field, KxDrawResources::LineTypeName(static_cast<const KxLineType*>(e->pResource)));
        break;
    case kDrawArea:
        DrawPortableWriteName(field, KxDrawResources::LineTypeName(static_cast<const KxLineType*>(e->pResource)));
        DrawPortableWriteName(
            field + kDrawPortableField,
            KxDrawResources::PatternName(*reinterpret_cast<KxPattern* const*>(Slots(e) + 4 * VertexCount(e) + 2)));
        break;
    case kDrawSymbol:
        DrawPortableWriteName(field, KxDrawResources::SymbolName(static_cast<const KxSymbol*>(e->pResource)));
        break;
    default:
        break;
    }
    return block;
}

tagDRAWDESC* KxDrawTransforms::ReduceItem(const tagDRAWDESC* block, KxSymbols* symbols, KxLineTypes* lineTypes,
                                          KxFeedback& feedback)
{
    using namespace KxDrawDesc;
    if (!block) return nullptr;
    const std::uint64_t size = KxDrawRecords::GetElementSize(block);
    tagDRAWDESC* e = KxDrawRecords::AllocRecord(size, false);
    if (!e) return nullptr;
    std::memcpy(e, block, size);
    e->pNext = nullptr;
    e->pPrev = nullptr;
    const auto* field = reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(block) + size);
    e->pLayer = DrawPortableLayer(DrawPortableReadName(field));
    field += kDrawPortableField;
    switch (e->nType) {
    case kDrawSymbol:
        e->pResource = KxDrawResources::GetSymbol(symbols, DrawPortableReadName(field));
        break;
    case kDrawPolyline:
    case kDrawArea: {
        const QString lineType = DrawPortableReadName(field);
        e->pResource = lineType.isEmpty() ? nullptr : KxDrawResources::GetLineType(lineTypes, lineType);
        if (e->nType == kDrawArea) {
            // The outline flag in the slot before stays as it was.
            KxPattern* pattern = KxDrawResources::GetPattern(DrawPortableReadName(field + kDrawPortableField), -1);
            std::memcpy(Slots(e) + 4 * VertexCount(e) + 2, &pattern, sizeof pattern);
        }
        break;
    }
    case kDrawImage:
        SetImageKey(e, DrawPortableLoadImage(e, feedback));
        break;
    default:
        break;
    }
    return e;
}
