/*
 * Lays out the event for its base class: text at index 0, kind at 1, options from 2 to 7.
 */
#include "editor/KxFindEvent.h"

KxFindEvent::KxFindEvent() : KxFieldEvent(kType, "EditFind", "tiiiiiii") {}
