#pragma once
// KxScaleDistDialog: the modal dialog "Strecken skalieren" (template 21200): a scale factor and an addition
// constant for distances, with an example - a distance, its change by the factor and the scaled distance - that
// follows every change of the three fields. OK saves the texts and the list switch (section "ScaleDistDialog" of
// the user's settings); the caller reads the two values and the switch.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxGeoFacade;

class KxScaleDistDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21200,
        kExample = 21201,
        kScaled = 21202,
        kScale = 21203,
        kChange = 21204,
        kConstant = 21205,
        kList = 21117,
    };

    explicit KxScaleDistDialog(kxw::Wnd* parent);

    /// The project's command of the network's distances; the observations' command shares its function name.
    static constexpr unsigned kNetworkCommand = 34372;

    /// Scaling distances with undo (listed with the switch): under the network's command those of the project's
    /// network, else those of the project's observations. 1 when scaled, 0 when cancelled, without observations or
    /// network, or without distances.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent, unsigned command);

    bool OnInitDialog() override;
    void OnOK() override;
    /// A field of the example changed: the change and the scaled distance are shown again.
    void OnExample();

    double GetScale() const;
    double GetConstant() const;
    bool GetList() const { return m_bList != 0; }

    KXW_DECLARE_MAP();

private:
    QString m_strScale = QStringLiteral("1.000000");
    QString m_strConstant = QStringLiteral("0.0000");
    int m_bList = 0;
};
