#pragma once
// KxSelectListChooser: the chooser of the drawing settings (KxDrawData::ListChooser) shown as the suite's
// selection dialog: the title as caption, one row per item, the preselected row chosen, OK and "Abbrechen".
// Whoever owns a drawing settings object in a program with windows installs it (KxDrawData::SetListChooser).
//
// UI thread only.

#include "data/KxDrawData.h"

namespace kxw
{
class Wnd;
}

/// The chooser; parent: the dialogs' parent window (null: the main window).
KxDrawData::ListChooser KxSelectListChooser(kxw::Wnd* parent = nullptr);
