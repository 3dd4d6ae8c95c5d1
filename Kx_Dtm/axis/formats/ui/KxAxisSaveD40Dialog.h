#pragma once
// KxAxisSaveD40Dialog (dialog 18020): the options of a save in REB data type 040 or 050, shown before the file is
// written. Caption "Achse speichern im Format DA40" (or "DA50"), the number of alignments to be saved (18022, "Es
// werden %Id Achsen gespeichert."), and the boxes "&Name der Achse als Kommentar (00)" (18023, key "DA00"), "&Auch
// Gradiente speichern (21)" (18024, not stored) and "&Mit Dezimalpunkt (in Meter)" (18025, key "METER") of section
// "AxisSaveD40Dialog". For 050 the name record is always written: its box is checked and disabled (and the stored
// value for 040 stays as it was). The gradient box starts checked and enabled when an alignment to be saved has a
// gradient, else unchecked and disabled; the decimal box is enabled only while the gradient box is checked. OK
// stores the settings; GetOptions gives the three save options of KxAxisRebFile.

#include "framework/ui/KxDialog.h"

#include <vector>

class KxAxis;

class KxAxisSaveD40Dialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18020;
    static constexpr int kCount = 18022;
    static constexpr int kNameRecord = 18023;
    static constexpr int kGradient = 18024;
    static constexpr int kDecimalPoint = 18025;

    /// The alignments to be saved and the format code (2002 or 2003).
    KxAxisSaveD40Dialog(const std::vector<const KxAxis*>& axes, int code, kxw::Wnd* parent = nullptr);

    /// The save options after OK: name record, gradient, decimal point.
    void GetOptions(int options[3]) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Enables the decimal box while the gradient box is checked.
    void UpdateControls();

private:
    bool Is050() const;

    long long m_count = 0;
    bool m_anyGradient = false;
    int m_code = 0;
    int m_nameRecord = 0;
    int m_storedNameRecord = 0;
    int m_gradient = 0;
    int m_decimalPoint = 0;

    KXW_DECLARE_MAP();
};
