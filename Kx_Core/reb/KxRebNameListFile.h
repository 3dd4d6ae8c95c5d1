#pragma once
// KxRebNameListFile: what the REB data types 048 and 049 share - polylines as lists of point names without
// coordinates (the names must identify points the project has), read all at once when the file opens and written
// all at once when it closes. KxDa48File and KxDa49File give the record layout and how a polyline that needs
// several records goes on.
//
// Reading: for polyline p (from 1) a start record (validity 0x20, name "POL_%04d"), then one record per point name
// with validity 4 (no position: the line loader finds the point by its name); a record number of 1 or less starts
// again at the first polyline. Writing: a polyline start begins a polyline, an arc record is passed over, any other
// record adds its name; Close writes them (a save of no polylines leaves an empty file). A save that cannot be written
// whole leaves the old file as it was.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxRebNameListFile : public KxStdFile
{
public:
    /// Characters of a record.
    static constexpr int kRecordLength = 80;
    /// Names of a record.
    static constexpr int kNamesPerRecord = 7;

    /// One polyline: the name of its start record (writing) and its point names without surrounding blanks.
    struct Polyline
    {
        QString name;
        QStringList names;
    };

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 0 and 1 read every polyline of the file; 4 (replace) and 5 (append) prepare writing. 1 when open.
    int Open(const QString& path, int mode) override;
    /// Writing: writes the collected polylines, or (when they cannot be written) says why and keeps the old file;
    /// then closes. 0 when nothing was written, else KxStdFile::Close's result.
    int Close(int mode = 0) override;

    const std::vector<Polyline>& GetPolylines() const { return m_polylines; }

protected:
    KxRebNameListFile(int type, int recordCode);

    /// Takes the record `record` (80 characters, blank padded) into the polylines.
    virtual void LoadRecord(const char16_t* record) = 0;
    /// The text lines of one polyline.
    virtual QStringList FormatPolyline(const QStringList& names) const = 0;
    /// The message that refuses a polyline (with its name); empty when it can be written.
    virtual QString RefusalOf(const Polyline& polyline) const;

    /// The point name in `width` characters of a record from `start`, trimmed. A control character in it reads
    /// as a blank: a line end inside a name would end the record when the name is written again.
    static QString NameField(const char16_t* record, int start, int width);
    /// Begins a polyline being read.
    void BeginPolyline() { m_polylines.push_back({}); }
    /// Adds a name to the polyline being read (beginning one when there is none).
    void AddName(const QString& name);
    bool HasPolyline() const { return !m_polylines.empty(); }

private:
    void LoadPolygons();
    /// Writes every polyline; false when one is refused (nothing is then written).
    bool SavePolygons();

    int m_recordCode;
    std::vector<Polyline> m_polylines;
    /// Reading cursor: the polyline and its next name, -1 while its start record is due.
    std::size_t m_nPolyline = 0;
    qsizetype m_nVertex = -1;
    bool m_bWriting = false;
};
