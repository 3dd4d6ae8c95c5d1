#pragma once
// KxNetRegisterResources: registers the resources of the libraries below Kx_Net (KxCoreRegisterResources) and the
// network library's own. Programs and the test main call it at start, after the QApplication exists; later calls
// do nothing.

void KxNetRegisterResources();
