#pragma once
// KxHeightDiffDialog (dialog 16500), "Höhendifferenz zu DGM": which measured points are compared with the model -
// the active point, the selected ones with height or all with height (radios 16501-16503, stored as SCOPE) -
// "&Berechnung nur im sichtbaren DGM-Bereich" (VISIB) and "&Protokoll erstellen" (LIST), in section
// "HeightDiffDialog". Its box for a new project with the differences (16507) stays greyed: the model cannot make
// new projects.

#include "display/ui/KxPointHeightDialog.h"

class KxHeightDiffDialog : public KxPointHeightDialog
{
public:
    static constexpr unsigned kTemplateId = 16500;
    static constexpr int kActivePoint = 16501;
    static constexpr int kVisible = 16505;
    static constexpr int kList = 16506;
    static constexpr int kNewProject = 16507;

    explicit KxHeightDiffDialog(kxw::Wnd* parent);

    bool OnInitDialog() override;
};
