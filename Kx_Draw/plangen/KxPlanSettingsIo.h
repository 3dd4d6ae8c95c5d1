#pragma once
// KxPlanSettingsIo: loads and saves a settings struct of the plan generation through the settings chain. A struct
// lists its keys with its defaults in Keys(f), calling f(key, &member) once per key; the option dialogs and the
// builders load through the same struct, so that defaults and keys have one place.

#include "files/KxPersistence.h"
#include "utilities/KxFeedback.h"

#include <QString>

namespace kxplansettingsio
{
/// Loads the section into the struct (keys missing from every file keep the struct's values); nothing without a
/// settings chain.
template <class Settings> void Load(KxPersistence* persist, int scope, const QString& section, Settings& settings)
{
    if (!persist) return;
    settings.Keys([&](const QString& key, auto* value) { persist->Register(key, value); });
    persist->LoadINI(scope, section);
    persist->Release(section);
}

/// Writes the struct's values into the section; 1 written, 0 failure (told through the feedback).
template <class Settings>
int Save(KxPersistence* persist, int scope, const QString& section, const Settings& settings, KxFeedback& feedback)
{
    if (!persist) return 0;
    // Binding loads the stored values into the registered copy; the values to write are put back afterwards.
    Settings copy = settings;
    persist->Release(section);
    copy.Keys([&](const QString& key, auto* value) { persist->Register(key, value); });
    persist->LoadINI(scope, section);
    copy = settings;
    return persist->SaveINI(section, 1, feedback);
}
} // namespace kxplansettingsio
