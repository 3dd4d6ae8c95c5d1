#pragma once
// KxTransHeightDialog: "Transformation in Höhe" (template 23050), the task that changes the heights of the chosen
// points by z' = Z + M33·z with a typed translation Z and scale M33. Its sets are stored as type 1; it loads every
// set with a height part (1, 3, 6, 8, 9).
//
// UI thread only.

#include "partrans/ui/KxParamDialog.h"

class KxTransHeightDialog : public KxParamDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23050,
        kScale = 23041,
    };
    static constexpr double kMinimum = 1e-6;

    /// Creates the modeless window on the project; with no project only the object.
    KxTransHeightDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    void OnParamChange();
    void OnReferenceChange();
    void OnLoad();
    void OnSave();

    /// The parameter vector of the fields, checked; with `message` a refusal says so. False when invalid.
    bool TakeParams(bool message);

    KXW_DECLARE_MAP();

protected:
    void OnPointCaught(std::int64_t index) override;

private:
    void Preview();

    QString m_strMoveZ = QStringLiteral("0.0");
    QString m_strScale = QStringLiteral("1.0");
};
