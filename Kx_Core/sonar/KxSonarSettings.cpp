/*
 * Moves the sounding settings to and from the stored section, one key per field; both directions
 * use the same scope and key names, so a key added on one side is needed on the other.
 */
#include "sonar/KxSonarSettings.h"

#include "files/KxPersistence.h"

void KxSonarSettings::Load(KxPersistence* persist)
{
    *this = KxSonarSettings();
    if (persist) {
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("PNAME"), &nameMode);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("START"), &start);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("CODE"), &code);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("DATE"), &dateAttribute);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("TIME"), &timeAttribute);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("TIDE"), &tide);
    }
    // Derived and not read from TAKE, although Save writes that key: a date attribute with an
    // empty time attribute gives 0.
    take = !dateAttribute.isEmpty() && !timeAttribute.isEmpty() ? 1 : 0;
}

int KxSonarSettings::Save(KxPersistence* persist, KxFeedback& feedback) const
{
    if (!persist)
        return 0;
    // SaveKey is given addresses of plain fields, which a const method can only offer from a copy.
    KxSonarSettings copy = *this;
    int saved = persist->SaveKey(kSettingsScope, Section(), QStringLiteral("PNAME"), &copy.nameMode, feedback);
    // The & does not short-circuit, so a key that fails does not stop the later ones from being
    // written.
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("START"), &copy.start, feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("CODE"), &copy.code, feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("DATE"), &copy.dateAttribute, feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("TIME"), &copy.timeAttribute, feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("TAKE"), &copy.take, feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("TIDE"), &copy.tide, feedback);
    return saved ? 1 : 0;
}
