#pragma once
// KxEPSGWGSParaDialog: dialog 25080 "Transformation zu WGS84", the transformation of the row chosen in the EPSG
// selection: its code, metadata, extent and seven parameters, the rotations and the scale in a unit the user picks
// (the rotation unit starts from the reference-system table's setting, which this dialog never writes). It only
// displays; "Zurück" closes it.

#include "epsg/KxEpsgObjectQueries.h"
#include "framework/ui/KxDialog.h"

class KxEPSGWGSParaDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 25080;
    enum : int
    {
        kCode = 25057,
        kScope = 25080,
        kAccuracy = 25081,
        kVersion = 25082,
        kReportDate = 25083,
        kRevisionDate = 25084,
        kShiftX = 25085,
        kShiftY = 25086,
        kShiftZ = 25087,
        kRotationX = 25088,
        kRotationY = 25089,
        kRotationZ = 25090,
        kScale = 25091,
        kScaleUnit = 25092,
        kRotationUnit = 25093,
    };

    /// Shifts in m, rotations in seconds of arc, scale in ppm.
    KxEPSGWGSParaDialog(const double shifts[3], const double rotations[3], double scale, const QString& code,
                        const EpsgOperationInfo& info, const EpsgExtent& extent, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnUnitChosen();
    int GetRotationUnit() const { return m_rotationUnit; }

    KXW_DECLARE_MAP();

private:
    void ShowParams();

    double m_shifts[3], m_rotations[3], m_scale;
    QString m_code;
    EpsgOperationInfo m_info;
    EpsgExtent m_extent;
    int m_scaleUnit = 0;
    int m_rotationUnit = 3;
};
