#pragma once
// KxNivSprinterConverter: converts one Leica Sprinter field-book report (levelling type 25's report, a text table
// of 11 fields separated by "," or ";") into readings of the native levelling file. English ("Sprinter Fieldbook
// Report", data rows after the title "PtID") and German ("Sprinter Feldbuch Bericht", "Punkt-Nr.") reports are
// read. A data row with an intermediate (field 2) or fore reading (field 3) gives up to three sights: the back
// sight of the previous data row (reading field 1, name field 0, distance field 7), the intermediate (distance
// field 8) and the fore sight (field 9). Readings count negative unless field 10 says "Upright" ("Aufrecht").

#include "rawconv/KxNivConversion.h"

#include <QString>
#include <QStringList>

class KxFeedback;
#include <cstdint>

class KxNivSprinterConverter : public KxNivConversion
{
public:
    KxNivSprinterConverter(KxNivFile& target, KxRawConvLog& log);

    /// Converts the open report in the two passes of the levelling writer; 0 when writing failed, else 1.
    int Reformat(KxFile& source, const KxNivOptions& options);
    /// 25 when the file is a Sprinter field-book report in metres, levelled BF or BIF: its first line the report's
    /// title followed by ten "," or ";", line 3 its units "[m]", line 6 its method. Else 0 with message 5826, 5827
    /// or 5828 as a note to the error file through `feedback` and, with `ask`, as its question.
    static int DetectLeicaSprinterType(const QString& path, int ask, KxFeedback& feedback);

private:
    int Pass(int pass, KxFile& source) override;
    bool DetectsStarts() const override { return false; }
    int Sight(int pass, int entry, const QString& name, const QString& distance, const QString& reading, bool upright,
              KxFile& source);

    QChar m_separator = u' ';
    bool m_german = false;
    int64_t m_sight = 0;
};
