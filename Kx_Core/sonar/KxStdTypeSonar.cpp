// The file-type registry's makers of the sounding files, kept beside their classes so that the registry includes
// none of them.

#include "stdfile/KxStdType.h"

#include "sonar/KxDesyFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeSonarFile(unsigned type, KxPersistence* persist)
{
    std::unique_ptr<KxSonarFile> file =
        type == KxDesyFile::kDesyType ? std::make_unique<KxDesyFile>() : std::make_unique<KxSonarFile>();
    file->SetPersist(persist);
    return file;
}
