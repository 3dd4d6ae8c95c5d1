#pragma once
// KxSonarSettings: how the soundings of a B file become points, as "Peildaten von B-Datei" (dialog 6100) sets them
// and section "SonarDialog" keeps them: the name (running number from a start, the record number, or the time), the
// object type, the attributes that take the date and the time, and whether the tide correction is added. The
// DESY conversion's height choice (HEIGHT) is kept in the same section.

#include <QString>

class KxFeedback;
class KxPersistence;

class KxSonarSettings
{
public:
    static constexpr int kSettingsScope = 2;
    static QString Section() { return QStringLiteral("SonarDialog"); }
    enum NameMode : int { kRunningNumber = 0, kRecordNumber = 1, kTime = 2 };

    int nameMode = kRecordNumber;
    QString start = QStringLiteral("1");
    /// The object type as text ("code|attributes").
    QString code;
    QString dateAttribute;
    QString timeAttribute;
    /// Date and time taken into the attributes; on loading set exactly when both attributes are named.
    int take = 0;
    int tide = 1;

    /// The defaults, then the stored keys.
    void Load(KxPersistence* persist);
    int Save(KxPersistence* persist, KxFeedback& feedback) const;
};
