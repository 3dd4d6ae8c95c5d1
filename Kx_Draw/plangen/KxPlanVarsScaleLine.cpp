// KxPlanVars: the graphic scale bar of the frame texts "<#PLANSCALELINE_n>" and "<#VECTORSCALELINE_n>": a line
// with ticks at a spacing of the 1-2-5 series at least 5 mm apart on paper and the distance above each tick.

#include "plangen/KxPlanVars.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "platform/KxStringTable.h"
#include "plangen/KxPlanVarsTexts.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>

namespace kxplanvarsscaleline
{
/// Tick spacings in nature, millimetres, tried in this order.
constexpr std::array<double, 21> kSpacings{0.01, 0.05, 0.1, 0.2,  0.5,  1,    2,     5,     10,    20,    50,
                                           100,  200,  500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
// Limits the number of ticks when a text asks for a huge length.
constexpr double kLongestBar = 2000.0; ///< mm on paper
constexpr int kBarTextAlign = 12;
constexpr int kBarPen = 28;

QString Label(double value, double step)
{
    // The limit lies just below 1 because a step made by repeated multiplication may miss the
    // whole number slightly.
    if (step >= 0.999999) return FormatDouble(value, 0);
    return FormatDouble(value, 8, 0, 1);
}
} // namespace kxplanvarsscaleline

// The spacing must exceed 0.5 cm. For 1 : 1000 a step of 5 m gives exactly 0.5 and is refused, so
// 10 m with 1 cm is taken. If none is wide enough, the last one, 100 m, stands.
int KxPlanVars::GetMarkDiff(double scaleNumber, double& spacing, double& step)
{
    double v = 0.0;
    for (const double c : kxplanvarsscaleline::kSpacings) {
        v = c / 1000.0;
        spacing = v * 100.0 / scaleNumber;
        if (spacing > 0.5) break;
    }
    step = v;
    if (v >= 0.99999) return 0;
    int n = 0;
    while (n < 3 && step < 0.99999) {
        step *= 10.0;
        ++n;
    }
    if (n == 1) return 1;
    // Centimetres are not used: 0.02 m reaches 2 after two steps and becomes 20 mm.
    if (n == 2) step *= 10.0;
    return 3;
}

void KxPlanVars::PlotScaleLine(KxDrawSheet* sheet, tagDRAWDESC** text, double scaleNumber, double length)
{
    using namespace kxplanvarsscaleline;
    if (!sheet || !text || !*text || !(length > 0.0) || !(scaleNumber > 0.0)) return;
    length = std::min(length, kLongestBar);
    const double* d = KxDrawDesc::Slots(*text);
    const double x0 = d[KxDrawDesc::kTextX];
    const double h = d[KxDrawDesc::kTextHeight];
    double y = d[KxDrawDesc::kTextX + 1];
    const int row = int((*text)->nInfo / 10 % 10);
    // Moves y from the middle or top of the text down to its lower edge, where the bar's base line
    // runs.
    if (row == 2) y -= h / 2.0;
    if (row == 3) y -= h;

    double spacing = 0.0;
    double step = 0.0;
    const int unit = GetMarkDiff(scaleNumber, spacing, step);
    // A tiny spacing would make the loop below draw an enormous number of ticks.
    if (spacing < 0.001) return;
    // Unit 0 picks "m", 1 "dm" and 3 "mm".
    const QString suffix = u' ' + kxw::LoadString(kxplanvarstexts::kUnitNames).section(u'|', 3 - unit, 3 - unit);

    sheet->SetTextAlign(kBarTextAlign);
    const double end = x0 + length / 10.0;
    double u = x0;
    double value = 0.0;
    for (int tick = 0; u < end; ++tick) {
        sheet->AddToLine(u, y, 0);
        sheet->AddToLine(u, y + h / 4.0, 1);
        sheet->AddText(u, y + h / 2.0, h / 2.0, Label(value, step) + (tick == 0 ? suffix : QString()));
        value += step;
        u += spacing;
    }
    sheet->AddToLine(x0, y, 0);
    // After the loop u is one spacing beyond the last tick. A 50 mm bar with 1 cm spacing from x0
    // = 0 has ticks at 0 to 4 and a base line of 4 cm.
    sheet->AddToLine(u - spacing, y, 1);
    sheet->AddNewPolyLine();
    sheet->SetOldPen(kBarPen);
}
