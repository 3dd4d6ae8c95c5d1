#pragma once
// KxSelectionScaleShift: scaling and shifting the world coordinates of the selected elements axis by axis by the
// rule new = old x factor + constant, separately for east, north and height, shown at a reference point; the
// constant that carries the reference point to a typed or clicked target; the states that say whether there is
// anything to do, whether element properties can follow (one uniform scale other than 1) and whether the viewports
// can follow (pure shifts); and the application to the selection as one undo step, with the question before
// unequal factors flatten arcs.
//
// All comparisons with the tolerance 1e-6. Plain computation, no window; questions go through the feedback.

#include "geometry/KxPoint.h"

class KxDrawSheet;
class KxFeedback;

struct KxAxisRule
{
    double factor = 1.0;
    double constant = 0.0;

    double Apply(double old) const { return factor * old + constant; }
};

class KxSelectionScaleShift
{
public:
    explicit KxSelectionScaleShift(KxFeedback& feedback);

    KxAxisRule east;
    KxAxisRule north;
    KxAxisRule height;
    /// The reference point (world east, north and height).
    double oldEast = 0.0;
    double oldNorth = 0.0;
    double oldHeight = 0.0;

    double NewEast() const { return east.Apply(oldEast); }
    double NewNorth() const { return north.Apply(oldNorth); }
    double NewHeight() const { return height.Apply(oldHeight); }

    /// The constant that gives the old coordinate the wanted new one (1000 from 400 with factor 2: 200).
    static double ConstantFor(double wanted, double old, double factor) { return wanted - factor * old; }
    /// A click at the world target (east, north, snapped height) sets all three constants.
    void MoveReferenceTo(double targetEast, double targetNorth, double targetHeight);
    /// Factors 1, constants 0.
    void Reset();

    /// True when the reference point keeps its plan place, the height constant is 0 and the height factor is 0 or
    /// 1 (with `mirroredHeightToo` also -1).
    bool NothingToDo(bool mirroredHeightToo = false) const;
    /// Both plan factors non-zero and something to do.
    bool CanApply() const;
    /// |east factor| = |north factor| and not 1: properties can follow one uniform scale.
    bool CanScaleProperties() const;
    /// The sheet has viewports in its document, both plan factors are 1 and something to do.
    bool CanAdjustViewports(bool sheetHasViewports) const;
    /// A factor whose text is drawn in red: it differs from 1.
    static bool IsFactorMarked(double factor);
    /// A constant whose text is drawn in red: it is not 0.
    static bool IsConstantMarked(double constant);

    /// True when a selected polyline, area or slope line has arcs.
    static bool SelectionHasArcs(KxDrawSheet& sheet);
    /// Applies the rule to the selected elements as one undo step: points about the world origin along the world
    /// axes, then the shift; with `scaleProperties` (used only when CanScaleProperties) the sizes follow the east
    /// factor; `fixedImages` moves fixed images too; `adjustViewports` (used only when CanAdjustViewports with the
    /// flag given) moves the viewports that show the sheet. Unequal plan factors over arcs ask first. 1 applied;
    /// 0 when the user declined (nothing changed, the dialog stays), nothing can be applied, or no undo group.
    int Apply(KxDrawSheet& sheet, int fixedImages, int scaleProperties, int adjustViewports);

private:
    KxFeedback& m_feedback;
};
