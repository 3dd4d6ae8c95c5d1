#pragma once
// KxPipeShiftFile: a pipe displacement file: one measuring direction of one pipe at several epochs, as the
// inclinometer software exports it (text, CSV or TXT).
//
//   line 1   header: field 1 the pipe name, field 4 the measuring direction ("A..." A-A, "B..." B-B, "L..." along
//            the pipe); fields may be quoted, blanks and quotes at both ends are dropped
//   line 2   field 1, 2, ... the epochs (dates day.month.year), up to the first empty field
//   line 3.. field 0 the station (m), field k + 1 the displacement (mm) at epoch k; a decimal comma is taken as
//            the decimal point, an empty or missing value reads 0; reading ends at the first empty line
//
// The field separator is the first of "|", tab, ";", "," and blank that occurs in line 1 outside quotes.
// The reader validates what it reads and stops at the first fault with the file, the line and the reason
// (GetError): an unreadable station or value, a station given twice, more values than epochs, a header without
// name, direction or epochs, a file without values.

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

class KxPipeShift;

class KxPipeShiftFile
{
public:
    /// One value line: the station (m) and one displacement (mm) per epoch.
    struct Row
    {
        double station = 0.0;
        std::vector<double> values;
    };

    /// Reads the whole file; 1, or 0 with GetError set.
    int Read(const QString& path);
    /// The field separator of the file's first line, 0 when none of the candidates occurs.
    static QChar DetectDelimiter(const QString& firstLine);

    QChar GetDelimiter() const { return m_delimiter; }
    const QString& GetName() const { return m_name; }
    const QString& GetDirection() const { return m_direction; }
    const QStringList& GetEpochs() const { return m_epochs; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    /// The component of the direction (KxPipeShift::Component), 0 for none.
    int GetComponent() const;
    /// "<file>, Zeile <n>: <reason>" after a failed Read.
    const QString& GetError() const { return m_error; }

    /// The epoch nearest to the project date (day count; <= 0 none: epoch 0); on equal distances the earlier.
    int NearestEpoch(double projectDate) const;
    /// The day count of an epoch text read day-month-year, 0 when it is no date.
    static double EpochDate(const QString& text);
    /// Loads the values of the epoch into the pipe: a pipe named "Neu" takes the file's name, the pipe's date
    /// becomes the epoch, every row sets its component. 0 for a bad epoch.
    int LoadValues(KxPipeShift& pipe, int epoch) const;

private:
    bool Fail(int line, const QString& reason);
    bool ReadHeader(const QString& header, const QString& epochs);
    bool ReadRow(const QString& text, int line);

    QString m_path;
    QChar m_delimiter;
    QString m_name;
    QString m_direction;
    QStringList m_epochs;
    std::vector<Row> m_rows;
    /// The stations read so far, for the test of doubles.
    std::set<double> m_stations;
    QString m_error;
};
