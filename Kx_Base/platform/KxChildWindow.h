#pragma once
// kxw::MakeChildWindow: turns a window that the platform made as a top-level dialog window into a plain
// child of its parent (the WS_CHILD style of a dialog template: property pages, sheets embedded in a
// dialog). Call it from the window's OnCreate, before its controls exist and before it is shown.

namespace kxw
{
class Wnd;

/// Puts the window's widget into its parent's widget as a child (no frame, no modality, resizable). False
/// when the window or its parent has no widget.
bool MakeChildWindow(Wnd& window);
} // namespace kxw
