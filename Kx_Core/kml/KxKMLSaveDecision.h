#pragma once
// KxKMLSaveDecision: the options of a KML export ("KML (Google Earth) speichern", dialog 7480), kept in the settings
// section "KMLSaveDialog" of the user's file: heights carried (ELEV), the folder grouping (GROUPBY: 0 by kind, 1 by
// code, 2 by description), one style per object type (STYLES), point names and heights in the labels (LABELS,
// LABELEV), the decimals of the heights in labels (DECIMALS) and the folder address of the symbol images (ICONURL).
//
// The answer that stands when nobody decides is the table's defaults. In batch use the dialog is not shown: the
// stored options are taken unasked (LoadStored, or the installed dialog for a decision that is not interactive).

#include "utilities/KxDecision.h"

#include <QString>
#include <utility>

class KxPersistence;

class KxKMLSaveDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7480;
    static constexpr int kSettingsScope = 1;
    static QString Section() { return QStringLiteral("KMLSaveDialog"); }

    /// The export to `filePath`; `interactive` 0 is batch use.
    KxKMLSaveDecision(QString filePath, int interactive)
        : KxDecision(kDialogId, QStringLiteral("KML (Google Earth) speichern")), m_path(std::move(filePath)),
          m_interactive(interactive)
    {
    }

    const QString& GetPath() const { return m_path; }
    int IsInteractive() const { return m_interactive; }

    /// The stored options over the defaults (keys found nowhere keep their values).
    void LoadStored(KxPersistence& persist);
    /// The icon address as the document uses it: with a trailing "/" unless it is empty.
    QString IconAddress() const;

    int elev = 1;
    int groupBy = 2;
    int styles = 0;
    int labels = 0;
    int labelElev = 1;
    int decimals = 3;
    QString iconUrl;

private:
    QString m_path;
    int m_interactive;
};
