#pragma once
// KxSurfHeightsDialog: what the height check and the elevation dialog share - the height shift of the surface
// (18111), its lateral extension beyond the outermost lanes (18151, persisted as "EXTEND"; the preview of the book's
// boundaries follows it as it is typed), the list switch (18145, "LIST") and the assignment of the result values to
// point attributes (18156 "WRITEATT", 18157, "ATTRIBS"; the items of string 18154). UI thread only.

#include "objects/KxObjectType.h"
#include "surface/ui/KxSurfTaskDialog.h"

#include <QString>

#include <vector>

class KxSurfHeightsDialog : public KxSurfTaskDialog
{
public:
    /// The result items of the attribute assignment ("1|Achsname|2|Station|...").
    static constexpr unsigned kResultItems = 18154;
    enum : int
    {
        kShift = 18111,
        kExtension = 18151,
        kList = 18145,
        kWriteAttributes = 18156,
        kAttributes = 18157,
    };

    KxSurfHeightsDialog(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfHeightsDialog() override;

    const std::vector<tag_ATTRIB>& GetAttributes() const { return m_attributes; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// Registers the shared keys; the caller loads its section.
    void RegisterSettings();
    /// After the section was loaded and the base started: the assignment from its text, the alignments, the button.
    void StartShared();
    /// Before the settings are saved: the assignment back into its text.
    void StoreAssignment();
    double Shift() const { return Number(m_shift); }
    /// The extension for the computation: negative values count as none.
    double Extension() const;
    KxReports* ListReports() const;
    /// The items the computation fills and writes into the points' attributes; null when the results go to none.
    std::vector<tag_ATTRIB>* WrittenAttributes() { return m_bWriteAttributes ? &m_attributes : nullptr; }

private:
    void OnExtensionChanged();
    void OnWriteAttributes();
    void OnEditAttributes();

    QString m_shift = QStringLiteral("0.0");
    QString m_extension = QStringLiteral("1.000");
    int m_bList = 1;
    int m_bWriteAttributes = 0;
    QString m_attributeText;
    std::vector<tag_ATTRIB> m_attributes;
    bool m_bReady = false;
};
