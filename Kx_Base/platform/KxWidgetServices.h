#pragma once
// kxw::InstallWidgetServices: hands the computation side of the platform layer what only Qt Widgets knows - the
// system beep (kxw::Beep) and the scroll-bar width of the widget style (kxw::ScreenInfo). KxBaseRegisterResources
// calls it at start; later calls change nothing.

namespace kxw
{
void InstallWidgetServices();
} // namespace kxw
