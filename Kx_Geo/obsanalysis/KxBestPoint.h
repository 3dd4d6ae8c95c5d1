#pragma once
// KxBestPoint: proposes the point that can be computed best next. Every candidate name is scored by the
// observations that tie it to points known in a working point store (validity 1 and 2 plan position, 4 height),
// a plan score and a height score; the candidate with the highest score for what is asked wins, ties going to the
// earlier name. Polar points of the category table are held back while other candidates exist.
//
// Scores per observation (o plan, t height):
//   the candidate as station, to a known target:  distance +3, direction +2 (station oriented), height difference
//       +6, zenith angle +6 (target known in all three, candidate in plan);
//   the candidate as target of a known station:   distance +3, direction +3 (station oriented), height difference
//       +6, zenith angle +6 (station known in all three, candidate in plan).
// A station is oriented when its own point has a plan position in the store and it has a direction to a target
// that has one. The GNSS store takes no part yet: there is none.

#include <QStringList>
#include <cstdint>

class KxIntArray;
class KxObsData;
class KxPointArray;
class KxPointCategories;

class KxBestPoint
{
public:
    /// The index into `names` of the chosen candidate, -1 when none scores or `asked` (3 plan, 4 height, 7 both)
    /// holds none of the bits 1, 2, 4. With `candidates` exactly those indices compete, else every name whose
    /// validity in the working store shares no bit with `asked`. `categories` (may be null) marks polar points.
    static std::int64_t Choose(const KxObsData& store, const KxPointCategories* categories, KxPointArray& working,
                               const QStringList& names, unsigned asked, const KxIntArray* candidates);
    /// The same over the names of the category table.
    static std::int64_t Choose(const KxObsData& store, const KxPointCategories& categories, KxPointArray& working,
                               unsigned asked, const KxIntArray* candidates);
    /// The validity word of the named point in the store, 0 when it has none.
    static std::uint32_t GetPointValidity(KxPointArray& working, const QString& name);
};
