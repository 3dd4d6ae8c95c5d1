#pragma once
// KxLineDialog: "Linienarten-Editor", the modal editor of the user's line types. It works on a private copy of the
// application's line types (KxLineTypes::CopyLineTypes): a list of the types that are not built in, the storage
// scope of the shown type ("&Temporär", "&Lokal", "&Regional", "&Global", with " <->" for a writable and " <--" for a
// read-only scope and a relocation menu on a right click), new, copy, rename and delete, the period in centimetres
// (at least 0.1) and the elements of one period in a drawing control, with a preview band that draws the edited
// type along a line. The application's line types stay untouched; the caller takes the copy after IDOK
// (TakeLineTypes) and installs it.
//
// The drawing sheet shows the period with its start at (0.1, 0.3): elements go in shifted by (+0.1, +0.3) and come
// back shifted by (-0.1, -0.3).
//
// Settings: section "LineDialog", keys "LINETYPENO" (the type shown first) and "GRIDDRAW" (grid and period bar),
// written on OK only.
//
// UI thread only.

#include "engine/ui/KxDataSetEditorOf.h"

#include <cstdint>
#include <memory>

class KxFeedback;
class KxLineType;
class KxLineTypes;
class KxPaintClickFilter;
class QPainter;

class KxLineDialog : public KxDataSetEditorOf<KxLineTypes, KxLineType>
{
public:
    static constexpr unsigned kTemplateId = 10400;
    static constexpr int kList = 10421;
    static constexpr int kTemporaryRadio = 10422;
    static constexpr int kLocalRadio = 10423;
    static constexpr int kRegionalRadio = 10424;
    static constexpr int kGlobalRadio = 10425;
    static constexpr int kLineTypeBar = 10420;
    static constexpr int kEditBar = 10370;
    static constexpr int kGrid = 10429;
    static constexpr int kCursorX = 10427;
    static constexpr int kCursorY = 10428;
    static constexpr int kPeriod = 10430;
    static constexpr int kControlFrame = 10431;
    static constexpr int kPreviewFrame = 10432;
    // Buttons of the two tool bars (their ids are also the strings of their tooltips).
    static constexpr unsigned kInsertLine = 10400;
    static constexpr unsigned kInsertSymbol = 10401;
    static constexpr unsigned kInsertText = 10402;
    static constexpr unsigned kUndo = 10403;
    static constexpr unsigned kRedo = 10404;
    static constexpr unsigned kNew = 10405;
    static constexpr unsigned kDelete = 10406;
    static constexpr unsigned kRename = 10407;
    static constexpr unsigned kCopy = 10408;
    // Messages (module "LineDlg").
    static constexpr unsigned kUndoWarning = 10413;
    static constexpr unsigned kDeleteQuestion = 10414;
    static constexpr unsigned kTemporaryQuestion = 10415;
    static constexpr unsigned kScopeNames = 10416;
    static constexpr unsigned kUsedElsewhere = 10417;
    static constexpr unsigned kCopyCaption = 10410;
    static constexpr unsigned kNewCaption = 10411;
    static constexpr unsigned kRenameCaption = 10412;
    /// The smallest period (cm); a smaller or unreadable period text gives it.
    static constexpr double kMinPeriod = 0.1;

    /// Copies the application's line types; questions go to the feedback (null: the program's).
    explicit KxLineDialog(kxw::Wnd* parent = nullptr, KxFeedback* feedback = nullptr);
    ~KxLineDialog() override;

    /// The working copy; with detach the caller owns it from now on.
    KxLineTypes* TakeLineTypes(int detach);

    /// The shown line type, or null.
    KxLineType* ShownLineType() const;
    /// The period text read as a number, at least kMinPeriod.
    double PeriodValue() const;
    /// Draws the shown line type (with the sheet's edits) along the preview band.
    void PaintPreview(QPainter& painter);

    KXW_DECLARE_MAP();

protected:
    const KxData* Application() const override;
    void StartSheet() override;
    bool AddEntryElements(tagDRAWDESC* chain, bool edited) override;
    SheetFrame Frame() const override;
    void ShowCurrent() override;
    bool AddNew(KxDataSet& set) override;
    bool AddCopy(KxDataSet& set) override;
    bool RefusesDelete() override;
    void RedrawControl() override;
    void RedrawAfterDelete() override;
    void ExchangeFields(kxw::DataExchange& dx) override;

private:
    static Ids MakeIds();
    /// The line type that draws with the current one, or null.
    KxLineType* UserOfCurrent() const;
    void RedrawPreview();
    void OnPeriodChanged();
    void OnIdle();

    QString m_strPeriod = QStringLiteral("1.0");
    std::int64_t m_nUndoPos = 0;
    QRect m_rcPreview;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
