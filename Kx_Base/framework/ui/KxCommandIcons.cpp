// KxCommandIcons: command pictures by name from the icon theme or the suite's SVGs.

#include "framework/ui/KxCommandIcons.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxWnd.h"

#include <QAbstractButton>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
/// Without a desktop's theme Qt knows no theme at all; the fallback theme is then the theme itself. Platforms
/// without a desktop theme (offscreen) know no search paths either: the freedesktop data folders' "icons" then.
void EnsureIconTheme()
{
    // The theme setup changes process-wide Qt settings, so it runs once, on the first lookup that
    // needs a theme.
    static bool done = false;
    if (done) return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = data + QStringLiteral("/icons");
        if (!paths.contains(icons) && QFileInfo(icons).isDir()) paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(QString::fromLatin1(KxCommandIcons::kFallbackTheme));
    // "hicolor" counts as no theme here; a real desktop theme stays active and the suite's theme
    // serves as its fallback.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(QString::fromLatin1(KxCommandIcons::kFallbackTheme));
}

QString SuiteIconPath(const QString& name)
{
    return QString::fromLatin1(KxCommandIcons::kSuiteIcons) + name + QStringLiteral(".svg");
}
} // namespace

void KxCommandIcons::Register(kxw::ResourceRegistry& registry, const QString& module,
                              std::initializer_list<std::pair<unsigned, const char*>> icons)
{
    // The picture's name is stored as a QString under the Icon type, and Name has to look it up
    // with that same pair of types.
    for (const auto& [id, name] : icons)
        registry.Add(module, kxw::ResourceType::Icon, int(id), QString::fromLatin1(name));
}

QString KxCommandIcons::Name(unsigned id)
{
    const QString* name = kxw::ResourceRegistry::Instance().FindAs<QString>(kxw::ResourceType::Icon, int(id));
    return name ? *name : QString();
}

QIcon KxCommandIcons::Icon(unsigned id)
{
    const QString name = Name(id);
    return name.isEmpty() ? QIcon() : Named(name);
}

bool KxCommandIcons::HasSuiteIcon(const QString& name)
{
    return QFile::exists(SuiteIconPath(name));
}

QIcon KxCommandIcons::Named(const QString& name)
{
    const QIcon suite = HasSuiteIcon(name) ? QIcon(SuiteIconPath(name)) : QIcon();
    // Names with this prefix never reach the theme lookup: without a suite SVG the result is a
    // null icon.
    if (name.startsWith(QStringLiteral("kx-"))) return suite;
    EnsureIconTheme();
    // The theme's picture wins and the suite's SVG steps in when the theme has none, so the theme
    // must have been set up by now.
    return QIcon::fromTheme(name, suite);
}

void KxCommandIcons::PutOnButton(kxw::Wnd* button, unsigned iconId, const QString& tip)
{
    auto* widget = button ? qobject_cast<QAbstractButton*>(button->GetWidget()) : nullptr;
    if (!widget) return;
    const QIcon icon = Icon(iconId);
    if (!icon.isNull()) {
        // The caption has to be read before setText clears it, as it becomes the name for
        // assistive tools. Without an icon the caption stays visible and just the tip is set.
        widget->setAccessibleName(widget->text());
        widget->setIcon(icon);
        widget->setText(QString());
    }
    widget->setToolTip(tip);
}
