#pragma once
// KxLeicaPtsFile: point clouds in the plain text layout of Leica's scanner software (type 54, ".PTS" and ".XYZ").
// The first line holds the number of points; every further line one point: easting, northing, height and up to
// five further values (intensity, colour), separated by single blanks (a CR inside a line of a file of LF lines
// separates as a blank). Points carry no names in the file: a point is named after its line number.
//
// Reading is one sequential pass whatever line number the caller passes (line 1 starts it anew), with progress
// against the file's size. Writing streams the lines into a temporary file beside the target, because the
// count comes first and is known only at the end; Close writes the count and the lines and only then replaces
// the target, so that a cancel or a failure leaves the old file as it was.
//
// Coordinates in metres, x east, y north. UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QTemporaryFile;

class KxLeicaPtsFile : public KxStdFile
{
public:
    static constexpr int kType = 54;
    /// Values after the height that become attributes when reading.
    static constexpr int kMaxExtraValues = 5;

    KxLeicaPtsFile();
    ~KxLeicaPtsFile() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// 1 to go on (also for a point without position or height, which is passed over), 0 when the user cancels
    /// or the line cannot be kept.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 0 and 1 read; others write (KxFile's modes).
    int Open(const QString& path, int mode) override;
    /// After writing: the count and the lines into the target, which then replaces the old file; 0 when that
    /// failed or the user cancelled (the old file stays). Without a point nothing is written.
    int Close(int mode = 0) override;

    /// The line of a point as Write puts it (without line end): easting, northing and height with 4 decimals,
    /// then the attributes when there are exactly one or exactly four of them.
    static QString FormatPoint(double x, double y, double z, const QString& attributes);

private:
    int WritePending(int mode);
    int CopyPendingLines();

    std::int64_t m_lastLine = 0;
    std::unique_ptr<QTemporaryFile> m_pending;
    std::int64_t m_pendingLines = 0;
    bool m_writing = false;
    bool m_failed = false;
    /// The fields of the line read last.
    std::vector<QStringView> m_fields;
};
