#pragma once
// KxIncreaseStatDialog (template 16621), "Stationen verdichten": the densification options of the station list,
// modal. In plan ("&Lage") and in height ("&Höhe") one mode each, "Pfeilhöhe(m)", "Anzahl der Abschnitte" or
// "Fortschritt(m)", with one value per mode that the dialog keeps while the user switches the modes. Without
// gradient elements the height row is disabled.

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

/// The densification options with a value per mode (0 sagitta m, 1 number of sections, 2 step m).
struct KxIncreaseStatValues
{
    int horizontal = 1;
    int vertical = 1;
    int horizontalMode = 0;
    double horizontalValues[3] = {0.1, 2.0, 5.0};
    int verticalMode = 0;
    double verticalValues[3] = {0.1, 2.0, 5.0};
};

class KxIncreaseStatDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16621;
    enum : int
    {
        kHorizontal = 16624,
        kHorizontalMode = 16625,
        kHorizontalValue = 16626,
        kVertical = 16627,
        kVerticalMode = 16628,
        kVerticalValue = 16629,
    };

    KxIncreaseStatDialog(const KxIncreaseStatValues& values, bool hasGradient, kxw::Wnd* parent = nullptr);

    /// The values as confirmed: each edit's text stored into the value of its current mode.
    KxIncreaseStatValues GetValues();

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnHorizontalMode();
    void OnVerticalMode();
    void OnValueChanged();
    /// Stores the edit's text into the value of the mode, then shows the value of the newly chosen mode.
    void SwitchMode(int editId, int comboId, int& mode, double* values);
    static QString ValueText(int mode, double value);
    static double ReadValue(int mode, const QString& text);

    KxIncreaseStatValues m_values;
    bool m_hasGradient = false;
    QString m_horizontalText;
    QString m_verticalText;
};
