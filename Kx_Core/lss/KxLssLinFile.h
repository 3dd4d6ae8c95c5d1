#pragma once
// KxLssLinFile: polylines in the comma-separated LSS line file of another system (type 66, "*.00?"). A record is
// "21, name, x, y, z, code" (a point with a line code) or "2, name, x, y, z" (a plain point); a "." or "@" before
// the code marks the first vertex of a polyline, one after it the last.
//
// Open reads the whole file in one pass: a first vertex begins a polyline, and every later record of the same code
// that is no first vertex joins each open polyline of its code, a last vertex closing them; a polyline without a
// last vertex runs to the end of the file. Read hands out the points that are no vertex first (in file order),
// then each polyline after a start record "L-000001". Writing holds one line back so that the last vertex of a
// polyline gets its "." when the next polyline begins; the last polyline of a file ends without it.

#include "stdfile/KxStdFile.h"
#include "stdfile/KxStoreLines.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxPointArray;

class KxLssLinFile : public KxStdFile
{
public:
    static constexpr int kType = 66;
    static constexpr unsigned kNotLssText = 6740;

    KxLssLinFile();
    ~KxLssLinFile() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// A start record begins a polyline; any other record is formatted and held, the line held before written.
    /// 1, or 0 when writing the held line failed.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 checks and reads the whole file; mode 0 opens it without reading; other modes start a save. 1 or 0.
    int Open(const QString& path, int mode) override;
    /// Writes the held line; 0 when that failed.
    int Close(int mode = 0) override;

    /// The record text of the point in the current polyline state; empty for an arc record or a point with
    /// neither position nor height.
    QString FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info);

private:
    /// Vertex marks of a record's code.
    enum Mark { kFirst = 0, kInner = 1, kLast = 2 };

    int CheckFormat(const QString& path);
    int BuildLines(const QString& path);
    /// False for a line whose first field is neither 21 nor 2.
    static bool ParseRecord(const QString& line, QString& name, double& x, double& y, double& z,
                            std::uint32_t& validity, tag_OBJINFO& info, int& mark);

    KxStoreLines m_lines;
    QString m_lineCode;
    QString m_held;
    std::int64_t m_lineState = 0;
};
