#pragma once
// KxDtmOkstraSaveDecision: the schema version, model type and metadata of an OKSTRA file to write. The save
// dialog shows them and, when confirmed, puts the version, the model record and the metadata into the open file
// itself; nothing is put into it when nobody decides.

#include "utilities/KxDecision.h"

class KxOkstraFile;

class KxDtmOkstraSaveDecision : public KxDecision
{
public:
    /// The template id of the save dialog.
    static constexpr unsigned kDialogId = 18320;

    explicit KxDtmOkstraSaveDecision(KxOkstraFile& okstraFile)
        : KxDecision(kDialogId, QStringLiteral("Speichere OKSTRA-DGM")), file(&okstraFile)
    {
    }

    KxOkstraFile* file; ///< open for writing; not owned
};
