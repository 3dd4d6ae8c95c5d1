// KxDrawBase: the DXF drawing import, which lives above the drawing store with the DXF reader
// (dxf/KxDXFReader.h).
#include "drawing/KxDrawBase.h"
#include "dxf/KxDXFReader.h"
#include "dxf/KxDxfParser.h"

// Copies the options into a reader, runs it and returns its result count, or -1 when Execute
// answers 0. RemoveRedundant runs only after a successful read.
std::int64_t KxDrawBase::LoadDXFFile(const QString& path, const KxDxfLoadOptions& options, KxFeedback& feedback)
{
    const KxDxfDrawingSettings& settings = options.settings;
    KxDXFReader reader(path, this, settings.namePrefix, settings.keepLayers, options.reports);
    for (const QString& layer : options.layers)
        reader.AddLayerFilter(layer);
    for (int code : options.types) {
        reader.AddTypeFilter(code);
        // Asking for polylines asks for the lightweight kind as well, so the options need to list
        // only kDxfPolyline.
        if (code == kDxfPolyline) reader.AddTypeFilter(kDxfLwPolyline);
    }
    if (options.layerTable || settings.keepLayers) reader.AddTypeFilter(kDxfLayer);
    // Block and header variable codes go into the filter whatever types the options list.
    reader.AddTypeFilter(kDxfBlock);
    reader.AddTypeFilter(kDxfHeaderVariable);
    reader.SetLayerPriority(settings.layerPriority);
    reader.SetAttributeNames(settings.attributeNames);
    reader.SetAttributeTexts(settings.attributeTexts ? 1 : 0);
    reader.SetClipWindow(settings.clipActive ? 1 : 0, settings.clip);
    reader.SetScaleFactor(settings.scaleFactor);
    if (!reader.Execute(feedback)) return -1;
    RemoveRedundant(0, &feedback);
    return reader.GetResultCount();
}
