/*
 * Only builds the KxRawFile base with the feedback; destruction is defaulted.
 */
#include "rawfile/KxRawTopconFile.h"

KxRawTopconFile::KxRawTopconFile(KxFeedback& feedback) : KxRawFile(feedback)
{
}

KxRawTopconFile::~KxRawTopconFile() = default;
