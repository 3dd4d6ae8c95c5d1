#pragma once
// KxCommandIcons: the pictures of commands on tool-bar buttons where a bar's bitmap strips give none.
//
// A module registers, per command id, the name of the command's picture (ResourceType::Icon with a QString
// value, in its KXW_REGISTER_RESOURCES function): either a freedesktop icon name ("document-open",
// "zoom-fit-best") that the icon theme resolves, or a picture of the suite ("kx-polar"), an SVG of the
// suite's icon resource (":/kxicons/<name>.svg", from data/icons/). A theme name that the theme lacks falls
// back to the suite's SVG of that name when there is one. The theme is the desktop's; without one (no
// desktop session, Xvfb) it is kFallbackTheme, Debian's adwaita-icon-theme, which tools/deps installs.
//
//     KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME), {{57601, "document-open"}, {34311, "kx-polar"}});
//     action->setIcon(KxCommandIcons::Icon(34311));
//
// UI thread only.

#include <QIcon>
#include <QString>
#include <initializer_list>
#include <utility>

namespace kxw
{
class ResourceRegistry;
class Wnd;
} // namespace kxw

class KxCommandIcons
{
public:
    static constexpr const char* kFallbackTheme = "Adwaita";
    /// The folder of the suite's pictures in the Qt resources.
    static constexpr const char* kSuiteIcons = ":/kxicons/";

    /// Registers the picture names of commands for `module`.
    static void Register(kxw::ResourceRegistry& registry, const QString& module,
                         std::initializer_list<std::pair<unsigned, const char*>> icons);
    /// The registered picture name of a command; empty when none is registered.
    static QString Name(unsigned id);
    /// The picture of a command; null when none is registered or the name resolves to nothing.
    static QIcon Icon(unsigned id);
    /// The picture of a name: the theme's icon, else the suite's SVG of that name; null when neither exists.
    static QIcon Named(const QString& name);
    /// Whether the suite's own SVG of that name exists.
    static bool HasSuiteIcon(const QString& name);
    /// Puts the picture `iconId` on a push button of a dialog, as a button with an icon shows it: the picture stands
    /// for the text, which becomes the button's accessible name (a button whose picture resolves to nothing keeps
    /// its text). The tool tip is set in either case.
    static void PutOnButton(kxw::Wnd* button, unsigned iconId, const QString& tip);
};
