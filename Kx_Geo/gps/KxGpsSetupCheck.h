#pragma once
// KxGpsSetupCheck: the set-up check ("Aufbau-Kontrolle") of a project's GNSS baselines, the optional last list of
// the baseline report. For every point of the GNSS data (station or rover) the baselines at the point are ordered
// by start; a new set-up ("Aufstellung") begins where a baseline starts more than 1e-4 day after the previous one
// ended, or where the antenna height at the point changes by more than 1 mm. A point occupied in one set-up only is
// "nicht kontrolliert". Detailed list "Gps.Report5" (a row per baseline) or short list "Gps.Report4" (a row per
// point). Reads the data, changes nothing. Times are day counts (1.1.1950 00:00 = day 1.0), durations days.

#include <QList>
#include <QPair>
#include <QString>

class KxFeedback;
class KxGpsData;
class KxReports;

/// One row of a list as its fields in order (name, text).
using KxGpsListRow = QList<QPair<QString, QString>>;

class KxGpsSetupCheck
{
public:
    /// A baseline starting later than the previous end plus this opens a new set-up (days).
    static constexpr double kGap = 1e-4;
    /// Antenna heights differing by more than this open a new set-up (m).
    static constexpr double kHeightTolerance = 0.001;

    KxGpsSetupCheck(const KxGpsData& data, KxFeedback& feedback);

    /// The rows of the list: verbose 0 the detailed list, 1 the short list. Missing times go to the feedback's
    /// notes (21554, then 21553 is asked); missing antenna heights are said (21555) and switch the height
    /// comparison off.
    QList<KxGpsListRow> Rows(int verbose);
    /// Writes the list into the reports; 1 when its template was loaded and written.
    int Write(KxReports& reports, int verbose);

    /// The template of the list.
    static QString TemplateName(int verbose);

private:
    struct Use
    {
        double start = 0, duration = 0, height = 0;
        bool hasStart = false, hasDuration = false;
        QString other;
        qsizetype order = 0;
    };
    void ReportMissingTimes();
    QStringList PointNames() const;
    QList<Use> UsesAt(const QString& point) const;
    void AddPointRows(const QString& point, int verbose, bool compareHeights, QList<KxGpsListRow>& rows) const;

    const KxGpsData& m_data;
    KxFeedback& m_feedback;
};
