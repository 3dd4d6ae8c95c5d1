#pragma once
// KxDrawFrameLayerLink: the plan window as its layer bar sees it - the drawing document's current sheet, the plan
// view (its peephole focus, its task, the activation) and the document's updates after layers were switched.
//
// UI thread only.

#include "document/KxLayerBarLink.h"

class KxDrawFrame;

class KxDrawFrameLayerLink : public KxLayerBarLink
{
public:
    /// The frame must outlive the link (the frame's layer bar owns it).
    explicit KxDrawFrameLayerLink(KxDrawFrame& frame) : m_frame(frame) {}

    KxDrawSheet* GetCurrentSheet() override;
    KxDrawSheet* GetSelectionSheet() override;
    void ActivatePlanView() override;
    int IsPlanTaskRunning() override;
    /// The plan view has no hand-over of the layer to its task or selection yet: the current item alone carries it.
    void UsePlanLayer(KxLayer* layer) override;
    void LayersSwitched() override;

private:
    KxDrawFrame& m_frame;
};
