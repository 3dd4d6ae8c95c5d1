#pragma once
// KxAxisLoadD40Dialog (dialog 18021, "Achse von Datenart DA40 laden"): the options of loading REB data type 040 -
// "&Name der Achse von Dateiname ableiten" (18023, key "DA00", default off), "&Auch Gradientendatei (DA21) laden"
// (18024, "DA21", on) and "&Kreisförmige Ausrundung der Gradiente" (18026, "VTCIRCLE", off) of section
// "AxisLoadD40Dialog". OK stores the settings; GetOptions gives the three load options of KxAxisRebFile.

#include "framework/ui/KxDialog.h"

class KxAxisLoadD40Dialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18021;
    static constexpr int kNameFromFile = 18023;
    static constexpr int kGradientFile = 18024;
    static constexpr int kCircular = 18026;

    explicit KxAxisLoadD40Dialog(kxw::Wnd* parent = nullptr);

    /// The load options after OK: name from the file name, the gradient file, circular roundings.
    void GetOptions(int options[3]) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    int m_nameFromFile = 0;
    int m_gradientFile = 1;
    int m_circular = 0;
};
