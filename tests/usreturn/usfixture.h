/*
 * Gives the tests of the prior-year transfer a small set of US form definitions, a program
 * directory and a work directory for client files. The definitions go to the test environment as
 * text, and the constructor adds a location file and a name list without entries, so a test
 * replaces just what it needs. From there a test either prepares a transfer object with Load and
 * calls single steps on it, or passes the path from WriteData to a complete run.
 */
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
        field SCBX text; field SCAX text; field MARKC text; field MARK3 text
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
    form F4835 attachment { title "Farm rental"; copies 1; field FNAME text }
    form CAWK1P attachment { title "K1P"; copies 4; field C123 amount; field CARO amount }
    form CAWK1E attachment { title "K1E"; copies 4; field CARO amount; field ACAR amount }
    form FSCHE1 attachment {
        title "E"; copies 5
        line ADDR rows 3 { field ADDR text; field RENTS amount }
    }
    form FEOWN associated of FSCHE1 { title "Share"; line SHARE rows 3 { field PCT integer } }
    form F47972 attachment {
        title "4797 III"; copies 9; field FORMDESC text
        line L21 rows 4 { field L21 text; field L21DA text; field L21DS text; field L22 amount; field L23 amount; field L24 amount }
    }
    form FDISPCW associated of FSCHC {
        title "Disp C"; copies 9
        line ROWS rows 5 { field PROP text; field DSOL text; field DACQ text; field SALE amount; field COST amount; field TYPE text }
    }
    form FASSC associated of FSCHC {
        title "Asset C"; copies 40
        field DESC text; field DTPS text; field COST amount; field DISP text; field S179 amount; field LAND amount
        field BPER integer; field LSTY text; field LSTN text; field CARY text; field CARN text; field TYP text
        field DL8 text; field TBX text; field MBX text; field ABX text; field RECD integer; field CBX text
        field PRED amount; field RECA integer; field PBX text; field PREA amount
    }
    form ITEM itemization { field TTL text output; line LINES rows unlimited { field DESC text; field AMT money } }
    form ITEMD itemization { field TTL text output; line LINES rows unlimited { field DESC text; field AMT amount } }
)";

// The view gets its length from the vector's size, so zero bytes within the data do not cut the
// file short.
inline void WriteBytes(const std::filesystem::path& path, const PriorYearBytes& bytes) {
    WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class PriorYearFixture : public testing::Test {
protected:
    // The members are built before this body runs, so the program directory is there to write
    // into. A test with names of its own writes PERName.X15 again before it starts the transfer.
    PriorYearFixture() {
        WriteBytes(env.program.Path() / "PERXLOC.DAT", WriteLocationFile({}));
        WriteBytes(env.program.Path() / "PERName.X15", WriteNameList({}));
    }

    // Call this before a run that uses the table, as the constructor creates none. "US96" has to
    // match the set name in kUsDefinitions.
    void WriteTable(const std::vector<TransferForm>& forms) {
        WriteBytes(env.program.Path() / "PERXFER.TBL", WriteTransferTable("US96", forms));
    }
    // Returns the full path for handing to the transfer. A second call with the same name writes
    // to the same file, so tests that load several times work with the latest data.
    std::string WriteData(const PriorYearData& data, const std::string& name = "CLIENT.94F") {
        WriteBytes(work.Path() / name, WritePriorYearFile(data));
        return work.File(name);
    }
    // The transfer object with its tables read from the data.
    zccStatus Load(zusPriorYearTransfer& transfer, const PriorYearData& data) {
        // The steps build on one another and stop at the first that fails, whose status is
        // returned. The data file is not even written unless the first two succeed.
        zccStatus status = transfer.AllocateWorkTables();
        if (status == kStatusOk)
            status = transfer.ReadLocationRecord();
        return status == kStatusOk ? transfer.ReadPriorYearFile(WriteData(data)) : status;
    }

    // Members are destroyed in reverse order, so the work directory goes before the environment.
    TestEnvironment env{kUsDefinitions};
    TempDirectory work;
};
