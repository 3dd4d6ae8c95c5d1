#include "engine/KxDrawData.h"

KxDrawData::KxDrawData() = default;

KxDrawData::~KxDrawData() = default;
