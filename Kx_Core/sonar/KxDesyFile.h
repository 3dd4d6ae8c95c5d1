#pragma once
// KxDesyFile: the soundings of a DESY file (*.DES, type 36, read only). Opening converts the DESY lines (a record
// where column 7 is blank: an integer in 1-6, x east 7-17, y north 18-28 and the maximum 29-35, spot 36-42 and
// minimum 43-49 heights) into a B file beside it - a start record with the chosen date, then one sounding per record
// numbered by its DESY line - and reads that B file with the stored B-file settings. The conversion needs its dialog
// ("DESY-Daten -> B-Format", KxDesyDecision) for the date: in batch use the file is refused (the error file).
//
// UI thread only.

#include "sonar/KxSonarFile.h"

#include <QDate>

class KxFeedback;

class KxDesyFile : public KxSonarFile
{
public:
    static constexpr int kDesyType = 36;
    static constexpr int kDesyLineLength = 80;
    static constexpr unsigned kSameNameText = 6121;
    static constexpr unsigned kNothingText = 6122;
    static constexpr unsigned kNoBFileText = 6125;

    KxDesyFile();
    ~KxDesyFile() override;

    /// Writing is refused (6101), so is batch use; otherwise the dialog, the conversion and the B file opened.
    int Open(const QString& path, int mode) override;

    /// The B file beside the DESY file: its path.
    static QString BFileOf(const QString& desyPath);
    /// Converts the DESY file from line `firstLine` on with the height `height` (0 maximum, 1 spot, 2 minimum) and
    /// the date of the start record into the B file beside it (created, or overwritten or appended to as the user
    /// answers). The B file's path, or empty after a message (6121 the same name, 6122 nothing converted, 6125 no
    /// B file).
    static QString ConvertToBFile(const QString& desyPath, int height, const QDate& date, std::int64_t firstLine,
                                  KxFeedback& feedback);
};
