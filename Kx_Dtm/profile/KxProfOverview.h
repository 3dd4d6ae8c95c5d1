#pragma once
// KxProfOverview: the chart of the profile overview - for one alignment name, in which of the open projects cross
// sections exist and at which stations: one row per project with the alignment's station range as a line and a tick
// per cross section, the stations written below. It proposes the station range and the scale that gives the range
// a chart length of 20 cm (at least 1 : 5000) and draws the chart into the element store of a new sheet.
//
// Sheet coordinates are centimetres with y upwards; the station axis starts at x = 8, a station s lies at
// (s - from) x 100 / scale + 8. UI thread only; nothing is kept between calls.

#include <QString>

#include <vector>

class KxDrawBase;
class KxProject;
class KxTaskDialog;
struct KxTaskCall;

class KxProfOverview
{
public:
    /// The length (cm) the proposed scale gives the station range, and the least proposed scale.
    static constexpr double kChartLength = 20.0;
    static constexpr int kLeastScale = 5000;
    /// At most this many projects are listed.
    static constexpr int kMaxRows = 20;

    /// One listed project: its display name and its place in the list of open projects.
    struct Row
    {
        QString name;
        int key = 0;
    };
    /// The projects listed for the name and the proposed range (m) and scale.
    struct Proposal
    {
        std::vector<Row> rows;
        double from = 0.0;
        double to = 0.0;
        int scale = kLeastScale;
    };

    /// The scale denominator that gives the range 20 cm, or 5000 when that would be finer.
    static int ProposeScale(double from, double to);
    /// The projects (in their order, at most 20) whose profiles hold cross sections of the name, the smallest and
    /// the largest (at least 0) of their stations and the proposed scale.
    static Proposal Propose(const std::vector<KxProject*>& projects, const QString& name);
    /// The sheet's width (cm) for the range at the scale: at least 29.5.
    static double SheetWidth(double from, double to, int scale);
    /// The eight sheet parameters (origin, plan-to-sheet matrix of 100 / scale, width, height 21).
    static void SheetParams(double from, double to, int scale, double params[8]);
    /// Draws the chart of the projects (in this order) for the name into the sheet's store; 0 (nothing drawn) for a
    /// scale of 0 or less or a to station below the from station, else 1.
    static int Draw(KxDrawBase& sheet, const std::vector<KxProject*>& projects, const QString& name, double from,
                    double to, int scale);

    /// The starter of the overview task (its dialog), which the user interface installs when it registers; null:
    /// the task is not available.
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();
};
