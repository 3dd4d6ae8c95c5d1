#pragma once
// KxDtmSlopeConstruction: a slope section from the daylight line of a base polyline (KxDtmSlopeSection) written as
// points and polylines - the base ("Basis"), the daylight line ("Schnitt") and one slope line per base vertex
// ("Boeschung") - into the current project as one undo step, or into a new project "Boeschung" whose own terrain
// model covers the slope between the base and the daylight line. UI thread only.

#include "model/KxDtmSlopeSection.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class KxDtmFacade;
class KxFeedback;
class KxProject;

class KxDtmSlopeConstruction
{
public:
    /// Over the source model of the project whose points the base names; feedback for messages.
    KxDtmSlopeConstruction(KxDtmFacade& source, KxFeedback& feedback);

    /// Writes the slope section of the base (with its fixed height, if any) with the slope computation's mode into
    /// the source's project or, with newProject, into a new project with its model. New points are named from name
    /// (raised after each, at most 16 characters; the next free name is handed back) with the object type. 1 when
    /// written; 0 when the daylight line failed, gave one point or none (said so), no project was there or a point
    /// or polyline was refused (what was made stays).
    int BuildSlopeSection(const KxDtmSlopeBase& base, int newProject, QString& name, tag_OBJINFO info, int mode,
                          KxDtmDaylightLine& line);

private:
    /// The base vertices in the target project: the source's own points, or copies in a new project (a closed base
    /// with its first copy repeated at the end).
    bool TakeBase(const KxDtmSlopeBase& base, KxProject& target, bool copy, std::vector<std::int64_t>& points);
    /// The project points of the daylight points (reused within 1e-5, else new) and the slope line pairs.
    bool TakeDaylight(const KxDtmSlopeBase& base, const KxDtmDaylightLine& line, KxProject& target,
                      const std::vector<std::int64_t>& basePoints, QString& name, const tag_OBJINFO& info,
                      std::vector<std::int64_t>& points, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    /// The polylines "Basis" (new project only), "Schnitt" and "Boeschung".
    bool AddPolylines(KxProject& target, bool withBase, const std::vector<std::int64_t>& basePoints,
                      const std::vector<std::int64_t>& daylight,
                      const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    /// The new project's model: triangulated, slope lines breaklines, the outer ring its border (hidden outside).
    bool BuildModel(KxProject& target, bool closed, const std::vector<std::int64_t>& basePoints,
                    const std::vector<std::int64_t>& daylight,
                    const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    /// The label of the string "Boeschung|     Schnitt#**#|..." at the position, its number field filled.
    static QString Label(int position, std::int64_t number);

    KxDtmFacade& m_source;
    KxFeedback& m_feedback;
};
