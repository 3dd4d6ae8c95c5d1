#pragma once
// Planted: a header without calls.
class KxPlantedMessages;
