// KxCoorLine: the fillet at a vertex. The corner at a vertex v between its neighbouring vertices p and q becomes
// two arcs on the circle through p, v and q; an arc already there can be removed instead.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "geometry/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>

namespace kxcoorlinearcs
{
constexpr unsigned kHelp = 11510;
constexpr unsigned kPicture = 1095;
constexpr unsigned kDistanceTolerance = 2;

QString NoLegsText()
{
    return kxframework::Text(11209, QStringLiteral("Der auszurundene Scheitelpunkt braucht Linienschenkel auf beiden "
                                                   "Seiten."));
}

QString ExistingArcText()
{
    return kxframework::Text(11210, QStringLiteral("Es gibt bereits eine Ausrundung an dem Scheitelpunkt.\nMöchten "
                                                   "Sie die Ausrundung|&Ersetzen|Ent&fernen|&Abbrechen"));
}

QString NoRadiusText()
{
    return kxframework::Text(11208, QStringLiteral("Anliegende Seiten sind zu kurz oder kollinear. Ein Radius kann "
                                                   "nicht berechnet werden."));
}

/// The entry of the nearest vertex from `from` in steps of `step` (-1 when there is none) and whether an arc
/// marker lies between.
std::int64_t NeighbourVertex(const KxCoorLine& line, std::int64_t from, std::int64_t step, bool* arcBetween)
{
    const std::int64_t n = line.GetCountInArray();
    for (std::int64_t e = from; e >= 0 && e < n; e += step) {
        const std::int64_t value = line.GetValueInArray(e);
        if (value >= 0)
            return e;
        if (value <= -2)
            *arcBetween = true;
    }
    return -1;
}
} // namespace kxcoorlinearcs

KxCoorLine* KxCoorLine::SetArcAtVertex(std::int64_t entry, int ask, KxFeedback& feedback)
{
    const QString module = QStringLiteral("CoorLine");
    if (entry < 0 || entry >= GetCountInArray() || GetValueInArray(entry) < 0)
        return nullptr;
    bool arcBetween = false;
    const std::int64_t before = kxcoorlinearcs::NeighbourVertex(*this, entry - 1, -1, &arcBetween);
    const std::int64_t after = kxcoorlinearcs::NeighbourVertex(*this, entry + 1, 1, &arcBetween);
    if (before < 0 || after < 0) {
        if (ask)
            feedback.Ask(module, kxcoorlinearcs::kHelp, kxcoorlinearcs::kPicture, 0, kxcoorlinearcs::NoLegsText());
        return nullptr;
    }
    bool remove = false;
    if (arcBetween && ask) {
        const std::int64_t answer =
            feedback.Ask(module, kxcoorlinearcs::kHelp, kxcoorlinearcs::kPicture, 0, kxcoorlinearcs::ExistingArcText());
        if (answer != 1 && answer != -2)
            return nullptr;
        remove = answer == -2;
    }
    const std::int64_t p = GetValueInArray(before);
    const std::int64_t v = GetValueInArray(entry);
    const std::int64_t q = GetValueInArray(after);
    unsigned firstKind = 0;
    unsigned secondKind = 0;
    double radius = 0.0;
    if (!remove) {
        radius = m_pPoints->CalculateRadius(p, q, v, &firstKind, &secondKind);
        if (!(std::fabs(radius) > KxCoreServices::Get().GetTolerance(kxcoorlinearcs::kDistanceTolerance, 0))) {
            if (ask)
                feedback.Ask(module, kxcoorlinearcs::kHelp, kxcoorlinearcs::kPicture, 0,
                             kxcoorlinearcs::NoRadiusText());
            return nullptr;
        }
    }
    ReleaseCoords();
    KxCoorLine* result = CopyLine(0, before + 1, 0);
    if (!result)
        return nullptr;
    if (!remove)
        result->AddRadius(radius, firstKind);
    result->AddPoint(v);
    if (!remove)
        result->AddRadius(radius, secondKind);
    for (std::int64_t e = after; e < GetCountInArray(); ++e) {
        const std::int64_t value = GetValueInArray(e);
        if (value >= 0) {
            result->AddPoint(value);
        } else if (value <= -2) {
            unsigned kind = 0;
            const double r = GetRadius(e, &kind);
            result->AddRadius(r, kind);
        }
    }
    result->ReleaseCoords();
    return result;
}
