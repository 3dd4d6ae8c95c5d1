#pragma once
// KxRawTopconFile: the raw file of the Topcon types (FC2 7, FC6/GTS7 17, RAW 20). It adds nothing to the native
// raw file: the Topcon files are converted by the Topcon converter of the reformat driver, and the raw-type
// registry makes the plain KxRawFile for these types.

#include "rawfile/KxRawFile.h"

class KxRawTopconFile : public KxRawFile
{
public:
    explicit KxRawTopconFile(KxFeedback& feedback);
    ~KxRawTopconFile() override;
};
