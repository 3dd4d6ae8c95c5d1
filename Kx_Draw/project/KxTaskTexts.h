#pragma once
// Texts of the project's task functions and commands: the messages of their preconditions, the question before a
// running task is ended, and the answer of a task whose part is not there.

#include <QString>

namespace kxtasktext
{
inline constexpr unsigned kPicture = 1095;
inline constexpr unsigned kClearPicture = 1075;
inline const QString kModule = QStringLiteral("CoorView");
/// 11466: the running task is to be ended.
inline const QString kEndRunning =
    QStringLiteral("Eine (andere) Aufgabe wurde noch nicht abgeschlossen. Soll diese beendet werden?|&Ja|&Nein");
/// 11452 to 11455: the points a task needs.
inline const QString kOnePosition =
    QStringLiteral("Für die Aufgabe wird mindestens 1 Punkt mit gültiger Lage benötigt.");
inline const QString kPositions =
    QStringLiteral("Für die Aufgabe werden mindestens %d Punkte mit gültiger Lage benötigt.");
inline const QString kOneHeight = QStringLiteral("Für die Aufgabe wird mindestens 1 Höhenpunkt benötigt.");
inline const QString kPoints3D =
    QStringLiteral("Für die Aufgabe werden mindestens %d Punkte mit gültigen 3D-Koordiaten benötigt.");
/// 11369 with the parts of 11368 by kind: a second project is needed.
inline const QString kSecondProject =
    QStringLiteral("Die Aufgabe benötigt ein zweites Projekt%s.\n\nVersuchen Sie die Aufgabe noch einmal nachdem "
                   "Sie ein weiteres Projekt%s geöffnet haben.");
/// A task whose part or dialog is not built in this program: the part's name.
inline const QString kNotAvailable =
    QStringLiteral("Diese Aufgabe ist in dieser Programmversion nicht verfügbar: %s fehlt.");
} // namespace kxtasktext
