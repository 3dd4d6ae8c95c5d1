#pragma once
// KxDtmRegisterComputationResources: registers the strings of Kx_Dtm's computations (and of the libraries below it)
// in the process registry, so that a program without user interface (a batch run, a test of the computation
// archives) finds the texts of its questions and notes, and installs the makers of the projects' terrain models and alignments. KxDtmRegisterResources calls it; later calls do nothing.

void KxDtmRegisterComputationResources();
