#pragma once
// KxDtmOkstraLoadDecision: which terrain model of an OKSTRA file to load. The load dialog shows the open file's
// name, schema version, metadata and its models; the answer is the list position of the chosen model, -1 when
// nobody chooses.

#include "utilities/KxDecision.h"

class KxOkstraFile;

class KxDtmOkstraLoadDecision : public KxDecision
{
public:
    /// The template id of the load dialog.
    static constexpr unsigned kDialogId = 18310;

    explicit KxDtmOkstraLoadDecision(KxOkstraFile& okstraFile)
        : KxDecision(kDialogId, QStringLiteral("Lade OKSTRA-DGM")), file(&okstraFile)
    {
    }

    KxOkstraFile* file; ///< open for reading; not owned
    int selection = -1;
};
