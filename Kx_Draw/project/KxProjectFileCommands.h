#pragma once
// KxProjectFileCommands: the project document's loaders and savers of single data kinds that the project
// database has: points (34037 "&Punkte...", 34079 "P&unkte..."), polylines (34039, 34080) and connections
// (34040, 34081). A loader asks for its file through the host, runs between the task's start and end, collects
// the loader's reports in a summary that ends with 11254 when warnings came, and refreshes the views: hint 7 (fit)
// when the project had been empty, else 6 (points and polylines) or 4 (connections). A saver asks for its file and
// writes it between the task's start and end. The parts' loaders and savers (terrain model 34147/34160, alignments
// 34173/34183, profiles 34223/34230, 3D objects 34381/34392, network 34359/34371) run through the project, whose
// parts ask for their files themselves; a part loaded refreshes with 7 into an empty project, else with 6.
//
// UI thread only.

class KxReports;
class KxTaskHost;

class KxProjectFileCommands
{
public:
    /// 1 for a command of this family.
    static int Handles(unsigned id);
    /// Runs the loader or saver of the command; 1 when something was loaded or written.
    static int Run(unsigned id, KxTaskHost& host);
    /// Ends the summary of a load's reports (null: none), with 11254 when warnings came.
    static void EndLoadSummary(KxReports* reports);
};
