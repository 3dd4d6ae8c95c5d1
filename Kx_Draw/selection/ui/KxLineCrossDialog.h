#pragma once
// KxLineCrossDialog: the hidden click task "&Linie kreuzend" that selects the elements of the current sheet whose
// outline a clicked polyline crosses. The clicks are those of the polygon selection (no closing on the start); Enter
// with two vertices or more runs the line back along itself to its start - an outline without inner area - and
// selects by crossing, so symbols and map-service images (taken only by a point inside) are never taken.
//
// Settings section "LineCrossDialog" (read only).
//
// UI thread only.

#include "selection/ui/KxPolySelDialog.h"

class KxLineCrossDialog : public KxPolySelDialog
{
public:
    static constexpr unsigned kTaskId = 33048;
    /// Prompt after the first click: "Linie mit ENTER beenden".
    static constexpr unsigned kEndPrompt = 11303;

    KxLineCrossDialog(kxw::Wnd* view, KxDrawSheet* sheet);

    /// Enter: the line back along itself, selected by crossing (nothing with fewer than two vertices).
    void OnOK() override;

protected:
    unsigned FirstClickPrompt() const override { return kEndPrompt; }
};
