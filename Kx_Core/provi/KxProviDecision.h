#pragma once
// KxProviDecision: the dialog "ProVI Punktformat" (6300) of a ProVI file: the format line (the file's own when
// reading or appending to a file that has one), the letters of info 1 to 9 and the symbol prefix. Its stored form is
// section "ProviFileDialog" (FORMAT, ABC, SYMV). LettersOfNumbers checks the info numbers the user gave the letters.

#include "utilities/KxDecision.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class KxFeedback;
class KxPersistence;

class KxProviDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6300;
    static constexpr unsigned kInfoUsedText = 6306;
    static constexpr unsigned kInfoRangeText = 6307;
    static constexpr int kSettingsScope = 2;
    static constexpr int kInfos = 9;
    static QString Section() { return QStringLiteral("ProviFileDialog"); }
    static QString DefaultFormat() { return QStringLiteral("%PPPPPPPP YYYYYYYY.YYY XXXXXXXX.XXX HHHH.HHH SSSS"); }
    /// The 13 letters of the infos with their meanings, "|"-separated pairs (string 6303).
    static constexpr unsigned kLettersText = 6303;

    KxProviDecision(QString path, bool reading, bool appending, QString fileFormat);

    /// The defaults, then the stored keys; the file's own format line when reading or appending to one.
    void Load(KxPersistence* persist);
    int Save(KxPersistence* persist, KxFeedback& feedback) const;

    /// The nine letters of info 1 to 9 from the info numbers of the letters (0: none): with `feedback`, a number
    /// used twice (6306) or outside 0 to 9 (6307) is asked there and refused, `refusedRow` getting its row; without,
    /// a later row wins and numbers outside are passed over.
    static bool LettersOfNumbers(const std::vector<std::pair<QChar, int>>& rows, KxFeedback* feedback,
                                 QString& letters, int* refusedRow);

    QString path;
    bool reading;
    bool appending;
    /// The file's own format line (reading, appending), empty for a new file.
    QString fileFormat;
    QString format;
    /// Letters of info 1 to 9, blank: not assigned.
    QString letters;
    QString prefix;
    /// Records of the file (reading) or points of the store (writing), for the sample.
    std::int64_t records = 0;
    /// The sample record n (from 1) in the decision's layout; empty when there is none.
    std::function<QString(std::int64_t, const KxProviDecision&)> sample;
};
