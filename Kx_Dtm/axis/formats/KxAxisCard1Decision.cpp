// KxAxisCard1Decision: the choice of the alignments of a CARD/1 file.

#include "axis/formats/KxAxisCard1Decision.h"

#include <utility>

KxAxisCard1Decision::KxAxisCard1Decision(QString path, QStringList rows)
    : KxDecision(kDialogId, QStringLiteral("Achsen laden von CARD/1 (ASCIBAHN)")), m_path(std::move(path)),
      m_rows(std::move(rows))
{}
