#pragma once
// KxGeoRegisterResources: registers the resources of Kx_Base and Kx_Core (KxCoreRegisterResources), then those
// of Kx_Geo (its computations' strings through KxGeoRegisterComputationResources), in the process registry.
// Programs and the test main call it at start, after the QApplication exists; later calls do nothing.

void KxGeoRegisterResources();
