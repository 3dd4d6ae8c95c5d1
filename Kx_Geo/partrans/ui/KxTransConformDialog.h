#pragma once
// KxTransConformDialog: "Konforme Transformation (Helmert 2D)" (template 23020), the task that turns, scales and
// shifts the chosen points by a typed rotation angle (the user's angle unit, clockwise as bearings turn), a scale
// factor and a translation; it shows the matrix m·cos α, m·sin α / −m·sin α, m·cos α and the reference point before
// and after, and loads and stores its sets as type 2.
//
// UI thread only.

#include "controls/ui/KxHexEdit.h"
#include "partrans/ui/KxParamDialog.h"

class KxTransConformDialog : public KxParamDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23020,
        kMatrix11 = 23021,
        kMatrix12 = 23022,
        kMatrix21 = 23023,
        kMatrix22 = 23024,
        kAngle = 23026,
        kScale = 23027,
    };

    /// Creates the modeless window on the project; with no project only the object.
    KxTransConformDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    void OnParamChange();
    void OnReferenceChange();
    void OnLoad();
    void OnSave();

    /// Algorithm of the fields: the parameter vector, checked; with `message` a refusal says so. False when invalid
    /// (the working transformation keeps its parameters).
    bool TakeParams(bool message);

    KXW_DECLARE_MAP();

protected:
    void OnPointCaught(std::int64_t index) override;

private:
    void ShowMatrix();
    void Preview();
    /// The angle in gon and the scale of the fields.
    double Angle() const;
    double Scale() const;

    KxHexEdit m_angle;
    QString m_strAngle = QStringLiteral("0.0000");
    QString m_strScale = QStringLiteral("1.0000");
    QString m_strMoveX = QStringLiteral("0.0");
    QString m_strMoveY = QStringLiteral("0.0");
};
