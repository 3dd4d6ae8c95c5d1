#pragma once
// KxTraverse3dDialog: the spatial traverse wizard ("Polygonzug in Lage und Höhe"): the pages of the position wizard
// with the height differences after the measured values; the computation runs the plane and the height traverse.

#include "traverse/ui/KxTraverse2dDialog.h"

class KxTraverse3dDialog : public KxTraverse2dDialog
{
public:
    KxTraverse3dDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo) : KxTraverse2dDialog(parent, base, geo, 3)
    {}
};
