#pragma once
// KxVISAllPointsDlg (dialog 18549), "Punkt-Einstellungen": the object types of the project's points that the export
// to VIS-All sends as symbols (KxVISAllSelectionDlg). Its size section is only read.

#include "visall/ui/KxVISAllSelectionDlg.h"

class KxVISAllPointsDlg : public KxVISAllSelectionDlg
{
public:
    static constexpr unsigned kTemplateId = 18549;

    KxVISAllPointsDlg(kxw::Wnd* parent, KxProject& project);

protected:
    void AddLowerBands() override;
};
