#include "calc/zCalcConversionInterpreter.h"
#include "tests/calc/support/recordingjob.h"
#include "tests/formdefs/support/testproduct.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class ConversionHost : public testing::Test {
protected:
    zccStatus Run(const std::string& code, const std::string& subroutines = "", zCalcCancelHook hook = {}) {
        const TestProduct product("set S\nform MAIN main {\nasm block 16000 conversion {\n" + code + "\n}\n" +
                                  subroutines + "\n}");
        zfdConversionProgramBlock block(&product.Form("MAIN"), 0);
        zCalcConversionInterpreter interpreter(m_job);
        interpreter.Prepare(&block, nullptr, std::move(hook));
        const zccStatus status = interpreter.Run();
        EXPECT_EQ(interpreter.GetStack().Size(), 0u);
        return status;
    }

    RecordingJob m_job;
};

TEST_F(ConversionHost, MovesValuesWithTheirOriginFromSourceToTarget) {
    EXPECT_EQ(Run(R"(
        name 7; path 1 target; name 1; push_integer 2; name 3; path 2 source; select_forms
        field_reference 10; push_integer 4; load_field 5 row; store_itemized_flagged
        name 7; path 1 1; push_integer 2; field_reference_at 11 row; name 1; path 1 0; load_field_at 6; store_field
        push_marked_byte 5; field_reference 12 row; push_integer 1; push_integer 3; sum_field 5; store_itemized
        field_reference 13; name 1; path 1 0; push_integer 1; load_field 0; sum_field_at 5; store_field_flagged
        field_reference 14; clear_field; nothing; name 7; path 1 1; field_reference_at 15; clear_field)"),
              kStatusOk);
    EXPECT_EQ(m_job.calls, (Texts{"source 0/1.2/3.0", "target 1/7.0", "itemize 10[0] = 10:504 from 5[4] flag",
                                  "read 0/1.0", "store 1/7.0 11[2] = 10:600", "itemize 12[3] = 10:4 from 5[0]",
                                  "store 13[0] =  flag", "clear 14[0]", "clear 1/7.0 15[0]"}));
}

TEST_F(ConversionHost, AsksTheJobAboutFormsAndState) {
    EXPECT_EQ(Run(R"(
        field_reference 1; name 2; path 1 0; copy_count; name 2; path 1 0; row_info3 COSTS; add; store_field
        field_reference 2; name 2; path 1 1; form_exists; store_field
        get_state; set_option; set_state; get_state; set_option)"),
              kStatusOk);
    EXPECT_EQ(m_job.calls,
              (Texts{"rows COSTS 0/2.0", "store 1[0] = 10:43", "store 2[0] = 10:1", "option 0", "option 1"}));
}

TEST_F(ConversionHost, AMissingRequiredValueStopsTheRun) {
    EXPECT_EQ(Run("field_reference 1; load_field 1; require; load_field 0; require; set_state"), kStatusItemMissing);
    EXPECT_EQ(m_job.GetState(), 0);
}

TEST_F(ConversionHost, SubroutinesTakeArgumentsByTypeClassAndMayBeCancelledAfterwards) {
    const std::string code = R"(
        field_reference 1; push_text "1,5"; push_text "1.2.96"; to_date; push_truth true; push_truth false; call 1; store_field
        field_reference 2; call 2; store_field)";
    const std::string subroutines = R"(
        asm block 16001 conversion (a money, b integer, c text, d text) result {
            load_parameter a; load_parameter b; load_parameter c; load_parameter d
            parameter_reference d; push_text "!"; store_parameter; load_parameter d
            parameter_reference a; unset_parameter; load_parameter a; concat 6; set_result
        }
        asm block 16002 conversion () { nothing })";
    EXPECT_EQ(Run(code, subroutines), kStatusOk);
    EXPECT_EQ(m_job.calls, (Texts{"store 1[0] = 7:1,5024501151!", "store 2[0] = "}));

    m_job.calls.clear();
    int asked = 0;
    EXPECT_EQ(Run(code, subroutines, [&] { return ++asked == 3; }), kStatusCancelled);
    EXPECT_EQ(m_job.calls, Texts());
}

} // namespace
