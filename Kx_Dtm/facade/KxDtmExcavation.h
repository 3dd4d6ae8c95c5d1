#pragma once
// KxDtmExcavation: an excavation pit, a deposit or a terrace built from the daylight line of its base polyline
// (KxDtmSlopeSection) as a new project of the program with its own terrain model: the base vertices, the daylight
// points and the source model's points outside the daylight line, triangulated; the source model's lines outside
// the daylight line carried over with their kind (cut at the daylight points where they cross it); the base, the
// slope lines and the daylight line made breaklines. UI thread only.

#include "model/KxDtmSlopeSection.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxDtmFacade;
class KxFeedback;
class KxPointArray;
class KxProject;

class KxDtmExcavation
{
public:
    /// What is built: the project's name follows it.
    enum Kind : int
    {
        kPit = 1,
        kDeposit = 2,
        kTerrace = 3
    };

    /// Over the source model of the project whose points the base names; feedback for messages and progress.
    KxDtmExcavation(KxDtmFacade& source, KxFeedback& feedback);

    /// Builds the construction of the kind (1 pit "Baugrube", 2 deposit "Deponie", else terrace "Terrasse") with the
    /// slope computation's mode. New daylight points are named from name (raised after each, at most 16
    /// characters; the next free name is handed back) with the object type. 1 when the new project with its model
    /// was made; 0 when the daylight line failed (line.failing lists the vertices), no empty project was given,
    /// constructed points fall within 1 mm of others or a point or line could not be added.
    int BuildExcavation(const KxDtmSlopeBase& base, QString& name, tag_OBJINFO info, int mode, int kind,
                        KxDtmDaylightLine& line);

private:
    /// Step 2: the base vertices, daylight points and outside source points into the new store.
    bool AddPoints(const KxDtmSlopeBase& base, const KxDtmDaylightLine& line, QString& name, const tag_OBJINFO& info,
                   KxPointArray& target);
    /// Step 3: merging, the check for points too close and the triangulation.
    bool Triangulate(KxDtmFacade& model, KxPointArray& target);
    /// Step 4: the source model's lines outside the daylight line; borders and holes cut are counted.
    bool CarryLines(KxDtmFacade& model, const KxDtmDaylightLine& line, int* bordersCut, int* holesCut);
    /// Step 5: base segments, slope lines and daylight segments as breaklines.
    bool AddBreaklines(const KxDtmSlopeBase& base, KxDtmFacade& model, const KxDtmDaylightLine& line);
    /// Forces the segment between the new model's point numbers and gives it the info word.
    bool ForceLine(KxDtmFacade& model, std::int64_t a, std::int64_t b, std::int64_t info);
    /// The new model's point number at (x, y) within 1 mm, 0 when there is none.
    static std::int64_t PointNumberAt(KxDtmFacade& model, double x, double y);

    KxDtmFacade& m_source;
    KxFeedback& m_feedback;
};
