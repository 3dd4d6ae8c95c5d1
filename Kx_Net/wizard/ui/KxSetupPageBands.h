#pragma once
// KxSetupPageBands: the resizing bands of the set-up wizard's pages. A page is laid out as rows of controls, each
// row one band; the band that holds the list (or, on pages without a list, a hidden marker above "&Weiter >>")
// takes the change of the window's height, the lists, read-only rule texts and hidden markers take the change of
// width, and a marker before a button on the right keeps that button at the page's right edge.

#include "framework/ui/KxSizeBandSet.h"

#include <initializer_list>
#include <utility>

namespace kxw
{
class Dlg;
}

class KxSetupPageBands
{
public:
    /// Width modes of the controls and kinds of the bands.
    static constexpr int kFixed = 0;
    static constexpr int kStretching = 2;

    /// A band of the kind with the controls (id, width mode), in order from the left.
    static void AddRow(KxSizeBandSet& bands, int kind, std::initializer_list<std::pair<unsigned, int>> controls);
    /// The hidden marker `id` of a template: a label of one unit at (6, top).
    static void AddMarker(kxw::Dlg& dialog, unsigned id, int top);
};
