#pragma once
// The file dialog of the transformation parameter dialogs: picks a PARAM.DAT file to load or to save.

#include <QString>

namespace KxTransParam
{
/// Runs the file dialog over PARAM.DAT files starting at `current`: for opening (the file must exist)
/// or for saving. The chosen path; empty when cancelled.
QString ChooseFile(const QString& current, bool save);
} // namespace KxTransParam
