#pragma once
// KxSectionPtsDialog (template 16460), "Profilpunkte": the sub-dialog of the section task that chooses the terrain
// models of the other open projects taken into the sections (at most 19 beside the task's own) and which model
// lines and regular stations give profile points. A modeless task dialog: its end goes to the section task as
// kxm::TaskEnded, which then reads the results when IsConfirmed. While it is open the view shows the outer borders
// of the model chosen in its list (DrawOuterBorders, which the long-profile task uses as well). Settings in
// section "SectionPtsDialog": WIDTH and HEIGHT.

#include "api/ui/KxTaskDialog.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class KxDtmBase;
class KxDtmFacade;
class KxFeedback;
class KxListCtrl;
class KxProject;

class KxSectionPtsDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16460;
    enum : int
    {
        kList = 16451,
        kGroup = 16498,
        kBorder = 16438,
        kHoles = 16439,
        kBreaklines = 16440,
        kOtherLines = 16441,
        kStations = 16435,
        kStep = 16461,
    };
    /// Strings: the list title, the summary parts, the limit message.
    static constexpr unsigned kListTitle = 16461;
    static constexpr unsigned kSummary = 16462;
    static constexpr unsigned kTooMany = 16463;
    /// The most models a section takes, the task's own included.
    static constexpr int kMaxModels = 20;

    /// The choice: the further models, the five point kinds (outer border, holes, breaklines, other model lines,
    /// regular stations) and the station spacing text.
    struct Choice
    {
        std::vector<KxDtmFacade*> models;
        int kinds[5] = {0, 0, 0, 1, 0};
        QString step = QStringLiteral("5.000");
    };

    /// The task's model, the open projects, the screen position of the top left corner; owner the section task,
    /// view the parent.
    KxSectionPtsDialog(kxw::Wnd* view, kxw::Wnd* owner, KxDtmFacade& dtm, const Choice& choice,
                       std::vector<KxProject*> projects, const QPoint& topLeft);
    ~KxSectionPtsDialog() override;

    /// "1 + %d DGM", then ", Stationen" with the station kind and ", Schnitt mit DGM-Linien" with a line kind.
    static QString Summary(const Choice& choice);
    /// Draws each outer-border ring of the model as a polyline with the device context's pen.
    static void DrawOuterBorders(kxw::DC& dc, KxDtmBase& model, double pixelX, double orgX, double pixelY,
                                 double orgY);

    int IsConfirmed() const { return m_confirmed; }
    const Choice& GetChoice() const { return m_choice; }
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnStations();

private:
    void FillList();
    std::vector<KxDtmFacade*> OtherModels() const;

    KxDtmFacade& m_dtm;
    Choice m_choice;
    std::vector<KxProject*> m_projects;
    std::unique_ptr<KxListCtrl> m_pList;
    KxDtmFacade* m_preview = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    int m_confirmed = 0;
    long m_nWidth = 0;
    long m_nHeight = 0;
    QPoint m_topLeft;

    KXW_DECLARE_MAP();
};
