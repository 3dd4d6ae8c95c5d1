#pragma once
// KxNASFileList: the class lists of the NAS import wizard and of its functions dialog. A right click on a row in
// the object type column offers "Alle Codes = NAS-Klasse" and "Leere Codes = NAS-Klasse", which copy the class
// name (column 0) into the type column of every row or of the rows whose code is empty; after that the owner
// hears of a changed selection as after a click.
//
// UI thread only.

#include "list/ui/KxListCtrl.h"

#include <QStringList>

class KxObjectTypes;

class KxNASFileList : public KxListCtrl
{
public:
    static constexpr unsigned kAllCodes = 7501;
    static constexpr unsigned kEmptyCodes = 7502;
    static constexpr unsigned kMenuText = 7505;

    void SetTypeColumn(int column) { m_typeColumn = column; }
    int GetTypeColumn() const { return m_typeColumn; }
    /// Copies the class names into the type column: of every row (kAllCodes) or of the rows without a code
    /// (kEmptyCodes); then tells the owner. Other commands do nothing.
    void SetCodesToClass(unsigned command);

    /// The object type drop-down 7506 of `owner`: every object type as "code - description", then `names` with
    /// their own text as code; `codes` gets the code of each item.
    static void FillTypes(kxw::Wnd& owner, KxObjectTypes* types, const QStringList& names, QStringList& codes);
    /// Selects the drop-down item whose code is the selected row's code (none when no item has it).
    void ShowType(kxw::Wnd& owner, const QStringList& codes);
    /// The code of the chosen drop-down item into the selected row; nothing without a chosen item or row.
    void TakeType(kxw::Wnd& owner, const QStringList& codes);

    static constexpr int kTypeBox = 7506;

    KXW_DECLARE_MAP();

private:
    void OnTypeMenu(kxw::WPARAM flags, kxw::LPARAM point);

    int m_typeColumn = 2;
};
