#pragma once
// KxPlanLinesParams: the settings of the lines kind of a site plan, section "PlanLinesDialog" (user scope): all or
// only visible lines, gaps around point symbols, splines, closed lines of patterned types as areas (with or
// without a border line, the pattern turned along the area), the text height of line names (mm, 0 none) and the
// one layer of all lines.

#include <QString>

struct KxPlanLinesParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanLinesDialog";

    int all = 0;
    int symbolGaps = 0;
    int spline = 1;
    int area = 1;
    int areaOnly = 1;
    int areaTurn = 0;
    QString nameSize = QStringLiteral("0.0");
    QString layer = QStringLiteral("LINIEN");

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("ALL"), &all);
        f(QStringLiteral("SYMBFREE"), &symbolGaps);
        f(QStringLiteral("SPLINE"), &spline);
        f(QStringLiteral("AREA"), &area);
        f(QStringLiteral("AREAONLY"), &areaOnly);
        f(QStringLiteral("AREAROT"), &areaTurn);
        f(QStringLiteral("NAMESIZE"), &nameSize);
        f(QStringLiteral("LAYER0"), &layer);
    }
};
