/*
 * The letters type the fields by index: i integer, r real, t text.
 */
#include "editor/KxColCalcEvent.h"

KxColCalcEvent::KxColCalcEvent() : KxFieldEvent(kType, "EditColCalc", "irrtiitiii") {}
