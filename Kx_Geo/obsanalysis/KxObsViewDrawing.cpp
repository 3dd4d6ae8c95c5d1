/*
 * Paints a store's stations in up to two passes over one station list built beforehand, so both
 * passes work on the same placement. Draw chooses the list and sets pen and brush for each pass;
 * ObsViewPass hands every station the same options, with the mode alone telling the passes apart.
 * A stop ends the running pass and skips a later one, and the painter's state is restored either
 * way.
 */
#include "obsanalysis/KxObsViewDrawing.h"

#include "obs/KxObsData.h"
#include "obsanalysis/KxStationChaining.h"
#include "obsmodel/KxObsPainter.h"

#include <QPainter>
#include <QPen>

namespace
{
/// One pass over the stations with the painter's pen and brush; false when stopped.
bool ObsViewPass(const QList<KxObsStation>& stations, QPainter& painter, const KxObsViewDrawing::Params& params,
                 int mode)
{
    KxObsStation::DrawOptions options;
    options.textSize = params.textSize;
    options.mode = mode;
    options.polar = params.observed;
    options.allPoints = params.polarPoints == nullptr;
    options.polarPoints = params.polarPoints;
    options.names = params.names;
    for (const KxObsStation& station : stations) {
        station.Draw(painter, params.view, params.clip, options);
        // Asked after the station is drawn, so a stop at the last station still counts as stopped.
        if (params.goOn && !params.goOn()) return false;
    }
    return true;
}
} // namespace

int KxObsViewDrawing::Draw(const KxObsData& store, const KxObsPoints* points, QPainter& painter, const Params& params)
{
    if (store.GetStationCount() == 0 || params.bits == 0) return 1;
    const QList<KxObsStation> stations =
        params.observed ? KxStationChaining::PlacedStations(store, points, params.gps, params.tolerances)
                        : KxStationChaining::Stations(store, points);
    painter.save();
    bool drawn = true;
    // 14 is 2 + 4 + 8: bits 1 goes straight to the solid pass, bits 5 takes both.
    if (params.bits & 14u) {
        painter.setPen(QPen(params.color, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        drawn = ObsViewPass(stations, painter, params, int(params.bits) + KxObsPainter::kSecondPass);
    }
    if (drawn) {
        painter.setPen(QPen(params.color, 0, Qt::SolidLine));
        painter.setBrush(params.color);
        drawn = ObsViewPass(stations, painter, params, int(params.bits));
    }
    painter.restore();
    return drawn ? 1 : 0;
}
