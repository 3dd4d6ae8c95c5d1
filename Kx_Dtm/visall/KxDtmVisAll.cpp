/*
 * Answers whether an export provider is registered in this program.
 */
#include "api/KxDtmVisAll.h"

#include "visall/KxVisAllProvider.h"

bool KxDtmVisAll::IsInstalled()
{
    return KxVisAllProvider::Registered() != nullptr;
}
