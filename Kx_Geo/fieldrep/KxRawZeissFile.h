#pragma once
// KxRawZeissFile: reads the stake-out lines of a Zeiss raw file (raw types 8 REC 500, 9 REC-E, 10 R4, 11 R5) and
// hands its stations and targets to the caller through the item table of KxRawFile (ReadNext, then GetStationItem
// or GetTargetItem). The stake-out report is its caller; conversion into the native raw file is the Zeiss
// converter's (rawconv/), not this reader's.
//
// Lines (columns from 1): REC 500 names a station where columns 9-10 read "10", REC-E where column 31 reads "1";
// a stake-out line has "dy" at 37-38 (REC 500: differences east 37-51, north 52-67, height 68-79) or at 50-51
// (REC-E: 50-69, 73-92, 96-115), each field led by its two-letter label and followed by its unit. Names stand in
// the name columns the report's sheet gives ("first-last", 22-30 unless set). R4 and R5 files carry no stake-out
// lines.

#include "rawfile/KxRawFile.h"

class KxRawZeissFile : public KxRawFile
{
public:
    KxRawZeissFile(unsigned type, KxFeedback& feedback);
    ~KxRawZeissFile() override;

    /// The columns of the station and target names, "first-last".
    void SetNameColumns(const QString& columns);
    /// Opens a file that DetectZeissType takes (else its message through the feedback) for reading; 1 on success.
    int Open(const QString& name, int mode) override;
    /// The next station (10) or target (30), 0 at the end or when the file is not open.
    unsigned ReadNext(QString& name, int64_t* line) override;

private:
    unsigned ReadLine(const QString& text, QString& name, int64_t* line);
    QString NameOf(const QString& line) const;

    KxFeedback& m_feedbackRef;
    int m_rawType = 8;
    int m_nameStart = 21;
    int m_nameLength = 9;
    QString m_stationName = QStringLiteral("        ????????");
    QString m_targetName = QStringLiteral("               ?");
};
