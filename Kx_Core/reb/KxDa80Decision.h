#pragma once
// KxDa80Decision: the items of a WSV point file (office code and info slots) that the user confirms in the dialog
// "DA 080 (WSV Punktdatei)" before the file is read or written; the file applies the answered settings.

#include "reb/KxDa80Settings.h"
#include "utilities/KxDecision.h"

class KxDa80Decision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6072;

    KxDa80Decision(bool loading, const KxDa80Settings& shown)
        : KxDecision(kDialogId, QStringLiteral("DA 080 (WSV Punktdatei)")), settings(shown), m_loading(loading)
    {
    }

    bool IsLoading() const { return m_loading; }
    /// The settings shown; the answer when the dialog was confirmed.
    KxDa80Settings settings;

private:
    bool m_loading;
};

/// The question of a WSV point file while point names are limited to eight characters: the settings page of the
/// point names is to be shown; confirmed when the user changed the setting there.
class KxDa80NameLimitDecision : public KxDecision
{
public:
    /// The page of the program's settings that limits the point names.
    static constexpr unsigned kSettingsPage = 8;

    KxDa80NameLimitDecision() : KxDecision(kSettingsPage, QStringLiteral("Einstellungen")) {}
};
