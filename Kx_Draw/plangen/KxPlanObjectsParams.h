#pragma once
// KxPlanObjectsParams: the settings of the 3D-objects kind of a site plan, section "PlanObjectsDialog" (user scope):
// the layer of each kind of 3D object (lines, planes, circles, cylinders, spheres).

#include <QString>
#include <array>

struct KxPlanObjectsParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanObjectsDialog";

    std::array<QString, 5> layers = {QStringLiteral("OBJEKTE3D"), QStringLiteral("OBJEKTE3D"),
                                     QStringLiteral("OBJEKTE3D"), QStringLiteral("OBJEKTE3D"),
                                     QStringLiteral("OBJEKTE3D")};

    template <class F> void Keys(F&& f)
    {
        for (int kind = 0; kind < 5; ++kind)
            f(QStringLiteral("LAYER%1").arg(kind + 1), &layers[std::size_t(kind)]);
    }
};
