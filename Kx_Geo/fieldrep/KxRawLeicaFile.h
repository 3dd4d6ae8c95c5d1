#pragma once
// KxRawLeicaFile: reads the coordinate records of a Leica GSI raw file (raw types 3 GSI-16 and 4 GSI-8) and hands
// its stations and targets to the caller through the item table of KxRawFile (ReadNext, then GetStationItem or
// GetTargetItem). The stake-out report is its caller; conversion into the native raw file is the Leica
// converter's (rawconv/), not this reader's.
//
// A line is a station record when it holds word 84 (station coordinates 84 to 86, instrument height 88, station
// name 11), a target record when it holds 87 beside 81 (target coordinates 81 to 83, target height 87, name 11),
// with 78 or 79 beside 21 a direction of the station (items 41, 46), and with 45 beside 41 the stake-out
// differences of the target (42 to 44).

#include "rawfile/KxRawFile.h"

class KxRawLeicaFile : public KxRawFile
{
public:
    KxRawLeicaFile(unsigned type, KxFeedback& feedback);
    ~KxRawLeicaFile() override;

    /// Opens a GSI file that DetectLeicaType and CheckLeicaRawFile take; 1 on success.
    int Open(const QString& name, int mode) override;
    /// The next station (10) or target (30), 0 at the end or when the file is not open.
    unsigned ReadNext(QString& name, int64_t* line) override;

    /// The word-length check: a line whose first word looks like a GSI word, and the first 100 lines from it with
    /// a blank before every word (except code blocks 40); else message 5802 or 5808 through `feedback` and 0.
    static int CheckLeicaRawFile(const QString& path, KxFeedback& feedback);

private:
    /// The record kind the line's words give (1 station, 2 target, 3 and 4 directions, 5 stake-out, 0 none).
    static int RecordKind(const QString& line, int offset, int length, int words);
    unsigned ReadLine(const QString& line, QString& name, int64_t* line_number);

    KxFeedback& m_feedbackRef;
};
