#pragma once

#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"
#include "tests/support/prioryearfiles.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <gmock/gmock.h>

// The few US forms the transfer's tests fill, with the field names of the prior-year table.
inline constexpr std::string_view kUsDefinitions = R"(
    set US96 { lead_form F1040; display_name "US" }
    form F1040 main {
        title "1040"
        field NAME text; field OCCUP text; field MARK text; field WAGES money; field DEPS integer
        field RATE decimal3; field WHOLE amount; field KIDS amount; field LINKED link opens FSCHC
        line ROWS rows 5 { field ROWV integer }
    }
    form FSCHB attachment {
        title "B"; copies 1
        line L1 rows 13 { field L1DSC text; field L1TYP text; field L1AMT money }
        line L5 rows 13 { field L5DSC text; field L5AMT money; field L5CG money; field L5ND money }
    }
    form FINTINC attachment { title "I"; copies 1; line N rows 10 { field NAM text; field AMT1 money } }
    form FSCHC attachment { title "C"; copies 4; title_field BNAME; field BNAME text; field GROSS amount; field CARO amount }
    form ITEM itemization { field TTL text output; line LINES rows unlimited { field DESC text; field AMT money } }
    form ITEMD itemization { field TTL text output; line LINES rows unlimited { field DESC text; field AMT amount } }
)";

inline void WriteBytes(const std::filesystem::path& path, const PriorYearBytes& bytes) {
    WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class PriorYearFixture : public testing::Test {
protected:
    PriorYearFixture() {
        WriteBytes(env.program.Path() / "PERXLOC.DAT", WriteLocationFile({}));
        WriteBytes(env.program.Path() / "PERName.X15", WriteNameList({}));
    }

    void WriteTable(const std::vector<TransferForm>& forms) {
        WriteBytes(env.program.Path() / "PERXFER.TBL", WriteTransferTable("US96", forms));
    }
    std::string WriteData(const PriorYearData& data, const std::string& name = "CLIENT.94F") {
        WriteBytes(work.Path() / name, WritePriorYearFile(data));
        return work.File(name);
    }
    // The transfer object with its tables read from the data.
    zccStatus Load(zusPriorYearTransfer& transfer, const PriorYearData& data) {
        zccStatus status = transfer.AllocateWorkTables();
        if (status == kStatusOk)
            status = transfer.ReadLocationRecord();
        return status == kStatusOk ? transfer.ReadPriorYearFile(WriteData(data)) : status;
    }

    TestEnvironment env{kUsDefinitions};
    TempDirectory work;
};
