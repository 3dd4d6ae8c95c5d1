// KxDXFWriter: raster images as IMAGE entities (2004 and 2012) with their IMAGEDEF and IMAGEDEF_REACTOR objects, the
// image dictionary and the classes section that names the three kinds.

#include "dxf/KxDXFWriter.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxImage.h"
#include "dxf/KxDxfStream.h"

#include <dxflib/dl_attributes.h>

#include <QFileInfo>
#include <cmath>

namespace
{
/// The fixed handles of the image dictionary and of the raster variables.
constexpr int kDxfWriterImagesDictionary = 0x2F;
constexpr int kDxfWriterImagesVariables = 0x30;
/// Degrees per radian, as the drawing's angles take it.
constexpr double kDxfWriterImagesDegrees = 57.2957795;
} // namespace

// Writes one image element as an IMAGE entity and records it in m_images, from which
// WriteImageObjects later writes the definition and the reactor. It returns 0, with nothing
// written or recorded, when the element is null or no image, when the file has no handles or when
// no image is found under the element's key.
int KxDXFWriter::WriteImage(const tagDRAWDESC* e, double shift)
{
    if (!m_pWriter || !e || !KxDrawDesc::IsImage(e->nType) || !HasHandles() || !m_pImages) return 0;
    const int key = KxDrawDesc::ImageKey(e);
    const KxImage* image = m_pImages->GetImage(key);
    if (!image) return 0;
    const double* d = KxDrawDesc::Slots(e);
    const double width = image->GetWidth();
    const double height = image->GetHeight();
    const double pixel = d[2];
    const double rotation = d[3];
    const double opacity = e->nType == kDrawImage ? d[8] : d[6];
    double c = 1.0;
    double s = 0.0;
    // Up to 1e-6 degrees the cosine and sine stay exactly 1 and 0, so that an upright image gets
    // axis-parallel vectors without rounding residue.
    if (std::fabs(rotation) > 1e-6) {
        c = std::cos(rotation / kDxfWriterImagesDegrees);
        s = std::sin(rotation / kDxfWriterImagesDegrees);
    }
    // The element holds the upper left corner; the entity takes the lower left one.
    const double x = ScaleForPSpace(shift + d[0] + height * s * pixel);
    // With 100 pixel rows of 0.1 each and the upper left corner at (10, 50), an upright image
    // starts at (10, 40); turned by 90 degrees it starts at (20, 50), before shift and paper
    // scaling.
    const double y = ScaleForPSpace(d[1] - height * c * pixel);
    KxDxfStream& dw = *m_pWriter;
    const unsigned handle = WriteEntityHead("IMAGE", GetAttributes(e), "AcDbRasterImage");
    // The two handles after the entity's own are kept for its IMAGEDEF and IMAGEDEF_REACTOR, which
    // groups 340 and 360 name before those objects exist in the file. Without the skip the next
    // entity would take the same numbers.
    dw.SkipHandles(handle + 3ul);
    dw.dxfInt(90, 0);
    WritePoint3(10, x, y, 0.0);
    // Groups 11 and 12 span a single pixel along the image's width and height; the reader
    // multiplies them by the pixel counts of groups 13 and 23.
    WritePoint3(11, ScaleForPSpace(pixel * c), ScaleForPSpace(pixel * s), 0.0);
    WritePoint3(12, ScaleForPSpace(-pixel * s), ScaleForPSpace(pixel * c), 0.0);
    dw.dxfReal(13, width);
    dw.dxfReal(23, height);
    dw.dxfHex(340, static_cast<int>(handle + 1));
    // The value 15 is 7 with bit 8 added, the bit that turns transparency on.
    dw.dxfInt(70, (e->nInfo & kImageTransparent) ? 15 : 7);
    dw.dxfInt(280, 0);
    dw.dxfInt(281, 50);
    dw.dxfInt(282, 50);
    // Group 283 is a fade, the reverse of opacity: 0.75 rounds to 75 and is written as 25.
    dw.dxfInt(283, 100 - static_cast<int>(opacity * 100.0 + 0.5));
    dw.dxfHex(360, static_cast<int>(handle + 2));
    dw.dxfInt(71, 1);
    dw.dxfInt(91, 2);
    // The clip rectangle runs along the outer edges of the border pixels, half a pixel beyond
    // their centres: a width of 200 gives -0.5 to 199.5.
    dw.dxfReal(14, -0.5);
    dw.dxfReal(24, -0.5);
    dw.dxfReal(14, width - 0.5);
    dw.dxfReal(24, height - 0.5);
    m_images.push_back({key, pixel, handle + 1, handle + 2, handle});
    return 1;
}

// Pairs each record's name with its IMAGEDEF handle, in the order of m_images. Names are compared
// without regard to case, so plan.png, plan.tif and Plan.jpg become plan, plan_2 and Plan_3. An
// image placed twice has two records and therefore two names.
std::vector<std::pair<std::string, int>> KxDXFWriter::ImageDictionaryEntries() const
{
    // Each image under its file's name; names that come twice get "_2", "_3", ...
    std::vector<std::pair<std::string, int>> entries;
    QStringList names;
    for (const ImageRecord& record : m_images) {
        const KxImage* image = m_pImages ? m_pImages->GetImage(record.key) : nullptr;
        const QString base = image ? QFileInfo(image->GetFileName()).completeBaseName() : QStringLiteral("Unknown");
        QString name = base;
        for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n)
            name = base + QStringLiteral("_%1").arg(n);
        names << name;
        entries.emplace_back(ToDxfText(name), static_cast<int>(record.definition));
    }
    return entries;
}

void KxDXFWriter::WriteClassesSec()
{
    KxDxfStream& dw = *m_pWriter;
    dw.dxfString(0, "SECTION");
    dw.dxfString(2, "CLASSES");
    const struct
    {
        const char* record;
        const char* name;
        int proxy;
        int entity;
    } classes[] = {{"IMAGEDEF", "AcDbRasterImageDef", 0, 0},
                   {"IMAGE", "AcDbRasterImage", 127, 1},
                   {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", 1, 0}};
    for (const auto& c : classes) {
        dw.dxfString(0, "CLASS");
        dw.dxfString(1, c.record);
        dw.dxfString(2, c.name);
        dw.dxfString(3, "ISM");
        dw.dxfInt(90, c.proxy);
        dw.dxfInt(91, 1);
        dw.dxfInt(280, 0);
        // Only IMAGE is an entity; the other two classes are plain objects and carry 0.
        dw.dxfInt(281, c.entity);
    }
    dw.dxfString(0, "ENDSEC");
}

// Has to run after the entities, because WriteImage fills m_images while they are written. With no
// images it still writes an empty dictionary and the raster variables.
void KxDXFWriter::WriteImageObjects()
{
    KxDxfStream& dw = *m_pWriter;
    dw.dxfString(0, "DICTIONARY");
    dw.dxfHex(5, kDxfWriterImagesDictionary);
    dw.dxfHex(330, 0x0C);
    dw.dxfString(100, "AcDbDictionary");
    dw.dxfInt(280, 0);
    dw.dxfInt(281, 1);
    for (const auto& [name, handle] : ImageDictionaryEntries()) {
        dw.dxfString(3, name);
        dw.dxfHex(350, handle);
    }
    dw.dxfString(0, "RASTERVARIABLES");
    dw.dxfHex(5, kDxfWriterImagesVariables);
    dw.dxfHex(330, 0x0C);
    dw.dxfString(100, "AcDbRasterVariables");
    dw.dxfInt(90, 0);
    dw.dxfInt(70, 0);
    dw.dxfInt(71, 1);
    dw.dxfInt(72, 3);
    for (const ImageRecord& record : m_images) {
        const KxImage* image = m_pImages->GetImage(record.key);
        if (!image) continue;
        dw.dxfString(0, "IMAGEDEF");
        dw.dxfHex(5, static_cast<int>(record.definition));
        // The reactors group names the dictionary and the reactor object; the single 330 after the
        // closing brace is the owner.
        dw.dxfString(102, "{ACAD_REACTORS");
        dw.dxfHex(330, kDxfWriterImagesDictionary);
        dw.dxfHex(330, static_cast<int>(record.reactor));
        dw.dxfString(102, "}");
        dw.dxfHex(330, kDxfWriterImagesDictionary);
        dw.dxfString(100, "AcDbRasterImageDef");
        dw.dxfInt(90, 0);
        const QString file = image->GetFileName();
        dw.dxfString(1, ToDxfText(m_imageNamesWithoutFolder ? QFileInfo(file).fileName() : file));
        dw.dxfReal(10, image->GetWidth());
        dw.dxfReal(20, image->GetHeight());
        dw.dxfReal(11, record.pixel);
        dw.dxfReal(21, record.pixel);
        dw.dxfInt(280, 1);
        dw.dxfInt(281, 2);
    }
    // Each reactor points back to its IMAGE entity, closing the ring of entity, definition and
    // reactor by the handles that WriteImage reserved.
    for (const ImageRecord& record : m_images) {
        dw.dxfString(0, "IMAGEDEF_REACTOR");
        dw.dxfHex(5, static_cast<int>(record.reactor));
        dw.dxfHex(330, static_cast<int>(record.image));
        dw.dxfString(100, "AcDbRasterImageDefReactor");
        dw.dxfInt(90, 2);
        dw.dxfHex(330, static_cast<int>(record.image));
    }
}
