#pragma once
// KxDirCompOptions: the saved settings of the directory comparison (section "DirCompOptions" of the
// user's settings): time correction of the right side, tolerance, the "old" limit, the moment of the
// newer flag, the filter labels and the suggested operation per comparison kind. Loaded once per object
// at its first use; only Save writes them.

#include <QString>
#include <array>

class KxPersistence;

class KxDirCompOptions
{
public:
    explicit KxDirCompOptions(KxPersistence* persist = nullptr) : m_pPersist(persist) {}

    /// Loads the settings once (later calls do nothing); 1.
    int LoadSettings();
    /// Writes every key; 1 when written.
    int SaveSettings();

    double GetCorrection() { LoadSettings(); return m_bCorrect ? m_Correction : 0.0; }
    double GetTolerance() { LoadSettings(); return m_bTolerance ? m_Tolerance : 0.0; }
    double GetOldLimit() { LoadSettings(); return m_bOld ? m_OldLimit : 0.0; }
    double GetNewerLimit(int& newerOnly) { LoadSettings(); newerOnly = m_bNewerOnly; return m_NewerLimit; }
    void SetNewerOnly(int on) { LoadSettings(); m_bNewerOnly = on; }
    QString GetFilter() { LoadSettings(); return m_FilterText; }
    void SetFilter(const QString& text) { LoadSettings(); m_FilterText = text; }
    /// The suggested code of kinds 1 to 6; 0 for any other kind.
    int GetDefaultOperation(int kind);
    std::array<int, 6> GetDefaultOperations();

    /// Normalising before display: below 0.49 s a correction is none.
    void SetCorrection(double days, int on);
    void SetTolerance(double days);
    void SetOldLimit(double day);

    // Members as the options dialog edits them.
    int m_bLoaded = 0;
    int m_bCorrect = 0;
    double m_Correction = 0;
    QString m_Sign;
    int m_bTolerance = 0;
    QString m_TolSec = QStringLiteral("0");
    double m_Tolerance = 0;
    int m_bOld = 0;
    double m_OldLimit = 0;
    int m_bNewerOnly = 0;
    double m_NewerLimit = 0;
    QString m_FilterText = QStringLiteral("*.*");
    QString m_FilterLabels = QStringLiteral("*.*");
    std::array<int, 6> m_Codes{4, 5, 4, 5, 3, 2};

private:
    KxPersistence* Persist() const;

    KxPersistence* m_pPersist;
};
