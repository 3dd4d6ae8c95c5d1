#pragma once
// KxStructureComparison: the comparison of two or three epochs of a structure monitored by levelling, one epoch
// file per epoch in the structure's folder (whose parent folder stands for the track): the epochs of the folder by
// date, the default choice (the first and the last two), and the list that sets the heights of each mark side by
// side with their differences, the dates, observers and temperatures of the epochs ("Geo.CompareStructs").
//
// Two chosen epochs take slots 1 and 3 (slot 2 stays empty), so that the list always has three.
//
// UI thread only.

#include "deformation/KxStructureEpochFile.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class KxFeedback;
class KxReports;

class KxStructureComparison
{
public:
    /// Reads a project file of the folder into an epoch (its time, observer, temperatures and points with heights);
    /// false when it cannot be loaded. Null: project files are left out.
    using ProjectReader = std::function<bool(const QString& path, KxStructureEpoch& epoch)>;

    /// Reads every epoch file of the folder (levelling epoch files; project files through the reader), sorted by
    /// date, equal dates by file name. Files that are not accepted or cannot be read are left out. The count read.
    std::size_t ReadFolder(const QString& folder, const ProjectReader& projects);
    const std::vector<KxStructureEpoch>& GetEpochs() const { return m_epochs; }
    const QString& GetFolder() const { return m_folder; }
    /// The ticks a new list shows: none below two epochs, else the first and the last two.
    std::vector<bool> DefaultTicks() const;

    /// The list of the ticked epochs (in date order), with today's date (day count) in its header: 1 written (or
    /// the template missing, which the error file notes), 0 when not two or three are ticked (message 28907) or no
    /// mark has a height (message 28752).
    int Compare(const std::vector<bool>& ticked, double today, KxReports& reports, KxFeedback& feedback);

private:
    struct Row
    {
        QString name;
        std::array<const KxStructureMark*, 3> marks{};
    };
    void WriteList(const std::array<const KxStructureEpoch*, 3>& epochSlots, const std::vector<Row>& rows, double today,
                   KxReports& reports) const;

    QString m_folder;
    std::vector<KxStructureEpoch> m_epochs;
};
