#pragma once
// KxProfBpoFile: the width export for the paving program BPO ASPHALT (export only). For every cross section of one
// alignment, in the order of the collection, one line: the station, the width between the outermost edge points
// and the offset of the middle between them, three decimals with a point, no padding, fields separated by the
// separator (";"), after the header line "Station;Breite;Achse". The edge points are the complete points (flags
// exactly 7) of the cross section, or with an edge-point code only those whose object code equals it.
//
// A cross section without complete points is passed over silently; one whose complete points include no edge
// point is passed over with an entry in the error file (17127) and the summary message 17128 at the end. The file
// is written through a temporary file that replaces the target only when it is complete.

#include <QString>
#include <QStringList>

#include <cstdint>

class KxFeedback;
class KxProfile;
class KxProfilesFacade;
class KxReports;

class KxProfBpoFile
{
public:
    /// "Station|Breite|Achse", the header with "|" replaced by the separator.
    static constexpr unsigned kHeaderText = 17125;
    /// "Zur Achse %s wurden %Id Profilstationen ausgeben."
    static constexpr unsigned kWrittenText = 17126;
    /// The error-file entry of a cross section without edge points (alignment, station).
    static constexpr unsigned kNoWidthText = 17127;
    /// The summary after errors: "Beim Speichern der Profile sind Fehler aufgetreten. ..."
    static constexpr unsigned kErrorsText = 17128;
    static constexpr unsigned kWrittenPicture = 1050;

    explicit KxProfBpoFile(KxFeedback& feedback);

    /// The field separator (";" at the start).
    void SetSeparator(const QString& separator) { m_separator = separator; }
    /// Edge points by code (the code compared exactly), or all complete points (byCode false, the start).
    void SetEdgeCode(bool byCode, const QString& code);
    /// The error file of the entries (not owned; null, the start: the entries only go to Errors()).
    void SetReports(KxReports* reports) { m_pReports = reports; }

    /// Writes the header and the lines of the cross sections of the named alignment, then shows 17126 with the
    /// count and, after error entries, 17128. The lines written; -1 when the file could not be written (the
    /// target kept as it was).
    std::int64_t Write(const KxProfilesFacade& profiles, const QString& axisName, const QString& path, int openMode);

    /// The line of one cross section: false without complete points, and without edge points (then an error entry).
    bool LineOf(const KxProfile& section, QString& line);
    /// The header line.
    QString Header() const;

    /// The error entries of the last Write, as written.
    const QStringList& Errors() const { return m_errors; }

private:
    bool IsEdgePoint(const KxProfile& section, std::int64_t index) const;

    KxFeedback& m_feedback;
    KxReports* m_pReports = nullptr;
    QString m_separator = QStringLiteral(";");
    bool m_byCode = false;
    QString m_code;
    QStringList m_errors;
};
