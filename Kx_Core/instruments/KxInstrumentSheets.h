#pragma once
// KxInstrumentSheets: the link from the instrument coordinate files to their option sheets and the settings those
// keep. A file makes no dialog and reads no settings itself; the user interface installs the sheets, and a file
// runs its sheet through them, or in batch use has them apply the stored settings unshown. Without sheets
// installed (tests, tools without the program) a file reads with the settings of a fresh sheet.
//
// UI thread only.

class KxGeodiFile;
class KxLeicaAscFile;
class KxRW5File;
class KxSokkiaFile;
class KxLeicaFile;
class KxTopconFile;
class KxTrimbleFile;
class KxZeissFile;

class KxInstrumentSheets
{
public:
    virtual ~KxInstrumentSheets();

    /// Runs the option sheet of the GSI file modally (`load` 1 reading, 0 writing); 1 after OK, which applied the
    /// settings to the file, 0 when cancelled.
    virtual int RunLeicaSheet(KxLeicaFile& file, int load) = 0;
    /// The same for the DC file.
    virtual int RunTrimbleSheet(KxTrimbleFile& file, int load) = 0;
    /// The same for the SKI point file.
    virtual int RunLeicaAscSheet(KxLeicaAscFile& file, int load) = 0;
    /// The same for the Topcon point file.
    virtual int RunTopconSheet(KxTopconFile& file, int load) = 0;
    /// Applies the stored settings of the sheet unshown, with the point-code conversion off (batch use).
    virtual void ApplyLeicaSettings(KxLeicaFile& file, int load) = 0;
    virtual void ApplyTrimbleSettings(KxTrimbleFile& file, int load) = 0;
    virtual void ApplyLeicaAscSettings(KxLeicaAscFile& file, int load) = 0;
    virtual void ApplyTopconSettings(KxTopconFile& file, int load) = 0;
    /// Runs the load dialog of the RW5 coordinate file (`loadMode` 1 points, 2 lines): line words and attribute
    /// numbers; 1 after OK, which set them on the file, else 0.
    virtual int RunRW5LoadDialog(KxRW5File& file, int loadMode) = 0;
    /// The same for the Sokkia SDR file.
    virtual int RunSokkiaSheet(KxSokkiaFile& file, int load) = 0;
    virtual void ApplySokkiaSettings(KxSokkiaFile& file, int load) = 0;
    /// The same for the Geodimeter label-word file.
    virtual int RunGeodiSheet(KxGeodiFile& file, int load) = 0;
    virtual void ApplyGeodiSettings(KxGeodiFile& file, int load) = 0;
    /// The same for the Zeiss recorder file.
    virtual int RunZeissSheet(KxZeissFile& file, int load) = 0;
    virtual void ApplyZeissSettings(KxZeissFile& file, int load) = 0;

    /// The installed sheets, or null.
    static KxInstrumentSheets* Installed();
    /// Installs sheets (null: none); the ones installed before.
    static KxInstrumentSheets* Install(KxInstrumentSheets* sheets);
};
