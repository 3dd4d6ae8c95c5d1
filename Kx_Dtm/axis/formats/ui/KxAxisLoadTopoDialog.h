#pragma once
// KxAxisLoadTopoDialog (dialog 18040, "Achse von Toporail 2 laden"): the name of an alignment read from Toporail 2
// files ("&Name der Achse", edit 18031, at most 16 characters, starting as the decision proposes: the collection's
// next free name) and the start station of an ET file ("&Anfangsstation", edit 18041, "0+000.000" when the dialog
// opens; read over the whole text, the "+" of the kilometre notation passed over). OK ends the dialog only for a
// name that KxAxis::CheckName accepts (16046 otherwise; the dialog stays open).

#include "axis/formats/ui/KxAxisLoadZeissDialog.h"

#include <QString>

class KxAxisNameDecision;

class KxAxisLoadTopoDialog : public KxAxisLoadZeissDialog
{
public:
    static constexpr unsigned kTemplateId = 18040;
    static constexpr int kStation = 18041;

    explicit KxAxisLoadTopoDialog(const QString& name, kxw::Wnd* parent = nullptr);

    /// The start station (m).
    double GetStation() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// Shows the dialog for the decision; true when confirmed (name and start station then in the decision).
    static bool Decide(KxAxisNameDecision& decision);

private:
    QString m_station;
};
