#pragma once
// The "Layernamen" group of the plan's option dialogs: the layer button with its preview, which stands for the one
// layer of the kind and is enabled while the alignment names are not distinguished, and the layer chosen through
// the layer table. UI thread only.

#include <QString>

class KxFeedback;
namespace kxw
{
class Wnd;
}

namespace kxplanlayergroup
{
/// Enables the button while the names are not distinguished; the preview shows the layer then, else nothing.
void Show(kxw::Wnd& dialog, int button, int preview, bool distinguish, const QString& layer);
/// The layer table's choice into the layer (unchanged when the user cancels or there is no table).
void Pick(QString& layer, KxFeedback& feedback);
} // namespace kxplanlayergroup
