#pragma once
// KxLeicaAscDialog: the option sheet of the Leica SKI point files, for reading ("Leica ASC Import") and writing
// ("Leica ASC Export"): General (the point-code conversion only), Attributes (for the code and attributes 1 to 8
// the info line "@1" to "@4" that carries it; no conditions) and Test. OK requires every row in use to name a
// line 1 to 4 (5824 otherwise), stores the settings (KxLeicaAscSettings) and applies them to the file.
//
// UI thread only.

#include "instruments/KxLeicaAscSettings.h"
#include "stdfile/ui/KxTachyDialog.h"

class KxLeicaAscFile;

class KxLeicaAscDialog : public KxTachyDialog
{
public:
    KxLeicaAscDialog(KxLeicaAscFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxLeicaAscDialog() override;

    void LoadParameters() override;
    bool SaveParameters() override;
    std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info) override;

    /// The settings as the pages show them now.
    KxLeicaAscSettings PageSettings() const;

private:
    KxLeicaAscFile* m_asc = nullptr;
};
