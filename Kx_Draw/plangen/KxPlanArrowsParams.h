#pragma once
// KxPlanArrowsParams: the settings of the vectors kind of a site plan, section "PlanArrowsDialog" (user scope):
// the vectors' own scale number (a vector of d metres is drawn d / SCALE long on paper), the arrow head (mm),
// reversed heads, vectors kept clear of the point symbols, the length label (text height in mm, unit, spatial
// length, decimals) and the one layer of all vectors.

#include <QString>

struct KxPlanArrowsParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanArrowsDialog";

    QString scale = QStringLiteral("1");
    QString arrow = QStringLiteral("3");
    int reverse = 0;
    int symbolFree = 0;
    QString size = QStringLiteral("1.8");
    int unit = 0;
    int spatial = 0;
    int decimals = 3;
    QString layer = QStringLiteral("VEKTOREN");

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("SCALE"), &scale);
        f(QStringLiteral("ARROW"), &arrow);
        f(QStringLiteral("REVERS"), &reverse);
        f(QStringLiteral("SYFREE"), &symbolFree);
        f(QStringLiteral("SIZE"), &size);
        f(QStringLiteral("METER"), &unit);
        f(QStringLiteral("B3D"), &spatial);
        f(QStringLiteral("DECIMAL"), &decimals);
        f(QStringLiteral("LAYER"), &layer);
    }
};
