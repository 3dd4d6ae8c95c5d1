#pragma once
// KxNewSheetDialog ("Neuer Plan", dialog 12450): asks for the type, scale, name, paper size, lower left corner
// and rotation of a new sheet and turns them into the eight start parameters of a sheet (KxSheetSetup). The
// rotation is given as an angle in degrees or gon, or by the lower right corner; profile plans are never
// turned and have a vertical scale of their own. The values are kept in section "NewSheetDialog"; a stored
// plan frame opens as a site plan.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxDialog.h"

#include <QString>

class KxNewSheetDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12450;
    /// Control ids.
    enum : int
    {
        kTypeList = 12451,
        kPicture = 12452,
        kScale = 12453,
        kVerticalScale = 12454,
        kName = 12455,
        kWidth = 12456,
        kHeight = 12457,
        kX1 = 12458,
        kY1 = 12459,
        kRotationMode = 12460,
        kDegrees = 12461,
        kGon = 12462,
        kX2 = 12463,
        kY2 = 12464,
    };

    explicit KxNewSheetDialog(kxw::Wnd* parent = nullptr);

    /// After OK: the eight start parameters (origin x, y, a1, b1, a2, b2, width, height) and the name; the type.
    unsigned GetResult(double params[8], QString& name) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    /// The type chosen in the list (a site plan while none is).
    unsigned SelectedType() const;
    /// Shows the controls of the type and rotation mode.
    void ShowControls();
    void OnTypeChanged();
    void OnModeChanged();
    /// X2 follows X1, the width and the scale.
    void OnSizeChanged();
    /// Y2 follows Y1.
    void OnY1Changed();
    /// A message (string id) and the focus to the control; false.
    bool Refuse(unsigned textId, int focus);
    /// The rotation in degrees of the values entered.
    double Rotation();

    int m_nType = 0;
    QString m_strScale;
    QString m_strScaleV;
    QString m_strName;
    QString m_strWidth;
    QString m_strHeight;
    QString m_strX1;
    QString m_strY1;
    QString m_strX2;
    QString m_strY2;
    QString m_strDegrees;
    QString m_strGon;
    int m_nRotationMode = 0;
    KxHexEdit m_editDegrees;
    KxHexEdit m_editGon;
    int m_bFilling = 0;
    double m_dResult[8] = {};

    KXW_DECLARE_MAP();
};
