#pragma once
// KxPlanPointsParams: the settings of the points kind of a site plan, section "PlanPointsDialog" (user scope),
// which the point options edit and the points builder reads: which points (0 all, 1 visible, 2 selected), what is
// drawn, the label sizes (mm) used while object types are not distinguished, the characters of a name written
// (counted from the right), the decimals and sign of heights, and the one layer of all points.

#include <QString>

struct KxPlanPointsParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanPointsDialog";

    int selection = 0;
    int drawSymbol = 1;
    int drawName = 1;
    int drawHeight = 0;
    int drawCode = 0;
    double nameSize = 1.8;
    double heightSize = 1.8;
    double codeSize = 1.8;
    int maxLength = 8;
    int decimals = 3;
    int heightSign = 0;
    QString layer = QStringLiteral("PUNKTE");

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("SELECTION"), &selection);
        f(QStringLiteral("DRAWSYMB"), &drawSymbol);
        f(QStringLiteral("DRAWNAME"), &drawName);
        f(QStringLiteral("DRAWELEV"), &drawHeight);
        f(QStringLiteral("DRAWCode"), &drawCode);
        f(QStringLiteral("NAMESIZE"), &nameSize);
        f(QStringLiteral("ELEVSIZE"), &heightSize);
        f(QStringLiteral("CODESIZE"), &codeSize);
        f(QStringLiteral("MAXLEN"), &maxLength);
        f(QStringLiteral("FRACTAL"), &decimals);
        f(QStringLiteral("ELEVSIGNL"), &heightSign);
        f(QStringLiteral("LAYER"), &layer);
    }
};
