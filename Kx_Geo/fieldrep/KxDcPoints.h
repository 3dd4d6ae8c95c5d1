#pragma once
// KxDcPoints: the points of a Trimble DC file (its type 69 records) with the unit and coordinate order of its
// header, read once when a reader first needs them: the DC readers take the coordinates of stations, reference
// points and rovers from here. Coordinates in metres (the file's units times the unit factor), east and north as
// the header's order gives them.

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class KxFeedback;
class KxFile;
class KxPointArray;

class KxDcPoints
{
public:
    /// `keepCodes`: the codes of the points are kept for Code (only a reader that hands them on needs them).
    explicit KxDcPoints(bool keepCodes);
    ~KxDcPoints();

    /// Reads every line of the open file; a point's name is the record's characters 4-19 made into the reader's
    /// 16-character name by `prepare`.
    void Read(KxFile& file, KxFeedback& feedback, const std::function<QString(const QString&)>& prepare);
    bool IsRead() const { return m_points != nullptr; }
    /// Metres per file unit.
    double Unit() const { return m_unit; }
    /// East and north of the two horizontal fields of a record (v(20), v(36)) in metres.
    void EastNorth(const QString& record, double& east, double& north) const;
    /// The point of the 16-character name: its validity (0 when there is none) and coordinates.
    uint32_t Find(const QString& name, double& x, double& y, double& z) const;
    /// The code (characters 68-83, trimmed) of the point of that name; empty where the codes are not kept.
    QString Code(const QString& name) const { return m_codes.value(name); }

    /// Reads the lines after `line` (raising it) and hands each, cut to 256 characters, to `handle` until that
    /// returns a kind other than 0; 0 at the end of the file.
    static unsigned NextRecord(KxFile& file, int64_t& line, const std::function<unsigned(const QString&)>& handle);

private:
    bool m_keepCodes;
    double m_unit = 1.0;
    int m_axisOrder = 1;
    std::unique_ptr<KxPointArray> m_points;
    QHash<QString, QString> m_codes;
};
