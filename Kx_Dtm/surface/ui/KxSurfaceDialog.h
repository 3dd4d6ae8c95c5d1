#pragma once
// KxSurfaceDialog (template 18120), "Deckenbuch": the task in which the user sees and edits every pavement book of
// the project at once. The tree (18121) holds one book per alignment - a copy of the stored book, or a new empty
// one for an alignment without - with its lanes (left ones from the outermost inward, then the right ones outward)
// and one empty placeholder lane at the outer end of each side, through which a new outer lane is made. Loading,
// saving, reporting, deleting and mirroring work on the copies; the lane dialog (KxLaneDialog) edits a lane as a
// sub-dialog. Only "Übernehmen" writes the changed books back into the profiles, as one undo step; Cancel drops the
// copies. While it runs the plan shows the selected book and lane; clicks in the plan select a book or a lane.
// Settings in section "KxSurfaceDialog" (the window size). UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "platform/KxTreeCtrl.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxLane;
class KxProfilesFacade;
class KxSurface;
class QObject;

class KxSurfaceDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 18120;
    /// The tree's pictures (book, left lane, right lane, left and right kerb, left and right placeholder, each
    /// normal and selected).
    static constexpr unsigned kTreeImages = 18120;
    /// Texts: the panel's first and second label, "&Neu...|&Einfügen...", the report question, the file titles.
    static constexpr unsigned kFirstLabelTexts = 18110;
    static constexpr unsigned kSecondLabelTexts = 18111;
    static constexpr unsigned kNewTexts = 18112;
    static constexpr unsigned kReportQuestion = 18113;
    static constexpr unsigned kLoadTitle = 18115;
    static constexpr unsigned kSaveTitle = 18116;
    /// The load failed or found no lane: the copy and the tree stay as they were.
    static constexpr unsigned kNotLoadedText = 18118 + 100;
    enum : int
    {
        kTree = 18121,
        kAnchor = 18122,
        kPanel = 18123,
        kFirstLabel = 18124,
        kFirstValue = 18125,
        kSecondLabel = 18126,
        kSecondValue = 18127,
        kFirstStationLabel = 18128,
        kFirstStation = 18129,
        kLastStationLabel = 18130,
        kLastStation = 18131,
        kLoad = 18132,
        kSave = 18133,
        kNew = 18134,
        kEdit = 18135,
        kDelete = 18136,
        kMirror = 18137,
        kReport = 18145,
    };

    /// The task over the project's profiles and alignments in the view `parent`. Creates the window.
    KxSurfaceDialog(KxCoorBase* base, kxw::Wnd* parent);
    ~KxSurfaceDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    unsigned Wanted() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    int CatchLine(std::int64_t index) override;
    int CatchAxis(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    // ---- What the buttons do (the file ones after their file dialog) ---------------------------------------------
    /// Loads the file of the kind (1 LandXML, 2 REB) into a fresh copy of the selected book, which replaces it in the
    /// tree only when the load answers 1; 1 then.
    int LoadFile(const QString& fileName, int kind);
    /// Saves the selected book under the kind (0 LandXML, 1 machine-control file, whose export dialog becomes the
    /// sub-dialog).
    void SaveFile(const QString& fileName, int kind);
    void OnLoad();
    void OnSave();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnReport();
    void OnMirror();

    // ---- For the tests ---------------------------------------------------------------------------------------------
    kxw::TreeCtrl* GetTree() const { return m_tree.get(); }
    /// The book copy of the tree's book item (in tree order), or null.
    KxSurface* GetBook(int position) const;
    int GetBookCount() const { return static_cast<int>(m_books.size()); }
    /// The book and lane selected (null when none).
    KxSurface* SelectedBook() const;
    KxLane* SelectedLane() const;
    /// Selects the book item at the position, or its lane of the index (0: the book itself).
    void Select(int position, int laneIndex);
    KxTaskDialog* GetSubDialog() const { return m_pSub.get(); }

    KXW_DECLARE_MAP();

private:
    /// One book of the tree: the copy, its stored index (-1 for a new one) and its alignment's index (-1 none).
    struct Book
    {
        std::unique_ptr<KxSurface> copy;
        std::int64_t stored = -1;
        std::int64_t axis = -1;
        kxw::TreeCtrl::Item item = nullptr;
    };

    void FillTree();
    bool AddBook(std::unique_ptr<KxSurface> copy, std::int64_t stored, std::int64_t axis);
    void FillLanes(Book& book);
    /// The placeholders at the outer end of both sides, when they are not there.
    static void AddPlaceholders(KxSurface& book);
    void SelectByAxis(std::int64_t axis, int laneIndex);
    void UpdatePanel();
    void ShowButtons(bool laneMode);
    Book* SelectedEntry() const;
    int ImageOf(const KxLane& lane) const;
    void OpenLaneDialog(int insert);
    kxw::LRESULT OnSubDialogEnded();
    void TakeEditedLane(Book& book, KxLane* selected);
    /// The sub-dialog is deleted once its own end message has returned.
    void RetireSubDialog();
    void OnTreeSelChanged();
    void OnTreeDoubleClick();
    void ActivateBookAxis(const Book& book);

    KxProfilesFacade* m_pProfiles = nullptr;
    KxAxesFacade* m_pAxes = nullptr;
    std::unique_ptr<kxw::TreeCtrl> m_tree;
    std::vector<Book> m_books;
    std::unique_ptr<KxTaskDialog> m_pSub;
    std::vector<std::unique_ptr<KxTaskDialog>> m_ended;
    std::unique_ptr<QObject> m_pReaper;
    int m_bInsert = 0;
    bool m_bNotify = true;
    long m_width = 0;
    long m_height = 0;
};
