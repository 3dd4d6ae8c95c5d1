#pragma once
// KxPeepholeChooser: the controls that the new-viewport and the viewport-editing dialogs share - the sheet chooser
// "&Zum Plan" (combo box 12601, the sheets a viewport may show, entry data the sheet), the picture of the chosen
// sheet's type beside it (picture 12602: image GetType of the sheet list's 16 x 15 strip 10042, white transparent) and
// the layer list (on the placeholder 12518: name and colour per layer of the frame's layer table, check mark =
// visibility, the colour column editable in place, sorted by name).
//
// UI thread only.

#include "elements/KxPeepholeEdit.h"
#include "utilities/KxArrays.h"

#include <memory>
#include <vector>

class KxDialog;
class KxDrawDoc;
class KxDrawSheet;
class KxLayers;
class KxListCtrl;

class KxPeepholeChooser
{
public:
    static constexpr int kSheetBox = 12601;
    static constexpr int kSheetPicture = 12602;
    static constexpr int kBorderCheck = 12603;
    static constexpr int kLayerList = 12518;
    static constexpr int kPictureWidth = 16;
    static constexpr int kPictureHeight = 15;

    /// Fills the chooser with the sheets the frame's viewport may show and selects the entry of `current` (entry 0
    /// when none matches); the number of entries.
    static int FillSheets(KxDialog& dialog, KxDrawDoc* document, const KxDrawSheet* frame, const KxDrawSheet* current);
    /// The sheet of the chooser's selected entry; null without one.
    static KxDrawSheet* ChosenSheet(KxDialog& dialog);
    /// Shows the picture of the chosen sheet's type (nothing without a sheet or without the strip).
    static void ShowSheetPicture(KxDialog& dialog);

    /// The layer list made on the dialog's placeholder and configured; null when it cannot be made.
    static std::unique_ptr<KxListCtrl> CreateLayerList(KxDialog& dialog);
    /// One row per layer of the table in table order, then sorted by name: with a display table (index by layer
    /// index) its colour and visibility, else the layer's own.
    static void FillLayers(KxListCtrl& list, KxLayers* layers, const KxUIntArray* display);
    /// Every row takes its layer's own visibility and colour again.
    static void ResetLayers(KxListCtrl& list);
    /// The rows as the computation reads them: layer, check mark and the integer of the colour column.
    static std::vector<KxPeepholeEdit::LayerRow> Rows(KxListCtrl& list);
};
