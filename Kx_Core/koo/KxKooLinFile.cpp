/*
 * Hands the base type 64, for which IsLineFile is true and IsKsd false.
 */
#include "koo/KxKooLinFile.h"

KxKooLinFile::KxKooLinFile(KxPointArray* projectPoints) : KxKooFile(kKooLineType, projectPoints)
{
}
