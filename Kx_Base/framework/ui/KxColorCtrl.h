#pragma once
// KxColorCtrl: a button that shows a colour - filled with it, two vertical lines in a contrast colour at x = 12 and
// x = 14 from top to bottom, and a sunken three-dimensional border in the style's shadow, dark shadow, light and
// highlight colours. The owner hands it the contrast colour with the colour, as only the owner knows the
// background the colour has to stand out against. It has no text.
//
// Colours are COLORREF values (0x00BBGGRR). UI thread only.

#include <QAbstractButton>
#include <cstdint>

class KxColorCtrl : public QAbstractButton
{
public:
    static constexpr std::uint32_t kInitialColor = 0x010101;
    static constexpr std::uint32_t kInitialContrast = 0x020202;
    /// x of the two contrast lines, pixels from the left edge.
    static constexpr int kFirstLine = 12;
    static constexpr int kSecondLine = 14;

    explicit KxColorCtrl(unsigned id = 0, QWidget* parent = nullptr);

    unsigned GetID() const { return m_nID; }
    std::uint32_t GetColor() const { return m_crColor; }
    std::uint32_t GetContrastColor() const { return m_crContrast; }
    /// Takes the colour and its contrast colour; repaints and answers true when either changed.
    bool SetColors(std::uint32_t color, std::uint32_t contrast);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_nID;
    std::uint32_t m_crColor = kInitialColor;
    std::uint32_t m_crContrast = kInitialContrast;
};
