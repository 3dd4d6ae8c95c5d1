#pragma once
// KxProfReb55File: cross sections as REB records of data type 055 - fixed columns of 80 characters, points left
// and right of the alignment in metres, five points a record:
//
//   columns 1-3 "055", 4-5 record number (-1, -2, ... left of the alignment, 1, 2, ... right of it), 6-15 station,
//   then five pairs of offset without sign (6 columns, 2 decimals) and elevation (7 columns, 2 decimals) from
//   column 16 on.
//
// A pair is there only when the last character of its offset field and of its elevation field are both filled.
// Reading files each record's points into the cross section of its station (KxProfExchangeImport: created when
// missing, points numbered, the near-axis rule); a record whose record number, station or pair is no number stops
// the reading with the file, the line and the reason. Writing goes through KxProfExchangeWriter: a cross section
// whose values do not fit the columns (more than nine records a side, offsets of 1000 m, ...) ends the export and
// the old file stays as it was.
//
// UI thread only.

#include "profile/formats/KxProfRebFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class KxFeedback;
class KxProfExchangeImport;
class KxProfExchangeReader;
class KxProfExchangeWriter;
class KxProfile;
class KxProfilesFacade;

class KxProfReb55File
{
public:
    /// The width of a record.
    static constexpr int kWidth = 80;
    /// "Die Datei %s enthält keine Zeilen mit Datenart 055".
    static constexpr unsigned kNoRecordsText = 17002;
    /// The points of a record.
    static constexpr int kPairs = 5;

    /// The results of Import.
    enum Result
    {
        kNotRead = 0, ///< the file could not be opened or the longitudinal profile not had: nothing imported
        kRead = 1,    ///< read to its end
        kStopped = -1 ///< a line that could not be read ended the reading (reported); what came before stays
    };

    explicit KxProfReb55File(KxFeedback& feedback) : m_feedback(feedback) {}

    /// True when the file holds a 055 record; else the message 17002 with the path (also when it cannot be opened).
    bool CheckFile(const QString& path) const;
    /// Reads every 055 record of the file into the import (Begin and Finish included); add: points nearer the
    /// alignment than the distance go into the longitudinal profile too.
    Result Import(const QString& path, KxProfExchangeImport& import, bool add = false, double distance = 0.0) const;

    /// The records of one cross section (its complete points); false when a value does not fit the columns.
    static bool MakeRecords(const KxProfile& section, QStringList& records);
    /// Writes one cross section; false on a write error or when a value does not fit (nothing of it written).
    static bool WriteProfile(const KxProfile& section, KxProfExchangeWriter& file);
    /// Writes every cross section of the collection (in its order) to the path with the open mode (4 overwrite,
    /// 5 append). False when the file could not be written (the feedback is told; an old file stays as it was).
    bool Export(const KxProfilesFacade& profiles, const QString& path, int openMode) const;

private:
    static bool ReadRecord(const QString& line, KxProfExchangeReader& reader, KxProfRebFile::Filing& filing);

    KxFeedback& m_feedback;
};
