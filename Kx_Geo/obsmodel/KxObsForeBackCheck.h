#pragma once
// KxObsForeBackCheck: compares the repeated measurements between pairs of points of the terrestrial observations -
// distances and height differences measured fore (A to B) and back (B to A) and repeated ones - as blocks of rows
// with the running mean and its standard deviation, notes for values more than 0.1 m off that mean, and for
// levelling the standard deviations per kilometre and the lines measured only once. Each pair is evaluated once,
// from the side of the name that sorts first. KxObsForeBackList writes the result into the list.

#include "obs/KxObsStationRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class KxFeedback;

class KxObsForeBackCheck
{
public:
    struct Options
    {
        bool distances = true;
        bool heights = true;
        int level = 0;  ///< 0 tachymetry, 1 levelling (levelled height differences only)
        int twoWay = 0; ///< levelling: 0 no check, 1 list the single lines, above 1 the percentage that asks first
    };
    /// One measurement of a block; the means and sigmas are those of the group up to this row.
    struct Row
    {
        QString station; ///< the block's name on the group's first row, else empty
        QString partner; ///< the partner on the group's first row, else empty
        bool back = false;
        bool hasDistance = false;
        double distance = 0;
        bool hasDistanceMean = false;
        double distanceMean = 0;
        double distanceSigma = 0;
        bool hasHeight = false;
        double height = 0;
        bool hasHeightMean = false;
        double heightMean = 0;
        double heightSigma = 0;
    };
    struct Block
    {
        QString station;
        QList<Row> rows;
    };
    /// Levelling statistics of a check: sigma per km from the scatter of the groups and from the double runs.
    struct Summary
    {
        qsizetype total = 0;
        qsizetype count = 0;
        double sigma0 = 0;
        double sigmaDiff = 0;
    };
    static QString Module() { return QStringLiteral("ObsDlgs"); }

    /// `stations` in name order.
    KxObsForeBackCheck(const QList<KxObsStationRecord>& stations, const Options& options);

    /// Runs the check; `heights` enables the height part. Notes and the two-way question go to `feedback`. True
    /// when any block was written.
    bool Check(bool heights, KxFeedback& feedback);
    const QList<Block>& Blocks() const { return m_blocks; }
    const Summary& GetSummary() const { return m_summary; }
    const Options& GetOptions() const { return m_options; }
    /// The single lines listed by the two-way check: station and target names.
    const QList<std::pair<QString, QString>>& SingleLines() const { return m_singleLines; }
    /// The share (percent, at least 1 when there is one) of stations whose distance lines were measured once;
    /// with `list` the lines are kept in SingleLines and noted.
    int SingleLinePercentage(bool list, KxFeedback* feedback);

private:
    struct Entry;
    QList<Entry> CollectEntries(const QString& name) const;
    void Evaluate(const QString& name, bool heights, KxFeedback& feedback);
    void FinishSummary();

    const QList<KxObsStationRecord> m_stations; // shared with the caller's list, not copied
    Options m_options;
    QList<Block> m_blocks;
    Summary m_summary;
    double m_sigma0Sum = 0;
    double m_sigmaDiffSum = 0;
    QList<std::pair<QString, QString>> m_singleLines;
    QHash<QString, QList<std::pair<qsizetype, qsizetype>>> m_byTarget;
};
