#pragma once
// KxFieldReaders: the readers of device files that carry stake-out results. Raw type 16 (Trimble DC) is read by
// KxRawTrimbleFile, the raw types 3 and 4 (Leica GSI-16 and GSI-8) by KxRawLeicaFile, raw type 2 (Geodimeter) by
// KxRawGeodiFile, the raw types 5 and 6 (Sokkia SDR2x and SDR33) by KxRawSokkiaFile, the raw types 8 to 11 (Zeiss)
// by KxRawZeissFile, raw type 22 (Trimble JobXML) by KxRawJobXMLReader and raw type 23 (LandXML) by
// KxRawLandXMLFile, which hand their records over item by item; every other raw type by the reader that the raw
// type registry makes (KxRawType::CreateRawFile).

#include <QString>
#include <memory>

class KxFeedback;
class KxRawFile;

class KxFieldReaders
{
public:
    /// A new reader of `type` for `path`, owned by the caller; null for a type without reader (the registry
    /// tells `feedback` so). The Zeiss types 8 to 11 read their names from `nameColumns` ("first-last").
    static std::unique_ptr<KxRawFile> CreateRawFile(const QString& path, unsigned type, KxFeedback& feedback,
                                                    const QString& nameColumns = QStringLiteral("22-30"));
};
