#pragma once
// KxPurgeNameDecision: how equal point names are made unique (dialog 11140 "Gleiche Punktnamen bereinigen"): the
// separator between a name and its sub-number. Of every run of points with one name the first keeps it, the
// others get name, separator and 1, 2, ... (KxCoorBase::PurgeEqualNames), listed when asked. Nobody deciding
// means no renaming.

#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>

class KxPurgeNameDecision : public KxDecision
{
public:
    KxPurgeNameDecision() : KxDecision(11140, QStringLiteral("Gleiche Punktnamen bereinigen")) {}

    /// The separators of the dialog's choice, in its order.
    static QStringList Separators() { return {"/", ".", "_", "-", "+"}; }
    /// The separator of the choice (the first for an index outside the list).
    QString GetSeparator() const
    {
        const QStringList separators = Separators();
        return separator >= 0 && separator < separators.size() ? separators[separator] : separators[0];
    }

    /// The answer: the index into Separators().
    int separator = 0;
    /// Whether the renamed points are listed ("&Protokoll erstellen", on at every opening).
    int report = 1;
};
