#pragma once
// KxNivZeissConverter: converts one Zeiss REC 500 or REC-E (M5) levelling file into readings of the native
// levelling file. Fixed columns (from 0, M5 in brackets): the line identifier 31-34 (44-47, its last character the
// line kind), a digit at 6 (15) where a levelling line may begin, the measuring method 25-28 (38-41), the point
// name 8 (21), the sight marker 36 (49) and letter 37 (50), the reading 38 (52), the distance marker 51 (72) and
// the distance 53 (75). The letters are German ("L" marker, "R" back, "V" fore, "E" distance) or English ("R",
// "B", "F", "H"; the method may write "A" and "D"), as a first scan of the file finds; "Z" is an intermediate
// sight. A new identifier with its digit starts a levelling line; its method says which sight comes when. On M5
// files column 17 may mark a line "T", whose method text counts too, or "K", a measurement line whatever its
// line kind.

#include "rawconv/KxLineConditions.h"
#include "rawconv/KxNivConversion.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

/// The Zeiss levelling sheet's columns and conditions of entries 0 to 22 and its switch that removes leading zeros.
struct KxNivZeissOptions
{
    std::array<int, 39> columns{};
    std::array<QString, 39> conditions;
    int dropLeadingZeros = 0;
};

class KxNivZeissConverter : public KxNivConversion
{
public:
    KxNivZeissConverter(KxNivFile& target, KxRawConvLog& log);

    /// Converts the open file (`m5` for REC-E) in the two passes of the levelling writer; 0 when writing failed.
    int Reformat(KxFile& source, bool m5, const KxNivZeissOptions& options, const KxNivOptions& sequence);

private:
    struct Columns;
    struct Letters
    {
        QChar marker = u'L';
        QChar back = u'R';
        QChar fore = u'V';
        QChar distance = u'E';
        QChar methodBack = u'R';
        QChar methodFore = u'V';
    };

    int Pass(int pass, KxFile& source) override;
    bool DetectsStarts() const override { return false; }
    void FindLetters(KxFile& source);
    QString Method(const QString& text) const;
    bool IsBlank(const QString& line) const;

    const Columns* m_columns = nullptr;
    const KxNivZeissOptions* m_options = nullptr;
    KxLineConditions m_conditions;
    Letters m_letters;
};
