#pragma once
// KxDtmExchangeImport: builds a terrain model from what an exchange file holds - points, triangles as triples of
// point positions and breaklines as pairs - in the one way every exchange reader shares.
//
// The file's points go into a point store of their own, coinciding ones moved apart by 3 mm, and all of them are
// triangulated; the sides of the file's triangles and the breaklines are forced into that net, what the file's
// triangles do not cover is hidden (KxDtmBase::ExcludeLineless) and the breaklines get the breakline bit. Only
// when all that succeeded are the points merged into the project's store by position and the rows taken into the
// project's model: a failed import leaves the project's model and store as they were. UI thread only.

#include "model/KxDtmNativeFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class KxDtmBase;
class KxFeedback;

class KxDtmExchangeImport
{
public:
    /// The validity of a point read from a file: position, height and the terrain-model flag.
    static constexpr std::uint32_t kFilePointValidity = 0x87;
    /// "Das DGM kann nicht geladen werden. ... mindestens 3 Punkte ..."
    static constexpr unsigned kTooFewPoints = 16171;
    /// The distance (m) below which coinciding file points are moved apart before triangulating.
    static constexpr double kDistinctDistance = 0.003;

    /// The points in file order (names up to 16 characters).
    std::vector<KxDtmFilePoint> points;
    /// Triangles and breaklines as 0-based positions in points.
    std::vector<std::array<std::int64_t, 3>> triangles;
    std::vector<std::array<std::int64_t, 2>> breaklines;

    /// Builds the model into the project's model. 0 when built; 1 when fewer than 3 points could be stored
    /// (message 16171 asked, nothing changed); -2 on failure with the reason (nothing changed: also a refused merge
    /// into the project's store takes its points out of it again). Once the net is built the triangles and points
    /// are given back (left empty), so that the adoption takes up their memory.
    int Run(KxDtmBase& model, KxFeedback& feedback, QString* reason);

    /// A net built over a store of its own as the content of a native file (its model points and rows), which
    /// the project's model takes over with KxDtmBase::AdoptContent.
    static KxDtmFileContent ContentOf(KxDtmBase& net);
    /// ContentOf without the rows: the net's model points, as KxDtmBase::AdoptNet takes them. `stored`: the
    /// points the net's store was filled with, one a row in its order, whose names the result shares.
    static KxDtmFileContent PointsOf(KxDtmBase& net, const std::vector<KxDtmFilePoint>* stored = nullptr);
    /// PointsOf with the stored points taken over (`stored` is left empty): where each of them became a model
    /// point of its own, they are reordered in place into the net's points instead of copied into an array of
    /// their own, which a large model would first touch page by page.
    static KxDtmFileContent TakePointsOf(KxDtmBase& net, std::vector<KxDtmFilePoint>& stored);
};
