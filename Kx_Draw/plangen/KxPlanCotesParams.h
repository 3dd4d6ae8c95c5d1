#pragma once
// KxPlanCotesParams: the settings of the spot-heights kind of a site plan, section "PlanCotesDialog" (user scope):
// heights or depths, layers per height class (STEPS 0, classes of STEP metres or the "/"-separated limits of STEP)
// or independent of the height (STEPS 1), text size (mm), decimals, text direction (degrees), which points win a
// contested place under overwrite protection, and the one layer of height-independent spot heights.

#include <QString>

struct KxPlanCotesParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanCotesDialog";

    int depth = 0;
    int steps = 1;
    QString step = QStringLiteral("1.0");
    QString size = QStringLiteral("1.6");
    int decimals = 3;
    QString angle = QStringLiteral("0.0");
    int prior = 0;
    int bottom = 0;
    QString layer = QStringLiteral("KOTEN");

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("DEPTH"), &depth);
        f(QStringLiteral("STEPS"), &steps);
        f(QStringLiteral("STEP"), &step);
        f(QStringLiteral("SIZE"), &size);
        f(QStringLiteral("FRACTAL"), &decimals);
        f(QStringLiteral("ANGLE"), &angle);
        f(QStringLiteral("PRIOR"), &prior);
        f(QStringLiteral("BOTTOM"), &bottom);
        f(QStringLiteral("LAYER"), &layer);
    }
};
