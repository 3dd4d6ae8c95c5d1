#pragma once
// KxProfLineMove: moving the profile lines (horizons and Elling positions) of a project's profiles into another
// project, or removing them. The lines are chosen by rows with check marks whose keys are the horizon numbers and
// the negated Elling positions. Each profile of the alignment name (empty: all) keeps the points of the unchecked
// lines; the points of the checked ones form a profile of the same identity that goes into the target, where it
// replaces (mode 1) or completes (mode 2) a profile already there; without a target it is dropped. A whole move
// brackets the source's and the target's changes in one undo group each.

#include "api/KxProfile.h"

#include <QString>

#include <vector>

class KxFeedback;
class KxObjectTypes;
class KxProfilesFacade;
class KxProject;
struct KxTaskCall;
class KxTaskDialog;

class KxProfLineMove
{
public:
    /// The modes of CheckOrMove: check only, replace, complete.
    enum Mode
    {
        kCheck = 0,
        kReplace = 1,
        kComplete = 2
    };

    /// One line of the list: key (horizon number, or the negated Elling position), code, description, point count.
    struct Row
    {
        int key = 0;
        QString code;
        QString description;
        int count = 0;
    };

    /// The horizons 0 to 99 and then the Elling positions 1 to 99 with points in the cross sections of the name,
    /// described by the object types (null: by their codes).
    static std::vector<Row> Rows(const KxProfilesFacade& source, const QString& name, KxObjectTypes* types);
    /// Mode 0: whether a profile with checked lines has a profile of its identity in the target (false without a
    /// target). Modes 1 and 2: moves the checked lines; true when any profile gave points.
    static bool CheckOrMove(KxProfilesFacade& source, const KxProfile::LineRows& rows, KxProject* target,
                            const QString& name, int mode);
    /// The whole move into the target (null: the lines are removed): when the target already has profiles at the
    /// stations concerned the feedback is asked whether to replace or to complete them (cancel: nothing happens);
    /// then one undo group in the source and one in the target. True when anything moved.
    static bool Move(KxProfilesFacade& source, const KxProfile::LineRows& rows, KxProject* target, const QString& name,
                     KxFeedback& feedback);
    /// The question about the stations the target already holds.
    static QString OccupiedQuestion();

    /// The starter of the task that the user interface installs (null: none).
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();
};
