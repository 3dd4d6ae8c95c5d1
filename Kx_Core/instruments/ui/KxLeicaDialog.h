#pragma once
// KxLeicaDialog: the option sheet of the GSI coordinate files, for reading ("Leica Import") and writing ("Leica
// Export"): General, Coordinates (the point-number word; easting, northing and height are the words 81 to 83),
// Attributes (code and attributes 1 to 8 with their words and, when reading, conditions), Lines (line mode only)
// and Test. OK checks every position and condition, when writing GSI-8 also that the points fit the format's
// range after the constants, stores the settings (KxLeicaSettings) and applies them to the file.
//
// UI thread only.

#include "instruments/KxLeicaSettings.h"
#include "stdfile/ui/KxTachyDialog.h"

#include <memory>

class KxLeicaFile;

class KxLeicaDialog : public KxTachyDialog
{
public:
    KxLeicaDialog(KxLeicaFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxLeicaDialog() override;

    void LoadParameters() override;
    bool SaveParameters() override;
    std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info) override;

    /// The settings as the pages show them now.
    KxLeicaSettings PageSettings() const;

private:
    bool CheckEntries(const KxLeicaSettings& settings);
    bool CheckEntry(const QString& row, bool info, kxw::PropertyPage& page);
    /// GSI-8 export: the points minus the constants lie within the words' range (5809).
    bool CheckRange(const KxLeicaSettings& settings);
    /// GSI-8 export of points beyond the words' range: constants that bring them into it.
    void ProposeGsi8Constants();

    KxLeicaFile* m_leica = nullptr;
    bool m_gsi16 = false;
};
