#pragma once
// Registers the file manager's resources: those of the base library, and the strings of the core and geodetic
// computations whose readers the print view uses, so that their questions and notes show their texts; once per
// process.
void NkRegisterResources();
