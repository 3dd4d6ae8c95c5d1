// KxDXFfile: the entries of the DXF export, each one run of KxDXFWriter.

#include "dxf/KxDXFfile.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "dxf/KxDXFWriter.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace
{
constexpr unsigned kDxfFileWriterProgressId = 5331;
constexpr unsigned kDxfFileWriterWarningsId = 6034;
// This and the next constant are numbers of core settings for GetSetting, not the values
// themselves.
constexpr unsigned kDxfFileWriterMaxAttributes = 55;
constexpr unsigned kDxfFileWriterHyperlinks = 56;
/// The attribute indexes before the object type's attributes: name, x, y, height, code, short and long text.
constexpr int kDxfFileWriterFixedAttributes = 7;

/// The choices of the polylines and the block attributes, which both sheet exports hand on alike.
struct DxfFileWriterChoices
{
    // The exports fill this struct by position from a brace list. Many neighbours share the type
    // int, so a field moved here without moving it in both lists would still compile and hand over
    // the wrong choice.
    int polylineMode;
    int symbolClearance;
    // The containers are held by reference and not copied, so the struct may live only as long as
    // the arguments of the export call that built it.
    const std::vector<unsigned>& attributeFlags;
    const QStringList& attributeNames;
    const QStringList& layerMasks;
    double attributeHeight;
    int attributeStyle;
    int attributeDecimals;
    int fixedDistance;
    double attributeDistance;
    int attributeRotation;
    int attributesVisible;
    const std::vector<QString>& symbolAttributes;
};

/// Runs the writer under the progress text and tells about the warnings of the run.
int DxfFileWriterRun(KxDXFWriter& writer, KxCoreServices& services, KxFeedback& feedback)
{
    // Opens the progress that EndProgress closes below. There is no return in between, so a failed
    // run closes it as well.
    feedback.Progress(kxw::StringTable::Load(kDxfFileWriterProgressId));
    // May give null, which is why the pointer is tested before the warning is shown.
    KxReports* reports = services.GetReports(1);
    const int written = writer.Execute(&feedback, reports);
    // The count is known only after Execute. The message depends on it alone and not on the
    // result, so a file that was written can still be followed by the warning.
    if (writer.GetErrorCount() > 0 && reports)
        reports->ShowErrMessage(kxw::StringTable::Load(kDxfFileWriterWarningsId));
    feedback.EndProgress();
    return written;
}

/// Hands the choices to the writer and runs it.
int DxfFileWriterRun(KxDXFWriter& writer, KxCoreServices& services, KxFeedback& feedback,
                     const DxfFileWriterChoices& c)
{
    // All properties must be set before the run at the end, since Execute is what uses them. The
    // writer is a local of the calling export, so the lists and services handed in here outlive
    // it.
    writer.SetPolyProperties(c.polylineMode, c.symbolClearance);
    writer.SetLayerMasks(c.layerMasks);
    writer.SetAttrProperties(c.attributeFlags, c.attributeNames, c.attributesVisible, c.attributeHeight,
                             c.attributeStyle, c.attributeDecimals, c.fixedDistance, c.attributeDistance,
                             c.attributeRotation);
    writer.SetSymbolAttributes(c.symbolAttributes);
    writer.SetObjectTypes(services.GetObjectTypes());
    writer.SetImages(&services);
    // The setting is read anew for each export, so a change takes effect with the next one.
    writer.SetHyperlinks(services.GetSetting(kDxfFileWriterHyperlinks));
    // Three arguments pick the overload above that only runs the writer.
    return DxfFileWriterRun(writer, services, feedback);
}

/// The attribute flags and layer masks hold one entry per attribute index.
bool DxfFileWriterSizesFit(KxCoreServices& services, const std::vector<unsigned>& flags, const QStringList& masks)
{
    // With a setting of 20 attributes both lists need exactly 27 entries, 20 + 7. A longer list is
    // refused just like a shorter one, because an entry's index says which attribute it belongs
    // to.
    const auto count = static_cast<std::size_t>(services.GetSetting(kDxfFileWriterMaxAttributes) +
                                                kDxfFileWriterFixedAttributes);
    return flags.size() == count && static_cast<std::size_t>(masks.size()) == count;
}
} // namespace

int KxDXFfile::DXFWriter(KxCoreServices& services, KxFeedback& feedback, const QString& path,
                         const std::vector<KxDrawBase*>& sheets, int formatCode, int layerMode, int visibleLayersOnly,
                         int zeroHeights, int splitHeightLabels, double lineTypeFactor, int polylineMode,
                         int symbolClearance, const std::vector<unsigned>& attributeFlags,
                         const QStringList& attributeNames, const QStringList& layerMasks, double attributeHeight,
                         int imageNamesWithoutFolder, int attributeStyle, int attributeDecimals, int fixedDistance,
                         double attributeDistance, int attributeRotation, int attributesVisible,
                         const std::vector<QString>& symbolAttributes, const std::map<QString, KxLayer*>& usedLayers,
                         const std::map<QString, KxLayer*>& maskedLayers, KxIntArray* symbolFilter,
                         KxStringArray* attributeCodeFilter, unsigned paperUnit)
{
    // Stands before the writer is built, so a refused call shows no progress and no message; the
    // caller sees only the 0.
    if (!DxfFileWriterSizesFit(services, attributeFlags, layerMasks)) return 0;
    // The order of the arguments selects the constructor: sheets before format code here, format
    // code before sheets in the coordinate export. The last argument is an int in both but means
    // something different, so swapping the two in the middle would compile and change its meaning.
    KxDXFWriter writer(path, sheets, formatCode, imageNamesWithoutFolder);
    writer.SetLayerProperties(layerMode, usedLayers, maskedLayers);
    writer.SetSymbolProperties(symbolFilter, attributeCodeFilter);
    writer.SetCommonProperties(visibleLayersOnly, zeroHeights, splitHeightLabels, lineTypeFactor, paperUnit);
    // The brace list builds the choices as a temporary that lasts until the run has returned,
    // which is long enough for its references. Its order is that of the struct's fields.
    return DxfFileWriterRun(writer, services, feedback,
                            {polylineMode, symbolClearance, attributeFlags, attributeNames, layerMasks, attributeHeight,
                             attributeStyle, attributeDecimals, fixedDistance, attributeDistance, attributeRotation,
                             attributesVisible, symbolAttributes});
}

int KxDXFfile::DXFWriter(KxCoreServices& services, KxFeedback& feedback, const QString& path, int formatCode,
                         int symbolsAsBlocks, const std::vector<KxDrawBase*>& sheets, int layerMode,
                         int visibleLayersOnly, int zeroHeights, int splitHeightLabels, double lineTypeFactor,
                         int polylineMode, int symbolClearance, const std::vector<unsigned>& attributeFlags,
                         const QStringList& attributeNames, const QStringList& layerMasks, double attributeHeight,
                         int attributeStyle, int attributeDecimals, int fixedDistance, double attributeDistance,
                         int attributeRotation, int attributesVisible, const std::vector<QString>& symbolAttributes,
                         const std::map<QString, KxLayer*>& usedLayers, const std::map<QString, KxLayer*>& maskedLayers,
                         KxIntArray* symbolFilter, KxStringArray* attributeCodeFilter)
{
    // The same condition as in the drawing export, as the flags and masks are indexed alike.
    if (!DxfFileWriterSizesFit(services, attributeFlags, layerMasks)) return 0;
    // The format code in second place picks the constructor whose last argument is the choice
    // between blocks and points.
    KxDXFWriter writer(path, formatCode, sheets, symbolsAsBlocks);
    writer.SetLayerProperties(layerMode, usedLayers, maskedLayers);
    writer.SetSymbolProperties(symbolFilter, attributeCodeFilter);
    // This export has no paper unit among its arguments and hands on 0.
    writer.SetCommonProperties(visibleLayersOnly, zeroHeights, splitHeightLabels, lineTypeFactor, 0);
    return DxfFileWriterRun(writer, services, feedback,
                            {polylineMode, symbolClearance, attributeFlags, attributeNames, layerMasks, attributeHeight,
                             attributeStyle, attributeDecimals, fixedDistance, attributeDistance, attributeRotation,
                             attributesVisible, symbolAttributes});
}

int KxDXFfile::DXFWriter(KxCoreServices& services, KxFeedback& feedback, const QString& path, int layerMode,
                         const std::map<QString, KxLayer*>& usedLayers, const tagFACE3D* faces,
                         const tagDRAWDESC* borders, const tagDRAWDESC* exclusions, const tagDRAWDESC* ridges)
{
    // The writer gets the face and line descriptions as pointers, so the caller must keep them
    // alive until this call returns.
    KxDXFWriter writer(path, faces, borders, exclusions, ridges);
    // There are no masked layers in this export, so an empty map takes their place.
    writer.SetLayerProperties(layerMode, usedLayers, {});
    // Runs the writer without choices: polyline, attribute, image and hyperlink properties are not
    // set and stay as the constructor left them. For the same reason there are no list sizes to
    // check first.
    return DxfFileWriterRun(writer, services, feedback);
}
