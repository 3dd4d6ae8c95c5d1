// The file-type registry's maker of the CARD/1 exchange files, kept beside their class so that the registry includes
// none of it.

#include "stdfile/KxStdType.h"

#include "card1/KxCard1File.h"

std::unique_ptr<KxStdFile> KxStdType::MakeCard1File(unsigned type)
{
    if (type == KxCard1File::kPointType || type == KxCard1File::kPolygonType)
        return std::make_unique<KxCard1File>(static_cast<int>(type));
    return nullptr;
}
