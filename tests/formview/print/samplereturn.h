#pragma once

// The sample return that the printing tests print: a filled Mantelbogen with a table of costs long enough for two
// continuation pages, Anlage N and Anlage KSO.

#include <string>

inline constexpr int kSampleCostRows = 90;

inline std::string SampleReturnEntries() {
    std::string entries =
        "EST1A.NAME=Muster EST1A.VORNAME=Erika EST1A.GEBURT=01.01.1932 EST1A.KONTO=4711 N[1].BRUTTO=50000 "
        "N[1].VERSORG=1200 KSO.R_BETRAG[1]=18000 KSO.R_BEGINN[1]=01.07.1994";
    for (int row = 1; row <= kSampleCostRows; ++row) {
        const std::string number = std::to_string(row);
        entries += " EST1A.A_ART[" + number + "]=Kosten" + (row < 10 ? "0" : "") + number + " EST1A.A_KOSTEN[" +
                   number + "]=100";
    }
    return entries;
}
