#pragma once
// KxTrimbleDialog: the option sheet of the DC coordinate files, for reading ("Trimble Import") and writing
// ("Trimble Export"): General, Coordinates (the point-name columns; east, north and height are shown as their
// columns), Attributes (code and attributes 1 to 8 with their columns and, when reading, conditions), Lines (line
// mode only) and Test. OK checks every column range and condition, stores the settings (KxTrimbleSettings) and
// applies them to the file.
//
// UI thread only.

#include "instruments/KxTrimbleSettings.h"
#include "stdfile/ui/KxTachyDialog.h"

class KxTrimbleFile;

class KxTrimbleDialog : public KxTachyDialog
{
public:
    KxTrimbleDialog(KxTrimbleFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxTrimbleDialog() override;

    void LoadParameters() override;
    bool SaveParameters() override;
    std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info) override;

    /// The settings as the pages show them now.
    KxTrimbleSettings PageSettings() const;

private:
    /// The column text must be a range within the record (5893) and its condition a term (5894).
    bool CheckColumns(const QString& columns, const QString& condition, kxw::PropertyPage& page);

    KxTrimbleFile* m_trimble = nullptr;
};
