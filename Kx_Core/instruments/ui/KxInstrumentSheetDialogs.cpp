#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "instruments/ui/KxGeodiDialog.h"
#include "instruments/ui/KxLeicaAscDialog.h"
#include "instruments/ui/KxLeicaDialog.h"
#include "instruments/ui/KxRW5LoadDialog.h"
#include "instruments/ui/KxSokkiaDialog.h"
#include "instruments/ui/KxTopconDialog.h"
#include "instruments/ui/KxTrimbleDialog.h"
#include "instruments/ui/KxZeissDialog.h"

#include "instruments/KxGeodiFile.h"
#include "instruments/KxGeodiSettings.h"
#include "instruments/KxLeicaAscFile.h"
#include "instruments/KxLeicaAscSettings.h"
#include "instruments/KxLeicaFile.h"
#include "instruments/KxLeicaSettings.h"
#include "instruments/KxSokkiaFile.h"
#include "instruments/KxSokkiaSettings.h"
#include "instruments/KxTopconFile.h"
#include "instruments/KxTopconSettings.h"
#include "instruments/KxTrimbleFile.h"
#include "instruments/KxTrimbleSettings.h"
#include "instruments/KxZeissFile.h"
#include "instruments/KxZeissSettings.h"

#include "app/KxCoreServices.h"
#include "platform/KxIds.h"
#include "utilities/KxServices.h"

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

int KxInstrumentSheetDialogs::RunLeicaAscSheet(KxLeicaAscFile& file, int load)
{
    KxLeicaAscDialog sheet(&file, load);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

void KxInstrumentSheetDialogs::ApplyLeicaAscSettings(KxLeicaAscFile& file, int load)
{
    KxLeicaAscSettings settings = KxLeicaAscSettings::Load(load != 0, Store());
    settings.pointCode = 0;
    settings.ApplyTo(file);
}

int KxInstrumentSheetDialogs::RunTopconSheet(KxTopconFile& file, int load)
{
    KxTopconDialog sheet(&file, load);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

void KxInstrumentSheetDialogs::ApplyTopconSettings(KxTopconFile& file, int load)
{
    KxTopconSettings settings = KxTopconSettings::Load(load != 0, Store(), Types());
    settings.pointCode = 0;
    file.SetObjectTypes(Types());
    settings.ApplyTo(file);
}

int KxInstrumentSheetDialogs::RunRW5LoadDialog(KxRW5File& file, int loadMode)
{
    KxRW5LoadDialog dialog(&file, loadMode);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

void KxInstrumentSheetDialogs::ApplyLeicaSettings(KxLeicaFile& file, int load)
{
    KxLeicaSettings settings = KxLeicaSettings::Load(file.IsGsi16(), load != 0, Store(), Types());
    settings.pointCode = 0;
    settings.ApplyTo(file, load != 0);
}

void KxInstrumentSheetDialogs::ApplyTrimbleSettings(KxTrimbleFile& file, int load)
{
    KxTrimbleSettings settings = KxTrimbleSettings::Load(load != 0, Store(), Types());
    settings.pointCode = 0;
    settings.ApplyTo(file, load != 0);
}

int KxInstrumentSheetDialogs::RunGeodiSheet(KxGeodiFile& file, int load)
{
    KxGeodiDialog sheet(&file, load);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

void KxInstrumentSheetDialogs::ApplyGeodiSettings(KxGeodiFile& file, int load)
{
    KxGeodiSettings settings = KxGeodiSettings::Load(load != 0, Store(), Types());
    settings.pointCode = 0;
    settings.ApplyTo(file, load != 0);
}

int KxInstrumentSheetDialogs::RunSokkiaSheet(KxSokkiaFile& file, int load)
{
    KxSokkiaDialog sheet(&file, load);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

void KxInstrumentSheetDialogs::ApplySokkiaSettings(KxSokkiaFile& file, int load)
{
    KxSokkiaSettings settings = KxSokkiaSettings::Load(file.IsSdr33(), load != 0, Store(), Types());
    settings.pointCode = 0;
    file.SetObjectTypes(Types());
    settings.ApplyTo(file, load != 0);
}

int KxInstrumentSheetDialogs::RunZeissSheet(KxZeissFile& file, int load)
{
    KxZeissDialog sheet(&file, load);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

void KxInstrumentSheetDialogs::ApplyZeissSettings(KxZeissFile& file, int load)
{
    KxZeissSettings settings = KxZeissSettings::Load(file.GetFormat(), load != 0, Store(), Types());
    settings.pointCode = 0;
    file.SetObjectTypes(Types());
    settings.ApplyTo(file, load != 0);
}

KxPersistence* KxInstrumentSheetDialogs::Store()
{
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}

KxObjectTypes* KxInstrumentSheetDialogs::Types()
{
    return KxCoreServices::Get().GetObjectTypes();
}
