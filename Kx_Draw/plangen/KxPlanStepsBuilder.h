#pragma once
// KxPlanStepsBuilder: the height-steps and the shading kinds of a site plan. The model hands out the filled areas
// of its height steps or of its slope shading batch by batch; those with a corner in the plan rectangle are written
// as solid areas, each class on its layer (a layer name ending in "001" numbers the classes' layers on), a class
// layer taking the class colour. A refused area stops the kind at once, also for the shading. The shading kind can add
// a flow arrow down the slope in every triangle with the slope in percent beside it.

#include "api/KxDtm.h"
#include "drawing/KxDrawBase.h"
#include "plangen/KxPlanTerrainParams.h"

#include <QString>
#include <map>
#include <vector>

class KxLayer;
struct KxPlanBuild;

class KxPlanStepsBuilder
{
public:
    KxPlanStepsBuilder(KxPlanBuild& build, KxDtm& dtm);

    /// The height steps from progress start over share; 1 to go on, 0 when the sheet refused an area.
    int DrawSteps(const KxPlanStepsParams& params, double start, double share);
    /// The shading; 1 to go on, 0 when the sheet refused an area or an arrow.
    int DrawShading(const KxPlanShadingParams& params, double start, double share);

    /// The slope label of a triangle whose slope direction has the length sine (the sine of the slope angle).
    static QString SlopeLabel(double sine);

private:
    /// The layer of a class, found once per class: its name, whether it was numbered on from "001", what the
    /// sheet writes its areas with (found at its first area) and the table's layer of that name once an area was
    /// written on it.
    struct ClassLayer
    {
        QString name;
        bool derived = false;
        bool targeted = false;
        KxDrawBase::SolidTarget target;
        KxLayer* written = nullptr;
    };
    /// The layer of the class under the base layer name of the kind being drawn.
    ClassLayer& LayerOfClass(const QString& base, int klass);
    /// A kind starts: its classes find their layers anew.
    void ForgetClassLayers();
    /// Writes the area on its class layer; when the layer colour stands for the area's, the layer takes the
    /// colour; the layer gets the priority. false when the sheet refused the area.
    bool WriteArea(const std::vector<double>& x, const std::vector<double>& y, const double* z, ClassLayer& layer,
                   bool layerColour, std::int64_t colour, int outline, int priority);
    /// Maps area k's corners into plan coordinates; false when none lies in the plan rectangle.
    bool ToPlan(const KxDtm::PlanAreas& areas, std::size_t first, std::size_t end, std::vector<double>& x,
                std::vector<double>& y) const;
    /// When the model's batches end: whether the run goes on (an abort inside the model stops it at once).
    int GoesOn(double reached);
    /// The arrow of the batch's triangle; 1 also when it gets none.
    int DrawArrow(const KxPlanShadingParams& params, const double triangle[9]);

    KxPlanBuild& m_build;
    KxDtm& m_dtm;
    std::map<int, ClassLayer> m_classLayers;
    int m_lastClass = 0;
    ClassLayer* m_lastLayer = nullptr;
};
