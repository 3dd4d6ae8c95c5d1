#include "pipecomp/KxPipeComparisonPlots.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeSheetOps.h"

#include <QStringList>

int KxPipeComparisonPlots::CountSheets() const
{
    return static_cast<int>((m_vector.points.size() + m_vector.pipes.size()) * m_vector.types.size());
}

int KxPipeComparisonPlots::DrawComparisonPlots(KxPipeComparison& data, KxNetSheetTarget& sheets, double start,
                                               double span, KxFeedback& feedback, KxLayers* layers,
                                               KxLineTypes* lineTypes)
{
    if (CountSheets() == 0) return 1;
    const int before = sheets.SheetCount();
    KxPipeVectorDiagrams vectors(data, sheets, m_vector);
    // The vector family is the only one so far and takes the whole range.
    const int result = vectors.DrawVectorDiagrams(start, span, feedback) ? 1 : 0;
    m_plansCreated = m_plansCreated || sheets.SheetCount() > before;
    // The epochs' layers exist once a sheet used them; they are styled whatever became of the run.
    if (layers && lineTypes) {
        KxEpochSet& points = data.Points();
        QStringList names;
        for (int e = 0; e < points.GetCount(1); ++e)
            names << KxEpochDiagramOps::GetEpochLayerName(points.GetProject(e, 1)->GetTime(), points.HasTimes());
        KxPipeSheetOps::InitEpochLayers(*layers, *lineTypes, names);
    }
    return result;
}
