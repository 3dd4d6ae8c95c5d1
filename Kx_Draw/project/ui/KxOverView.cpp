// KxOverView: the overview pane.

#include "project/ui/KxOverView.h"

KxOverView::KxOverView()
{
    m_bOverview = 1;
    m_bScrollBars = 0;
}

KxOverView::~KxOverView() = default;
