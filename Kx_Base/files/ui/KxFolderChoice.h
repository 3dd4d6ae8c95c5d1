#pragma once
// KxChooseFolder: the folder choice of the file operation dialogs ("Zielverzeichnis...").

#include <QString>

/// Asks for a folder, starting in `start`, with the caption; the chosen folder with trailing "/", or
/// an empty text when the user cancelled.
QString KxChooseFolder(const QString& caption, const QString& start);
