// Which report writer the raw-data computations write into: the one they are handed, never the program's behind
// their back; the dialogs that start them hand the program's when their caller gave none.

#include "tachy/ui/KxTachyDialogReports.h"
#include "app/KxCoreServices.h"
#include "tachy/KxTachyTexts.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>
#include <memory>

namespace kxtachydialogreportstest
{
class RecordingServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxRecordingReports>(); }
};

TEST(KxTachyDialogReports, ComputationsWriteIntoTheWriterTheyAreHandedAndDialogsHandTheProgramsOne)
{
    RecordingServices services;
    KxCoreServices* const previous = KxCoreServices::Install(&services);
    KxReports* const program = services.GetReports(1);
    ASSERT_NE(program, nullptr);
    KxRecordingReports given;
    EXPECT_EQ(&kxtachy::ReportsOr(&given), &given);
    EXPECT_NE(&kxtachy::ReportsOr(nullptr), program) << "a computation without a writer writes nowhere";
    EXPECT_EQ(&kxtachy::ReportsOr(nullptr), &kxtachy::ReportsOr(nullptr)) << "always the same silent one";
    EXPECT_EQ(&kxtachy::DialogReports(), program);
    EXPECT_EQ(&kxtachy::DialogReports(&given), &given);
    KxCoreServices::Install(previous);
    EXPECT_EQ(&kxtachy::DialogReports(), &kxtachy::ReportsOr(nullptr)) << "no program: nowhere";
}
} // namespace kxtachydialogreportstest
