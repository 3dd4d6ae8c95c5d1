#pragma once
// KxLineDivDialog: the hidden tool "Teilen" of the project view (command 34015): a click near an inner vertex of the
// current polyline (the active one at the start) divides it there into two polylines that share the vertex, as one
// undo step of the project; the first part stays active and is divided by the next click, the second part is a new
// polyline. A click at the first or last vertex changes nothing; one farther than three pick tolerances from every
// vertex beeps. Runs until a right click, ESC or the command again. UI thread only.

#include "clicktools/ui/KxArrayDialog.h"

class KxCoorLine;

class KxLineDivDialog : public KxArrayDialog
{
public:
    KxLineDivDialog(kxw::Wnd* owner, KxCoorBase* project, KxCoorLine* active);

    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    const KxCoorLine* GetCurrent() const { return m_pCurrent; }

private:
    /// Replaces the current polyline by the parts before and after the entry; the first part becomes current.
    void Divide(std::int64_t entry);

    KxCoorLine* m_pCurrent = nullptr;
};
