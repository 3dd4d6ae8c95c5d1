// The member of the file-type registry that makes the REB point and line files; the factory
// (stdfile/KxStdTypeFactory.cpp) does not include them.

#include "stdfile/KxStdType.h"

#include "reb/KxDa1File.h"
#include "reb/KxDa30File.h"
#include "reb/KxDa48File.h"
#include "reb/KxDa80File.h"
#include "reb/KxDa49File.h"
#include "reb/KxDa45File.h"

std::unique_ptr<KxStdFile> KxStdType::MakeRebFile(unsigned type, KxPointArray* store)
{
    switch (type) {
    case 12:
    case 60:
        return std::make_unique<KxDa1File>(store, static_cast<int>(type));
    case 29:
    case 30:
        return std::make_unique<KxDa45File>(static_cast<int>(type));
    case 31:
    case 62:
        return std::make_unique<KxDa30File>(store, static_cast<int>(type));
    case 38:
        return std::make_unique<KxDa80File>(store, static_cast<int>(type));
    case 101:
        return std::make_unique<KxDa48File>();
    case 102:
        return std::make_unique<KxDa49File>();
    default:
        return nullptr;
    }
}
