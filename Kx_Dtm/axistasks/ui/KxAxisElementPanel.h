#pragma once
// KxAxisElementPanel: the controls of the element panel in the alignment editor (template 16770): the nine field
// edits, the type and mode lists, the clothoid label and the station labels. It writes the panel's state
// (KxAxisPanel) into them without notifications, shows and locks the fields by type and mode, and names the panel
// field of an edit.

#include "axistasks/KxAxisPanel.h"

class KxDialog;

class KxAxisElementPanel
{
public:
    enum : int
    {
        kNumber = 16771,
        kType = 16772,
        kMode = 16773,
        kFirstField = 16774, ///< start x; the nine fields follow in panel order up to 16782
        kLastField = 16782,
        kRadiusLabel = 16789,
        kStartStation = 16767,
        kEndStation = 16768,
        kClothoid = 16784,
    };

    /// The panel field of an edit id; -1 for another id.
    static int FieldOf(int id);
    static int IdOf(KxAxisPanel::Field field) { return int(kFirstField) + int(field); }

    /// Writes the texts of every field but `except` (an edit id, 0 none), the clothoid text, the element number and
    /// the stations. The dialog's initialised flag is cleared meanwhile.
    static void Write(KxDialog& dialog, int& initialised, const KxAxisPanel& panel, int except);
    /// Fills the mode list for the type and selects the panel's mode; selects the type.
    static void WriteLists(KxDialog& dialog, const KxAxisPanel& panel);
    /// Shows, hides and locks the fields for the panel's type and mode.
    static void ApplyStates(KxDialog& dialog, const KxAxisPanel& panel);
};
