#pragma once
// KxObsUnite: unites the selected stations of one name - several set-ups on one point, each with its own direction
// set and unknown orientation - into one station per group of direction sets that can be oriented onto each other.
// The first station not yet grouped is the reference of a group; every other station that shares direction
// targets with the group's reference joins it with its orientation (the mean of reference minus direction, gross
// differences over 10 times their error left out), and its directions extend the reference. Stations with fewer
// than two directions join group 0 unrotated. The united station takes the name and object info of the group's
// first station and every member's targets in run order, directions turned into the group's frame.
//
// The store must be sorted (KxObsData::Sort): uniting takes the selected namesakes that follow each other. Every
// change goes through KxObsData::ReplaceStation, in one undo group when a log is given. Merging repeated targets
// within tolerances is not part of this class.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class KxObsData;
class KxObsUndoLog;

/// One block of the orientation report: up to six stations of a group, in run order.
struct KxUniteBlock
{
    QString name;               ///< the station name
    QList<int> numbers;         ///< each station's position in the run, from 1
    QList<double> orientations; ///< gon, 0 to 400
    QList<double> sigmas;       ///< gon
    struct Row
    {
        QString target;
        QList<std::optional<double>> observed; ///< the direction to the target (gon), none when not observed
        QList<std::optional<double>> oriented; ///< the same plus the station's orientation (gon)
    };
    QList<Row> rows; ///< the targets observed by more than one station of the group, in name order
};

class KxObsUnite
{
public:
    static constexpr int kBlockColumns = 6;

    /// Unites the station sets of every name that has selected namesakes. With `blocks` the orientation report of
    /// every group of more than one station is added there. True when anything changed.
    static bool Unite(KxObsData& store, KxObsUndoLog* undo, QList<KxUniteBlock>* blocks);
    /// Unites the run of selected stations of the name; returns the change of the station count (0 or negative).
    static std::int64_t UniteStationSets(KxObsData& store, const QString& name, KxObsUndoLog* undo,
                                         QList<KxUniteBlock>* blocks);
};
