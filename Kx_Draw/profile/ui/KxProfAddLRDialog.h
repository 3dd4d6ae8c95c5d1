#pragma once
// KxProfAddLRDialog: the modeless task "Punkt anfügen" (command 33162) that adds one point to a profile line of a
// cross section, beside one of its ends or next to one of its points, constructed from two distances, a slope and
// a second value, or along the line; an Elling line can also be closed. Each addition goes into every ticked
// station of the station list under one undo group id of the document, all or nothing, and the dialog stays open;
// its own undo and redo take an addition back (forward) in all the stations that share its group id.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfAddLRDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11660;
    static constexpr unsigned kTaskId = 33162;

    // ---- Strings -------------------------------------------------------------------------------------------------
    static constexpr unsigned kNoPointText = 11660;
    static constexpr unsigned kAttachTexts = 11662;
    static constexpr unsigned kConstructionTexts = 11663;
    static constexpr unsigned kSlopeSignsText = 11669;
    static constexpr unsigned kNoAttachPointText = 11785;
    static constexpr unsigned kManyPointsText = 11786;

    /// Attach choices (item data): horizons 0 "Links an Horizont", 1 "Rechts an Horizont", 2 "Links an Punkt",
    /// 3 "Rechts an Punkt"; Elling lines 0 "An Linienstart", 1 "An Linienende", 2 "An Punkt", 3 "Linie schließen".
    static std::vector<int> AttachChoices(int elling, int pointCount, int closed);
    /// Constructions: 0 "Mit 2 Strecken", 1 "Mit Neigung", 2 "Entlang der Profillinie (m)" (more than one point).
    static std::vector<int> ConstructionChoices(int pointCount);
    /// The texts of the choices from the '|'-separated string of the id (the attach texts of Elling lines start
    /// at offset 4).
    static QStringList ChoiceTexts(unsigned textId, const std::vector<int>& choices, int offset);
    /// The slope text of a click at the horizontal distance o and the height difference dz: "1 : " and 1/s for a
    /// rising slope s, "- 1 : " and -1/s for a falling one, else 0 (4 decimals).
    static QString ClickSlopeText(double o, double dz);
    /// The name of a new point: blank becomes "0.1".
    static QString PointNameOrDefault(const QString& name);

    KxProfAddLRDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                      KxDrawDoc* doc);

    /// The attach choices and constructions that the edited line offers.
    std::vector<int> OfferedAttachChoices() const;
    std::vector<int> OfferedConstructions() const;

    /// The construction of an addition; the dialog's controls fill it.
    struct Construction
    {
        int ref = 0;
        int side = -1;
        int mode = 0;
        int order = 1;
        int checkPos = 1;
        int gradi1 = 0;
        int gradi2 = 0;
        int types[3] = {0, 0, 0};
        double val[4] = {0.0, 0.0, 0.0, 0.0};
        QString mask = QStringLiteral("L1");
        QString refMask = QStringLiteral("L1");
        QString pointName;
    };
    void SetConstruction(const Construction& construction) { m_construction = construction; }
    const Construction& GetConstruction() const { return m_construction; }

    /// "Hinzufügen": the questions that may stop before anything changes, then the point in every target station.
    /// 1 when the point was added everywhere.
    int AddPoint();
    /// Undoes (undo 1) or redoes (undo 0) the last addition in every sheet whose next step carries its group id.
    int UndoRedo(int undo);
    int CanUndoAddition() const;
    int CanRedoAddition() const;
    int GetEditCount() const { return m_iEditCount; }

private:
    /// The questions 11669, 11786 and 11785; false when the user chose to correct the input.
    bool ConfirmInput();
    bool ConfirmSlopeSigns();
    bool ConfirmMask(const QString& mask);
    /// The point on the current sheet; false (after question 11660 answered with "Abbrechen") when none.
    bool ConfirmCalculatedPoint();
    /// The edited and reference profiles follow to the same lines in the same projects after the sets changed.
    void RefindProfiles(KxCoorBase* project, KxCoorBase* refProject);

    Construction m_construction;
    int m_iEditCount = 0;
    int m_bSaveSettings = 0;
};
