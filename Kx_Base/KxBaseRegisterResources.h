#pragma once
// KxBaseRegisterResources: registers the strings, dialog templates, menus and bitmaps of Kx_Base in the process
// registry (kxw::ResourceRegistry::Instance()) and installs the dialogs of the computations' decisions
// (KxDecisionDialogs) and the widget services of the platform layer (kxw::InstallWidgetServices); the strings of
// the computations come first (KxBaseRegisterComputationResources). It belongs to the user interface (Kx_Base_ui).
// Programs, the test main and the fuzz host call it at start, after the QApplication exists; later calls do nothing.

void KxBaseRegisterResources();
