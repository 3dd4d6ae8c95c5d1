// The 3D objects file reader on any bytes: every object it takes is valid and sorted by kind, and the objects
// written again read back as the same kinds and names.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("objects.O"));
    KxObjects3DFacade objects(nullptr, KxCoreServices::Get());
    const int loaded = objects.LoadFile(path, KxFeedback::Silent());
    kxfuzz::Require(loaded == (objects.GetCount() > 0 ? 1 : 0), "a file loads exactly when it gives an object");
    for (std::int64_t i = 0; i < objects.GetCount(); ++i) {
        kxfuzz::Require(objects.GetObject3D(i)->IsValid() == 1, "only valid objects are kept");
        if (i > 0)
            kxfuzz::Require(objects.GetType(i - 1) <= objects.GetType(i), "the kinds in the order of their types");
    }
    if (objects.GetCount() == 0) return 0;
    const QString again = host.EmptyFolder(QStringLiteral("objects")) + QStringLiteral("/again.O");
    kxfuzz::Require(objects.SaveFile(again, 4, KxFeedback::Silent()) == 1, "the objects read are written");
    KxObjects3DFacade reread(nullptr, KxCoreServices::Get());
    kxfuzz::Require(reread.LoadFile(again, KxFeedback::Silent()) == 1, "the written file reads");
    kxfuzz::Require(reread.GetCount() == objects.GetCount(), "the written file holds every object");
    for (std::int64_t i = 0; i < objects.GetCount(); ++i)
        kxfuzz::Require(reread.GetType(i) == objects.GetType(i) && reread.GetName(i) == objects.GetName(i),
                        "each object reads back as its kind and name");
    host.ForgetReports();
    return 0;
}
