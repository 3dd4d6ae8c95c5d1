/*
 * Draws the stations of a store onto a sheet and works out the frame for a sheet that shows a
 * given box. The two methods share no state: the caller gets scale and frame from SheetFrame and
 * passes Draw a sheet that already exists.
 */
#include "obsanalysis/KxObsSheetDrawing.h"

#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxStationChaining.h"
#include "obsmodel/KxObsStation.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

int KxObsSheetDrawing::Draw(const KxObsData& store, const KxObsPoints* points, KxDrawBase& sheet, const Params& params)
{
    const std::int64_t count = store.GetStationCount();
    if (count == 0 || params.bits == 0) return 1;
    // The early return above keeps this division from meeting a count of zero.
    const double step = params.progressRange / double(count);
    double progress = params.progressStart;
    const QList<KxObsStation> stations =
        params.observed ? KxStationChaining::PlacedStations(store, points, params.gps, params.tolerances)
                        : KxStationChaining::Stations(store, points);
    for (const KxObsStation& station : stations) {
        if (!station.DrawObs(sheet, params.textSize, params.arrowLength, params.bits, params.observed, params.places))
            return 0;
        progress += step;
        if (params.feedback && params.progressRange > 0 && !params.feedback->Progress(progress)) return 0;
    }
    return 1;
}

double KxObsSheetDrawing::SheetFrame(const KxRect& box, double params[8])
{
    constexpr double width = 29.7;
    constexpr double height = 21.0;
    constexpr double margin = 1.0;
    constexpr double kFitTolerance = 1e-9; // cm
    constexpr double steps[] = {100, 200, 250, 500};
    // The start value also marks that no scale was found yet. It stays when even 1:500000 is too
    // small, whether or not the box then fits.
    double scale = 1e6;
    for (double decade = 1; decade <= 1000 && scale == 1e6; decade *= 10) {
        for (const double step : steps) {
            const double cmPerMetre = 100 / (step * decade);
            if (std::abs(box.Width()) * cmPerMetre <= width - 2 * margin + kFitTolerance &&
                std::abs(box.Height()) * cmPerMetre <= height - 2 * margin + kFitTolerance) {
                scale = step * decade;
                break;
            }
        }
    }
    // A box of 50 x 30 m needs 50 cm at 1:100 but 25 x 15 cm at 1:200, so f is 0.5 and the origin
    // lies 29.7 m left of and 21 m below the centre.
    const double f = 100 / scale;
    const double centreX = (box.left + box.right) / 2;
    const double centreY = (box.bottom + box.top) / 2;
    const double frame[8] = {centreX - width / 2 / f, centreY - height / 2 / f, f, 0, 0, f, width, height};
    std::copy(frame, frame + 8, params);
    return scale;
}
