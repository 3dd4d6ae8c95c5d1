#pragma once
// KxDtmFileDecision: the choice of the file that the user's own load or save of a terrain model reads or writes
// (the suite's file dialog, "DGM laden" / "DGM speichern", starting at the model's file name) and of its format
// among the formats offered. The answer: the path and the format code; an empty path when nobody chooses.

#include "utilities/KxDecision.h"

#include <QList>
#include <QString>

class KxDtmFileDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 1130;

    /// One format offered: its filter description, its wildcards and its code.
    struct Format
    {
        QString description;
        QString wildcards;
        int code = 0;
    };

    KxDtmFileDecision(bool saving, QString title, QString proposed, QList<Format> offered)
        : KxDecision(kDialogId, std::move(title)), save(saving), path(std::move(proposed)),
          formats(std::move(offered)), format(formats.isEmpty() ? 0 : formats.front().code)
    {
    }

    const bool save;
    QString path;
    const QList<Format> formats;
    int format;
};
