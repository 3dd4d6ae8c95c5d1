#pragma once
// KxZeissDialog: the option sheet of the Zeiss coordinate files, for reading ("Zeiss Import") and writing ("Zeiss
// Export"): General (heights and leading-zero removal when reading), Coordinates (the name's columns; those of x, y
// and z as the format has them, read-only; the constants, which for R4 and R5 start as those that bring the
// project's points into the recorder's range), Attributes (columns of code and attributes 1 to 8, with a condition
// when reading), Lines (line mode only) and Test. OK checks every column in use (5835, 5837 for a missing name
// column) and every condition (5836), stores the settings and applies them to the file.
//
// UI thread only.

#include "instruments/KxZeissSettings.h"
#include "stdfile/ui/KxTachyDialog.h"

class KxZeissFile;

class KxZeissDialog : public KxTachyDialog
{
public:
    KxZeissDialog(KxZeissFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxZeissDialog() override;

    void LoadParameters() override;
    bool SaveParameters() override;
    std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info) override;

    /// The settings as the pages show them now.
    KxZeissSettings PageSettings() const;

private:
    int Format() const;
    /// R4 and R5: the constants x and y that bring the project's points into the recorder's range of +-99999.999
    /// (the message 6368 when they do not fit, not when loading).
    void ProposeConstants(bool load);
    /// The row's column and condition texts checked; false after its message, with its page active.
    bool CheckRow(int row, const QString& column, const QString& condition);

    KxZeissFile* m_zeiss = nullptr;
    KxZeissSettings m_loaded;
};
