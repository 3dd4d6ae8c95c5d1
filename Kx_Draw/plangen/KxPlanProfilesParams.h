#pragma once
// KxPlanProfilesParams: the settings of the profiles kind of a site plan, section "PlanProfilesDialog" (user
// scope): text height (mm) and decimals of the cross sections' station labels, one-sided cross sections drawn up
// to the alignment, the label's place (0 on the line, 1 behind its end), the one layer of all profiles and the
// window size of the option dialog. The line type of longitudinal profiles is the main line's of the alignment
// drawing parameters ("CLLT" of "PlanAxesOptionsDlg").

#include <QString>

struct KxPlanProfilesParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanProfilesDialog";
    static constexpr const char16_t* kAxisSection = u"PlanAxesOptionsDlg";

    QString size = QStringLiteral("1.6");
    int fractal = 3;
    int entire = 1;
    int typet = 0;
    QString layer = QStringLiteral("PROFILE");
    int width = 0;
    int height = 0;

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("SIZE"), &size);
        f(QStringLiteral("FRACTAL"), &fractal);
        f(QStringLiteral("ENTIRE"), &entire);
        f(QStringLiteral("TYPET"), &typet);
        f(QStringLiteral("LAYER"), &layer);
        f(QStringLiteral("WIDTH"), &width);
        f(QStringLiteral("HEIGHT"), &height);
    }
};

/// The one key of the alignment drawing parameters that the profiles use.
struct KxPlanProfilesAxisLine
{
    QString lineType = QStringLiteral("1");

    template <class F> void Keys(F&& f) { f(QStringLiteral("CLLT"), &lineType); }
};
