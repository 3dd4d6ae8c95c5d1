// The file-type registry's makers of the sounding files, kept beside their classes so that the registry includes
// none of them.

#include "stdfile/KxStdType.h"

#include "sonar/KxDesyFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeSonarFile(unsigned type)
{
    if (type == KxDesyFile::kDesyType)
        return std::make_unique<KxDesyFile>();
    return std::make_unique<KxSonarFile>();
}
