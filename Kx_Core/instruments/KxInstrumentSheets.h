#pragma once
// KxInstrumentSheets: the link from the instrument coordinate files to their option sheets. A file makes no
// dialog itself; the user interface installs the sheets, and a file that shows dialogs runs its sheet through
// them. Without sheets installed (tests, batch tools) a file applies its stored settings as in batch use.
//
// UI thread only.

class KxLeicaFile;
class KxTrimbleFile;

class KxInstrumentSheets
{
public:
    virtual ~KxInstrumentSheets();

    /// Runs the option sheet of the GSI file modally (`load` 1 reading, 0 writing); 1 after OK, which applied the
    /// settings to the file, 0 when cancelled.
    virtual int RunLeicaSheet(KxLeicaFile& file, int load) = 0;
    /// The same for the DC file.
    virtual int RunTrimbleSheet(KxTrimbleFile& file, int load) = 0;

    /// The installed sheets, or null.
    static KxInstrumentSheets* Installed();
    /// Installs sheets (null: none); the ones installed before.
    static KxInstrumentSheets* Install(KxInstrumentSheets* sheets);
};
