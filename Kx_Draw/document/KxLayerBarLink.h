#pragma once
// KxLayerBarLink: what the layer bar of the plan window needs of that window - the current sheet, the plan view
// and the drawing document. The plan window implements it; a bar without a link works on the drawing data alone.
//
// UI thread only.

class KxDrawSheet;
class KxLayer;

class KxLayerBarLink
{
public:
    virtual ~KxLayerBarLink() = default;
    /// The document's current sheet; null when there is none.
    virtual KxDrawSheet* GetCurrentSheet() = 0;
    /// The sheet whose selection the layer box shows: the child sheet of a focused peephole of the plan view,
    /// else the current sheet.
    virtual KxDrawSheet* GetSelectionSheet() = 0;
    /// Makes the plan view the active view of the window and gives it the focus.
    virtual void ActivatePlanView() = 0;
    /// 1 while a task runs in the plan view.
    virtual int IsPlanTaskRunning() = 0;
    /// The plan view takes the layer: a running drawing dialog gets it and, with LAYERDIRECT on and the sheet not
    /// locked, the selected elements are moved onto it.
    virtual void UsePlanLayer(KxLayer* layer) = 0;
    /// Layers were switched on or off: the document's selection, all views (hint 4) and the extents of the
    /// sheets are brought up to date.
    virtual void LayersSwitched() = 0;
};
