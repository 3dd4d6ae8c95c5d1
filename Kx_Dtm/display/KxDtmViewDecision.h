#pragma once
// KxDtmViewDecision: the user's choice of one part of the terrain model's view settings in its view dialog: the
// model lines (dialog 18200), the contour lines (18270), the colour gradient (18214), the slope shading (18240) or
// the slope classes of the slope list (18260).
// The decision carries the model's current settings and density factor in and the confirmed ones out; each dialog
// reads and writes only its own part of them. A decision that nobody takes leaves the view as it was (accepted
// stays false).

#include "display/KxDtmViewSettings.h"
#include "utilities/KxDecision.h"

template <unsigned DialogId> class KxDtmViewDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = DialogId;

    /// density: the project's density factor of the contours (size 9) or the gradient (size 10); fastDraw: the
    /// model is drawn the fast way (the line view opens with the outer border alone).
    KxDtmViewDecision(const QString& caption, const KxDtmViewSettings& current, double density, int fastDraw)
        : KxDecision(kDialogId, caption), fastDraw(fastDraw), settings(current), density(density)
    {}

    const int fastDraw;
    /// The contours: the lowest and highest height of the model's visible points (m).
    double lowest = 0.0;
    double highest = 0.0;
    /// The answer: true when the user confirmed, with the settings and density factor chosen.
    bool accepted = false;
    KxDtmViewSettings settings;
    double density;
    /// The slope list: 0 short, 1 detailed (its dialog's choice).
    int reportMode = 0;
};

using KxDtmLineViewDecision = KxDtmViewDecision<18200>;
using KxDtmContourViewDecision = KxDtmViewDecision<18270>;
using KxDtmGradientViewDecision = KxDtmViewDecision<18214>;
using KxDtmSlopeViewDecision = KxDtmViewDecision<18240>;
using KxDtmSlopeListDecision = KxDtmViewDecision<18260>;
