#pragma once
// KxObsFile: reads and writes the observation file (".7") as a list of stations. The line layout is
// KxObsFileLine's. Reading takes two passes: the first refuses the whole file when it holds a reduced station
// (nothing is loaded), the second builds the stations; stations without targets are skipped. Writing goes to a
// temporary file beside the target that replaces it only after a complete write, so a failed save keeps the old
// file; an empty list writes an empty file, so that deleted observations do not come back on the next load.
// Encodings are the file layer's codes: 0 ANSI (Windows-1252), 1 UTF-8 with byte-order mark; the reader also
// takes UTF-16 by its byte-order mark.
// An object of the class stands for one observation file by its name (as the file-type registry creates it) and
// reads or writes that file with the same rules.

#include "obs/KxObsFileLine.h"
#include "obs/KxObsStationRecord.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class KxObsFile
{
public:
    enum class Status
    {
        Ok,
        CannotOpen,      ///< the file cannot be opened or written
        ReducedStation,  ///< a station line is reduced or has a code other than "1"; nothing was read
        Cancelled,       ///< the progress asked to stop; nothing was read
    };
    /// A target line that was not taken: its 1-based line and the field that does not hold what the layout puts
    /// there (KxObsFileLine::Parse).
    struct DamagedLine
    {
        int line = 0;
        KxObsFileRecord::Field field;
    };
    struct ReadResult
    {
        Status status = Status::Ok;
        int line = 0;                      ///< 1-based line of a refused station
        int numberErrors = 0;              ///< numeric fields that could not be read
        QList<KxObsStationRecord> stations;
        QList<DamagedLine> damaged;        ///< the damaged target lines, in file order
    };

    /// The observation file's number in the file-type registry.
    static constexpr unsigned kFileType = 3;

    KxObsFile() = default;
    explicit KxObsFile(QString fileName) : m_fileName(std::move(fileName)) {}

    unsigned GetFileType() const { return kFileType; }
    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    /// Read of the file named; an empty name cannot be opened.
    ReadResult ReadStations(const KxObsFilePrecision& precision, double earthRadius, double refraction,
                            const std::function<bool(double)>& progress = {}) const;
    /// Write to the file named; an empty name cannot be opened and writes nothing.
    Status WriteStations(const QList<KxObsStationRecord>& stations, const KxObsFilePrecision& precision,
                         double earthRadius, double refraction, int encoding = 0) const;

    /// Reads the file. Targets lose a distance below the precision's distance tolerance and a zenith angle below
    /// its zenith tolerance, and are dropped when no value remains; missing standard deviations are completed
    /// from the default rules with the earth radius (m) and refraction coefficient given. The progress (when given)
    /// hears the percent of the lines read whenever it grows by one; answering false stops the read.
    static ReadResult Read(const QString& path, const KxObsFilePrecision& precision, double earthRadius,
                           double refraction, const std::function<bool(double)>& progress = {});
    /// Writes the stations that have targets; each target with its missing standard deviations completed.
    static Status Write(const QString& path, const QList<KxObsStationRecord>& stations,
                        const KxObsFilePrecision& precision, double earthRadius, double refraction, int encoding = 0);
    /// Writes lines with "\r\n" through a temporary file beside the target, which replaces the target only after a
    /// complete write.
    static Status WriteLines(const QString& path, const QStringList& lines, int encoding = 0);
    /// The lines Write puts into the file, without line ends. The progress (when given) hears the percent of the
    /// stations done after each; answering false stops with no lines.
    static QStringList Lines(const QList<KxObsStationRecord>& stations, const KxObsFilePrecision& precision,
                             double earthRadius, double refraction, const std::function<bool(double)>& progress = {});

private:
    QString m_fileName;
};
