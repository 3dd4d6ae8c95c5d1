#pragma once
// KxAxisTopo3Decision: the choice and the names of the alignments of a Toporail 3 file (dialog 18045, "Achse von
// Toporail 3 laden"): one row per section that was read - name, description, start station, length and number of
// horizontal elements -, each checked at the start. The user unchecks rows and renames alignments in place; the
// answer is the rows as they stand when confirmed. Nothing is taken when nobody decides.

#include "utilities/KxDecision.h"

#include <QString>

#include <vector>

class KxAxisTopo3Decision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18045;

    /// One row of the list.
    struct Row
    {
        QString name;
        QString description;
        QString start;
        QString length;
        long long elements = 0;
        bool take = true;
    };

    KxAxisTopo3Decision(QString filePath, std::vector<Row> rows)
        : KxDecision(kDialogId, QStringLiteral("Achse von Toporail 3 laden")), path(std::move(filePath)),
          rows(std::move(rows))
    {}

    QString path;
    /// The rows; the answer: their names (cut to 16 characters) and take flags.
    std::vector<Row> rows;
};
