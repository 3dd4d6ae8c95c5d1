#pragma once
// KxNivLeicaSprinterDialog: the levelling option sheet of Leica Sprinter field-book reports: the file page and the
// measurement page, of which only the change-point recognition is offered; kept in section
// "NivLeicaSprinterDialog".

#include "rawconv/ui/KxNivFormatDialog.h"

class KxNivLeicaSprinterDialog : public KxNivFormatDialog
{
public:
    KxNivLeicaSprinterDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;
};
