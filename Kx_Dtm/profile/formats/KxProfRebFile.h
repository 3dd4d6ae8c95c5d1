#pragma once
// KxProfRebFile: what the readers and writers of the REB profile records (data types 055, 066 and 054) share -
// the test whether a pair of fields holds a point, the pass over the file for its data type, the export of every
// cross section through a staging file, and the messages of the three formats.
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class KxFeedback;
class KxProfExchangeImport;
class KxProfExchangeWriter;
class KxProfile;
class KxProfilesFacade;

class KxProfRebFile
{
public:
    /// The width of a REB record.
    static constexpr int kWidth = 80;
    /// "%Id offene Elling-Linien wurden automatisch geschlossen."
    static constexpr unsigned kClosedLinesText = 17033;
    /// A cross section whose values do not fit the columns of the data type.
    static constexpr unsigned kNotFittingText = 17036;
    /// The picture of a note.
    static constexpr unsigned kNotePicture = 1050;
    /// The end record.
    static const QString& EndRecord();

    /// True when the point of the pair is there: the last character of the offset field (start, length) and of
    /// the elevation field are both not blank.
    static bool PairPresent(const QString& line, int offsetStart, int offsetLength, int elevationStart,
                            int elevationLength);
    /// The integer of the data-type columns (from 0, length) of the line; -1 when they hold none.
    static int DataType(const QString& line, int length);
    /// True when the file has a line whose first `length` columns hold the data type (read without padding).
    static bool HasDataType(const QString& path, int dataType, int length, KxFeedback& feedback);

    /// Makes the records of one cross section; false when a value does not fit.
    using RecordMaker = std::function<bool(KxProfile& section, QStringList& records)>;
    /// Writes the records that the maker gives for every cross section of the collection with complete points
    /// (in the collection's order), then the end record when asked. A cross section that does not fit is named
    /// with the data type's text (kNotFittingText) and ends the export. False when the file could not be
    /// written: the feedback is told, and a file that was there stays as it was.
    static bool ExportSections(const KxProfilesFacade& profiles, const QString& path, int openMode,
                               const RecordMaker& maker, const QString& dataTypeText, bool endRecord,
                               KxFeedback& feedback);
    /// Writes the records; false on a write error.
    static bool WriteRecords(const QStringList& records, KxProfExchangeWriter& file);
    /// The number of cross sections of the collection.
    static std::int64_t CountSections(const KxProfilesFacade& profiles);
    /// A value rounded to whole thousandths as an integer (millimetres of metres); false when it is out of range.
    static bool Thousandths(double value, std::int64_t& result);

    /// Files unnamed points into the cross sections of an import with the result of KxProfExchangeImport::AddPoint
    /// (the cross section's points numbered by KxProfile::RenamePoints after each point, the near-axis rule), but
    /// numbers a cross section once, when the reading leaves it or ends: the numbers depend only on the points'
    /// places. Until then a point carries a name no other point has, as a numbered point never equals a new one.
    class Filing
    {
    public:
        /// After the import's Begin; add and distance are the near-axis rule.
        Filing(KxProfExchangeImport& import, bool add, double distance);
        ~Filing();
        Filing(const Filing&) = delete;
        Filing& operator=(const Filing&) = delete;

        /// The cross section at the station (created when missing); null when it cannot be.
        KxProfile* Section(double station);
        /// Adds the point to the cross section Section gave last; the index of AddPoint, negative when refused.
        std::int64_t AddPoint(double offset, double elevation);
        /// Numbers the cross section being filled (before the import's Finish).
        void End();

    private:
        void Leave();
        void CopyNearAxis(std::int64_t index);

        KxProfExchangeImport& m_import;
        bool m_add;
        double m_distance;
        KxProfile* m_long = nullptr;
        KxProfile* m_section = nullptr;
        bool m_pending = false;
        std::int64_t m_serial = 0;
    };
};
