#pragma once
// KxGpsFile: the base of the GNSS device readers that deliver set-out results group by group. A reader fills
// numbered text items while it reads (pending items, setTempText) and lets the base decide when a reference
// point or a rover is complete (TryTempToData); the caller takes each delivered group by ReadNext (20 reference
// point, 40 rover, 0 at the end), reads the items and empties them (ClearRefPoint, ClearRover).
//
// Items: 1 to 19 context (7 scale in ppm, 8 to 10 rotations in gon, 11 to 13 shifts in m, 14 and 15 the semi-axes
// of the local ellipsoid, 16 and 17 those of the transformation's ellipsoid, in m); 20 to 30 reference point
// (20 name, 21 antenna height, 25 and 26 geographic coordinates, 27 height, 28 to 30 grid east, north, height);
// 40 to 60 rover (40 name, 41 antenna height, 42 to 44 east, north, height, 45 to 47 stake-out differences,
// 48 information, 49 line name, 50 to 52 station, offset and height of the alignment, 53 and 54 their
// differences, 55 and 56 precisions, 57 satellites, 58 to 60 PDOP, HDOP, VDOP). Each item has a text and the
// record number that set it (0: not set, -1: a placeholder). Numbers are kept as texts ("%0.9f"; "-" for a value
// that is not set, 1e100).
//
// The base is also the reader and writer of the native GNSS baseline file (the 8-file, standard type 5): every
// baseline line carries the 60-character GNSS text behind its height column (standard deviations, ratio, start,
// duration, antenna heights), written and read by the line codec of KxGpsDataFile; reference station lines (flag
// 0x20) carry none.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class KxReports;

class KxGpsFile : public KxStdFile
{
public:
    static constexpr unsigned kItemCount = 60;

    /// The values of an 8-file line's GNSS text, each with its flag: sigmas 0x40, further value (ratio) 0x400,
    /// start (day count) 0x100, duration (days) 0x200, the two antenna heights 0x80.
    struct GnssValues
    {
        double sigmas[3] = {0.0, 0.0, 0.0};
        double further = 0.0;
        double start = 0.0;
        double duration = 0.0;
        double values[2] = {0.0, 0.0};
    };

    KxGpsFile();
    ~KxGpsFile() override;

    using KxStdFile::Read;
    using KxStdFile::Write;
    /// Reads 8-file line `line` (from 1) as KxStdFile::Read does, then the GNSS text of a baseline line (not a
    /// station line, flags 1, 2 or 4 set) into `gnss` (may be null), adding the flag of each value found.
    /// KxStdFile::Read's result.
    std::int64_t Read(char16_t* name, std::uint32_t* flags, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, GnssValues* gnss);
    /// Writes one 8-file line with the GNSS text of the flagged values (none for a station line, flag 0x20);
    /// `active` 0 writes it commented out ("!" as the first of the 16 name characters). KxStdFile::Write's result.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t flags, const tag_OBJINFO* info,
              const GnssValues& gnss, int active);

    /// The next reference point (20) or rover (40), 0 at the end; the base delivers none.
    virtual unsigned ReadNext(QString& name, int64_t* stamp);
    /// Writes the file's field book report into `reports` with the 36 header texts (label then entry of the fields
    /// 11 to 16, 21 to 26 and 31 to 36); the base writes none.
    virtual void FieldbookReport(KxReports* reports, const QStringList& labels);

    /// The item's text (into `text`), its record number (into `stamp`, may be null) and its value as a number.
    double GetContextItem(unsigned item, QString& text, int64_t* stamp) const { return Item(item, text, stamp); }
    double GetRefPointItem(unsigned item, QString& text, int64_t* stamp) const { return Item(item, text, stamp); }
    double GetRoverItem(unsigned item, QString& text, int64_t* stamp) const { return Item(item, text, stamp); }
    void ClearRefPoint() { ClearItems(20, 30); }
    void ClearRover() { ClearItems(40, 60); }

protected:
    /// Opens a device file for reading as plain text (no record check): the delivered count and the record number
    /// start again. 1 on success.
    int OpenDevice(const QString& path);
    /// Empties all items, then item 7 "1.0", 5 "20.0", 6 "0.0"; no reference point delivered yet.
    void ResetData();
    void setTempText(unsigned item, double value);
    void setTempText(unsigned item, const QString& text);
    /// The pending item with a record number of its own (values taken from elsewhere than the current record).
    void setTempText(unsigned item, const QString& text, int64_t stamp);
    void TempToData();
    /// Kind 0 (context) or 20 (reference point) commits the pending items (20: a pending rover is delivered
    /// first, result 40); kind 40 (rover) starts a new rover when a rover item changes and delivers the previous
    /// one (40), else commits; then a complete reference point gives 20. 0 when nothing is delivered.
    unsigned TryTempToData(unsigned kind, QString& name, int64_t* stamp);
    /// 1 when the reference point (kind 20) or rover (else) is handed over with its name.
    int ToUser(unsigned kind, QString& name, int64_t* stamp);
    /// The name without trailing blanks, right-aligned in 16 characters (a longer name keeps its last 16).
    static QString PrepareName(const QString& name);
    const QString& DataText(unsigned item) const { return m_items.at(item); }
    int64_t DataStamp(unsigned item) const { return m_stamps.at(item); }
    void SetRecord(int64_t record) { m_record = record; }
    int64_t GetRecord() const { return m_record; }

private:
    double Item(unsigned item, QString& text, int64_t* stamp) const;
    void ClearItems(unsigned first, unsigned last);
    void ClearTemp();
    bool IsRefPoint() const;
    bool IsRover() const;

    std::array<QString, kItemCount + 1> m_items;
    std::array<int64_t, kItemCount + 1> m_stamps{};
    std::array<QString, kItemCount + 1> m_tempItems;
    std::array<int64_t, kItemCount + 1> m_tempStamps{};
    int64_t m_delivered = 0;
    int64_t m_record = 0;
};
