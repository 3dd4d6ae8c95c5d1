#pragma once
// KxAxisOkstraFile: alignments with their gradients loaded from and saved to OKSTRA files (format code 2018, XML or
// CTE) through the core's OKSTRA exchange (KxOkstraFile), which alone talks to the OKSTRA class library. This class
// turns the exchange's records (OK_AXIS, OK_AXIS_HZELEMENT, OK_AXIS_VTELEMENT) into alignments and back.
//
// Loading: the choice of alignments and gradients (KxAxisOkstraLoadDecision; nobody deciding takes every row), then
// per chosen alignment one alignment per chosen gradient ("name_gradient" when more than one is chosen) or one
// without gradient. Every horizontal record becomes an element of linear curvature (bearing = 100 - direction in
// gon); a record the model refuses is skipped with a warning, an alignment left without elements is not appended.
// Saving: the choice of the alignments (KxAxisOkstraSaveDecision, the selected ones checked) and the file's
// metadata, then per alignment its records: type 1 straight, 2 arc, 12 clothoid for elements of linear curvature,
// 0 for every other law (with a warning in the error file, so that 18442 closes the summary); break points with
// the rounding radius of each vertex and a last one without.
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include "utilities/KxDecision.h"

#include "okstra/KxOkstraAxisRecords.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxOkstraFile;
class KxReports;

/// Which alignments and gradients of an OKSTRA file are loaded (dialog 18075). Every record's chosen flag and the
/// chosen flags of its gradients are the answer; they start set.
class KxAxisOkstraLoadDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18075;
    KxAxisOkstraLoadDecision(KxOkstraFile& okstraFile, std::vector<OK_AXIS>& records)
        : KxDecision(kDialogId, QStringLiteral("Achsen laden von OKSTRA")), file(&okstraFile), axes(&records)
    {}
    KxOkstraFile* file;          ///< open for reading; not owned
    std::vector<OK_AXIS>* axes;  ///< the records; not owned
};

/// Which alignments are saved to an OKSTRA file and the file's header (dialog 18080). `chosen` holds one flag per
/// alignment (set for the selected ones at the start); the version starts as "1.015".
class KxAxisOkstraSaveDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18080;
    KxAxisOkstraSaveDecision(QString path, const std::vector<const KxAxis*>& alignments);
    QString path;
    std::vector<const KxAxis*> axes;
    std::vector<bool> chosen;
    QString version = QStringLiteral("1.015");
    QString description, author, organisation, authorisation;
};

class KxAxisOkstraFile
{
public:
    static constexpr int kCode = 2018;
    /// The closing text of the save's summary report when it holds a message.
    static constexpr unsigned kSaveErrorsText = 18442;

    /// Where the findings go (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// The dispatch's entry (KxAxes::LoadOKSTRA): 1 when the user confirmed the choice (also when no alignment
    /// could be taken), 0 when the file cannot be opened, holds no alignment or the choice is cancelled.
    int Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes);
    /// The dispatch's entry (KxAxes::SaveOKSTRA): 1 when the user confirmed, 0 when the file cannot be prepared or
    /// written or the choice is cancelled.
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    /// Appends the elements of the records to the axis; records the model refuses are skipped with a warning. 1.
    int LoadOkstra(KxAxis& axis, const std::vector<OK_AXIS_HZELEMENT>& horizontal,
                   const std::vector<OK_AXIS_VTELEMENT>& vertical);
    /// The records of the axis; the number of elements of a law the format cannot hold.
    static int Records(const KxAxis& axis, std::vector<OK_AXIS_HZELEMENT>& horizontal,
                       std::vector<OK_AXIS_VTELEMENT>& vertical);
    /// Bearing (gon, clockwise from north) of a direction (radians, counter-clockwise from east), and back.
    static double BearingOf(double direction);
    static double DirectionOf(double bearing);

private:
    void Warn(const QString& text);

    KxReports* m_reports = nullptr;
    std::int64_t m_warnings = 0;
};
