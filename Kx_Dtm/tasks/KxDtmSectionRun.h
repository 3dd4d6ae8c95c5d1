#pragma once
// KxDtmSectionRun: the computation of the section task. For each section line and each involved terrain model (the
// task's own first) a straight alignment from A to E goes into the model's project and a long profile of the model
// along it into the project's profiles. The run keeps what it made per project; unless the user keeps the
// alignments and profiles, they are made without undo records and deleted again - exactly those objects - when the
// run ends (done, cancelled or failed; also when the run object goes away), so no edit of another task is touched.
// With keep, each project gets one undo group. The edit lock of every project is lifted while the run lasts and
// restored afterwards. UI thread only.

#include <QString>

#include <vector>

class KxAxesFacade;
class KxAxis;
class KxDtmFacade;
class KxFeedback;
class KxProfile;
class KxProfilesFacade;
class KxProject;

class KxDtmSectionRun
{
public:
    /// The profile point kinds (outer border, holes, breaklines, other model lines, regular stations), the station
    /// spacing (m) and whether the alignments and profiles stay.
    struct Options
    {
        int kinds[5] = {0, 0, 0, 1, 0};
        double step = 5.0;
        bool keep = false;
    };
    /// One section line.
    struct Line
    {
        QString name;
        double ax = 0.0, ay = 0.0, ex = 0.0, ey = 0.0;
    };
    /// What one line gave: per involved model its alignment and profile (null when the model gave none).
    struct Section
    {
        QString name;
        std::vector<KxAxis*> axes;
        std::vector<KxProfile*> profiles;
    };

    /// The models in their order (the task's own first); the feedback gets the progress and the messages.
    KxDtmSectionRun(std::vector<KxDtmFacade*> models, const Options& options, KxFeedback& feedback);
    /// Ends the run (Finish) when that was not done.
    ~KxDtmSectionRun();
    KxDtmSectionRun(const KxDtmSectionRun&) = delete;
    KxDtmSectionRun& operator=(const KxDtmSectionRun&) = delete;

    /// Lifts the edit locks and, with keep, opens one undo group per project; false when a project cannot take
    /// part (no project, alignments, profiles or undo group) - nothing is changed then.
    bool Begin();
    /// The name incremented until no involved project has an alignment of it.
    QString UniqueName(QString name) const;
    /// The alignments and profiles of the line in every project, the progress from start over span (percent);
    /// false on a cancel or a failure (what was made so far is kept in the run and removed with it).
    bool RunLine(const Line& line, double start, double span, Section& section);
    /// The regular stations of the alignment: its first and last station and, with the fifth kind, every
    /// spacing (below 0.001 m: 0.1 m) from the first while below the last.
    std::vector<double> Stations(const KxAxis& axis) const;
    /// Closes the undo groups (keep) or deletes exactly what the run made, and restores the edit locks. Once.
    void Finish();

    const std::vector<Section>& Sections() const { return m_sections; }
    const std::vector<KxDtmFacade*>& Models() const { return m_models; }

private:
    struct Member
    {
        KxProject* project = nullptr;
        KxAxesFacade* axes = nullptr;
        KxProfilesFacade* profiles = nullptr;
        int lock = 0;
        bool grouped = false;
        std::vector<KxAxis*> madeAxes;
        std::vector<KxProfile*> madeProfiles;
    };

    bool CreateSectionAxes(const QString& name, const Line& line, Section& section);
    bool InterpolateSectionProfiles(double start, double span, Section& section);
    void RemoveMade(Member& member);

    std::vector<KxDtmFacade*> m_models;
    Options m_options;
    KxFeedback& m_feedback;
    std::vector<Member> m_members;
    std::vector<Section> m_sections;
    bool m_begun = false;
    bool m_finished = false;
};
