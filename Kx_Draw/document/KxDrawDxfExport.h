#pragma once
// KxDrawDxfExport: writes sheets of a drawing as one DXF file through the core's DXF writer, without the export
// dialog and its layer mapping: every line, area, symbol and text of the sheets goes into the model space on
// its own layer, each symbol used once as a block. Areas are left out of R12 files (no HATCH there), images and
// slopes everywhere. The file is written beside the target and renamed over it only when complete.

#include <QString>
#include <vector>

class KxDrawSheet;

class KxDrawDxfExport
{
public:
    /// DXF version codes of the save dialog's types.
    enum Version
    {
        kDxfR12 = 0,
        kDxf2004 = 1,
        kDxf2012 = 2,
    };

    /// Writes the sheets to `path`. 1 when the file was written; 0 when it could not be made (the file that
    /// was there stays).
    static int Write(const QString& path, const std::vector<KxDrawSheet*>& sheets, int version);
};
