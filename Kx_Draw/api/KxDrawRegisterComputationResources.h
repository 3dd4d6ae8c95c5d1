#pragma once
// KxDrawRegisterComputationResources: registers the strings of Kx_Draw's computations (and of the libraries below it)
// in the process registry, so that a program without user interface (a batch run, a test of the computation
// archives) finds the texts of its questions and notes. KxDrawRegisterResources calls it; later calls do nothing.

void KxDrawRegisterComputationResources();
