// The file-type registry's maker of the instrument coordinate files, kept beside their classes so that the registry
// includes none of them.

#include "stdfile/KxStdType.h"

#include "instruments/KxGeodiFile.h"
#include "instruments/KxLeicaAscFile.h"
#include "instruments/KxLeicaFile.h"
#include "instruments/KxLeicaPtsFile.h"
#include "instruments/KxRW5File.h"
#include "instruments/KxSokkiaFile.h"
#include "instruments/KxTopconFile.h"
#include "instruments/KxTrimbleFile.h"
#include "instruments/KxZeissFile.h"

// The caller owns the object returned and must expect null, which a type number without a case
// here gives. `store` is passed on without being taken over here; the classes made for 39, 52, 54
// and 85 get no `lineMode`, and those for 52, 54 and 85 no `store` either.
std::unique_ptr<KxStdFile> KxStdType::MakeInstrumentFile(unsigned type, KxPointArray* store, int lineMode)
{
    switch (type) {
    case 15:
    case 68:
        // Type 68 reads lines even when the caller passes a `lineMode` of 0; type 15 does so only
        // on request.
        return std::make_unique<KxGeodiFile>(static_cast<int>(type), store, lineMode || type == 68);
    case 18:
    case 19:
    case 69:
    case 70:
        return std::make_unique<KxLeicaFile>(static_cast<int>(type), store, lineMode);
    case 20:
    case 21:
    case 71:
    case 72:
        return std::make_unique<KxSokkiaFile>(static_cast<int>(type), store, lineMode);
    case 22:
    case 23:
    case 73:
        // Type 73 needs no such condition here, because the constructor of KxTopconFile turns line
        // mode on for it.
        return std::make_unique<KxTopconFile>(static_cast<int>(type), store, lineMode);
    case 25:
    case 26:
    case 27:
    case 28:
    case 75:
    case 76:
    case 77:
    case 78:
        return std::make_unique<KxZeissFile>(static_cast<int>(type), store, lineMode);
    case 37:
    case 74:
        return std::make_unique<KxTrimbleFile>(static_cast<int>(type), store, lineMode);
    case 39:
        return std::make_unique<KxLeicaAscFile>(store);
    case 52:
    case 85:
        return std::make_unique<KxRW5File>(static_cast<int>(type), type == 85 ? 2 : 1);
    case 54:
        return std::make_unique<KxLeicaPtsFile>();
    default:
        return nullptr;
    }
}
