/*
 * Hands the base type 50, for which IsKsd is true and IsLineFile false.
 */
#include "koo/KxKsdPtFile.h"

KxKsdPtFile::KxKsdPtFile(KxPointArray* projectPoints) : KxKooFile(kKsdPointType, projectPoints)
{
}
