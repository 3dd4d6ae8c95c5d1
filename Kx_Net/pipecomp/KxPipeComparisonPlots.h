#pragma once
// KxPipeComparisonPlots: the plot driver of the pipe comparison: it draws the diagrams of its plot orders onto new
// sheets of the sheet target, each family in turn with its share of the progress range (by its number of sheets),
// stopping at the first failure or stop, and styles the epoch layers and their "_PIPE" twins afterwards in every case.
// The families in their order: the vector order (KxPipeVectorDiagrams), the section order along alignments
// (KxPipeSectionDiagrams), the line order (KxPipeLineDiagrams) and the time-distance order (KxPipeTimeDiagrams).
//
// UI thread only.

#include "pipecomp/KxPipeLineDiagrams.h"
#include "pipecomp/KxPipeSectionDiagrams.h"
#include "pipecomp/KxPipeTimeDiagrams.h"
#include "pipecomp/KxPipeVectorDiagrams.h"

class KxFeedback;
class KxLayers;
class KxLineTypes;
class KxNetSheetTarget;
class KxPipeComparison;

class KxPipeComparisonPlots
{
public:
    /// Replaces the vector order.
    void SetVectorOrder(KxPipeVectorDiagrams::Order order) { m_vector = std::move(order); }
    const KxPipeVectorDiagrams::Order& GetVectorOrder() const { return m_vector; }
    /// Replaces the section order (its corridors with it) and clears the plans created flag.
    void SetSectionOrder(KxPipeSectionDiagrams::Order order)
    {
        m_section = std::move(order);
        m_plansCreated = false;
    }
    const KxPipeSectionDiagrams::Order& GetSectionOrder() const { return m_section; }
    /// Replaces the line order.
    void SetLineOrder(KxPipeLineDiagrams::Order order) { m_line = std::move(order); }
    const KxPipeLineDiagrams::Order& GetLineOrder() const { return m_line; }
    /// Replaces the time-distance order.
    void SetTimeOrder(KxPipeTimeDiagrams::Order order) { m_time = std::move(order); }
    const KxPipeTimeDiagrams::Order& GetTimeOrder() const { return m_time; }
    /// The sheets the orders ask for: items x diagram types of the vector order, views x corridors of the section
    /// order, lines x components of the line order, points x diagram types of the time-distance order.
    int CountSheets() const;
    /// Every ordered diagram with progress from start over span; then the epoch layers of the layer table (may be
    /// null, with the line types) get their styles. 1 when all were made or none was wanted, 0 on failure or stop.
    int DrawComparisonPlots(KxPipeComparison& data, KxNetSheetTarget& sheets, double start, double span,
                            KxFeedback& feedback, KxLayers* layers, KxLineTypes* lineTypes);
    /// Whether a run has made a sheet (for the switch to the plan window).
    bool GetPlansCreated() const { return m_plansCreated; }

private:
    KxPipeVectorDiagrams::Order m_vector;
    KxPipeSectionDiagrams::Order m_section;
    KxPipeLineDiagrams::Order m_line;
    KxPipeTimeDiagrams::Order m_time;
    bool m_plansCreated = false;
};
