#pragma once
// KxNaumannDecision: the entries of a Naumann point file that the user confirms in "Naumann-Format" (dialog 6200)
// before the file is read or written, with what the dialog shows beside them: a sample name and the sample centre
// (when reading, the first record of the file; when writing, the first point and the centre of the project's
// points). The answer stands when nobody decides.

#include "naumann/KxNaumannSettings.h"
#include "utilities/KxDecision.h"

class KxNaumannDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6200;

    KxNaumannDecision(bool isReading, const KxNaumannSettings& shown)
        : KxDecision(kDialogId, QStringLiteral("Naumann-Format")), settings(shown), reading(isReading)
    {
    }

    /// The entries shown; the answer when the dialog was confirmed.
    KxNaumannSettings settings;
    bool reading;
    double centreX = 0.0;
    double centreY = 0.0;
    /// 16 characters.
    QString sampleName;
    /// The file's first line (75 characters) when reading.
    QString sampleRecord;
};
