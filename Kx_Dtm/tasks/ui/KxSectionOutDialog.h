#pragma once
// KxSectionOutDialog (template 16470), "Layout": the plan layout of the section task - standard output or output
// with a profile parameter file (".PRM"), the scales along and in height and a fixed reference height. Modal; the
// caller reads the values back after "OK". Summary gives the one-line text the task shows beside "Layout...".

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>

class KxFeedback;

class KxSectionOutDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16470;
    enum : int
    {
        kStandard = 16471,
        kWithFile = 16472,
        kLoad = 16473,
        kLengthScale = 16474,
        kHeightScale = 16475,
        kFixed = 16476,
        kReference = 16477,
        kPath = 16386,
    };
    /// Strings: the summary parts, the missing scales, the file dialog's title and filter.
    static constexpr unsigned kSummary = 16471;
    static constexpr unsigned kNoLengthScale = 16472;
    static constexpr unsigned kNoHeightScale = 16473;
    static constexpr unsigned kLoadTitle = 16474;
    static constexpr unsigned kLoadFilter = 16475;

    struct Values
    {
        QString lengthScale = QStringLiteral("100");
        QString heightScale = QStringLiteral("100");
        QString file;
        int mode = 0;
        int fixed = 0;
        QString reference = QStringLiteral("0.0");
    };

    KxSectionOutDialog(const Values& values, kxw::Wnd* parent = nullptr);

    const Values& GetValues() const { return m_values; }
    /// "Standard" or "PRM-Vorlage", the scales, "Ref frei" or the reference height.
    static QString Summary(const Values& values);
    /// A scale text is valid when its value rounded to an integer is at least 1.
    static bool IsValidScale(const QString& text);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    /// The screen position of the top left corner, taken when the dialog opens.
    void PlaceAt(const QPoint& topLeft) { m_topLeft = topLeft; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnMode();
    void OnFixed();
    void OnLoad();

private:
    void ShowMode(int mode);
    bool Refuse(unsigned message, int focus);

    Values m_values;
    KxFeedback* m_pFeedback = nullptr;

    QPoint m_topLeft{-1, -1};

    KXW_DECLARE_MAP();
};
