// The table of user formats: the input up to its first form feed is the project's "CONFIG.INI", whose
// collections "UserCorFile" and "UserGeoFile" hold the user's column and geographic formats; the rest is a file
// read with each of them. The file-type registry lists every format with its texts and filters, and every user
// format it lists makes a file object (or refuses its descriptor) that reads the file to its end.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"

#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <memory>

namespace
{
void UserFormatsFuzzList(KxStdType& types, unsigned category, bool everyEntry)
{
    const int count = types.GetTypeCount(category, 1);
    for (int index = 0; index < count; ++index) {
        // The built-in entries and their texts are the same for every input, and listing them took nine tenths
        // of the time (the lookup by filter description walks the list from its start): the first input lists
        // them all, every later one the first entry and the user formats it made.
        const unsigned type = types.GetType(index, category, 1);
        if (!everyEntry && index > 0 && !KxStdType::IsUser(type) && !KxStdType::IsUserGeo(type))
            continue;
        types.GetDescriptor(type);
        types.GetDescription(index, category, 1);
        types.GetFilter(index, category, 1);
        int found = -1;
        types.GetType(types.GetFilterDesc(index, category, 1), &found, category);
        kxfuzz::Require(found >= 0 && found <= index, "a listed filter description finds a format");
    }
    types.GetFileFilter(category, 1, 1, u'|');
}

/// Every user format of the kind (column or geographic) makes its file object of the sample, written at `path`.
void UserFormatsFuzzRead(KxStdType& types, bool geographic, const QByteArray& sample, const QString& path,
                         KxFeedback& feedback)
{
    const unsigned first = geographic ? 500 : 200;
    const int count = geographic ? types.GetUserGeoCount() : types.GetUserCount();
    for (unsigned type = first; type < first + static_cast<unsigned>(count); ++type) {
        const QString descriptor = geographic ? types.GetUserGeoFormat(type) : types.GetUserFormat(type);
        kxfuzz::Require(!descriptor.isEmpty(), "a counted user format has a descriptor");
        std::unique_ptr<KxStdFile> file = types.CreateStdFile(path, type, nullptr, 0, feedback);
        if (file)
            kxfuzz::ReadStdFile(*file, reinterpret_cast<const uint8_t*>(sample.constData()),
                                static_cast<size_t>(sample.size()), QStringLiteral("sample.txt"));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    KxPersistence* settingsChain = KxServices::Get().GetPersist();
    kxfuzz::Require(settingsChain != nullptr, "the application keeps settings");
    KxPersistence& persist = *settingsChain;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\f');
    // The project's folder is the host's for every input: its settings file is found once.
    static const QString settings = persist.GetProjectFile();
    {
        QFile file(settings);
        kxfuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "settings file not written");
        file.write(split < 0 ? bytes : bytes.left(split));
    }
    persist.ResetChain();
    const QByteArray sample = split < 0 ? QByteArray() : bytes.mid(split + 1);
    {
        KxSilentFeedback feedback;
        KxStdType types(&KxCoreServices::Get());
        static bool firstInput = true;
        for (const unsigned category : {0u, 3u, 6u})
            UserFormatsFuzzList(types, category, firstInput);
        firstInput = false;
        // The sample is written once for both kinds of format (each file object's read writes it again where it
        // reads it, at the same path).
        const QString path = host.WriteInput(reinterpret_cast<const uint8_t*>(sample.constData()),
                                             static_cast<size_t>(sample.size()), QStringLiteral("sample.txt"));
        UserFormatsFuzzRead(types, false, sample, path, feedback);
        UserFormatsFuzzRead(types, true, sample, path, feedback);
    }
    // The settings file stays until the next input writes over it: removed, it was made anew on the disk at every
    // input (the file system's search for a free entry took a tenth of the time).
    persist.ResetChain();
    host.ForgetReports();
    return 0;
}
