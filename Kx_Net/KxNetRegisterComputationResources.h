#pragma once
// KxNetRegisterComputationResources: registers the strings of Kx_Net's computations (and of the libraries below it)
// in the process registry, so that a program without user interface (a batch run, a test of the computation
// archives) finds the texts of its questions and notes, and installs the maker of the projects' networks. KxNetRegisterResources calls it; later calls do nothing.

void KxNetRegisterComputationResources();
