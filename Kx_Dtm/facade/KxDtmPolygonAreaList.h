#pragma once
// KxDtmPolygonAreaList: the area of the part of a terrain model inside a polygon of model points, listed through the
// report templates - a single area ("Dtm.CalcAreaSingle2": the polygon's points, "Dtm.CalcAreaSingle3": every
// triangle counted with its ring parts, side lengths, heights and areas, and the totals) or one area of a series
// ("Dtm.CalcArea3" and "Dtm.CalcArea4", the triangles' areas as AREA2D and AREA3D and no totals). Areas in m²,
// lengths in metres. UI thread only.

#include <QString>

#include <cstdint>

class KxDtmBase;
class KxFeedback;
class KxReports;

class KxDtmPolygonAreaList
{
public:
    /// The string of the answers to "without hidden parts" ("Nein|Ja").
    static constexpr unsigned kExcludeTexts = 16103;

    /// The area inside the polygon of point numbers (from 1): result receives ring plan length, plan area, ring
    /// surface length and surface area. List mode 0 lists nothing (reports may then be null), 1 a single area, any
    /// other one area of a series; the triangles' list is written when a triangle counted. With a list whose
    /// triangle template cannot be loaded nothing is computed and result is left as it was. Always 1.
    static int CalculateArea(KxReports* reports, KxDtmBase& model, const std::int64_t* polygon, std::int64_t count,
                             const QString& name, bool excludeHidden, const QString& title, double result[4],
                             int listMode, KxFeedback& feedback);
};
