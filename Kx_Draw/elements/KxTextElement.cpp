// KxTextElement: anchor checks, clamping and the text record.

#include "elements/KxTextElement.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "utilities/KxFrameworkText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kxtextelement
{
constexpr double kMinStretch = 0.2;
constexpr double kMaxStretch = 5.0;
constexpr double kMinSlant = 60.0;
constexpr double kMaxSlant = 120.0;
constexpr int kDecimalAnchor = 10;
// The corner block is twelve consecutive slots; its first slot, kTextOutline, doubles as the mark
// that the corners are not computed.
constexpr int kCornerValues = 12;

int Whole(double value)
{
    // Rounds to the nearest whole number, so a slot holding 1.9999 reads as 2 instead of being cut
    // to 1. NaN and infinity have no integer value and give 0.
    return std::isfinite(value) ? int(std::lround(value)) : 0;
}
} // namespace kxtextelement

QString KxTextElement::Text(unsigned id)
{
    return kxframework::Text(id);
}

unsigned KxTextElement::CheckAnchor(int anchor, const QString& text)
{
    // Code 10 must be handled before the digits are split: 10 / 10 = 1 and 10 % 10 = 0, which the
    // range check below would refuse as a bad anchor.
    if (anchor == kxtextelement::kDecimalAnchor) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // A line break anywhere counts, even a trailing one: "12.50" passes, "12.50" followed by a
        // line feed does not. TextOfLines removes such endings.
        const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        const bool oneLine = lineEnd < 0;
        return point >= 0 && oneLine ? 0 : kSpecialAnchor;
    }
    const int vertical = anchor / 10;
    const int horizontal = anchor % 10;
    // Both digits must be 1 to 3: 23 splits into 2 and 3 and passes, 14 fails on its horizontal
    // digit and 41 on its vertical one.
    if (anchor < 0 || vertical < 1 || vertical > 3 || horizontal < 1 || horizontal > 3) return kBadAnchor;
    return 0;
}

unsigned KxTextElement::Check(const Values& values)
{
    if (values.text.isEmpty()) return kEmptyText;
    return CheckAnchor(values.anchor, values.text);
}

double KxTextElement::ClampStretch(double stretch)
{
    using namespace kxtextelement;
    // std::clamp would pass NaN through, since its comparisons with NaN are false, so a non-finite
    // factor becomes the neutral 1.0.
    if (!std::isfinite(stretch)) return 1.0;
    return std::clamp(stretch, kMinStretch, kMaxStretch);
}

double KxTextElement::ClampSlant(double slant)
{
    using namespace kxtextelement;
    if (!std::isfinite(slant)) return 90.0;
    return std::clamp(slant, kMinSlant, kMaxSlant);
}

QString KxTextElement::TextOfLines(const QString& edited)
{
    QString text = edited;
    // Pairs are replaced before single carriage returns; the other way round each "\r\n" would
    // become two line feeds and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Inner empty lines stay. Text made up of line ends alone becomes empty, which Check then
    // reports as kEmptyText.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

tagDRAWDESC* KxTextElement::Build(tagDRAWDESC* e, const Values& values, std::uint32_t layersBackground)
{
    using namespace KxDrawDesc;
    // Counted in UTF-16 units without the terminator, which is written at index length further
    // down; the element needs room for that extra unit.
    const std::int64_t length = values.text.size();
    tagDRAWDESC* sized = e ? KxDrawBase::ReAllocElement(e, length) : KxDrawBase::AllocElement(kDrawText, length);
    if (!sized) return nullptr;
    // Taken over only after the null check. From here the caller's old pointer may be stale, so
    // callers must go on with the returned one.
    e = sized;
    e->nType = kDrawText;
    e->nInfo = std::uint32_t(values.anchor);
    // Font 3 with decoration 2 is stored as 23. The sum is unambiguous only for fonts 0 to 9: font
    // 12 without decoration gives the same number as font 2 with decoration 1.
    e->pResource = reinterpret_cast<void*>(std::intptr_t(values.font + 10 * values.decoration));
    double* d = Slots(e);
    d[kTextX] = values.x;
    d[kTextX + 1] = values.y;
    d[kTextX + 2] = values.z;
    d[kTextHeight] = values.heightMm * 0.1;
    d[kTextAngle] = values.rotation;
    d[kTextWidth] = ClampStretch(values.stretch);
    d[kTextSlant] = ClampSlant(values.slant);
    d[kTextBackMode] = values.backMode;
    d[kTextRefFlag] = values.leader;
    d[kTextRefX] = values.refX;
    d[kTextRefX + 1] = values.refY;
    d[kTextRefX + 2] = values.refZ;
    d[kTextRefGap] = 0.0;
    const std::uint32_t colour = values.backMode == kLayersBackground ? layersBackground : values.backColour;
    d[kTextBackColor] = double(colour & 0xFFFFFFu);
    // The fill has to come before the mark, because it also covers the first corner slot and would
    // overwrite kNotComputed.
    std::fill(d + kTextOutline, d + kTextOutline + kxtextelement::kCornerValues, 1.0);
    d[kTextOutline] = kNotComputed;
    char16_t* target = TextAt(e, kTextSlots);
    std::memcpy(target, values.text.utf16(), sizeof(char16_t) * std::size_t(length));
    target[length] = 0;
    return e;
}

KxTextElement::Values KxTextElement::ValuesOf(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    using kxtextelement::Whole;
    Values values;
    if (!e) return values;
    const double* d = Slots(e);
    values.x = d[kTextX];
    values.y = d[kTextX + 1];
    values.z = d[kTextX + 2];
    values.heightMm = d[kTextHeight] * 10.0;
    values.rotation = d[kTextAngle];
    // Stretch and slant are read as stored, without clamping; a value outside the limits changes
    // only when Build writes the record again.
    values.stretch = d[kTextWidth];
    values.slant = d[kTextSlant];
    values.backMode = Whole(d[kTextBackMode]);
    values.leader = Whole(d[kTextRefFlag]);
    values.refX = d[kTextRefX];
    values.refY = d[kTextRefX + 1];
    values.refZ = d[kTextRefX + 2];
    values.backColour = std::uint32_t(Whole(d[kTextBackColor])) & 0xFFFFFFu;
    values.anchor = int(e->nInfo);
    values.font = int(KxDrawBase::GetFontOfText(e, &values.decoration));
    // Reads up to the terminating zero that Build writes, so a zero inside the text would end it
    // there.
    values.text = QString::fromUtf16(TextAt(e, kTextSlots));
    return values;
}
