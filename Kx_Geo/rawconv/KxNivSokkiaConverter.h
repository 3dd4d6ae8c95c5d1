#pragma once
// KxNivSokkiaConverter: converts one Sokkia SDR levelling file into readings of the native levelling file. The
// header record "00" gives the units (columns from 0: 41 "2" feet, 42 pressure in mmHg "1" or inHg "2", 43 "2"
// Fahrenheit); "61KI" starts a levelling line; "63LV" records with "B", "F" or "I" and "S" in
// columns 28 and 29 (from 0) are back, fore and intermediate readings: name 4-7, distance 8-17, reading 18-27.
// The option table's entries 0 to 15 are found by column, condition column and expected value.

#include "rawconv/KxNivConversion.h"
#include "rawconv/KxRawSokkiaOptions.h"

class KxNivSokkiaConverter : public KxNivConversion
{
public:
    KxNivSokkiaConverter(KxNivFile& target, KxRawConvLog& log);

    /// Converts the open file in the two passes of the levelling writer with the columns of entries 0 to 15 (the
    /// slots of `columns`); 0 when writing failed, else 1 (also for a file without header, which gives nothing).
    int Reformat(KxFile& source, const KxRawSokkiaOptions& columns, const KxNivOptions& options);

private:
    int Pass(int pass, KxFile& source) override;
    bool DetectsStarts() const override { return !m_starts; }

    KxRawSokkiaOptions m_columns;
    double m_length = 1.0;
    double m_pressure = 1.0;
    bool m_fahrenheit = false;
    bool m_starts = false;
};
