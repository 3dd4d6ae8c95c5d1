#pragma once
// KxTeilUmfDialog: one partial reformatting of a line reformatting recipe (dialog 2540, "Teilumformung"): its
// kind, name, target columns and the fields of its kind (constant text, source range, element and separator,
// term with number mask and rounding, justification or angle unit, line access). Only the fields of the chosen
// kind show; every change builds the partial anew and redraws two previews on a test line of the editor window:
// the line with the source columns marked, and the line as this partial alone reformats it, with the target
// columns marked. Settings "TeilUmfDialog"; a partial handed in overrides them.
//
// UI thread only.

#include "editor/ui/KxUmformPreview.h"
#include "editor/ui/KxStoredSize.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class CTeilUmformung;
class KxEditCore;

class KxTeilUmfDialog : public KxDialog
{
public:
    using int64 = std::int64_t;
    static constexpr unsigned kTemplateId = 2540;
    static constexpr int kKindId = 2542;
    static constexpr int kTestSpinId = 2543;
    static constexpr int kSourceLabelId = 2545;
    static constexpr int kSourceFromId = 2546;
    static constexpr int kSourceToLabelId = 2547;
    static constexpr int kSourceToId = 2548;
    static constexpr int kTextLabelId = 2549;
    static constexpr int kTextId = 2550;
    static constexpr int kTermId = 2551;
    static constexpr int kElementLabelId = 2552;
    static constexpr int kElementId = 2553;
    static constexpr int kSeparatorLabelId = 2554;
    static constexpr int kSeparatorId = 2555;
    static constexpr int kTargetLabelId = 2556;
    static constexpr int kTargetFromId = 2557;
    static constexpr int kTargetToLabelId = 2558;
    static constexpr int kTargetToId = 2559;
    static constexpr int kStyleLabelId = 2560;
    static constexpr int kStyleFirstId = 2561;
    static constexpr int kInterpretId = 2564;
    static constexpr int kFormatLabelId = 2565;
    static constexpr int kMaskId = 2566;
    static constexpr int kAccessNoteId = 2567;
    static constexpr int kAccessId = 2568;
    static constexpr int kRoundLabelId = 2569;
    static constexpr int kRoundFirstId = 2570;
    static constexpr int kTestLineId = 2573;
    static constexpr int kSourcePreviewId = 2574;
    static constexpr int kTargetPreviewId = 2575;
    static constexpr int kButtonRowId = 2576;
    static constexpr int kNameId = 2581;

    /// partial: the one to edit (null: a new one); testLine, first and last: the test line and the lines it
    /// may take (1-based); codePage: the encoding of the text.
    KxTeilUmfDialog(const CTeilUmformung* partial, int64 testLine, int64 first, int64 last, int codePage,
                    kxw::Wnd* parent);
    ~KxTeilUmfDialog() override;

    /// The editor window whose text the previews read.
    void SetTarget(KxEditCore* editor) { m_pEditor = editor; }
    /// The partial built last (the caller owns it from then on).
    std::unique_ptr<CTeilUmformung> TakeResult();
    int64 GetTestLine() const { return m_nTestLine; }
    /// Builds a new partial from the fields; 0 when a value was refused (the partial is built all the same).
    int BuildPartial();
    const CTeilUmformung* Partial() const { return m_pPartial.get(); }
    KxUmformPreview& SourcePreview() { return m_SourcePreview; }
    KxUmformPreview& TargetPreview() { return m_TargetPreview; }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    /// The two previews grow with the dialog, OK and Cancel keep to its right edge.
    void AddBands();
    void TakeOver(const CTeilUmformung& partial);
    void FillControls();
    int Kind() const;
    void ShowKindControls();
    void ShowSample();
    /// The separator's code from its field: "<#Nr>" its number, empty a blank, else the first character's low byte.
    int SeparatorCode() const;
    static QString SeparatorText(int code);
    void OnKindChanged();
    void OnTargetChanged();
    void OnFieldChanged();
    void OnTextChanged();
    void OnTermKillFocus();
    void OnTestLineChanged();
    void OnStyle(unsigned id);
    kxw::LRESULT OnPreviewMouseUp(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxEditCore* m_pEditor = nullptr;
    std::unique_ptr<CTeilUmformung> m_pPartial;
    KxUmformPreview m_SourcePreview;
    KxUmformPreview m_TargetPreview;
    int m_nCodePage = 1;
    int64 m_nTestLine = 1;
    int64 m_nFirstLine = 1;
    int64 m_nLastLine = 1;
    bool m_bOwnName = false;
    bool m_bReady = false;
    KxStoredSize m_Size; ///< section "KxTeilUmfDialog"
    bool m_bSetting = false;
    QString m_strLastTerm;

    int m_nKind = 0;                                  ///< "TYPE"
    QString m_strTargetFrom = QStringLiteral("1");    ///< "DESTL"
    QString m_strTargetTo = QStringLiteral("10");     ///< "DESTR"
    QString m_strSourceFrom = QStringLiteral("1");    ///< "SORCL"
    QString m_strSourceTo = QStringLiteral("10");     ///< "SORCR"
    QString m_strElement = QStringLiteral("1");       ///< "FIELD"
    QString m_strSeparator = QStringLiteral("|");     ///< "DELIM"
    QString m_strText;                                ///< "TEXT"
    QString m_strTerm = QStringLiteral("[1-10] * 1.0 + 0.0"); ///< "TERM"
    QString m_strMask;                                ///< "FORMAT"
    QString m_strAccess;                              ///< "ACCESS"
    int m_nStyle = 0;                                 ///< "ANGLE": justification or angle unit
    int m_nRounding = 0;                              ///< "ROUND"
    int m_nInterpret = 0;                             ///< "CONVER"
    QString m_strName;
};
