#pragma once
// The strings of the weighting rules (28171 to 28222): rule texts, test results, labels that follow the angle
// unit and the validation message, registered in the string table of the network library.

#include <QString>

namespace kxnetrules
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the weighting dialogs' messages.
inline const QString& SetupModule()
{
    static const QString module = QStringLiteral("SetupDlg");
    return module;
}
} // namespace kxnetrules
