/*
 * Turns the raw attributes of a DXF entity into the suite's style record. TakeEntityStyle drives
 * the rest: it converts the layer and line-type names from the ANSI code page, settles colour and
 * weight, and packs both into the pen word. Line-type names go through LineStyleOfName unless they
 * are plain numbers, weights go through the limit table, and colour indexes through the colour
 * table, whose entries need their red and blue bytes swapped. Nothing is kept between calls; the
 * tables are constant.
 */
#include "dxf/KxDxfStyle.h"

#include "objects/KxLayer.h"
#include "utilities/KxCodePages.h"

#include <dxflib/dl_attributes.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
/// The colours of the indexes 1 to 255 as 0xRRGGBB.
constexpr std::uint32_t kDxfStyleColours[255] = {
    0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0x000000, 0x464646, 0x969696, 0xFF0000,
    0xFFA3A3, 0xE50000, 0xE59292, 0xCA0000, 0xCA8080, 0xA30000, 0xA36767, 0x750000, 0x754A4A, 0xFF6700,
    0xFFBCA3, 0xE55C00, 0xE5A992, 0xCA5200, 0xCA9580, 0xA34100, 0xA37867, 0x752E00, 0x75554A, 0xFFA300,
    0xFFD4A3, 0xE59200, 0xE5BE92, 0xCA8000, 0xCAA880, 0xA36700, 0xA38767, 0x754A00, 0x75614A, 0xFFD400,
    0xFFEAA3, 0xE5BE00, 0xE5D292, 0xCAA800, 0xCABA80, 0xA38700, 0xA39567, 0x756100, 0x756A4A, 0xFFFF00,
    0xFFFFA3, 0xE5E500, 0xE5E592, 0xCACA00, 0xCACA80, 0xA3A300, 0xA3A367, 0x757500, 0x75754A, 0xD4FF00,
    0xEAFFA3, 0xBEE500, 0xD2E592, 0xA8CA00, 0xBACA80, 0x87A300, 0x95A367, 0x617500, 0x6A754A, 0xA3FF00,
    0xD4FFA3, 0x92E500, 0xBEE592, 0x80CA00, 0xA8CA80, 0x67A300, 0x87A367, 0x4A7500, 0x61754A, 0x67FF00,
    0xBCFFA3, 0x5CE500, 0xA9E592, 0x52CA00, 0x95CA80, 0x41A300, 0x78A367, 0x2E7500, 0x55754A, 0x00FF00,
    0xA3FFA3, 0x00E500, 0x92E592, 0x00CA00, 0x80CA80, 0x00A300, 0x67A367, 0x007500, 0x4A754A, 0x00FF67,
    0xA3FFBC, 0x00E55C, 0x92E5A9, 0x00CA52, 0x80CA95, 0x00A341, 0x67A378, 0x00752E, 0x4A7555, 0x00FFA3,
    0xA3FFD4, 0x00E592, 0x92E5BE, 0x00CA80, 0x80CAA8, 0x00A367, 0x67A387, 0x00754A, 0x4A7561, 0x00FFD4,
    0xA3FFEA, 0x00E5BE, 0x92E5D2, 0x00CAA8, 0x80CABA, 0x00A387, 0x67A395, 0x007561, 0x4A756A, 0x00FFFF,
    0xA3FFFF, 0x00E5E5, 0x92E5E5, 0x00CACA, 0x80CACA, 0x00A3A3, 0x67A3A3, 0x007575, 0x4A7575, 0x00D4FF,
    0xA3EAFF, 0x00BEE5, 0x92D2E5, 0x00A8CA, 0x80BACA, 0x0087A3, 0x6795A3, 0x006175, 0x4A6A75, 0x00A3FF,
    0xA3D4FF, 0x0092E5, 0x92BEE5, 0x0080CA, 0x80A8CA, 0x0067A3, 0x6787A3, 0x004A75, 0x4A6175, 0x0067FF,
    0xA3BCFF, 0x005CE5, 0x92A9E5, 0x0052CA, 0x8095CA, 0x0041A3, 0x6778A3, 0x002E75, 0x4A5575, 0x0000FF,
    0xA3A3FF, 0x0000E5, 0x9292E5, 0x0000CA, 0x8080CA, 0x0000A3, 0x6767A3, 0x000075, 0x4A4A75, 0x6700FF,
    0xBCA3FF, 0x5C00E5, 0xA992E5, 0x5200CA, 0x9580CA, 0x4100A3, 0x7867A3, 0x2E0075, 0x554A75, 0xA300FF,
    0xD4A3FF, 0x9200E5, 0xBE92E5, 0x8000CA, 0xA880CA, 0x6700A3, 0x8767A3, 0x4A0075, 0x614A75, 0xD400FF,
    0xEAA3FF, 0xBE00E5, 0xD292E5, 0xA800CA, 0xBA80CA, 0x8700A3, 0x9567A3, 0x610075, 0x6A4A75, 0xFF00FF,
    0xFFA3FF, 0xE500E5, 0xE592E5, 0xCA00CA, 0xCA80CA, 0xA300A3, 0xA367A3, 0x750075, 0x754A75, 0xFF00D4,
    0xFFA3EA, 0xE500BE, 0xE592D2, 0xCA00A8, 0xCA80BA, 0xA30087, 0xA36795, 0x750061, 0x754A6A, 0xFF00A3,
    0xFFA3D4, 0xE50092, 0xE592BE, 0xCA0080, 0xCA80A8, 0xA30067, 0xA36787, 0x75004A, 0x754A61, 0xFF0067,
    0xFFA3BC, 0xE5005C, 0xE592A9, 0xCA0052, 0xCA8095, 0xA30041, 0xA36778, 0x75002E, 0x754A55, 0x7C7C7C,
    0x9B9B9B, 0xB7B7B7, 0xD0D0D0, 0xE8E8E8, 0xFAFAFA,
};

// Reserves one UTF-16 unit for each input byte and passes the byte count as the length. Empty text
// returns before the conversion is called.
QString DxfStyleText(const std::string& text)
{
    if (text.empty()) return {};
    std::u16string units(text.size(), u'\0');
    CodePage2Unicode(text.data(), units.data(), kAnsiCodePage, static_cast<int>(text.size()));
    return QString::fromStdU16String(units);
}

/// 0xRRGGBB as 0x00BBGGRR.
std::uint32_t DxfStyleSwapped(std::uint32_t rgb)
{
    // Exchanges the outer bytes and keeps green in place: 0xFF6700 becomes 0x0067FF.
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
} // namespace

std::uint32_t KxDxfStyle::ColorOfIndex(int index)
{
    // The table starts at index 1, hence the -1. A result of 0 is ambiguous: index 7 is black and
    // gives 0 too, just like an index out of range.
    return index >= 1 && index <= 255 ? DxfStyleSwapped(kDxfStyleColours[index - 1]) : 0u;
}

int KxDxfStyle::LineStyleOfName(const QString& name, bool onlyContinuous)
{
    // The row position is the result: row 0 gives style 1, row 5 gives style 6. Reordering the
    // rows would renumber the styles.
    static const char* const stems[][2] = {{"AUSGEZOGEN", "CONTINUOUS"}, {"PUNKT", "DOT"},
                                           {"VERDECKT", "HIDDEN"},       {"STRICHLINIE", "DASHED"},
                                           {"STRICHPUNKT", "DASHDOT"},   {"MITTE", "CENTER"}};
    // Compared without building strings: the import asks this for every entity, most often with BYLAYER. A name
    // beginning with an ASCII letter that begins no stem needs no comparison.
    static const QLatin1StringView firstLetters("ACDHMPSV");
    // A stem added to the table needs its first letter in this list, or its names end here with 0.
    if (!name.isEmpty() && name[0].unicode() < 0x80 && !firstLetters.contains(name[0].toUpper())) return 0;
    const QString upper = name.toUpper();
    for (int style = 0; style < (onlyContinuous ? 1 : 6); ++style) {
        for (const char* stem : stems[style]) {
            const QLatin1StringView base(stem);
            if (upper == base) return style + 1;
            // The continuous line has no variants.
            if (style == 0 || !upper.startsWith(base)) continue;
            // What follows the stem must match exactly: "DotX2" leaves "X2" and gives 2, while
            // "HIDDEN3" leaves "3" and matches nothing.
            const QStringView variant = QStringView(upper).mid(base.size());
            if (variant == u"2" || variant == u"X2") return style + 1;
        }
    }
    return 0;
}

int KxDxfStyle::WeightClassOfLineWeight(int weight)
{
    // Each limit is the first weight of the next class, since upper_bound counts the limits not
    // above the weight: 29 gives 3, 30 gives 4, and 170 or more gives 9.
    static const int limits[] = {6, 16, 22, 30, 43, 60, 85, 120, 170};
    const auto at = std::upper_bound(std::begin(limits), std::end(limits), weight);
    return static_cast<int>(at - std::begin(limits));
}

KxDxfEntityStyle KxDxfStyle::TakeEntityStyle(const DL_Attributes& attributes, const std::string& section,
                                             double ltScale, double drawingScale, int flag)
{
    KxDxfEntityStyle style;
    style.layerName = DxfStyleText(attributes.getLayer()).trimmed();
    if (style.layerName.isEmpty()) style.layerName = QStringLiteral("LAYER0");

    // Starts as by layer, so 256 and a 0 outside the BLOCKS section need no branch of their own.
    const int c = std::abs(attributes.getColor());
    bool colourByLayer = true;
    bool byBlock = false;
    if (c >= 1 && c <= 255) {
        // A true colour replaces the index colour only here, so an entity whose index says by
        // layer stays by layer even if it carries one.
        const int trueColour = attributes.getColor24();
        style.colour = trueColour != -1 ? DxfStyleSwapped(static_cast<std::uint32_t>(trueColour) & 0xFFFFFFu)
                                        : ColorOfIndex(c);
        colourByLayer = false;
    } else if (c == 0 && section == "BLOCKS") {
        colourByLayer = false;
        byBlock = true;
    }

    const int w = attributes.getWidth();
    bool weightByLayer = false;
    // -3 is DXF's default weight and gets class 3; the other negative values, by block included,
    // count as by layer. Real weights are raised to at least 13, so a weight of 0 gives class 1
    // and not 0.
    if (w == -3)
        style.weightClass = 3;
    else if (w < 0)
        weightByLayer = true;
    else
        style.weightClass = WeightClassOfLineWeight(std::max(w, 13));
    style.pen = KxLayer::ComposeWeightColor(style.colour, colourByLayer, style.weightClass, weightByLayer, flag);
    if (byBlock) style.pen |= 0x80000000u;

    style.lineTypeName = DxfStyleText(attributes.getLinetype()).trimmed();
    if (style.lineTypeName.isEmpty()) style.lineTypeName = QStringLiteral("BYLAYER");
    bool numeric = false;
    const int number = style.lineTypeName.toInt(&numeric);
    double factor = 1.0;
    // Converting the number back to text admits only the plain spelling: "7" is style 7, but "07"
    // or "+7" goes to the name lookup and gives 0.
    if (numeric && number >= 1 && number <= 18 && QString::number(number) == style.lineTypeName) {
        style.lineStyle = number;
        factor = drawingScale > 0.0 ? drawingScale * 1000.0 : 10.0;
    } else {
        style.lineStyle = LineStyleOfName(style.lineTypeName, false);
    }
    // The floor also catches a zero or negative product, so the scale stays positive.
    style.lineStyleScale = std::max(0.01, attributes.getLinetypeScale() * ltScale * factor);
    style.inPaperSpace = attributes.isInPaperSpace();
    return style;
}
