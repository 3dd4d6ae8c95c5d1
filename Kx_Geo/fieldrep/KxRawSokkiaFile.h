#pragma once
// KxRawSokkiaFile: reads the stake-out records of a Sokkia SDR raw file (raw types 5 SDR2x and 6 SDR33) and hands
// its stations and targets to the caller through the item table of KxRawFile (ReadNext, then GetStationItem or
// GetTargetItem). The stake-out report is its caller; conversion into the native raw file is the Sokkia
// converter's (rawconv/), not this reader's.
//
// Records (columns from 1): "08KI" names the station (5-20), "08NM" the target (5-20); "13SO" gives the stake-out
// differences: height in 5-24 (item 61), and behind a marker "ë" (byte 0xEB of the ANSI code page) in column 25
// east in 26-44 (item 59), behind one in column 45 north in 46-64 (item 60), for the station and target last
// named (items 10 and 30).

#include "rawfile/KxRawFile.h"

class KxRawSokkiaFile : public KxRawFile
{
public:
    KxRawSokkiaFile(unsigned type, KxFeedback& feedback);
    ~KxRawSokkiaFile() override;

    /// Opens a file that DetectSokkiaType takes (else its message through the feedback) for reading; 1 on success.
    int Open(const QString& name, int mode) override;
    /// The next station (10) or target (30), 0 at the end or when the file is not open.
    unsigned ReadNext(QString& name, int64_t* line) override;

private:
    unsigned ReadLine(const QString& text, QString& name, int64_t* line);

    KxFeedback& m_feedbackRef;
    QString m_stationName = QStringLiteral("        ????????");
    QString m_targetName = QStringLiteral("               ?");
};
