#pragma once
// KxObsFileDecision: the choice of the observation file that the user's own load or save reads or writes (the
// suite's file dialog titled "Polardaten laden" or "Polardaten speichern", starting at the proposed path), with the
// file type among the observation file types offered. The answer: the path and the type; an empty path when nobody
// chooses.

#include "utilities/KxDecision.h"

#include <QList>
#include <QString>

class KxObsFileDecision : public KxDecision
{
public:
    static constexpr unsigned kLoadTitle = 21270;
    static constexpr unsigned kSaveTitle = 21271;

    /// One file type offered: its filter description, its wildcards and its type number.
    struct Type
    {
        QString description;
        QString wildcards;
        unsigned type = 0;
    };

    KxObsFileDecision(bool saving, QString title, QString proposed, QList<Type> offered, unsigned preselected)
        : KxDecision(saving ? kSaveTitle : kLoadTitle, std::move(title)), save(saving), path(std::move(proposed)),
          types(std::move(offered)), type(preselected)
    {
    }

    const bool save;
    QString path;
    const QList<Type> types;
    unsigned type;
};
