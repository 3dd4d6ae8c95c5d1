// A drawing hand-over archive (".MFZ") of any bytes through its load path: its drawing files noted, the
// archive unpacked beside itself (the load-archive dialog stands in as the direct unpacking of a handed-over
// project), the drawing file found there and loaded.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxArchiveDialogLink.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawArchiveUnpack.h"
#include "document/KxDrawDoc.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace
{
/// Takes every file of the archive's base name, as a user who confirms the dialog unchanged.
class DirectArchiveLink : public KxArchiveDialogLink
{
public:
    explicit DirectArchiveLink(KxFeedback& feedback) : m_feedback(feedback) {}
    int RunSaveArchive(const QString&, const QString&, std::vector<QString>&) override { return 0; }
    int RunLoadArchive(const QString& archivePath) override
    {
        return KxCoorBase::UnzipArchive(archivePath, 1, nullptr, m_feedback);
    }

private:
    KxFeedback& m_feedback;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    host.EmptyFolder(QStringLiteral("drawarchive"));
    const QString archive = host.WriteInput(data, size, QStringLiteral("drawarchive/FUZZ.MFZ"));
    {
        KxSilentFeedback feedback;
        DirectArchiveLink link(feedback);
        KxArchiveDialogLink* previous = KxArchiveDialogLink::Install(&link);
        KxDrawArchiveUnpack unpack(archive);
        if (unpack.Unpack(feedback) == 1) {
            const QString drawing = unpack.FindDrawing(0);
            KxDrawDoc doc(KxCoreServices::Get());
            if (!drawing.isEmpty())
                doc.LoadMetaFile(drawing, 0, feedback);
        }
        KxArchiveDialogLink::Install(previous);
    }
    host.ForgetReports();
    return 0;
}
