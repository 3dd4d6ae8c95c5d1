#pragma once
// KxProfReb66File: cross sections as REB records of data type 066 - fixed columns of 80 characters, points by
// horizon in millimetres, four points a record:
//
//   columns 1-2 "66", 3-7 alignment name (written only), 8-9 horizon code, 10-18 station (mm), 19-20 record
//   number within the horizon of the cross section (from 1), then four pairs of offset (written in 8 columns,
//   read from the last 7) and elevation (7 columns) from column 21 on.
//
// A pair is there only when the last character of its offset field and of its elevation field are both filled.
// Reading takes the records of the chosen horizon codes: each point gets the object type of its horizon (code 0
// the default type), two points in a row at one offset of one horizon of one cross section are kept apart by
// moving the second by 1 mm, and mirroring negates the offsets. A record whose code, station or pair is no number
// stops the reading with the file, the line and the reason.
//
// WriteDa66Profile writes one cross section, horizon by horizon in ascending code order (code 0 holds the points
// of plain object types and is written with the default code; points of Elling lines are never written): the
// profile plans and volume outputs write their 066 records with it too.
//
// UI thread only.

#include "profile/formats/KxProfRebFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxFeedback;
class KxProfExchangeImport;
class KxProfExchangeReader;
class KxProfExchangeWriter;
class KxProfile;
class KxProfilesFacade;

class KxProfReb66File
{
public:
    /// "Die Datei %s enthält keine Zeilen mit Datenart 66".
    static constexpr unsigned kNoRecordsText = 17020;
    /// The points of a record and the highest horizon code.
    static constexpr int kPairs = 4;
    static constexpr int kLastCode = 99;

    /// The results of Import.
    enum Result
    {
        kNotRead = 0, ///< the file could not be opened or the longitudinal profile not had: nothing imported
        kRead = 1,    ///< read to its end
        kStopped = -1 ///< a line that could not be read ended the reading (reported); what came before stays
    };

    explicit KxProfReb66File(KxFeedback& feedback) : m_feedback(feedback) {}

    /// The horizon codes of the file's 066 records in order of first appearance; true when it has such a record,
    /// else the message 17020 with the path.
    bool CheckFile(const QString& path, std::vector<int>& codes) const;
    /// Reads the 066 records of the chosen codes into the import (Begin and Finish included); mirror negates the
    /// offsets; add: points nearer the alignment than the distance go into the longitudinal profile too. The
    /// import's AddedPoints tells whether anything came in.
    Result Import(const QString& path, const std::vector<int>& chosenCodes, bool mirror, KxProfExchangeImport& import,
                  bool add = false, double distance = 0.0) const;

    /// The records of one cross section (its complete points); false when a value does not fit the columns.
    static bool MakeDa66Records(const KxProfile& section, int defaultCode, int mirror, QStringList& records);
    /// Writes one cross section as 066 records with the default code for horizon 0 (mirror: offsets negated);
    /// 0 on a write error or when a value does not fit, else 1 (also when nothing was to be written).
    static int WriteDa66Profile(KxProfExchangeWriter& file, const KxProfile& section, int defaultCode, int mirror);
    /// Writes every cross section of the collection (in its order), then the end record "99" when asked. False
    /// when the file could not be written (the feedback is told; an old file stays as it was).
    bool Export(const KxProfilesFacade& profiles, const QString& path, int openMode, int defaultCode, bool mirror,
                bool endRecord) const;

    // ---- The pair columns that data types 066 and 054 share ----------------------------------------------------
    /// The record columns (from 0) of pair 0..3: the offset as written (8) and as read (7), the elevation (7).
    static int OffsetStart(int pair) { return 20 + 15 * pair; }
    static int ReadOffsetStart(int pair) { return 21 + 15 * pair; }
    static int ElevationStart(int pair) { return 28 + 15 * pair; }
    static constexpr int kOffsetLength = 8;
    static constexpr int kReadOffsetLength = 7;
    static constexpr int kElevationLength = 7;
    /// The station (mm) and record-number columns.
    static constexpr int kStationStart = 9;
    static constexpr int kStationLength = 9;
    static constexpr int kNumberStart = 18;
    static constexpr int kNumberLength = 2;
    /// Whether pair 0..3 of the (padded) record holds a point.
    static bool PairPresent(const QString& line, int pair);
    /// Reads pair 0..3 in metres; false when a field is no number.
    static bool ReadPair(const QString& line, int pair, double& offset, double& elevation);
    /// Reads the station (m); false when it is no number.
    static bool ReadStation(const QString& line, double& station);
    /// Appends a pair of offset and elevation (m, written in whole millimetres); false when it does not fit (the
    /// offset in the seven columns it is read from).
    static bool AppendPair(QString& record, double offset, double elevation);
    /// Fills the station (m, written in mm) and the record number into a record head; false when they do not fit.
    static bool PutStationAndNumber(QString& record, double station, int number);

private:
    static bool ReadRecord(const QString& line, double station, bool mirror, KxProfExchangeReader& reader,
                           KxProfRebFile::Filing& filing, double& previousOffset);

    KxFeedback& m_feedback;
};
