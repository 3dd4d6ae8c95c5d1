#pragma once
// KxTransLinearDialog: "Lineare Transformation (2D)" (template 23030), the task that carries the chosen points by a
// typed affine plane transformation: translation X, Y and the matrix M11, M12 / M21, M22. Its sets are stored as
// type 7; it loads every plane set (2, 3, 5 to 9). KxTransLin2DhDialog adds the height part on the same fields.
//
// UI thread only.

#include "partrans/ui/KxParamDialog.h"

class KxTransLinearDialog : public KxParamDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23030,
        kMatrix11 = 23021,
        kMatrix12 = 23022,
        kMatrix21 = 23023,
        kMatrix22 = 23024,
        kMatrix33 = 23041,
    };
    /// Smallest determinant (and height scale) accepted.
    static constexpr double kMinimum = 1e-6;

    /// Creates the modeless window on the project; with no project only the object.
    KxTransLinearDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    void OnParamChange();
    void OnReferenceChange();
    void OnLoad();
    void OnSave();

    /// The parameter vector of the fields, checked; with `message` a refusal says so. False when invalid.
    virtual bool TakeParams(bool message);

    KXW_DECLARE_MAP();

protected:
    /// The member with the height part: its template, section and set kind.
    KxTransLinearDialog(kxw::Wnd* parent, KxCoorBase* base, unsigned templateId, const QString& section,
                        KxParamSetStore::Kind kind);
    void OnPointCaught(std::int64_t index) override;
    bool HasHeight() const { return m_kind == KxParamSetStore::kLinear2Dh; }
    void Preview();
    /// The fields refilled from the working transformation after a load.
    void ShowLoaded();

    KxParamSetStore::Kind m_kind = KxParamSetStore::kLinear;
    QString m_strMoveX = QStringLiteral("0.0");
    QString m_strMoveY = QStringLiteral("0.0");
    QString m_strMoveZ = QStringLiteral("0.0");
    QString m_strM11 = QStringLiteral("1.0");
    QString m_strM12 = QStringLiteral("0.0");
    QString m_strM21 = QStringLiteral("0.0");
    QString m_strM22 = QStringLiteral("1.0");
    QString m_strM33 = QStringLiteral("1.0");

private:
    void Register(const QString& section);
};
