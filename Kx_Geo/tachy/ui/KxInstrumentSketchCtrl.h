#pragma once
// KxInstrumentSketchCtrl: the picture area of the instrument dialogs: the instrument sketch on the button-face
// colour and, while the value list's highlight (row - 3) is 11, 12 or 13, the dimension of h1, h2 or h3 in red.
//
// UI thread only.

#include "tachy/ui/KxSketchCtrl.h"

class KxInstrumentSketchCtrl : public KxSketchCtrl
{
public:
    /// `highlight` gives the dialog's current highlight when the area paints.
    explicit KxInstrumentSketchCtrl(std::function<int()> highlight);
};
