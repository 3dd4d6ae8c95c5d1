#pragma once
// KxVisAllRun: one export to VIS-All as the export dialog's OK starts it. It checks that something is ticked and
// asks the replaced-definitions question before points or lines, asks VIS-All for its version (2.0.0 and 2.0.1
// export only the terrain surface), makes the exporter, connects, sends buildings, points, lines, the terrain
// model's lines and its surface in that order, and tells at the end when error lines were written.

#include <QString>
#include <QStringList>

class KxFeedback;
class KxProject;
class KxVisAllProvider;
class KxVisAllTerrain;

/// What the export dialog hands the run: its four rows, the terrain model's three choices, the target, the
/// question and the lists of its sub-dialogs.
struct KxVisAllRunSettings
{
    int dtm = 0;
    int points = 0;
    int lines = 0;
    int buildings = 0;
    int contours = 0;
    int triangles = 0;
    int breaklines = 0;
    int areas = 0;
    int newDocument = 1;
    QString question;
    QString buildingSettings;
    QStringList mapping;
    QStringList symbols;
    QStringList profiles;
    QStringList pointSelection;
    QStringList lineSelection;
    QStringList areaCodes;
    bool hasAreaCodes = false;
};

class KxVisAllRun
{
public:
    enum Texts : unsigned
    {
        kNotStarted = 18505,
        kSurfaceOnly = 18589,
        kErrors = 18677,
    };

    /// 1 when the run went (stopped, refused or with errors included); 0 when nothing is ticked or the question
    /// was declined, so that the dialog stays as it is. terrain: the project's model (null: none).
    static int Run(const KxVisAllRunSettings& settings, KxProject& project, KxVisAllTerrain* terrain,
                   KxVisAllProvider& provider, KxFeedback& feedback);
    /// VIS-All's version (1000 major + 100 minor + 10 build + revision), 0 when the connector gives none.
    static int VersionOf(KxVisAllProvider& provider);
};
