#pragma once
// KxOverView: the overview of a project window (bottom left pane): a KxCoorView without scroll bars, wheel or
// panning that shows the whole project.
//
// UI thread only.

#include "project/ui/KxCoorView.h"

class KxOverView : public KxCoorView
{
public:
    KxOverView();
    ~KxOverView() override;
};
