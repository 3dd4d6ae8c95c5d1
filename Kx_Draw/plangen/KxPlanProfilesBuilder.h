#pragma once
// KxPlanProfilesBuilder: the profiles kind of a site plan. It draws the project's selected profiles along their
// alignments: a cross section (type 3) as its line across the alignment at its station, with its station label on
// the line or behind its end and, for a one-sided section when asked, a dashed connection to the alignment; a
// longitudinal profile (type 2) as the alignment's parallel at its offset between its first and last station,
// element by element in one line (circular parts as one arc, the others in chords whose sag stays near 0.01 mm on
// paper). The layers are the profile layer or the alignment's name, through the cross-section line, station and
// longitudinal masks. A profile is drawn when its alignment is found (KxAxes::GetPlanAxis) and gives a position (a
// cross section at its station); labels the density map refuses go to the hidden layer.

#include "plangen/KxPlanProfilesParams.h"

#include "geometry/KxPoint.h"

#include <QString>
#include <map>
#include <memory>

class KxAxes;
class KxDensityMap;
class KxPlanAxis;
class KxProfile;
struct KxPlanBuild;

class KxPlanProfilesBuilder
{
public:
    /// Parts of a longitudinal profile's alignment are drawn with at most this curvature (1/m), the curvature of a
    /// parallel through the centre of its arc.
    static constexpr double kMaxCurvature = 1000.0;

    KxPlanProfilesBuilder(KxPlanBuild& build, const KxPlanProfilesParams& params, const QString& longLineType);
    ~KxPlanProfilesBuilder();

    /// Draws the selected, drawable profiles; progress at the end (start + share). 1 to go on, 0 when a
    /// longitudinal profile could not be written or the user stopped.
    int Draw(double start, double share, KxDensityMap* density);

    /// 1 when the profile can be drawn with the alignments: a cross section with two points whose alignment
    /// gives a position at its station, a longitudinal profile with points whose alignment exists.
    static int CanDraw(const KxProfile& profile, KxAxes* axes);

private:
    struct Layers
    {
        QString line;
        QString station;
        QString longSection;
    };
    const KxPlanAxis* Axis(const QString& name);
    Layers LayersOf(const KxProfile& profile) const;
    void DrawCross(const KxProfile& profile, const KxPlanAxis& axis, const Layers& layers, KxDensityMap* density);
    void DrawStationLabel(const KxProfile& profile, const KxPoint& axisPoint, const KxPoint& p0, const KxPoint& pn,
                          double a0, double an, const KxPoint& along, const QString& layer, KxDensityMap* density);
    int DrawLong(const KxProfile& profile, const KxPlanAxis& axis, const Layers& layers);
    /// Adds the vertices of one element's part from `from` up to (not including) `to` at the offset.
    int AddPart(const KxPlanAxis& axis, int kind, double curvature1, double curvature2, double from, double to,
                double offset, int* started);
    KxPoint Plan(double x, double y) const;

    KxPlanBuild& m_build;
    KxPlanProfilesParams m_params;
    QString m_longLineType;
    KxAxes* m_pAxes = nullptr;
    std::map<QString, std::unique_ptr<KxPlanAxis>> m_axes;
};
