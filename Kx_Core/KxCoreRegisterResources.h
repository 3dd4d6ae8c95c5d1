#pragma once
// KxCoreRegisterResources: registers the resources of Kx_Base (KxBaseRegisterResources), then those of Kx_Core,
// in the process registry. Programs, the test main and the fuzz host call it at start, after the QApplication
// exists; later calls do nothing.

void KxCoreRegisterResources();
