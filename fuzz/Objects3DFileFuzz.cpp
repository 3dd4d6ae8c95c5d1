// The 3D objects file reader on any bytes: every object it takes is valid and sorted by kind, and the objects
// written again read back as the same kinds and names. The file is written in the encoding the settings name for it
// (the ANSI code page unless the user chose another), which carries a character it lacks as "#": a name read from a
// UTF-8 or UTF-16 input may hold any character, and reads back as that encoding carries it.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
/// The name as the file's encoding (the settings' value for 3D object files) carries it.
QString Objects3DFuzzWrittenName(const QString& name)
{
    const int encoding = KxCoreServices::Get().GetSetting(37);
    if (encoding == 0) return DecodeCodePage(EncodeCodePage(name, kCodePageAnsi), kCodePageAnsi);
    if (encoding == 4) return DecodeCodePage(EncodeCodePage(name, kCodePageDos), kCodePageDos);
    return name;
}
} // namespace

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
    // The store orders the objects of a kind by name, and a name the encoding changed may take another place.
    std::vector<std::pair<int, QString>> written;
    std::vector<std::pair<int, QString>> read;
    for (std::int64_t i = 0; i < objects.GetCount(); ++i) {
        written.emplace_back(objects.GetType(i), Objects3DFuzzWrittenName(objects.GetName(i)));
        read.emplace_back(reread.GetType(i), reread.GetName(i));
    }
    std::sort(written.begin(), written.end());
    std::sort(read.begin(), read.end());
    kxfuzz::Require(read == written, "each object reads back as its kind and name");
    host.ForgetReports();
    return 0;
}
