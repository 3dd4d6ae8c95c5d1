#pragma once
// KxVermesnFile: the binary point file of Verm.esn (*.KF, type 45, read and written): records of 102 bytes, a
// header record ("VERSION 5", "VERSION 6" or "VERSION 7" from byte 40 on) and one record per point (little-endian
// 64-bit floats for number, x east, y north, z height and station, then single-byte texts, 16- and 32-bit
// integers). Which of the record's elements (1 Punktnummer ... 20 RiKz, 21 Lagesystem from the key file) feed the
// point name, the object code and the attributes is the element assignment, chosen per file (KxVermesnDecision).
//
// A key file beside the KF file (extension SC, records of 9 bytes: position-system code, name prefix) turns a
// point number k.nnnnn into prefix k followed by five digits. An empty key record (first byte 0x7F or above) adds
// "------" and an empty code, so that the prefixes and the codes of later records stay aligned. The key file of a
// file opened for reading is read when its entries are first asked for: a reading without the key asks for none.
//
// The records are read and written as bytes (QFile), so that every byte value survives; a new file goes into a
// temporary file beside the target that replaces it when it is complete (QSaveFile).
//
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class KxPersistence;
class KxPointArray;

class KxVermesnFile : public KxStdFile
{
public:
    static constexpr int kType = 45;
    static constexpr int kRecordSize = 102;
    static constexpr int kKeyRecordSize = 9;
    /// Elements: 0 none, 1 to 20 fields of the record, 21 the key file's position-system code.
    static constexpr int kElements = 22;
    enum Element : int { kNone = 0, kNumber = 1, kStation = 2, kPointKind = 9, kSystem = 21 };
    /// Floats at or above this are not set.
    static constexpr double kInvalidLimit = 9e38;
    static constexpr double kUnset = 1e40;
    static constexpr double kNoHeight = 1e39;
    /// "Ungültig", the element names (parts 0 to 21), the item names and the list title.
    static constexpr unsigned kInvalidText = 7200;
    static constexpr unsigned kElementNamesText = 7201;
    static constexpr unsigned kItemNamesText = 7202;
    static constexpr unsigned kListTitleText = 7203;
    static constexpr unsigned kVersionText = 7206;

    using Record = std::array<unsigned char, kRecordSize>;

    /// `points`: the project's store (the save checks its names); may be null.
    explicit KxVermesnFile(KxPointArray* points = nullptr);
    ~KxVermesnFile() override;

    /// Mode 0 opens for reading with the assignment set before; mode 1 also checks the version and lets the
    /// assignment be chosen; 4 (replace) and 5 (append) let it be chosen and write the header. 1 or 0.
    int Open(const QString& path, int mode) override;
    /// Data record `record` (from 1): validity 3 or 7, 0 for a record that feeds no name. 1 for a record, -1 past
    /// the last one or when the header cannot be read.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// One record for a point with a position or height bit; others are skipped. 1, 0 when the write failed.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Ends reading, or replaces the target by what was written. 1, or 0 when the written file could not be saved.
    int Close(int mode = 0) override;

    /// The elements of the point name, the object code and attributes 1 to MAXATT, and whether the key applies.
    void SetAssignment(const std::vector<int>& assignment, int applyKey);
    const std::vector<int>& GetAssignment() const { return m_assignment; }
    int GetApplyKey() const { return m_applyKey; }
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    KxPointArray* GetPoints() const { return m_pPoints; }

    /// The key file's name prefixes (one entry per key record).
    std::vector<QString> GetPrefixes() const;
    /// Reads the key file beside `path` (extension SC); a missing key file leaves no entries.
    void ReadKeyFile(const QString& path);
    /// The number of data records of the file (its size / 102, less the header).
    static std::int64_t CountRecords(const QString& path);

    /// True when the header's bytes 40 to 48 name version 5, 6 or 7; a file shorter than a record fails silently,
    /// another version with message 7206.
    bool CheckVersion(const QString& path);

    /// The text of `element` in `record` (trailing blanks removed); `valid` (may be null) gets 0 for an invalid
    /// point number or station.
    QString GetElement(const Record& record, int element, int* valid) const;
    /// Stores `text` into `element` of `record`.
    static void SetElement(const QString& text, Record& record, int element);
    /// The record of a point after the assignment.
    Record FormatRecord(const QString& name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info) const;
    /// The point of a record: name (trimmed, unpadded), validity, x, y, z and object info; validity 0 when the
    /// name's element is the point number or station and it is not valid.
    void ParseRecord(const Record& record, QString& name, std::uint32_t& validity, double& x, double& y, double& z,
                     tag_OBJINFO* info) const;

    /// A data record before its fields are filled, and the header record.
    static Record Template();
    static Record Header();
    /// The name of `element` (part of string 7201).
    static QString ElementName(int element);

private:
    bool ChooseAssignment(const QString& path, bool reading);
    bool OpenRecords(const QString& path, int mode);
    /// The key entry of a valid point number with the key applied: its index, or -1.
    std::int64_t KeyIndex(double number) const;
    QString NumberText(double number, int* valid) const;
    /// The number of key records, and the prefix and code of entry `key` (below that number).
    std::int64_t KeyCount() const { return Keys().size() / kKeyRecordSize; }
    /// The key file's records, read first when the file opened for reading has not read them yet.
    const QByteArray& Keys() const;
    QString KeyPrefix(std::int64_t key) const;
    QString KeySystem(std::int64_t key) const;
    /// Fills the attributes of `info` from the elements of their items.
    void ParseAttributes(const Record& record, tag_OBJINFO* info) const;

    KxPointArray* m_pPoints = nullptr;
    KxPersistence* m_pPersist = nullptr;
    std::vector<int> m_assignment;
    int m_applyKey = 0;
    /// The key file's records as read: their texts are made when a record asks for one.
    mutable QByteArray m_keys;
    /// The file opened for reading whose key file is still to be read (empty when there is none).
    mutable QString m_unreadKeysOf;
    std::int64_t m_lastRecord = 0;
    /// The records file as read when it was opened for reading (the header first); empty otherwise.
    QByteArray m_records;
    bool m_reading = false;
    std::unique_ptr<QSaveFile> m_output;
    /// Appending writes behind the old records in place.
    std::unique_ptr<QFile> m_append;
};
