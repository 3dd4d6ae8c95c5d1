#pragma once
// KxProfImpoLandXMLDialog (dialog 17102, "Profile von LandXML laden"): which alignments of a LandXML file to take,
// which of their profile surfaces (ProfSurf, longitudinal profiles) and cross-section surfaces (CrossSectSurf) to
// import, and on which horizon each lands. CheckFile pre-scans the file and builds three tables of "|"-separated
// rows: alignments "name|L|Q" (L profile-surface entries, Q cross-section-surface entries of the file), profile
// surfaces "alignment|surface|horizon" and cross-section surfaces "alignment|station|surface|horizon" (the station
// of the surface's first occurrence); a surface named like a horizon ("HZ03") is proposed on it. The alignment
// list (checked rows) chooses the alignments; the surface list shows the surfaces of the current alignment with a
// check (import) and the horizon in column 1, which the horizon list 17024 sets on every selected row. OnOK reads
// the checked alignments with their checked surfaces (KxProfLandXmlReader) into the profiles; the document is read
// whole before anything is filed, so a refused file adds nothing (message 17005 with file, line and reason).
// Keeps no settings. UI thread.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "profile/formats/KxProfLandXmlReader.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxProfilesFacade;

namespace kxw
{
class ComboBox;
} // namespace kxw

class KxProfImpoLandXMLDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17102;
    static constexpr int kPathLabel = 17086;
    static constexpr int kPath = 17023;
    static constexpr int kAxisList = 17022;
    static constexpr int kSurfaceList = 17103;
    static constexpr int kHorizonGroup = 17110;
    static constexpr int kHorizonLabel = 17107;
    static constexpr int kSurfaceName = 17108;
    static constexpr int kHzLabel = 17109;
    static constexpr int kHorizonList = 17024;
    /// The column titles of the two lists and the bitmap of the surface list (image 0 profile surface, 1 cross
    /// section surface).
    static constexpr unsigned kAxisTitles = 17104;
    static constexpr unsigned kSurfaceTitles = 17105;
    static constexpr unsigned kSurfaceImages = 17106;

    explicit KxProfImpoLandXMLDialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);
    ~KxProfImpoLandXMLDialog() override;

    /// Who is told (null: the dialog's own feedback). Not owned.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_ownFeedback; }

    /// 1 when the file has at least one alignment with profile or cross-section surfaces (the tables are then
    /// built and the path kept); 0 without the project's alignments, for a file that is no readable LandXML
    /// (message 17005) or without such an alignment.
    int CheckFile(const QString& path);

    const QStringList& GetAxisRows() const { return m_axisRows; }
    const QStringList& GetProfRows() const { return m_profRows; }
    const QStringList& GetCrossRows() const { return m_crossRows; }
    /// One flag per surface row (profile-surface rows first), 1 = import.
    const std::vector<int>& GetFlags() const { return m_flags; }
    KxListCtrl* AxisList() const { return m_pAxisList.get(); }
    KxListCtrl* SurfaceList() const { return m_pSurfaceList.get(); }
    /// What OnOK reads (filled by OnOK).
    const KxProfLandXmlChoice& GetChoice() const { return m_choice; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// Stores the surface list's checks and horizons (unless store is false) and fills it for the current
    /// alignment row.
    void FillSurfaceList(bool store);
    /// Either list's selection changed: shows the current surface row, refilling the list first when the
    /// current alignment row changed.
    void OnListSelChanged();
    /// The horizon list's choice goes to every selected surface row.
    void OnHorizonChanged();

    /// Checks the file and runs the dialog; 1 when it ended with OK.
    static int Run(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback);

    KXW_DECLARE_MAP();

private:
    void OnListMessage(kxw::WPARAM click, kxw::LPARAM list);
    void AddBands();
    void CreateAxisList();
    void CreateSurfaceList();
    void FillHorizonList();
    /// The rows of the tables from the pre-scan (steps of CheckFile).
    void BuildRows(const KxProfLandXmlScan& scan);
    /// The name of the current alignment row, or empty.
    QString CurrentAxis() const;
    std::int64_t CurrentAxisKey() const;
    kxw::ComboBox* HorizonList() const;

    KxProfilesFacade& m_profiles;
    KxDialogFeedback m_ownFeedback{this};
    KxFeedback* m_pFeedback = &m_ownFeedback;
    QString m_path;
    QStringList m_axisRows;
    QStringList m_profRows;
    QStringList m_crossRows;
    std::vector<int> m_flags;
    QString m_horizon;
    std::int64_t m_shownAxis = -1;
    std::unique_ptr<KxListCtrl> m_pAxisList;
    std::unique_ptr<KxListCtrl> m_pSurfaceList;
    QImage m_images;
    KxProfLandXmlChoice m_choice;
};
