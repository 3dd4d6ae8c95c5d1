#pragma once
// KxAxisCard1Decision: which alignments of a CARD/1 "ASCIBAHN" file are loaded (dialog 18071, "Achsen laden von
// CARD/1 (ASCIBAHN)"). Each row is number, name and kind of one alignment joined by "|"; the answer holds number and
// name joined by "|" of every checked row in list order. Nobody deciding chooses nothing.

#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>

class KxAxisCard1Decision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18071;

    KxAxisCard1Decision(QString path, QStringList rows);

    const QString& GetPath() const { return m_path; }
    const QStringList& GetRows() const { return m_rows; }

    /// The answer: "number|name" per chosen row.
    QStringList chosen;

private:
    QString m_path;
    QStringList m_rows;
};
