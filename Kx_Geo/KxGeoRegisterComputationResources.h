#pragma once
// KxGeoRegisterComputationResources: registers the strings of Kx_Geo's computations (and of the libraries below it)
// in the process registry, so that a program without user interface (a batch run, a test of the computation
// archives) finds the texts of its questions and notes. KxGeoRegisterResources calls it; later calls do nothing.

void KxGeoRegisterComputationResources();
