#pragma once
// KxCoreSettings: the sixty core settings of the suite's programs, the keys they come from and how
// they are read from and written to the settings chain.
//
// Section "BaseProjectSettings" is read through the chain (scope 2: project, regional and data
// "CONFIG.INI", then the user file); section "BaseSettings" from the user file only (scope 1). A key
// that no file holds leaves the table's default. Three indices are mapped: 0 and 7 (open modes of
// the list and error files, from LSTINIT and ERRINIT), 45 (2 - ANGLE) and 46 (3 - AFACE).

#include <QString>
#include <array>
#include <cstdint>

class KxPersistence;

class KxCoreSettings
{
public:
    static constexpr int kCount = 60;

    KxCoreSettings();

    /// Fills the table from the settings chain (defaults where no file holds a key).
    void Load(KxPersistence* persist);
    /// Writes every value marked as saved back into its section.
    void Save(KxPersistence* persist) const;

    int GetValue(int index) const { return static_cast<int>(m_values[index]); }
    void SetValue(int index, int value) { m_values[index] = static_cast<std::uint32_t>(value); }
    QString GetText(int index) const { return m_texts[index]; }
    void SetText(int index, const QString& text) { m_texts[index] = text; }

    /// The open mode of the list or error file for a key value: 0 -> 4, 1 -> 10, 2 -> 6, else 5.
    static int OpenModeOfKey(int keyValue);

private:
    void SetDefaults();
    std::array<std::uint32_t, kCount> m_values{};
    std::array<QString, kCount> m_texts;
};
