// KxRebColumnsDecision: the caption of the column dialog of the file's data type.

#include "reb/KxRebColumnsDecision.h"

#include "reb/KxRebColumnFile.h"

KxRebColumnsDecision::KxRebColumnsDecision(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& shown)
    : KxDecision(file.GetDialogId(), file.GetDataType() == 1 ? QStringLiteral("Zuweisung der Infos auf DA 001")
                                                             : QStringLiteral("Zuweisung der Infos auf DA 030"))
    , ranges(shown)
    , m_file(file)
    , m_loading(loading)
{
}
