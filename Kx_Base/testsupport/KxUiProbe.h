#pragma once
// kxw::test::UiProbe: reads and drives a window of the platform layer in a test, by control id, the way the
// user would: clicks, typing and keys go through the controls' and the dialog manager's own paths, so the
// notifications arrive as they would in the program.
//
//   kxw::test::UiProbe ui(&dialog);
//   ui.type(2480, "12.5");                   // focus, select all, type: EN_UPDATE, EN_CHANGE
//   ui.click(2475);                          // BN_CLICKED after the state change
//   ui.pressKey(Qt::Key_Return);             // default button
//   EXPECT_EQ(ui.text(2480), "12.5");
//   ui.pumpPosted(); ui.kickIdle(); ui.advance(30 * 60 * 1000);
//
// A missing control reads as empty/false (a failure is reported for actions on it).

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <cstdint>
#include <functional>

namespace kxw
{
class Ctrl;
class Dialog;
class ManualClock;
class Wnd;
} // namespace kxw

namespace kxw::test
{
class UiProbe
{
public:
    explicit UiProbe(Wnd* window);

    Wnd* window() const;
    /// The window as a dialog, or null.
    Dialog* dialog() const;
    /// The control with this id (first of several), or null.
    Ctrl* ctrl(int id) const;
    bool has(int id) const { return ctrl(id) != nullptr; }

    // --- reading ---------------------------------------------------------------------------------------
    QString text(int id) const;           ///< window text ("" when missing)
    int check(int id) const;              ///< BST_* (0 when missing)
    bool enabled(int id) const;
    bool visible(int id) const;           ///< visible within the window (the window itself may be hidden)
    QRect rect(int id) const;             ///< in the window's client coordinates (empty when missing)
    int comboSel(int id) const;           ///< -1 when none or missing
    QStringList comboItems(int id) const;
    int tabSel(int id) const;
    /// The id of the control that has (or would get, while the window is inactive) the focus; 0 when none.
    int focusId() const;
    QString caption() const;

    // --- acting (as the user) ----------------------------------------------------------------------------
    /// Push button: BN_CLICKED; check box and radio button: state change, then BN_CLICKED.
    void click(int id);
    /// Focus to the edit (or combo box), select all, type text: EN_UPDATE, EN_CHANGE (CBN_EDITUPDATE, ...).
    void type(int id, const QString& text);
    /// Combo box: the user picks index from the list; tab control: the user clicks the tab.
    void select(int id, int index);
    /// Up-down: the user presses the up (+1) or down (-1) arrow.
    void spin(int id, int direction);
    /// Moves the focus to the control (as the dialog manager does).
    void focus(int id);
    /// A key press and release at the focused widget (or the window), through the dialog manager's path.
    void pressKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// The close box: WM_CLOSE.
    void close();

    // --- time and queues -----------------------------------------------------------------------------------
    /// Delivers the posted messages and Qt's posted events; returns the number of posted messages delivered.
    int pumpPosted();
    /// Idle processing: App::KickIdle when an application object exists, else WM_KICKIDLE to the window and
    /// WM_IDLEUPDATECMDUI to it and its descendants.
    void kickIdle();
    /// Advances the current ManualClock (a failure when the clock is not a ManualClock); returns the number
    /// of timer calls.
    int advance(std::int64_t ms);

    /// Reports a failure through ModalDriver's default failure handler.
    static void Fail(const QString& message);

private:
    std::uint64_t m_window = 0; ///< Handle value of the window
};
} // namespace kxw::test
