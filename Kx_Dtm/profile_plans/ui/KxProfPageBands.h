#pragma once
// KxProfPageBands: the resizing of the profile plan wizard pages. Every page has two hidden 1 x 1 anchor labels: one
// below its controls, whose band takes the change of height, and one left of "&Weiter >>", which takes the change of
// width, so that the button keeps its size in the bottom right corner. Pages add their own rows of controls that
// grow in width, and their lists, before these bands.

#include <initializer_list>
#include <utility>

class KxSizeBandSet;

namespace kxw
{
class Dlg;
}

class KxProfPageBands
{
public:
    static constexpr int kGrowAnchor = 17548;
    static constexpr int kButtonAnchor = 17549;

    /// The hidden anchors of a page template: the growing one at `growTop` (dialog units; none for 0) and the one
    /// in the row of "&Weiter >>".
    static void AddAnchors(kxw::Dlg& dialog, int growTop);
    /// A fixed row of controls, each with its width mode (0 fixed, 1 in proportion, 2 taking the change).
    static void AddRow(KxSizeBandSet& bands, std::initializer_list<std::pair<int, int>> controls);
    /// A band that takes the change of height at the growing anchor, then the row of "&Weiter >>".
    static void AddGrowAndButton(KxSizeBandSet& bands);
    /// The row of "&Weiter >>" alone, under a band of the page that takes the change of height.
    static void AddButton(KxSizeBandSet& bands);
};
