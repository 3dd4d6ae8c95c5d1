#pragma once
// KxDtmMergeState: the geometric situation of two terrain models to be merged (the merge state 0 to 9) and the new
// outer border it proposes, evaluated from the outlines of both models and their parallels:
//   0 no usable situation, 1 model 2 lies inside model 1, 2 model 1 lies inside model 2, 3 the outlines touch
//   (shared vertices) or cross, 4 the outlines are apart and each is cut twice by the other's parallel, 5 the standard
//   border, 6 as 4 with vertices of an outline left outside, 7 the new border crosses itself or is too short, 8 and 9
//   the parallel of model 2 (of model 1) does not cut outline 1 (outline 2) exactly twice.
// Crossing outlines reset the border mode to the parallels. Positions against the outlines go through ring indexes.

#include "tasks/KxDtmMergeMarkers.h"
#include "tasks/KxDtmMergeOutline.h"

#include <cstdint>
#include <vector>

class KxDtmFacade;

class KxDtmMergeState
{
public:
    enum State : int
    {
        kNone = 0,
        kInsideModel1 = 1,
        kModel1Inside = 2,
        kTouching = 3,
        kApart = 4,
        kStandard = 5,
        kLeavesOutside = 6,
        kSelfCrossing = 7,
        kParallel2Count = 8,
        kParallel1Count = 9
    };

    /// The choices of the evaluation.
    struct Choice
    {
        bool considerBorder1 = true;
        bool considerBorder2 = true;
        double parallel1 = 0.0;
        double parallel2 = 0.0;
        /// 0 the border through the parallels' crossings, 1 the standard border.
        int borderMode = 0;
    };

    /// Takes the outlines and parallels of both models and evaluates them; with no outline at all the state is kept.
    /// The state found.
    int Update(KxDtmFacade& model1, KxDtmFacade* model2, Choice& choice);

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    const KxDtmMergeOutline& Outline1() const { return m_outline1; }
    const KxDtmMergeOutline& Outline2() const { return m_outline2; }
    const KxDtmMergeOutline& ParallelLine1() const { return m_parallel1; }
    const KxDtmMergeOutline& ParallelLine2() const { return m_parallel2; }
    /// The proposed border (closed in the states 3 to 7; in state 2 the vertices of outline 2 outside outline 1).
    const std::vector<KxDtmMergeVertex>& NewBorder() const { return m_newBorder; }

    /// Whether the state lets "OK" merge (2, 3, 4, 5).
    static bool Merges(int state) { return state >= kModel1Inside && state <= kStandard; }
    /// Whether the status shows "not possible" (1, 7, 8, 9).
    static bool Refuses(int state)
    {
        return state == kInsideModel1 || state == kSelfCrossing || state == kParallel2Count ||
               state == kParallel1Count;
    }

private:
    int Evaluate(KxDtmFacade& model1, KxDtmFacade& model2, Choice& choice);
    /// Step 2: the shared vertices of the outlines as station pairs; their count.
    void SharedVertexStations(std::vector<double>& stations1, std::vector<double>& stations2) const;
    /// States 3 and 4: the markers in both outlines and the traced border; false when they do not fit.
    bool TraceBorder(KxDtmFacade& model1, KxDtmFacade& model2, const std::vector<double>& stations1,
                     const std::vector<double>& stations2, std::int64_t n, const KxDtmMergeOutline& testRing);
    /// Step 8: closes the border and checks it; the state that results.
    int Complete(int state);

    int m_state = kNone;
    KxDtmMergeOutline m_outline1;
    KxDtmMergeOutline m_outline2;
    KxDtmMergeOutline m_parallel1;
    KxDtmMergeOutline m_parallel2;
    std::vector<KxDtmMergeVertex> m_newBorder;
};
