#pragma once
// KxRawMaXMLDialog: the option sheet of the MAXML raw conversion ("MaXML Import"): the sheet of the field books
// in XML over the attributes the driver found in the files, its settings in section "MaXMLParameters", which the
// MAXML coordinate sheet shares; the report box keeps its state under "LIST".
//
// UI thread only.

#include "rawconv/ui/KxRawXMLDialog.h"

class KxRawMaXMLDialog : public KxRawXMLDialog
{
public:
    /// `lineAttribute` and `attributes` belong to the caller and outlive the sheet.
    KxRawMaXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                     AttributeSet* attributes, kxw::Wnd* parent);
};
