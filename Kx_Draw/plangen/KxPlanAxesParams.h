#pragma once
// KxPlanAxesParams: the settings of the alignments kind of a site plan, section "PlanAxesDialog" (user scope): the
// one layer of the alignments (while the alignment names do not name the layers), whether the lines carry the
// gradient's heights, and the size and column factor of the alignment drawing dialog.

#include <QString>

struct KxPlanAxesParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanAxesDialog";

    QString layer = QStringLiteral("ACHSEN");
    int threeD = 0;
    long width = 0;
    long height = 0;
    double factor = 1.7;

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("LAYER"), &layer);
        f(QStringLiteral("3D"), &threeD);
        f(QStringLiteral("WIDTH"), &width);
        f(QStringLiteral("HEIGHT"), &height);
        f(QStringLiteral("FACTOR"), &factor);
    }
};
