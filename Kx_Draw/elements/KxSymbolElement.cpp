// KxSymbolElement: splitting and joining the symbol text, rotations shown against the world, the symbol record.

#include "elements/KxSymbolElement.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "utilities/KxFrameworkText.h"

#include <QStringList>
#include <cmath>
#include <cstring>

namespace kxsymbolelement
{
// Converts between symbol records and the values a dialog edits. ValuesOf and TextOf read a
// record, SplitText and JoinText take its text apart and reassemble it, and Build writes values
// and text back. Build stores the rotation as given, so a caller working with world angles passes
// it through StoredAngle first.
constexpr double kFullTurn = 360.0;
constexpr double kAngleEpsilon = 1e-5;
/// Slots of the symbol record.
constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;
constexpr int kSize = 3;
constexpr int kAngle = 4;
} // namespace kxsymbolelement

QString KxSymbolElement::LockedText()
{
    return kxframework::Text(kLockedText);
}

KxSymbolElement::TextParts KxSymbolElement::SplitText(const QString& text)
{
    // Empty parts are kept and missing ones read as empty, so "Oak||x" gives an empty code and the
    // attributes "x", and "Oak|12|a|b" gives the attributes "a|b".
    const QStringList parts = text.split(QLatin1Char('|'));
    TextParts result;
    result.name = parts.value(0);
    result.code = parts.value(1);
    if (parts.size() > 2) result.attributes = parts.mid(2).join(QLatin1Char('|'));
    return result;
}

QString KxSymbolElement::JoinText(const TextParts& parts)
{
    QString text = parts.name.trimmed();
    if (parts.code.isEmpty() && parts.attributes.isEmpty()) return text;
    // The bar is written even for an empty code when attributes follow; otherwise SplitText would
    // read them as the code.
    text += QLatin1Char('|') + parts.code;
    if (!parts.attributes.isEmpty()) text += QLatin1Char('|') + parts.attributes;
    return text;
}

double KxSymbolElement::Normalised(double angle)
{
    using namespace kxsymbolelement;
    // fmod of an infinite value is NaN, which would slip through the comparisons below.
    if (!std::isfinite(angle)) return 0.0;
    // fmod keeps the sign, so -90 needs the added turn to become 270, while 725 gives 5 directly.
    double value = std::fmod(angle, kFullTurn);
    if (value < 0.0) value += kFullTurn;
    // The test at the upper end catches tiny negative angles: -0.000001 has just become 359.999999
    // and is returned as 0.
    if (value < kAngleEpsilon || kFullTurn - value < kAngleEpsilon) return 0.0;
    return value;
}

tagDRAWDESC* KxSymbolElement::Build(tagDRAWDESC* e, const Values& values, const QString* text)
{
    using namespace kxsymbolelement;
    // An existing record without a new text skips this block, so its text stays untouched. A new
    // record without text gets one slot for the terminator.
    if (text || !e) {
        const std::int64_t textSlots = text ? text->size() + 1 : 1;
        tagDRAWDESC* sized =
            e ? KxDrawBase::ReAllocElement(e, textSlots) : KxDrawBase::AllocElement(kDrawSymbol, textSlots);
        if (!sized) return nullptr;
        // The old pointer is replaced only after success. The record may have moved, so callers
        // must go on with the returned pointer.
        e = sized;
        e->nType = kDrawSymbol;
        e->nInfo = std::uint32_t(textSlots);
        char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
        if (text) std::memcpy(target, text->utf16(), sizeof(char16_t) * std::size_t(text->size()));
        // TextOf reads up to the terminating zero, and the copy above does not include it.
        target[textSlots - 1] = 0;
    }
    // The slots are fetched after any reallocation, since an earlier address could be stale.
    double* d = KxDrawDesc::Slots(e);
    d[kX] = values.x;
    d[kY] = values.y;
    d[kZ] = values.z;
    d[kSize] = values.sizeMm * 0.1;
    d[kAngle] = values.rotation;
    e->pResource = values.symbol;
    return e;
}

KxSymbolElement::Values KxSymbolElement::ValuesOf(const tagDRAWDESC* e)
{
    using namespace kxsymbolelement;
    Values values;
    if (!e) return values;
    const double* d = KxDrawDesc::Slots(e);
    values.x = d[kX];
    values.y = d[kY];
    values.z = d[kZ];
    values.sizeMm = d[kSize] * 10.0;
    values.rotation = d[kAngle];
    values.symbol = static_cast<KxSymbol*>(e->pResource);
    return values;
}

QString KxSymbolElement::TextOf(const tagDRAWDESC* e)
{
    if (!e || e->nInfo == 0) return QString();
    return QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots));
}
