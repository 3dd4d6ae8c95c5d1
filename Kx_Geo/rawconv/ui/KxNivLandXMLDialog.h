#pragma once
// KxNivLandXMLDialog: the levelling option sheet of LandXML documents ("LandXML Import"): the file page and the
// measurement page, of which only the change-point recognition is offered (no level-line or instrument fields,
// no R-V-R-V order); kept in section "NivLandXMLDialog".

#include "rawconv/ui/KxNivFormatDialog.h"

class KxNivLandXMLDialog : public KxNivFormatDialog
{
public:
    KxNivLandXMLDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;
};
