/*
 * Five fields, all integers but the text at index 1.
 */
#include "editor/KxColWriteEvent.h"

KxColWriteEvent::KxColWriteEvent() : KxFieldEvent(kType, "EditColWrite", "itiii") {}
