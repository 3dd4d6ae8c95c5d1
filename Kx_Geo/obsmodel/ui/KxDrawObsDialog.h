#pragma once
// KxDrawObsDialog: the modal dialog "Messwerte" (template 21090): which kinds of observation are drawn into a drawing
// sheet (distances, directions, height differences, zenith angles, GNSS vectors), the layers of the terrestrial
// observations and of the GNSS vectors (each with a preview; "&Layer..." or a click into the preview chooses one of
// the layer table's layers), the arrow length and the size of point names (mm, stored as text). The layers and sizes
// live in the settings section "DrawObs"; the kinds come from the caller and go back to it. The as-observed switch
// is shown, disabled.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class KxLayers;
class KxPaintClickFilter;
class QPainter;

class KxDrawObsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplate = 21090;
    static constexpr int kFirstKind = 21081; ///< 21081 to 21085: distances, directions, heights, zenith, GNSS
    static constexpr int kPreview1 = 21086;
    static constexpr int kPreview2 = 21087;
    static constexpr int kAsObserved = 21091;
    static constexpr int kLayer1 = 21092;
    static constexpr int kLayer2 = 21093;
    static constexpr int kSize1 = 21094;
    static constexpr int kSize2 = 21095;
    static constexpr int kKinds = 5;
    using Kinds = std::array<int, kKinds>;

    /// at: the screen position of the top left corner (null point: centred); kinds and asObserved as offered.
    KxDrawObsDialog(QPoint at, const Kinds& kinds, int asObserved, kxw::Wnd* parent);
    ~KxDrawObsDialog() override;

    /// The defaults (layers "MESSUNGEN", sizes "4.0" and "1.8") and the stored choices; the arrow length and the
    /// name size are the sizes times 0.1.
    void LoadSettings();
    const Kinds& GetKinds() const { return m_kinds; }
    const QString& GetLayer(int which) const { return which == 1 ? m_layer1 : m_layer2; }
    double GetArrowLength() const { return m_arrowLength; }
    double GetTextSize() const { return m_textSize; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnLayer1();
    void OnLayer2();
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);

    KXW_DECLARE_MAP();

private:
    void PaintPreviews(QPainter& painter) const;
    /// The layer choice at the button: the layer table's names in a menu; the chosen one replaces `name`.
    void ChooseLayer(int button, QString& name);
    void ComputeSizes();

    QPoint m_at;
    KxLayers* m_layers;
    std::uint32_t m_background;
    Kinds m_kinds;
    int m_asObserved;
    QString m_layer1;
    QString m_layer2;
    QString m_size1;
    QString m_size2;
    double m_arrowLength = 0.4;
    double m_textSize = 0.18;
    bool m_loaded = false;
    bool m_initialised = false;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
