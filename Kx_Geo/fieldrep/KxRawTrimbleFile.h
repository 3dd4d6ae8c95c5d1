#pragma once
// KxRawTrimbleFile: reads a Trimble data-collector file (DC, raw type 16) record by record and hands its stations
// and staked-out targets to the caller through the item table of KxRawFile (ReadNext, then GetStationItem or
// GetTargetItem). The stake-out report is its caller; conversion into the native raw file is the Trimble
// converter's (rawconv/), not this reader's.
//
// Records (columns from 0; type = first character (0-9, A = 10 ... Z = 35) x 10 + second digit; v(c) the number
// in the 16 characters from column c; u the unit factor of the header, metres per file unit):
//   00 header (line 1): "SC" at 4-5, version at 6-19 ("V10..." or "V07-7..."), unit at 41 ("2" international
//      foot, "3" US survey foot), coordinate order at 44 ("1": north at 20, east at 36)
//   02, 69 with "RS" at 2-3, E0: station, name 4-19 (02 and RS take their coordinates from the points of the file)
//   10 job name 4-19;  69 point: name 4-19, coordinates v(20), v(36), height v(52), code 68-83
//   79, D9 observation: target name 20-35;  A1 alignment: station v(21), offset v(36), height difference v(52);
//   A5 stake-out differences: north v(4), east v(20), height v(36) of the last observed target
// A point's coordinates are items 50 to 52, its code item 71; the differences items 59 to 61.

#include "fieldrep/KxDcPoints.h"
#include "rawfile/KxRawFile.h"

class KxRawTrimbleFile : public KxRawFile
{
public:
    explicit KxRawTrimbleFile(KxFeedback& feedback);
    ~KxRawTrimbleFile() override;

    /// Opens a DC file of version V10 or V07-7 for reading (message 5882 for another file); 1 on success.
    int Open(const QString& name, int mode) override;
    /// The next station (10) or target (30), 0 at the end or when the file is not open.
    unsigned ReadNext(QString& name, int64_t* line) override;

private:
    unsigned ReadRecord(const QString& record, QString& name, int64_t* line);
    void SetStationCoordinates(const QString& name);
    QString Value(const QString& record, int column) const;

    KxFeedback& m_feedbackRef;
    QString m_lastTarget = QString(16, u' ');
    KxDcPoints m_points{false};
};
