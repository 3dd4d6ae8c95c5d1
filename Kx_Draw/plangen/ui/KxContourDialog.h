#pragma once
// KxContourDialog: the contour option sheet of plan generation. Its type chooses the title - 0 10680
// "DGM-Glättung", 1 10681 "Höhenlinien definieren", 2 10690 "Höhenstufen und Glättung", 3 10700 "Schattierung und
// Glättung" - and the display mode of the parameters page (0 for type 0, else 1); the pages here are the parameters
// (KxContourPage2). The sheet is the settings object too: the getters load section "PlanContourDialog" once per
// sheet (whether it is shown or not) and derive the form parameters from the current texts. A terrain model with
// ridge lines opens the sheet with breaklines considered. OK lets the active page leave, stores the settings and
// ends with IDOK; Cancel stores nothing.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "plangen/KxContourFormParams.h"
#include "plangen/ui/KxContourPage2.h"
#include "plangen/ui/KxContourPage3.h"

#include <QPoint>
#include <optional>

class KxCoorBase;

class KxContourDialog : public KxPropertySheet
{
public:
    static constexpr unsigned kSmoothingTitle = 10680;

    /// The sheet of the type over the project, its top left corner at the screen position when given.
    KxContourDialog(KxCoorBase& project, int type, std::optional<QPoint> position, kxw::Wnd* parent);
    ~KxContourDialog() override;

    /// The eight form parameters (KxContourFormParams) of the settings as they stand.
    void GetFormParams(double params[8]);
    int GetType() const { return m_type; }
    KxContourPage2& GetParamsPage() { return m_page2; }
    KxContourPage3& GetPreviewPage() { return m_page3; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    /// Registers the keys of the sheet's type and reads the section, once.
    void LoadSettings();

    KxCoorBase& m_project;
    int m_type;
    std::optional<QPoint> m_position;
    KxContourFormParams m_params;
    KxContourPage2 m_page2;
    KxContourPage3 m_page3;
    bool m_loaded = false;
};
