// KxSymbolRename: a symbol record with another name.

#include "engine/KxSymbolRename.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"

#include <cstring>

namespace kxsymbolrename
{
QString TextOf(const tagDRAWDESC* symbol)
{
    // nInfo counts the text with its closing zero, as Renamed sets it, so 0 means there is no text
    // to read.
    if (!symbol || symbol->nType != kDrawSymbol || symbol->nInfo == 0) return QString();
    return QString::fromUtf16(KxDrawDesc::TextAt(symbol, KxDrawDesc::kSymbolSlots));
}
} // namespace kxsymbolrename

QString KxSymbolRename::NameOf(const tagDRAWDESC* symbol)
{
    return kxsymbolrename::TextOf(symbol).section(u'|', 0, 0);
}

QString KxSymbolRename::RestOf(const tagDRAWDESC* symbol)
{
    const QString text = kxsymbolrename::TextOf(symbol);
    const qsizetype bar = text.indexOf(u'|');
    // The bar stays in the rest, so Renamed can simply append it: "Tree|12|A" renamed to "Oak"
    // gives "Oak|12|A", 8 characters and an nInfo of 9.
    return bar < 0 ? QString() : text.mid(bar);
}

tagDRAWDESC* KxSymbolRename::Renamed(const tagDRAWDESC* symbol, const QString& name)
{
    if (!symbol || symbol->nType != kDrawSymbol) return nullptr;
    const QString text = name + RestOf(symbol);
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() + 1);
    if (!e) return nullptr;
    // This brings over the source's header too, so length and links must be set after it;
    // otherwise the copy would point into the source's list.
    std::memcpy(e, symbol, KxDrawDesc::kHeaderSize + sizeof(double) * KxDrawDesc::kSymbolSlots);
    e->nInfo = std::uint32_t(text.size() + 1);
    e->pNext = e->pPrev = nullptr;
    std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text.utf16(), 2 * std::size_t(text.size()));
    KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots)[text.size()] = 0;
    return e;
}
