#pragma once
// KxStoredSettings: keys of one settings section (scope 1) set to a test's starting values and their stored values
// given back afterwards, so that dialog tests start from the defaults and leave the user's settings as they were.
//
//     KxStoredSettings settings(QStringLiteral("ProfByLinesDialog"), {{"DIST", "0.0"}}, {{"INFO", 0}});
//     settings.Reset();   // in SetUp
//     settings.Restore(); // in TearDown

#include <QString>

#include <vector>

class KxStoredSettings
{
public:
    struct Text
    {
        QString key;
        QString initial;
    };
    struct Flag
    {
        QString key;
        int initial = 0;
    };

    KxStoredSettings(QString section, std::vector<Text> texts, std::vector<Flag> flags);

    /// Keeps the stored values of the keys and writes the starting values.
    void Reset();
    /// Writes the kept values back.
    void Restore();
    /// The stored integer of a key of the section; -1 when none is stored.
    int StoredFlag(const QString& key) const;

private:
    QString m_section;
    std::vector<Text> m_texts;
    std::vector<Flag> m_flags;
    std::vector<QString> m_keptTexts;
    std::vector<int> m_keptFlags;
};
