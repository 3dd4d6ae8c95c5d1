#pragma once
// KxRefSysDialog: the wizard "Neues Referenzsystem (mit Testpunkt)" that defines a reference system from published
// seven parameters and proves them on a test point known in WGS 84 (step 1) and in the new system (step 2): step 3
// shows the deviation the parameters leave at the point and searches the sign and order variants for the best fit
// (KxOrderParams); step 4 takes the name, comment and storage place. The caller owns the system and deletes it
// unless the result is IDOK.

#include "framework/ui/KxDialogFeedback.h"
#include "refsys/KxOrderParams.h"
#include "refsys/ui/KxRefSysPage1.h"
#include "refsys/ui/KxRefSysPage2.h"
#include "refsys/ui/KxRefSysPage3.h"
#include "refsys/ui/KxRefSysPage4.h"
#include "wizard/ui/KxStepDialog.h"

#include <QPoint>
#include <optional>

class KxRefSystem;
class KxRefSystems;

class KxRefSysDialog : public KxStepDialog
{
public:
    static constexpr unsigned kTitleId = 23280;

    /// `table`: the table the system is meant for; `position` (may be null): the top-left corner.
    KxRefSysDialog(KxRefSystems* table, KxRefSystem* system, const QPoint* position, kxw::Wnd* parent);
    ~KxRefSysDialog() override;

    /// Preselects the unit lists of step 3 (rotation unit 0 to 5, scale unit 0 ppm or 1 factor).
    void SetUnits(int rotationUnit, int scaleUnit);
    int GetRotationUnit() const { return m_rotationUnit; }
    int GetScaleUnit() const { return m_scaleUnit; }
    /// After IDOK: the chosen storage place (1 global to 4 temporary).
    int GetScope() const { return m_page4.GetScope(); }

    /// Stores test point 1 (WGS 84) or 2 (system 2); a point far from the earth's surface is refused (25281).
    bool SetTestPoint(double x, double y, double z, int which) { return m_order.SetTestPoint(x, y, z, which); }
    bool GetTestPointDeviation(double& east, double& north, double& up) const;
    void OrderParams() { m_order.Order(*m_system); }
    void ResetParams() { m_order.Reset(*m_system); }

    KxRefSystems& GetTable() const { return *m_table; }
    KxRefSystem& GetSystem() const { return *m_system; }
    const KxOrderParams& GetOrder() const { return m_order; }
    KxFeedback& Feedback() { return m_feedback; }
    KxRefSysPage1& Page1() { return m_page1; }
    KxRefSysPage2& Page2() { return m_page2; }
    KxRefSysPage3& Page3() { return m_page3; }
    KxRefSysPage4& Page4() { return m_page4; }

    bool OnInitDialog() override;
    /// On the last step: the name and place are checked first (KxRefSysPage4::CheckSaveInput).
    void OnOK() override;
    /// Writes the wizard's settings too.
    void OnCancel() override;

private:
    void SaveSettings();

    KxRefSystems* m_table;
    KxRefSystem* m_system;
    std::optional<QPoint> m_position;
    int m_rotationUnit = 3;
    int m_scaleUnit = 0;
    /// The storage place as the settings keep it.
    int m_scope = 3;
    KxDialogFeedback m_feedback;
    KxOrderParams m_order;
    KxRefSysPage1 m_page1;
    KxRefSysPage2 m_page2;
    KxRefSysPage3 m_page3;
    KxRefSysPage4 m_page4;
};
