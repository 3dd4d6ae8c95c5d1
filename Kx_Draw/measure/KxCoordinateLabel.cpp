/*
 * Converts a plan point to world coordinates, writes the chosen values as lines of text and hands
 * the text to KxDimensionLabel with a position that allows for the number of lines.
 */
#include "measure/KxCoordinateLabel.h"

#include "drawing/KxDrawBase.h"
#include "measure/KxDimensionText.h"

QString KxCoordinateLabel::Text(const KxDrawBase& base, const Options& options, double x, double y, double z)
{
    const KxPoint world = base.PlanToUtm(x, y);
    QString east, north, height;
    FormatLength(east, world.x, options.decimals, 0, options.unit, 0, 0, 0);
    FormatLength(north, world.y, options.decimals, 0, options.unit, 0, 0, 0);
    FormatLength(height, z, options.heightDecimals, 0, options.unit, 0, 0, 0);
    // The height is z as given; only x and y go through the conversion.
    if (!options.position) return options.height ? height : QString();
    const QString lines = east + QStringLiteral("\r\n") + north;
    return options.height ? lines + QStringLiteral("\r\n") + height : lines;
}

tagDRAWDESC* KxCoordinateLabel::Make(const KxDrawBase& base, const Options& options,
                                     const KxDimensionLabel::Style& style, double baseX, double baseY, double x,
                                     double y, double z)
{
    const QString text = Text(base, options, x, y, z);
    if (text.isEmpty()) return nullptr;
    const double h = style.heightMm * 0.1;
    double raise = 0.0;
    // With 2 mm text h is 0.2 cm, so two lines are raised by 0.2 and three by 0.3; a height alone
    // is not raised.
    if (options.position) raise = options.height ? 1.5 * h : h;
    const KxDimensionLabel::Point at = {baseX + options.deltaXMm * 0.1, baseY + options.deltaYMm * 0.1 + raise, z};
    return KxDimensionLabel::Make(style, text, at, {x, y, z}, 0.0, KxDimensionLabel::kMiddleLeft);
}
