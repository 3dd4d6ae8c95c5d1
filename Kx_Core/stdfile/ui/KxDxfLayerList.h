#pragma once
// KxDxfLayerList: the layer rows of a DXF coordinate file on the first page of its load dialog (name, shown in
// the layer table, kind, entities, points, code, start number). Its selection menu offers to give the rows the
// layer name as their code: the rows without code ("Leere Codes = Layer") or every row ("Alle Codes = Layer").
//
// UI thread only.

#include "list/ui/KxListCtrl.h"

class KxDxfLayerList : public KxListCtrl
{
public:
    static constexpr unsigned kEmptyCodesCommand = 6002;
    static constexpr unsigned kAllCodesCommand = 6003;
    static constexpr int kNameColumn = 0;
    static constexpr int kCodeColumn = 5;
    static constexpr int kStartColumn = 6;

    /// For a click into the code column the two commands after a separator; then the list's own selection entries.
    int AppendSelMenu(kxw::Menu* menu) override;
    /// The two commands (the list is repainted), others to the list.
    void PerformSelection(unsigned command) override;
    /// The layer name (column 0) becomes the code of every row (`all`) or of the rows whose code is blank.
    void CodesFromNames(bool all);
};
