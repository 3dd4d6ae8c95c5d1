#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "instruments/ui/KxLeicaDialog.h"
#include "instruments/ui/KxTrimbleDialog.h"

#include "platform/KxIds.h"

KxInstrumentSheetDialogs::KxInstrumentSheetDialogs() : m_pPrevious(KxInstrumentSheets::Install(this)) {}

KxInstrumentSheetDialogs::~KxInstrumentSheetDialogs()
{
    KxInstrumentSheets::Install(m_pPrevious);
}

int KxInstrumentSheetDialogs::RunLeicaSheet(KxLeicaFile& file, int load)
{
    KxLeicaDialog sheet(&file, load);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

int KxInstrumentSheetDialogs::RunTrimbleSheet(KxTrimbleFile& file, int load)
{
    KxTrimbleDialog sheet(&file, load);
    return sheet.DoModal() == IDOK ? 1 : 0;
}
