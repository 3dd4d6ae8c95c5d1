#pragma once
// KxSheetHyperlinks: the hyperlink markers of a drawing sheet - where the markers of the symbols with links were
// drawn in the last pass, kept as a list of copies of the symbols placed at the markers (owned). A family layer of
// KxDrawSheet above KxSheetFence.

#include "sheet/KxSheetFence.h"

class KxCoreServices;
class KxSymbols;

class KxSheetHyperlinks : public KxSheetFence
{
public:
    // ---- Hyperlink markers: where the markers of the symbols with links were drawn in the last pass ----

    /// Remembers a marker drawn at (x, y) for the symbol: a copy of the symbol placed at the marker is appended.
    void AddHypSymbol(const tagDRAWDESC* symbol, double x, double y);
    /// Draws the marker of a symbol whose attribute values hold a hyperlink (at most one per symbol) on the
    /// symbols' device context and remembers it, marked (nMark 1) when an equal element is selected. Nothing
    /// while the hyperlink list setting or the layers' hyperlink view is off, while printing, for a symbol of 5
    /// pixels or less, or without a device context. `view` {x0, y0, x scale, y scale, rotation} (pixels); the
    /// settings and the layer table are those of `core`.
    void DrawHypSymbol(const tagDRAWDESC* symbol, const KxSymbols* symbols, const double* view, KxCoreServices& core);
    /// Forgets every marker.
    void DeleteHypDrawElements();
    /// 1 when a marker is remembered.
    int HasDrawHypSymbols() const { return m_pFirstLink ? 1 : 0; }
    /// The first remembered marker, or null; the others follow through the copies' links.
    tagDRAWDESC* GetHypSymbol() const { return m_pFirstLink; }
    /// The marker copy nearest to (x, y) within the tolerance (the distance may equal it; of equally near ones
    /// the earlier), or null.
    tagDRAWDESC* GetHypSymbol(double x, double y, double tolerance) const;

private:
    tagDRAWDESC* m_pFirstLink = nullptr; ///< hyperlink markers, owned
    tagDRAWDESC* m_pLastLink = nullptr;
};
