#pragma once
// KxDeformaPage3: "&Vectors", the deformation wizard's page of the point vector diagrams: the points, the kinds
// ("Vectors (single)" and the plans of all ticked points in 2D, 3D, as height changes or both), the scales of the
// plan and of the vectors, the symbol size and caption height (millimetres) and, in deformation mode, the relative
// confidence ellipses.
//
// UI thread only.

#include "deformation/ui/KxDeformaChoicePage.h"

class KxDeformaPage3 : public KxDeformaChoicePage
{
public:
    enum : unsigned
    {
        kTemplate = 28790,
        kPoints = 28761,
        kKinds = 28811,
        kPlanScale = 28791,
        kVectorScale = 28792,
        kSymbolSize = 28793,
        kTextHeight = 28794,
        kEllipses = 28795,
        kKindNames = 28796,
    };
    /// The kinds in their order: mask needed, all selected, spatial.
    static const std::vector<Kind>& VectorKinds();

    explicit KxDeformaPage3(KxDeformaDialog& wizard);

    QString planScale = QStringLiteral("1000");
    QString vectorScale = QStringLiteral("1");
    QString symbolSize = QStringLiteral("2.5");
    QString textHeight = QStringLiteral("0");
    int ellipses = 0;

    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    const std::vector<Kind>& Kinds() const override { return VectorKinds(); }
    unsigned KindNames() const override { return kKindNames; }
    void EnableSettings(bool on) override;
    bool CheckScales() override;
    bool Store(std::vector<std::int64_t> rows, std::vector<int> kinds) override;
};
