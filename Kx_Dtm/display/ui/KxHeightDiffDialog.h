#pragma once
// KxHeightDiffDialog (dialog 16500), "Höhendifferenz zu DGM": which measured points are compared with the model -
// the active point, the selected ones with height or all with height (radios 16501-16503, stored as SCOPE) -
// "&Berechnung nur im sichtbaren DGM-Bereich" (VISIB), "&Protokoll erstellen" (LIST) and "&Neues Projekt mit
// Höhendifferenzen anlegen" (SAVE), in section "HeightDiffDialog".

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

    /// Whether the differences go into a new project (after OK).
    bool NewProject() const { return m_newProject != 0; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    int m_newProject = 0;
};
