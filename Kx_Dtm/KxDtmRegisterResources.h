#pragma once
// KxDtmRegisterResources: registers the resources of Kx_Base and Kx_Core (KxCoreRegisterResources), then those
// of Kx_Dtm (its computations' strings through KxDtmRegisterComputationResources), in the process registry.
// Programs and the test main call it at start, after the QApplication exists; later calls do nothing.

void KxDtmRegisterResources();
