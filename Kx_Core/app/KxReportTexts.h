#pragma once
// The strings of the report writer and the report templates (5250 to 5273), registered in the string
// table of the core library; a program may override them with its own table.

#include <QString>

namespace kxreports
{
/// String `id` of the string table (the report writer's own text when no module overrides it).
QString Text(unsigned id);
/// The module tag and help id of the report writer's messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("Reports");
    return module;
}
constexpr unsigned kHelpId = 5240;
} // namespace kxreports
