#pragma once
// KxNetRegisterResources: registers the resources of Kx_Base and Kx_Core (KxCoreRegisterResources), then those
// of Kx_Net (its computations' strings through KxNetRegisterComputationResources), in the process registry.
// Programs and the test main call it at start, after the QApplication exists; later calls do nothing.

void KxNetRegisterResources();
