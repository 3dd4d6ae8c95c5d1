#pragma once
// KxDrawDxfExport: writes sheets of a drawing as one DXF file through the core's DXF writer, without the export
// dialog and its layer mapping: every line, area, symbol and text of the sheets goes into the model space on
// the layer of its element (the layer table holds each layer used), in the order of the layers' priorities
// (elements without layer count as priority 0), each symbol used once as a block. Plan
// sheets go out in DXF coordinates (the map coordinates of their transformation, in metres), every plan of one
// export in that same frame, so that the plans of one survey keep their coordinates and lie on each other where
// they show the same ground (the extents are the union of all plans); plan frames keep their paper coordinates.
// Areas go out
// as closed polylines in R12 files (no HATCH there); images and slopes are left out. The sheets are back in
// plan coordinates afterwards. The file is written beside the target and renamed over it only when complete.

#include <QString>
#include <vector>

class KxDrawSheet;

class KxDrawDxfExport
{
public:
    /// DXF format codes of the save dialog's types (KxDXFWriter::VersionOfFormat).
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
