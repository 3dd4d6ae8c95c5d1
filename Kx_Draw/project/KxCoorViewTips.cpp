// KxCoorViewTips: tool-tip texts of project views.

#include "project/KxCoorViewTips.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "project/KxCoorViewPick.h"

#include <cmath>
#include <functional>

QString KxCoorViewTips::PointTip(KxCoorBase& base, double x, double y, double tol)
{
    KxPointArray* store = base.GetPointArray();
    // Without a point store or a positive tolerance there is nothing to search.
    if (!store || tol <= 0.0) return QString();
    // The store's index finds the candidate; the bound is checked on the exact distance.
    const std::int64_t index = base.GetNearestPoint(x, y, tol);
    if (index < 0) return QString();
    const KxPoint p = base.GetPoint(index);
    // The comparison is strict: a point exactly at the tolerance gives no tip.
    return std::hypot(p.x - x, p.y - y) < tol ? store->GetToolTip(index) : QString();
}

QString KxCoorViewTips::DtmTip(KxCoorBase& base, double x, double y, const std::vector<Overlay>& overlays)
{
    // The project's own text comes first and carries no name. The overlays follow in list order,
    // each with its name in front, and they are asked even when the project has no terrain model.
    const KxDtm* dtm = base.GetDtm(0);
    QString text = dtm ? dtm->GetTipText(x, y, 0.0, 0) : QString();
    for (const Overlay& overlay : overlays) {
        const KxDtm* other = overlay.base ? overlay.base->GetDtm(0) : nullptr;
        const QString tip = other ? other->GetTipText(x, y, 0.0, 0) : QString();
        // An overlay without a text is skipped whole, so no bare name appears.
        if (tip.isEmpty()) continue;
        // The line break goes between entries, so the text never starts with one when the
        // project's own tip is empty.
        if (!text.isEmpty()) text += QStringLiteral("\r\n");
        text += overlay.name + QStringLiteral(": ") + tip;
    }
    return text;
}

QString KxCoorViewTips::Compose(KxCoorBase& base, double x, double y, double tol, int level,
                                const std::vector<Overlay>& overlays)
{
    // A negative item means the source has no view item to test here, so it is asked whenever the
    // part exists. Otherwise a hidden item gives an empty text and the next source gets its turn.
    const auto facadeTip = [&](const KxCoorFacade* part, int item) {
        if (!part || (item >= 0 && !base.GetShowOfItem(unsigned(item)))) return QString();
        return part->GetTipText(x, y, tol, level);
    };
    const auto lineTip = [&]() {
        // Visibility is tested before the search, so hidden polylines cost no lookup.
        if (!base.GetShowOfItem(7)) return QString();
        const std::int64_t index = base.GetNearestLine(x, y, tol, -1);
        return index >= 0 ? base.GetLine(index)->GetTipText(level) : QString();
    };
    // The array order is the priority of the sources. Wrapping them in functions delays each
    // search until its turn. They capture by reference, which holds because they run before this
    // method returns.
    const std::function<QString()> sources[] = {
        [&] { return PointTip(base, x, y, tol); },
        [&] { return facadeTip(base.GetAxes(0), 12); },
        [&] { return facadeTip(base.GetProfiles(0), 13); },
        lineTip,
        [&] { return facadeTip(base.GetObjects3D(0), 15); },
        [&] { return facadeTip(base.GetNet(0), -1); },
        // Vectors (item 18) and the other geodetic data come from the same part.
        [&] { return facadeTip(base.GetGeo(0), -1); },
        [&] { return DtmTip(base, x, y, overlays); },
        [&] {
            const KxDatum* datum = base.GetDatum();
            // The datum is asked last, and only with a valid geoid.
            return datum && datum->IsValidGeoid() ? datum->GetTipText(x, y) : QString();
        },
    };
    for (const auto& source : sources) {
        const QString text = source();
        // The first text that is not empty ends the search, and trimming and cutting happen here
        // for all sources alike.
        if (!text.isEmpty()) return KxCoorViewPick::CutTipText(text);
    }
    return QString();
}
