#pragma once
// Registers the resources of the drawing library and below, then the main program's own (English) ones under the
// program module "ORTELA", which look-ups search first. Safe to call more than once.

void OrtelaRegisterResources();
