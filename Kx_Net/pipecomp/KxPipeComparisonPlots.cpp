/*
 * Runs four diagram families over one comparison and one sheet target, handing each a slice of the
 * progress range. The slices follow the sheet counts, and a family starts only if the one before
 * succeeded. Title settings come from the vector order, so they need setting only there. Layer
 * styling comes last because the layers arise while sheets are drawn.
 */
#include "pipecomp/KxPipeComparisonPlots.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeSheetOps.h"

#include <QStringList>

// Example: 3 points and 1 pipe with 2 vector types make (3 + 1) x 2 = 8 sheets, before the other
// families are added.
int KxPipeComparisonPlots::CountSheets() const
{
    return static_cast<int>((m_vector.points.size() + m_vector.pipes.size()) * m_vector.types.size() +
                            m_line.lines.size() * m_line.types.size() + m_time.points.size() * m_time.types.size()) +
           KxPipeSectionDiagrams::CountSheets(m_section);
}

int KxPipeComparisonPlots::DrawComparisonPlots(KxPipeComparison& data, KxNetSheetTarget& sheets, double start,
                                               double span, KxFeedback& feedback, KxLayers* layers,
                                               KxLineTypes* lineTypes)
{
    const int total = CountSheets();
    // Leaves before the shares are computed, which divide by total; the layers are not styled in
    // this case either.
    if (total == 0) return 1;
    // Compared again after the run, so sheets made before a failure or stop still set the plans
    // created flag.
    const int before = sheets.SheetCount();
    // Each family takes the share of the range that its sheets have.
    const double vectorSpan =
        span * static_cast<double>((m_vector.points.size() + m_vector.pipes.size()) * m_vector.types.size()) / total;
    KxPipeVectorDiagrams vectors(data, sheets, m_vector);
    int result = vectors.DrawVectorDiagrams(start, vectorSpan, feedback) ? 1 : 0;
    const double sectionSpan = span * KxPipeSectionDiagrams::CountSheets(m_section) / total;
    if (result) {
        KxPipeSectionDiagrams sections(data, sheets, m_section,
                                       {m_vector.title, m_vector.titleInNames, m_vector.tolerance});
        result = sections.DrawSectionDiagrams(start + vectorSpan, sectionSpan, feedback) ? 1 : 0;
    }
    const double lineSpan = span * static_cast<double>(m_line.lines.size() * m_line.types.size()) / total;
    if (result) {
        // Works on a copy, so the stored order that GetLineOrder returns keeps its own title.
        KxPipeLineDiagrams::Order line = m_line;
        line.title = m_vector.title;
        line.titleInNames = m_vector.titleInNames;
        KxPipeLineDiagrams lines(data, sheets, std::move(line));
        result = lines.DrawLineDiagrams(start + vectorSpan + sectionSpan, lineSpan, feedback) ? 1 : 0;
    }
    if (result) {
        KxPipeTimeDiagrams::Order time = m_time;
        time.title = m_vector.title;
        time.titleInNames = m_vector.titleInNames;
        KxPipeTimeDiagrams times(data, sheets, std::move(time));
        const double done = vectorSpan + sectionSpan + lineSpan;
        // Takes whatever is left of the range rather than its own quotient, so the slices add up
        // to span without a rounding gap.
        result = times.DrawTimeDistanceDiagrams(start + done, span - done, feedback) ? 1 : 0;
    }
    // Once set, the flag survives later runs without sheets; SetSectionOrder clears it.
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
