#pragma once
// KxObsViewDrawing: the observations of a store painted into the project view, station by station in list order
// (KxObsStation::Draw). When directions, height differences or zenith angles are asked, a first pass paints the far
// halves of the sights with a dotted pen (modes + 32), then a second pass the near halves and the marks with a
// solid pen and brush. With `observed` every station is placed first (on its point, by its polar targets or by
// chaining, also onto the approximate points of the GNSS data) and drawn as observed; otherwise its sights run between
// the project points. After each station `goOn` is asked; a stop ends the drawing with 0.

#include "ctrltrans/KxCtrlTolerances.h"
#include "obsmodel/KxObsStation.h"

#include <QColor>
#include <QSet>
#include <functional>

class KxGpsData;
class KxObsData;
class KxObsPoints;
class QPainter;
class QRectF;

class KxObsViewDrawing
{
public:
    struct Params
    {
        KxObsStation::ViewMapping view{1, 0, 1, 0};
        const QRectF* clip = nullptr; ///< the plan rectangle being painted, null: all
        double textSize = 1.8;        ///< the size of marks and names
        unsigned bits = 0;            ///< 1 distances, 2 directions, 4 height differences, 8 zenith angles
        bool names = true;            ///< names of points the project does not hold
        bool observed = true;
        /// The project points of polar points, whose sights are left out; null: all are drawn.
        const QSet<std::int64_t>* polarPoints = nullptr;
        QColor color;
        std::function<bool()> goOn; ///< null: always on
        /// The project's GNSS data, whose approximate points place stations as observed; null: none.
        KxGpsData* gps = nullptr;
        /// What the fits of the stations' local systems compare against (the program's precision level).
        KxCtrlTolerances tolerances = KxCtrlTolerances::Standard();
    };
    /// 1 when drawn through (also with nothing to draw), 0 when stopped.
    static int Draw(const KxObsData& store, const KxObsPoints* points, QPainter& painter, const Params& params);
};
