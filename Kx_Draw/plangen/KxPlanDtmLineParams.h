#pragma once
// KxPlanDtmLineParams: the settings of the terrain-model lines kind of a site plan, section "PlanDtmLineDialog"
// (user scope): which of the model's line kinds are drawn - outer border, holes, breaklines, other lines - and
// whether the triangles are numbered, each on its layer, and the text height of the triangle numbers (mm).

#include <QString>
#include <array>

struct KxPlanDtmLineParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanDtmLineDialog";
    /// Border, holes, breaklines, other lines, triangle numbers.
    static constexpr int kKinds = 5;
    static constexpr int kTriangles = 4;

    std::array<int, kKinds> show{1, 1, 1, 0, 0};
    std::array<QString, kKinds> layers{QStringLiteral("DGM_GRENZE"), QStringLiteral("DGM_AUSSPARUNGEN"),
                                       QStringLiteral("DGM_BRUCHKANTEN"), QStringLiteral("DGM_MASCHENLINIEN"),
                                       QStringLiteral("DGM_DREIECKE")};
    QString triangleSize = QStringLiteral("1.8");

    /// The text height of the triangle numbers (mm): 0 while they are off.
    double TriangleHeight() const;

    template <class F> void Keys(F&& f)
    {
        for (int i = 0; i < kKinds; ++i) {
            f(QStringLiteral("SHOW%1").arg(i + 1), &show[std::size_t(i)]);
            f(QStringLiteral("NAME%1").arg(i + 1), &layers[std::size_t(i)]);
        }
        f(QStringLiteral("TRISIZE"), &triangleSize);
    }
};
