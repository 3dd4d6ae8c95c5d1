#pragma once
// KxBaseRegisterResources: registers the strings, dialog templates, menus and bitmaps of Kx_Base in the process
// registry (kxw::ResourceRegistry::Instance()). Programs, the test main and the fuzz host call it at start,
// after the QApplication exists; later calls do nothing.

void KxBaseRegisterResources();
