#pragma once
// KxPlacedToolBar: a flat tool bar with tool tips that takes the place of a hidden label of a dialog's template (the
// label goes, the bar gets its id and its rectangle). Each button's tool tip is the string of its command id.
//
// UI thread only.

#include "framework/ui/KxToolBarCtrl.h"

#include <QList>

class KxDialog;

class KxPlacedToolBar : public KxToolBarCtrl
{
public:
    /// Replaces the label `place` with the bar of the buttons, all enabled; false when there is no such label or the
    /// bar cannot be made.
    bool CreateInPlace(KxDialog& dialog, int place, const QList<uint>& buttons);
};
