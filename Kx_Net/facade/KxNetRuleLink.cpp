/*
 * Holds one process-wide formatter pointer, null until set; a later call replaces it.
 */
#include "facade/KxNetRuleLink.h"

namespace
{
KxNetRuleFormatter g_netRuleFormatter = nullptr;
} // namespace

void KxNetSetRuleFormatter(KxNetRuleFormatter formatter)
{
    g_netRuleFormatter = formatter;
}

KxNetRuleFormatter KxNetGetRuleFormatter()
{
    return g_netRuleFormatter;
}
