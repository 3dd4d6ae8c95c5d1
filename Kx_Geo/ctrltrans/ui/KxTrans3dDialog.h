#pragma once
// KxTrans3dDialog: the spatial 7-parameter task (template 22740 "7-Parameter-Transformation"): three shifts, three
// rotations and one scale fitted to the control-point pairs with position and height in both stores, the 3D
// residuals in the target or in the source system ("&Restklaffen im Zielsystem"), a free or a given scale, the
// report on OK when "&Protokoll erstellen" is ticked, and OK transforming the project's points in space in one undo
// group (KxTransDialog). The start fits with the search over start rotations and gross-error elimination;
// "&Neu berechnen" fits again from the start rotation found, without elimination.

#include "ctrltrans/KxSpatialFits.h"
#include "ctrltrans/ui/KxTransDialog.h"

class KxTrans3dDialog : public KxTransDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22740,
        kRotation1 = 22741,
        kRotation2 = 22742,
        kRotation3 = 22743,
        kRmsHeight = 22721,
        kWriteReport = 22712,
        kResidualsInTarget = 22744,
    };

    /// The task on `base` (the source points) fitted onto `target`; pair i is source point sourceIndices[i]
    /// with target point targetIndices[i].
    KxTrans3dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                    const KxIntArray& targetIndices);

    bool OnInitDialog() override;
    /// A stale result does nothing; fewer than three active pairs are refused (22705), control points clustered
    /// in a corner of the project asked about (22708); then the report and the spatial transformation.
    void OnOK() override;

    void OnCompute();
    /// Lists the residuals again in the system the check box names, with their RMS.
    void OnResidualsInTarget();
    /// The angles shown (gon, about the height, north and east axes) and the scale.
    const double* GetShownAngles() const { return m_angles; }

    KXW_DECLARE_MAP();

protected:
    QString FormatRow(std::int64_t pair) const override;
    void ShowResult() override;

private:
    /// Residual of pair i (metres): target minus transformed source, or in the source system the target carried
    /// back minus the source.
    KxCtrlPoint3 Residual(std::int64_t pair) const;
    void WriteReport();

    KxSpatialRotation m_rotation;
    double m_angles[3] = {0, 0, 0};
    double m_dScale = 1.0;
};
