#pragma once
// KxBaseRegisterResources: registers the strings, dialog templates, menus and bitmaps of Kx_Base in the process
// registry (kxw::ResourceRegistry::Instance()) and installs the dialogs of the computations' decisions
// (KxDecisionDialogs). Programs, the test main and the fuzz host call it at start,
// after the QApplication exists; later calls do nothing.

void KxBaseRegisterResources();
