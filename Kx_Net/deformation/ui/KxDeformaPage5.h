#pragma once
// KxDeformaPage5: "&Time-Distance", the deformation wizard's page of the time-distance diagrams: the points, the
// kinds (easting, northing, elevation, 2D and 3D distance, each for one point or for all ticked points), whether
// the time axis is logarithmic and the scale of the changes.
//
// UI thread only.

#include "deformation/ui/KxDeformaChoicePage.h"

class KxDeformaPage5 : public KxDeformaChoicePage
{
public:
    enum : unsigned
    {
        kTemplate = 28810,
        kPoints = 28811,
        kKinds = 28812,
        kLogarithmic = 28813,
        kScale = 28814,
        kKindNames = 28813,
    };
    /// The kinds in their order: the components' bits, all selected.
    static const std::vector<Kind>& TimeDistKinds();

    explicit KxDeformaPage5(KxDeformaDialog& wizard);

    int logarithmic = 0;
    QString scale = QStringLiteral("1");

    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    const std::vector<Kind>& Kinds() const override { return TimeDistKinds(); }
    unsigned KindNames() const override { return kKindNames; }
    void EnableSettings(bool on) override;
    bool CheckScales() override { return CheckScale(kScale, scale); }
    bool Store(std::vector<std::int64_t> rows, std::vector<int> kinds) override;
};
