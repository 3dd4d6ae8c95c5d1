#pragma once
// KxInstrumentSheetDialogs: the option sheets of the instrument coordinate files installed for the files while
// the object lives; the sheets installed before come back when it goes.
//
// UI thread only.

#include "instruments/KxInstrumentSheets.h"

class KxObjectTypes;
class KxPersistence;

class KxInstrumentSheetDialogs : public KxInstrumentSheets
{
public:
    KxInstrumentSheetDialogs();
    ~KxInstrumentSheetDialogs() override;
    KxInstrumentSheetDialogs(const KxInstrumentSheetDialogs&) = delete;
    KxInstrumentSheetDialogs& operator=(const KxInstrumentSheetDialogs&) = delete;

    int RunLeicaSheet(KxLeicaFile& file, int load) override;
    int RunTrimbleSheet(KxTrimbleFile& file, int load) override;
    int RunLeicaAscSheet(KxLeicaAscFile& file, int load) override;
    int RunTopconSheet(KxTopconFile& file, int load) override;
    void ApplyLeicaSettings(KxLeicaFile& file, int load) override;
    void ApplyTrimbleSettings(KxTrimbleFile& file, int load) override;
    void ApplyLeicaAscSettings(KxLeicaAscFile& file, int load) override;
    void ApplyTopconSettings(KxTopconFile& file, int load) override;
    int RunRW5LoadDialog(KxRW5File& file, int loadMode) override;
    int RunGeodiSheet(KxGeodiFile& file, int load) override;
    int RunSokkiaSheet(KxSokkiaFile& file, int load) override;
    void ApplySokkiaSettings(KxSokkiaFile& file, int load) override;
    void ApplyGeodiSettings(KxGeodiFile& file, int load) override;
    int RunZeissSheet(KxZeissFile& file, int load) override;
    void ApplyZeissSettings(KxZeissFile& file, int load) override;

    /// The program's settings chain (null without one) and object types, which the sheets read and keep.
    static KxPersistence* Store();
    static KxObjectTypes* Types();

private:
    KxInstrumentSheets* m_pPrevious = nullptr;
};
