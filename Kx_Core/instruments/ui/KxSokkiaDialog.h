#pragma once
// KxSokkiaDialog: the option sheet of the Sokkia SDR point files, for reading ("Sokkia Import") and writing
// ("Sokkia Export"): General (heights read, or only the digits of names written), Coordinates (the name's columns;
// those of x, y and z as the file's layout has them, read-only), Attributes (columns of code and attributes 1 to
// 8, with a condition when reading), Lines (line mode only) and Test. The columns are those of the raw-data sheet,
// shown shifted to the coordinate records (KxSokkiaSettings). OK checks every column in use (5866, 5863 for a
// missing name column), writes back only what changed, stores the settings and applies them to the file. Writing
// SDR2x, whose fields hold ten characters, starts with the constants of the project's first point cut to whole
// millions.
//
// UI thread only.

#include "instruments/KxSokkiaSettings.h"
#include "stdfile/ui/KxTachyDialog.h"

class KxSokkiaFile;

class KxSokkiaDialog : public KxTachyDialog
{
public:
    KxSokkiaDialog(KxSokkiaFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxSokkiaDialog() override;

    void LoadParameters() override;
    bool SaveParameters() override;
    std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info) override;

    /// The settings as the pages show them now.
    KxSokkiaSettings PageSettings() const;

private:
    KxSokkiaSettings::Shown PageTexts() const;
    /// The row's column (and condition) text checked; false after its message, with its page active.
    bool CheckRow(int row, const QString& column, const QString& condition);
    void SetFirstPointConstants();

    KxSokkiaFile* m_sokkia = nullptr;
    KxSokkiaSettings m_loaded;
    KxSokkiaSettings::Shown m_shown;
};
