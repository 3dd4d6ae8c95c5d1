#pragma once
// KxCoreRegisterResources: registers the resources of Kx_Base (KxBaseRegisterResources), then those of Kx_Core,
// in the process registry, and installs the decision dialogs of the point store and the report writer's windows
// (KxReportWindowLink). It belongs to the user interface (Kx_Core_ui). Programs, the test main and the fuzz host
// call it at start, after the QApplication exists; later calls do nothing.

void KxCoreRegisterResources();
