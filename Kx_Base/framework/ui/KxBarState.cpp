// KxBarState: the bar state of a main frame in the user's settings.

#include "framework/ui/KxBarState.h"

#include "files/KxPersistence.h"

#include <QMainWindow>

namespace
{
// Keeps the bar layout of a main window as one text value per profile. Save and Load build the
// same section and key, and both return 0 without a window or a settings object.
const QString kKey = QStringLiteral("STATE");
} // namespace

QString KxBarState::Section(const QString& profile)
{
    return profile + QStringLiteral("-Bars");
}

int KxBarState::Save(QMainWindow* window, KxPersistence* persist, const QString& profile)
{
    if (!window || !persist)
        return 0;
    // Base64 is plain ASCII, so the trip through Latin-1 loses nothing.
    QString state = QString::fromLatin1(window->saveState().toBase64());
    return persist->SaveKey(1, Section(profile), kKey, &state) ? 1 : 0;
}

int KxBarState::Load(QMainWindow* window, KxPersistence* persist, const QString& profile)
{
    if (!window || !persist)
        return 0;
    QString state;
    persist->LoadKey(1, Section(profile), kKey, &state);
    // An empty text counts as nothing stored; the window keeps its present layout.
    if (state.isEmpty())
        return 0;
    return window->restoreState(QByteArray::fromBase64(state.toLatin1())) ? 1 : 0;
}
