#pragma once
// KxDrawRegisterResources: registers the resources of Kx_Base and Kx_Core (KxCoreRegisterResources), then those
// of Kx_Draw, in the process registry, and installs the drawing document's views (KxDrawDocViewLink). It belongs
// to the user interface (Kx_Draw_ui). Programs and the test main call it at start, after the QApplication exists;
// later calls do nothing.

void KxDrawRegisterResources();
