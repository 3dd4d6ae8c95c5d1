/*
 * Picks the reader class for a raw type by a chain of type tests and hands it back with its file
 * name already set. Types that no test matches go to the registry, whose result is returned
 * unchanged, so callers must be ready for null.
 */
#include "fieldrep/KxFieldReaders.h"

#include "fieldrep/KxRawGeodiFile.h"
#include "fieldrep/KxRawJobXMLReader.h"
#include "fieldrep/KxRawLeicaFile.h"
#include "fieldrep/KxRawSokkiaFile.h"
#include "fieldrep/KxRawTrimbleFile.h"
#include "fieldrep/KxRawZeissFile.h"
#include "rawconv/KxRawLandXMLFile.h"
#include "rawfile/KxRawType.h"

std::unique_ptr<KxRawFile> KxFieldReaders::CreateRawFile(const QString& path, unsigned type, KxFeedback& feedback,
                                                         const QString& nameColumns)
{
    // The column range is set before the file name; no other branch uses `nameColumns`.
    if (type >= 8 && type <= 11) {
        auto reader = std::make_unique<KxRawZeissFile>(type, feedback);
        reader->SetNameColumns(nameColumns);
        reader->SetFileName(path);
        return reader;
    }
    if (type == 16) {
        auto reader = std::make_unique<KxRawTrimbleFile>(feedback);
        reader->SetFileName(path);
        return reader;
    }
    if (type == 22) {
        auto reader = std::make_unique<KxRawJobXMLReader>(feedback);
        reader->SetFileName(path);
        return reader;
    }
    if (type == 2) {
        auto reader = std::make_unique<KxRawGeodiFile>(feedback);
        reader->SetFileName(path);
        return reader;
    }
    // One class serves both formats, so the type must go to the constructor to tell them apart.
    if (type == 5 || type == 6) {
        auto reader = std::make_unique<KxRawSokkiaFile>(type, feedback);
        reader->SetFileName(path);
        return reader;
    }
    if (type == 3 || type == 4) {
        auto reader = std::make_unique<KxRawLeicaFile>(type, feedback);
        reader->SetFileName(path);
        return reader;
    }
    if (type == KxRawLandXMLFile::kRawType) {
        auto reader = std::make_unique<KxRawLandXMLFile>(feedback);
        reader->SetFileName(path);
        return reader;
    }
    // This fallback must stay last, as it would also take the types tested above.
    return KxRawType().CreateRawFile(path, type, feedback);
}
