#pragma once
// KxRawLandXMLDialog: the option sheet of the LandXML raw conversion ("LandXML Import"): the sheet of the field
// books in XML over the property keys the driver found in the documents, with the one format option
// "Prismenkonstante anzeigen" (off on first use, under "CHECK") and the report box (on, under "LIST"), its
// settings in section "LandXMLDialog", which the LandXML coordinate sheets share.
//
// UI thread only.

#include "rawconv/ui/KxRawXMLDialog.h"

class KxRawLandXMLDialog : public KxRawXMLDialog
{
public:
    /// `lineAttribute` and `attributes` belong to the caller and outlive the sheet.
    KxRawLandXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                       AttributeSet* attributes, kxw::Wnd* parent);

    /// "Prismenkonstante anzeigen".
    int PrismConstants() const { return m_page1.optionStates[0]; }
};
