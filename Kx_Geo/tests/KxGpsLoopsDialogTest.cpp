// "GNSS-Schleifen": the closed-lines choice only where the project has
// polylines, the loop mode starting at "all loops" every time, the components
// chosen last preselected (kept in the user's settings of an installed program
// with its own folders).

#include "gps/ui/KxGpsLoopsDialog.h"
#include "KxObsListFiles.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxgpsloopsdialogtest {
struct Choice {
  int loopMode, refSystem;
};

/// Runs the dialog: checks what it shows, clicks the given radios and OK.
Choice RunLoopsDialog(bool linesAllowed, int expectRefSystem,
                      std::initializer_list<int> clicks, bool linesEnabled) {
  using D = KxGpsLoopsDialog;
  kxw::test::ModalDriver modal;
  modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe &d) {
    EXPECT_EQ(d.check(D::kAllLoops), 1);
    EXPECT_EQ(d.check(expectRefSystem == 0 ? D::kWgs : D::kLocal), 1);
    EXPECT_EQ(d.enabled(D::kClosedLines), linesEnabled);
    for (int id : clicks)
      d.click(id);
    d.click(IDOK);
  });
  D dialog(linesAllowed, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  return {dialog.GetLoopMode(), dialog.GetRefSystem()};
}

class KxGpsLoopsDialogTest : public KxObsListFiles {};
} // namespace kxgpsloopsdialogtest
using namespace kxgpsloopsdialogtest;

TEST_F(KxGpsLoopsDialogTest, KeepsTheComponentsOnly) {
  using D = KxGpsLoopsDialog;
  const Choice first =
      RunLoopsDialog(true, 0, {D::kClosedLines, D::kLocal}, true);
  EXPECT_EQ(first.loopMode, 1);
  EXPECT_EQ(first.refSystem, 1);
  // Next run: the map system preselected, the loop mode back at "all loops".
  const Choice second = RunLoopsDialog(true, 1, {}, true);
  EXPECT_EQ(second.loopMode, 0);
  EXPECT_EQ(second.refSystem, 1);
}

TEST_F(KxGpsLoopsDialogTest, WithoutPolylinesTheLoopsAreFoundAutomatically) {
  using D = KxGpsLoopsDialog;
  const Choice choice = RunLoopsDialog(false, 0, {D::kClosedLines}, false);
  EXPECT_EQ(choice.loopMode, 0);
  EXPECT_EQ(choice.refSystem, 0);
}
