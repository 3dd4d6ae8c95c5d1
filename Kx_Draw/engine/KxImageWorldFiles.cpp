// KxImageWorldFiles: the world files of selected images.

#include "engine/KxImageWorldFiles.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxImage.h"
#include "files/KxFileAPI.h"
#include "sheet/KxDrawSheet.h"

#include <QFileInfo>

std::vector<KxImageWorldFiles::Entry> KxImageWorldFiles::Collect(KxDrawSheet& sheet)
{
    std::vector<Entry> entries;
    const double scale = sheet.GetScale();
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (!e || e->nType != kDrawImage) continue;
        const double* d = KxDrawDesc::Slots(e);
        Entry entry;
        // The text behind the image slots can hold several "|"-separated parts; the path is the
        // first one.
        entry.picture = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kImageSlots)).section(u'|', 0, 0);
        entry.world = WorldFileName(entry.picture);
        const KxPoint corner = sheet.PlanToUtm(d[0], d[1]);
        entry.x = corner.x;
        entry.y = corner.y;
        // Dividing by 100 turns centimetres into metres and dividing by the scale goes from plan
        // to ground: 0.05 at scale 0.001 gives 0.05 / 0.1 = 0.5. A scale of zero or less gives 0
        // instead of a division by zero.
        entry.pixelSize = scale > 0.0 ? d[2] / (100.0 * scale) : 0.0;
        entry.angle = sheet.GetDxfAngle(d[3]);
        // The key is kept so that Write can check the image table without going back to the
        // element.
        entry.imageKey = KxDrawDesc::ImageKey(e);
        entries.push_back(entry);
    }
    return entries;
}

QString KxImageWorldFiles::WorldFileName(const QString& picture)
{
    // The empty result is the mark by which Existing and Write pass over an entry.
    if (QFileInfo(picture).suffix().size() < 2) return QString();
    return KxImage::GetWorldFileName(picture);
}

QStringList KxImageWorldFiles::Existing(const std::vector<Entry>& entries)
{
    QStringList existing;
    // A size above 0.5 means at least one byte, so an empty file is not reported.
    for (const Entry& entry : entries)
        if (!entry.world.isEmpty() && KxFileAPI::SizeOf(entry.world) > 0.5) existing << entry.world;
    return existing;
}

int KxImageWorldFiles::Write(const std::vector<Entry>& entries, const KxCoreServices& images)
{
    int written = 0;
    for (const Entry& entry : entries) {
        // A picture that is not loaded or has no extension counts as not written.
        if (entry.world.isEmpty() || !images.GetImage(entry.imageKey)) continue;
        // A failed save does not stop the loop, so the result can be smaller than the number of
        // entries.
        if (KxImage::SaveWorld(entry.world, entry.x, entry.y, entry.pixelSize, entry.angle)) ++written;
    }
    return written;
}
