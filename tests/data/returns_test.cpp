// Whole returns of the shipped set through the real engine, against results worked out by hand from the law.

#include "formdefs/zfdFieldBlocks.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

#include <random>
#include <span>
#include <sstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct WholeReturn {
    const char* name;
    const char* entries;
    const char* results;
};

class Return1996 : public testing::Test {
protected:
    Return1996() {
        m_program.InstallShipped();
        Restart();
    }

    void Restart() {
        sheet.reset();
        sheet.emplace(m_program);
        sheet->Form("EST1A");
        sheet->Calculate();
    }

    // "FIELD=text ...": fields of the computation unless they name their form.
    void Expect(const std::string& results) {
        std::istringstream words(results);
        for (std::string word; words >> word;) {
            const std::string field = word.substr(0, word.find('='));
            const std::string form = field.find('.') == std::string::npos ? "BERECH." : "";
            EXPECT_EQ(field + "=" + sheet->Read(form + field), word);
        }
    }

    // Once with all entries before the calculation, once calculating after each of them from the last to the first.
    void ExpectReturns(std::span<const WholeReturn> returns) {
        for (const WholeReturn& example : returns) {
            SCOPED_TRACE(example.name);
            Restart();
            sheet->Enter(example.entries);
            Expect(example.results);

            Restart();
            std::istringstream words(example.entries);
            const std::vector<std::string> entries(std::istream_iterator<std::string>(words), {});
            for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
                sheet->Enter(*entry);
                sheet->Calculate();
            }
            Expect(example.results);
        }
    }

private:
    TestProgram m_program;

protected:
    std::optional<ScriptedReturn> sheet;
};

const WholeReturn kReturns[] = {
    {"nothing entered", "", "ZVE=-108 EST=0 SOLZ=0,00 ERSTATT= NACHZAHL="},
    // Contributions: no Vorwegabzug is left, so 2610 + 1305. x = 43956, y = 3.1914: 2866.470 * y = 9148.05.
    {"single employee", "N[1].BRUTTO=50000,99 N[1].LST=9500 N[1].SOLZ=712,50 EST1A.SOZIAL=10000",
     "SUMME=48000 SONDER=108 VORSORGE=3915 ZVE=43977 TABELLE=Grundtabelle EST=9148 SOLZ=686,10 EST_REST=-352 "
     "ERSTATT=378,40 NACHZAHL= EST1A.ERSTATT=378,40"},
    // Vorsorgepauschale: 20 % = 6000; 1200 + 2610 + 2190 / 2 = 4905, down to 4860. 7.5 % of 2943 = 220.725.
    {"Vorsorgepauschale, fraction of a Pfennig", "N[1].BRUTTO=30000 N[1].LST=2000",
     "VORSORGE=4860 ZVE=23032 EST=2943 SOLZ=220,72 NACHZAHL=1163,72 ERSTATT="},
    {"Nullzone", "N[1].BRUTTO=20000", "VORSORGE=3996 ZVE=13896 EST=478 SOLZ=0,00"},
    // 2000 + 2610 + 390 / 2 = 4805, just short of the next step. 20 % of (1598 - 1332) is less than 7.5 % of 1598.
    {"Überleitung", "N[1].BRUTTO=25000", "VORSORGE=4752 ZVE=18140 EST=1598 SOLZ=53,20"},
    {"lump sums make no loss", "N[1].BRUTTO=1500 KSO.ZINSEN=60", "N[1].ABZUG=1500 KSO.ABZUG=60 SUMME=0 EST=0"},
    // Capital: 16000 - 200 - 12000; the wife uses 1000 - 13 of the allowance. Half of the income: x = 54972.
    {"joint, two earners, interest",
     "EST1A.ZUSAMMEN=X N[1].BRUTTO=80000 N[1].LST=14000 N[1].SOLZ=1050 N[2].BRUTTO=40000 N[2].LST=11000,01 "
     "N[2].SOLZ=825 EST1A.SOZIAL=16000 EST1A.E_SOZIAL=8000 EST1A.KIST=2300 EST1A.KIST_ERS=300 KSO.ZINSEN=15000 "
     "KSO.E_ZINSEN=1000 KSO.KAPEST=1140 KSO.SOLZ=85,50",
     "KSO.EINK=3800 KSO.E_SPARER=987 KSO.E_EINK=0 GESAMT=119800 SONDER=2000 VORSORGE=7830 ZVE=109970 "
     "TABELLE=Splittingtabelle EST=25430 SOLZ=1907,25 LST=25001 ERSTATT=764,25"},
    // 220 * 25 * 0.70 + 7 * 3 * 0.33 (up) + 600 + 150. x = 63018, z = 0.7344: 3457.562 * z = 2539.23.
    {"civil servant with expenses",
     "N[1].BRUTTO=70000 N[1].BEAMTER=X N[1].F_TAGE[1]=220 N[1].F_KM[1]=25 N[1].F_MITTEL[2]=Motorrad N[1].F_TAGE[2]=7 "
     "N[1].F_KM[2]=3 N[1].M_BETRAG[1]=199,01 N[1].M_BETRAG[40]=400 N[1].VERBAND=150 EST1A.KRANKEN=1800",
     "N[1].WK=4607 BERECH:VORSORGE.HOECHST=1800 VORSORGE=2214 ZVE=63071 EST=15488 SOLZ=1161,60"},
    // 0.53 * 201852 - 22842; the surcharge is on the tax less the corporation tax.
    {"top rate, dividends",
     "N[1].BRUTTO=200000 N[1].LST=80000,10 N[1].SOLZ=6000 KSO.DIVID=14000 KSO.KST=4200 KSO.KAPEST=2450 KSO.SOLZ=183,75",
     "GESAMT=205900 ZVE=201904 EST=84139 SOLZ_BMG=79939 SOLZ=5995,42 EST_REST=-2512 ERSTATT=2700,33"},
    {"Härteausgleich in full", "N[1].BRUTTO=50000 KSO.ZINSEN=6900", "HAERTE=800 ZVE=44004 EST=9148"},
    {"Härteausgleich fading", "N[1].BRUTTO=50000 KSO.ZINSEN=7300", "HAERTE=400 ZVE=44804 EST=9403"},
    // 6 % of 48000 is reasonable; donations up to 5 %.
    {"burdens, disability, donations",
     "N[1].BRUTTO=50000 EST1A.A_KOSTEN[1]=6000 EST1A.A_ERSATZ[1]=1000 EST1A.GRAD[1]=50 EST1A.BLIND[2]=X "
     "EST1A.SPENDEN=3000",
     "ZUMUTBAR=2880 BELAST=2120 B_PAUSCH=1110 SONDER=2400 ZVE=38482 EST=7443"},
    // 40000 - 6000 - 2000 and 5900, of which 40 % are free; a pension leaves the Vorwegabzug whole.
    {"pensioner",
     "EST1A.GEBURT=01.01.1932 N[1].BRUTTO=40000 N[1].VERSORG=40000 N[1].RENTNER=X KSO.ZINSEN=12000 EST1A.KRANKEN=5000",
     "SUMME=37900 ALTER[1]=2360 VORSORGE=5000 ZVE=30432 EST=5047"},
    {"a day too young", "EST1A.GEBURT=02.01.1932 N[1].BRUTTO=40000", "ALTER[1]= GESAMT=38000"},
    // The benefit is better, but the surcharge is on the tax for 48010 - 2 * 6264, and above twice the Nullzone.
    {"sole earner, two children",
     "EST1A.ZUSAMMEN=X N[1].BRUTTO=60000 EST1A.K_GELD[1]=2400 EST1A.K_GELD[2]=2400 EST1A.A_KOSTEN[1]=1000",
     "SONDER=216 VORSORGE=9774 ZUMUTBAR=1740 BELAST=0 K_FREI= ZVE=48010 EST=6428 SOLZ_BMG=2992 SOLZ=65,60"},
    // The allowance saves 81446 - 78156 = 3290.
    {"child allowance beats the benefit", "EST1A.ZUSAMMEN=X N[1].BRUTTO=250000 EST1A.K_GELD[1]=2400",
     "K_FREI=6264 ZVE=233690 TARIF=78156 EST=80556 SOLZ=5861,70"},
    {"single parent", "N[1].BRUTTO=40000 EST1A.K_GELD[1]=1200 EST1A.GEMELDET=X",
     "HAUSHALT=5616 ZVE=28388 EST=4454 SOLZ_BMG=3562 SOLZ=267,15"},
    // 6000 + 2214 lies within 4000 + 5220.
    {"employee and civil servant", "EST1A.ZUSAMMEN=X N[1].BRUTTO=30000 N[2].BRUTTO=20000 N[2].BEAMTER=X",
     "VORSORGE=8208 ZVE=37576 EST=3546 SOLZ=176,40"},
    // 5 % of both spouses' 86000; half of the rest.
    {"separate assessment",
     "EST1A.GETRENNT=X N[1].BRUTTO=50000 N[2].BRUTTO=40000 N[2].LST=6000 EST1A.E_GESAMT=38000 EST1A.A_KOSTEN[1]=8000",
     "GESAMT=48000 ZUMUTBAR=4300 BELAST=1850 ZVE=42154 EST=8573 LST="},
    // Half of 1110 + 7200.
    {"separate assessment, disabilities", "EST1A.GETRENNT=X N[1].BRUTTO=50000 EST1A.GRAD[1]=50 EST1A.BLIND[2]=X",
     "B_PAUSCH=4155 ZVE=39849 EST=7856"},
    {"interest only", "KSO.ZINSEN=20000 KSO.KAPEST=4170", "HAERTE= VORSORGE=0 ZVE=13792 EST=450 ERSTATT=3720,00"},
};

TEST_F(Return1996, ComputesWholeReturnsInAnyOrderOfEntry) {
    ExpectReturns(kReturns);
}

// § 10c Abs. 2: 20 % of the wage, within 6000 DM less 16 % of the wage, 2610 DM and half of the rest up to 1305 DM,
// rounded once at the end down to a multiple of 54 (Satz 3). § 10c Abs. 3 and 4: 20 % up to 2214 DM for civil
// servants and pensioners, doubled for a couple; when both spouses have wages and only one of them is such a case,
// the higher of the doubled amounts of Abs. 2 (the reduced spouse's part up to 2214 DM) and of Abs. 3 on both wages.
const WholeReturn kProvidentLumpSums[] = {
    // 5549.80; 6000 - 4439.84 + 2610 = 4170.16, and half of 1379.64 is 689.82: 4859.98, down to 4806.
    // 25749 - 108 - 4806 = 20835: x = 20790, y = 0.8748, (75.783 + 2590) * y = 2332.03.
    {"a Pfennig below the step", "N[1].BRUTTO=27749", "VORSORGE=4806 ZVE=20835 EST=2332"},
    // 5550; 1560 + 2610 = 4170, and 1380 / 2: exactly 4860. x = 20736, y = 0.8694: 2665.316 * y = 2317.23.
    {"on the step", "N[1].BRUTTO=27750", "VORSORGE=4860 ZVE=20782 EST=2317"},
    // 5006; 1995.20 + 2610 = 4605.20, and 400.80 / 2: 4805.60, down to 4752. x = 18144: 2642.861 * 0.6102 = 1612.67.
    {"the cut with its Pfennig", "N[1].BRUTTO=25030", "VORSORGE=4752 ZVE=18170 EST=1612"},
    // Abs. 2 doubled: 2200 + min(4400, 2214) = 4414, within 12000 - 5280 + 5220. Abs. 3 doubled: 20 % of 33000, at
    // most 4428 = 82 * 54. 9000 + 20000 - 216 - 4428 = 24356; half of it, 12178: x = 12150, y = 0.0108, 27.98.
    {"mixed couple, the reduced lump sum doubled",
     "EST1A.ZUSAMMEN=X N[1].BRUTTO=11000 N[2].BRUTTO=22000 N[2].BEAMTER=X",
     "BERECH:VORSORGE.LOHN_A=11000 BERECH:VORSORGE.LOHN_B=22000 VORSORGE=4428 ZVE=24356 EST=54"},
    {"two civil servants with the same wages",
     "EST1A.ZUSAMMEN=X N[1].BRUTTO=11000 N[1].BEAMTER=X N[2].BRUTTO=22000 N[2].BEAMTER=X",
     "BERECH:VORSORGE.LOHN_A= VORSORGE=4428 ZVE=24356 EST=54"},
    // 20000 - 200 - 12000 = 7800 more, no Härteausgleich above 1600. 32156 / 2 = 16078: x = 16038, y = 0.3996,
    // (34.617 + 2590) * y = 1048.80, twice 1048.
    {"mixed couple with capital income",
     "EST1A.ZUSAMMEN=X N[1].BRUTTO=11000 N[2].BRUTTO=22000 N[2].BEAMTER=X KSO.ZINSEN=20000",
     "KSO.EINK=7800 HAERTE=0 VORSORGE=4428 ZVE=32156 EST=2096 SOLZ=0,00"},
    // 8000 + 2214 = 10214 against 12000 - 9600 + 5220 = 7620, and half of 2594: 8917, down to 8910; Abs. 3 gives 4428.
    {"mixed couple, the full amounts doubled", "EST1A.ZUSAMMEN=X N[1].BRUTTO=40000 N[2].BRUTTO=20000 N[2].BEAMTER=X",
     "VORSORGE=8910"},
    // One spouse alone has wages: Abs. 3 doubled, 20 % of 15000.
    {"civil servant married to a spouse without wages", "EST1A.ZUSAMMEN=X N[1].BRUTTO=15000 N[1].BEAMTER=X",
     "VORSORGE=2970"},
};

TEST_F(Return1996, RoundsTheProvidentLumpSumOnceAndGivesAMixedCoupleTheHigherWay) {
    ExpectReturns(kProvidentLumpSums);
}

// § 9a Satz 2: the lump sums go no further than the receipts (for wages, less the Versorgungs-Freibetrag of 40 %);
// Satz 1: the expenses are deducted when they are higher than that capped lump sum, and then make a loss. Nr. 2:
// 100 DM, 200 DM for a couple, shared by their receipts.
const WholeReturn kLumpSums[] = {
    // The lump sum is 60, the receipts: 50 - 60.
    {"interest, expenses above the capped lump sum", "KSO.ZINSEN=50 KSO.WK=60", "KSO.ABZUG=60 KSO.EINK=-10"},
    {"interest, expenses equal to the capped lump sum", "KSO.ZINSEN=60 KSO.WK=60", "KSO.ABZUG=60 KSO.EINK=0"},
    {"interest, expenses below the capped lump sum", "KSO.ZINSEN=60 KSO.WK=40", "KSO.ABZUG=60 KSO.EINK=0"},
    {"interest, expenses equal to the full lump sum", "KSO.ZINSEN=60 KSO.WK=100", "KSO.ABZUG=100 KSO.EINK=-40"},
    {"interest, higher expenses", "KSO.ZINSEN=60 KSO.WK=101", "KSO.ABZUG=101 KSO.EINK=-41"},
    // Their lump sum is 100, their receipts; 120 of his expenses are higher. 60 - 120, and nothing is left for the
    // allowance, which takes the joint income: -60 + 40.
    {"couple, expenses above their capped lump sum", "EST1A.ZUSAMMEN=X KSO.ZINSEN=60 KSO.E_ZINSEN=40 KSO.WK=120",
     "KSO.ABZUG=120 KSO.E_ABZUG= KSO.SPARER=0 KSO.E_SPARER=0 KSO.EINK=-60 KSO.E_EINK=40 SUMME=-20"},
    // 200 * 5000 / 20000 = 50 for the wife. Allowance: she uses 4950 of it, he the other 7050.
    {"couple, expenses equal to the lump sum", "EST1A.ZUSAMMEN=X KSO.ZINSEN=15000 KSO.E_ZINSEN=5000 KSO.WK=200",
     "KSO.ABZUG=150 KSO.E_ABZUG=50 KSO.SPARER=7050 KSO.E_SPARER=4950 KSO.EINK=7800 KSO.E_EINK=0"},
    {"couple, higher expenses", "EST1A.ZUSAMMEN=X KSO.ZINSEN=15000 KSO.E_ZINSEN=5000 KSO.WK=150 KSO.E_WK=51",
     "KSO.ABZUG=150 KSO.E_ABZUG=51 KSO.SPARER=7051 KSO.E_SPARER=4949 KSO.EINK=7799 KSO.E_EINK=0"},
    {"wages, expenses equal to the capped lump sum", "N[1].BRUTTO=1500 N[1].VERBAND=1500",
     "N[1].ABZUG=1500 N[1].EINK=0"},
    {"wages, expenses above the capped lump sum", "N[1].BRUTTO=1500 N[1].VERBAND=1800",
     "N[1].ABZUG=1800 N[1].EINK=-300"},
    {"wages, expenses equal to the full lump sum", "N[1].BRUTTO=1500 N[1].VERBAND=2000",
     "N[1].ABZUG=2000 N[1].EINK=-500"},
    {"wages, higher expenses", "N[1].BRUTTO=1500 N[1].VERBAND=2001", "N[1].ABZUG=2001 N[1].EINK=-501"},
    // 1500 - 600 are left for the lump sum.
    {"pension, expenses equal to the capped lump sum",
     "N[1].BRUTTO=1500 N[1].VERSORG=1500 N[1].RENTNER=X N[1].VERBAND=900",
     "N[1].VERS_FB=600 N[1].ABZUG=900 N[1].EINK=0"},
    {"pension, expenses above the capped lump sum",
     "N[1].BRUTTO=1500 N[1].VERSORG=1500 N[1].RENTNER=X N[1].VERBAND=901", "N[1].ABZUG=901 N[1].EINK=-1"},
    // The loss offsets the capital income: 7000 - 100 - 6000 = 900, less 300.
    {"a loss from wages offsets interest", "N[1].BRUTTO=1500 N[1].VERBAND=1800 KSO.ZINSEN=7000",
     "N[1].EINK=-300 KSO.EINK=900 SUMME=600 GESAMT=600"},
};

TEST_F(Return1996, TakesTheLumpSumUnlessTheExpensesAreHigher) {
    ExpectReturns(kLumpSums);
}

// Church tax: 8 % in Baden-Württemberg, Bayern, Bremen and Hamburg, 9 % elsewhere, of the income tax that § 51a EStG
// gives: with the Kinderfreibetrag for every child, and without the child benefit. Fractions of a Pfennig are dropped.
const WholeReturn kChurchTax[] = {
    // The income tax of "single employee": 9148; 8 % is 731.84, less 760 withheld.
    {"Baden-Württemberg",
     "EST1A.RELIGION=ev EST1A.LAND=BW N[1].BRUTTO=50000,99 N[1].LST=9500 N[1].SOLZ=712,50 N[1].KIST=760 "
     "EST1A.SOZIAL=10000",
     "KIST_BMG=9148 KISTSATZ=8 KIST=731,84 KIST_N=760,00 KIS_REST=-28,16 ERSTATT=406,56"},
    // 9 % of 9148 is 823.32; -352 - 26.40 + 63.32.
    {"Nordrhein-Westfalen",
     "EST1A.RELIGION=rk EST1A.LAND=NW N[1].BRUTTO=50000,99 N[1].LST=9500 N[1].SOLZ=712,50 N[1].KIST=760 "
     "EST1A.SOZIAL=10000",
     "KISTSATZ=9 KIST=823,32 KIS_REST=63,32 ERSTATT=315,08"},
    // 9148 - 9000 and the whole Soli, 686.10.
    {"no church", "EST1A.RELIGION=vd EST1A.LAND=NW N[1].BRUTTO=50000 N[1].LST=9000", "KIST_BMG= KIST= SALDO=834,10"},
    // As "sole earner, two children": the benefit is better, but the base is the tax on 48010 - 12528 = 35482:
    // half is 17741, x = 17712, y = 0.5670, (49.119 + 2590) * y = 1496.38, twice 1496. 8 % of 2992.
    {"children",
     "EST1A.ZUSAMMEN=X EST1A.RELIGION=rk EST1A.E_RELIG=ev EST1A.LAND=BY N[1].BRUTTO=60000 EST1A.K_GELD[1]=2400 "
     "EST1A.K_GELD[2]=2400 EST1A.A_KOSTEN[1]=1000",
     "ZVE=48010 EST=6428 KIST_BMG=2992 KIST=239,36"},
    // Joint tax on 67954: half is 33977, x = 33966, y = 2.1924, (189.927 + 2590) * y = 6094.71, twice 6094. Basic table
    // on each one's income, 58000 and 18000: 13734 and 1569; his share
    // 12188 * 13734 / 15303 = 10938.2. 9 % of 10938. (58000: z = 0.2322, (35.273 + 3346) * z + 12949 = 13734.13;
    // 18000: y = 0.5940, (51.458 + 2590) * y = 1569.03.)
    {"only the husband in a church",
     "EST1A.ZUSAMMEN=X EST1A.RELIGION=ev EST1A.E_RELIG=vd EST1A.LAND=HE N[1].BRUTTO=60000 N[2].BRUTTO=20000",
     "EST=12188 KIST_BMG=10938 KIST=984,42"},
    // 12188 * 1569 / 15303 = 1249.6.
    {"only the wife in a church", "EST1A.ZUSAMMEN=X EST1A.E_RELIG=ev EST1A.LAND=HE N[1].BRUTTO=60000 N[2].BRUTTO=20000",
     "KIST_BMG=1249"},
    // The city states levied 8 % until 2000 (Bremen until its rise in 2001). 8 % of 9148.
    {"Hamburg", "EST1A.RELIGION=ev EST1A.LAND=HH N[1].BRUTTO=50000,99 EST1A.SOZIAL=10000", "KISTSATZ=8 KIST=731,84"},
    {"Bremen", "EST1A.RELIGION=rk EST1A.LAND=HB N[1].BRUTTO=50000,99 EST1A.SOZIAL=10000", "KISTSATZ=8 KIST=731,84"},
    {"Schleswig-Holstein", "EST1A.RELIGION=ev EST1A.LAND=SH N[1].BRUTTO=50000,99 EST1A.SOZIAL=10000",
     "KISTSATZ=9 KIST=823,32"},
};

TEST_F(Return1996, ComputesTheChurchTaxOfTheLand) {
    ExpectReturns(kChurchTax);
}

// § 22 Nr. 1 Satz 3 Buchst. a: the Ertragsanteil by the age completed when the pension began; § 9a Satz 1 Nr. 3:
// 200 DM for each person, no further than that share. § 24a Satz 2 leaves the pension out of the Altersentlastung.
const WholeReturn kPensions[] = {
    // "pensioner" and a pension from 01.07.1994, at 62: 30 % of 18000 = 5400, less 200. The Altersentlastung stays
    // 40 % of the 5900 of capital. 43100 - 2360 - 108 - 5000 = 35632: x = 35586, y = 2.3544,
    // (203.961 + 2590) * y = 6578.10.
    {"pensioner with a statutory pension",
     "EST1A.GEBURT=01.01.1932 N[1].BRUTTO=40000 N[1].VERSORG=40000 N[1].RENTNER=X KSO.ZINSEN=12000 "
     "EST1A.KRANKEN=5000 KSO.R_BETRAG[1]=18000 KSO.R_BEGINN[1]=01.07.1994",
     "KSO.R_PROZ[1]=30 KSO.R_ERTRAG[1]=5400 KSO.R_EINK[1]=5200 SUMME=43100 ALTER[1]=2360 ZVE=35632 EST=6578"},
    // 65 on the day the pension began: 27 %; one day earlier 64: 28 %.
    {"on the 65th birthday", "EST1A.GEBURT=01.03.1931 KSO.R_BETRAG[1]=10000 KSO.R_BEGINN[1]=01.03.1996",
     "KSO.R_PROZ[1]=27 KSO.R_ERTRAG[1]=2700 KSO.R_EINK[1]=2500 SUMME=2500"},
    {"the day before", "EST1A.GEBURT=01.03.1931 KSO.R_BETRAG[1]=10000 KSO.R_BEGINN[1]=29.02.1996",
     "KSO.R_PROZ[1]=28 KSO.R_ERTRAG[1]=2800"},
    // 80 at the start: 11 %, and the lump sum only up to the 110.
    {"the lump sum makes no loss", "EST1A.GEBURT=01.01.1910 KSO.R_BETRAG[1]=1000 KSO.R_BEGINN[1]=01.01.1990",
     "KSO.R_PROZ[1]=11 KSO.R_ERTRAG[1]=110 KSO.R_EINK[1]=0"},
    // He 65 at the start, 27 % of 20000; she 63, 29 % of 12000 = 3480. 5200 + 3280 - 216 = 8264, below twice the basic
    // allowance.
    {"couple",
     "EST1A.ZUSAMMEN=X EST1A.GEBURT=01.01.1931 EST1A.E_GEBURT=15.05.1930 KSO.R_BETRAG[1]=20000 "
     "KSO.R_BEGINN[1]=01.01.1996 KSO.R_BETRAG[2]=12000 KSO.R_BEGINN[2]=01.06.1993",
     "KSO.R_PROZ[2]=29 KSO.R_EINK[2]=3280 EINK_R[1]=5200 EINK_R[2]=3280 SUMME=8480 ZVE=8264 EST=0"},
    {"no birth date", "KSO.R_BETRAG[1]=10000 KSO.R_BEGINN[1]=01.03.1996", "KSO.R_PROZ[1]= KSO.R_EINK[1]= SUMME=0"},
    // Assessed alone, the wife's pension is not his income.
    {"the wife's pension alone", "EST1A.E_GEBURT=15.05.1930 KSO.R_BETRAG[2]=12000 KSO.R_BEGINN[2]=01.06.1993",
     "EINK_R[2]= SUMME=0"},
    // Pensions are other income for the Härteausgleich: at 45, 47 % of 2000 less 200, and all of it is free.
    {"Härteausgleich", "N[1].BRUTTO=50000 EST1A.GEBURT=01.01.1945 KSO.R_BETRAG[1]=2000 KSO.R_BEGINN[1]=01.01.1990",
     "KSO.R_PROZ[1]=47 KSO.R_EINK[1]=740 HAERTE=740 ZVE=44004"},
};

TEST_F(Return1996, TaxesTheShareOfAStatutoryPension) {
    ExpectReturns(kPensions);
}

// § 32a Abs. 6: the splitting for the year after the spouse's death (Nr. 1), and for the year of a divorce when the
// former spouse has married again (Nr. 2), if both met § 26 Abs. 1 Satz 1. § 32 Abs. 6 Satz 2: both parents' share of
// the Kinderfreibetrag when the other parent died before the year; § 32 Abs. 7: no Haushaltsfreibetrag with the
// splitting. SolZG § 3 Abs. 4: the Nullzone doubles with it; § 33 Abs. 3: the lower rates of the splitting.
const WholeReturn kWidowed[] = {
    // 44004 / 2 = 22002: x = 21978, y = 0.9936, (86.075 + 2590) * y = 2658.95, twice 2658. 7.5 % of 5316.
    {"widowed in 1995", "EST1A.VERWITW=10.10.1995 N[1].BRUTTO=50000",
     "TABELLE=Splittingtabelle VORSORGE=3888 SONDER=108 ZVE=44004 EST=5316 SOLZ=398,70"},
    // A death in 1996 still allows the joint assessment for 1996; alone, the basic table.
    {"widowed in 1996", "EST1A.VERWITW=01.01.1996 N[1].BRUTTO=50000", "TABELLE=Grundtabelle EST=9148"},
    {"widowed in 1994", "EST1A.VERWITW=31.12.1994 N[1].BRUTTO=50000", "TABELLE=Grundtabelle EST=9148"},
    {"separated before the death", "EST1A.VERWITW=10.10.1995 EST1A.DAUERND=01.03.1995 N[1].BRUTTO=50000",
     "TABELLE=Grundtabelle"},
    // 6 % of 48000 would be reasonable under the basic table; the splitting takes 5 %.
    {"burdens of a widow", "EST1A.VERWITW=10.10.1995 N[1].BRUTTO=50000 EST1A.A_KOSTEN[1]=3000",
     "ZUMUTBAR=2400 BELAST=600"},
    // 2 * 3132: the benefit is still better, 2688 against 2400 on the tax of 34004 - 5616 = 28388. The surcharge is
    // on the tax of 28388 - 6264 = 22124: 2688, and 7.5 % is less than 20 % of 1356.
    {"widowed earlier, one child", "EST1A.VERWITW=15.06.1994 N[1].BRUTTO=40000 EST1A.K_GELD[1]=2400 EST1A.GEMELDET=X",
     "EST1A.K_FREI[1]=6264 HAUSHALT=5616 K_FREI= ZVE=28388 EST=4454 SOLZ_BMG=2688 SOLZ=201,60"},
    {"widowed in 1995, one child", "EST1A.VERWITW=10.10.1995 N[1].BRUTTO=40000 EST1A.K_GELD[1]=2400 EST1A.GEMELDET=X",
     "EST1A.K_FREI[1]=6264 HAUSHALT= TABELLE=Splittingtabelle ZVE=34004"},
    // As "widowed in 1995".
    {"divorced, the former spouse married again", "EST1A.GESCHIED=20.03.1996 EST1A.WIEDERH=X N[1].BRUTTO=50000",
     "TABELLE=Splittingtabelle EST=5316"},
    {"divorced", "EST1A.GESCHIED=20.03.1996 N[1].BRUTTO=50000", "TABELLE=Grundtabelle EST=9148"},
    {"divorced after separating in 1995", "EST1A.GESCHIED=20.03.1996 EST1A.DAUERND=01.12.1995 EST1A.WIEDERH=X",
     "TABELLE=Grundtabelle"},
};

TEST_F(Return1996, SplitsTheIncomeOfAWidowAndOfADivorceeWhoseFormerSpouseMarriedAgain) {
    ExpectReturns(kWidowed);
}

// § 10b Abs. 1: 5 % of the Gesamtbetrag der Einkünfte, and another 5 % for scientific, charitable and cultural
// purposes. § 34g: half of the contributions to parties, at most 1500 DM (3000 DM for a couple), off the tax;
// § 10b Abs. 2: what is left of them, up to 3000 DM (6000 DM), as a special expense.
const WholeReturn kDonations[] = {
    // 5 % of 48000 is 2400: the scientific ones fill the extra part with 2400, the rest 600 + 1000 the general one.
    // 48000 - 4000 - 3888 = 40112.
    {"both kinds", "N[1].BRUTTO=50000 EST1A.SPEND10=3000 EST1A.SPENDEN=1000", "SPENDEN=4000 SONDER=4000 ZVE=40112"},
    // 2400 + min(3600 + 1000, 2400). 39312: y = 2.7270, (236.240 + 2590) * y = 7707.16.
    {"10 % at most", "N[1].BRUTTO=50000 EST1A.SPEND10=6000 EST1A.SPENDEN=1000", "SPENDEN=4800 ZVE=39312 EST=7707"},
    // 100 + min(3000, 2400).
    {"general ones only up to 5 %", "N[1].BRUTTO=50000 EST1A.SPENDEN=3000 EST1A.SPEND10=100", "SPENDEN=2500"},
    // Half of 2000 off the tax of "single employee", none of it off the income.
    {"party", "N[1].BRUTTO=50000 EST1A.PARTEI=2000", "SPENDEN=0 SONDER=108 TARIF=9148 ERM_34G=1000 EST=8148"},
    // 1500 off the tax, 2000 off the income. 42112: x = 42066, y = 3.0024, (260.097 + 2590) * y = 8557.13.
    {"party, above the credit", "N[1].BRUTTO=50000 EST1A.PARTEI=5000",
     "SPENDEN=2000 ZVE=42112 TARIF=8557 ERM_34G=1500 EST=7057 SOLZ_BMG=7057"},
    // 3000 off the tax, 4000 off the income. 96000 - 4000 - 7830 (no Vorwegabzug is left) = 84170, half 42085: 8557.
    {"party, couple", "EST1A.ZUSAMMEN=X N[1].BRUTTO=60000 N[2].BRUTTO=40000 EST1A.PARTEI=10000",
     "SPENDEN=4000 TARIF=17114 ERM_34G=3000 EST=14114"},
    // 3000 to the credit, 3000 to the deduction, 3000 to neither.
    {"party, beyond both limits", "N[1].BRUTTO=50000 EST1A.PARTEI=9000", "SPENDEN=3000 ERM_34G=1500"},
    // 13000 - 108 - 2970 = 9922 is below the basic allowance.
    {"party, no tax to reduce", "N[1].BRUTTO=15000 EST1A.PARTEI=2000", "TARIF=0 ERM_34G=0 EST=0"},
    // One limit of 10 %: 2802.10, up to 2803 (twice the rounded 5 % would be 2804). Vorsorgepauschale: 6004.20;
    // 6000 - 4803.36 + 2610 = 3806.64 and half of 2197.56: 4905.42, down to 4860. 28021 - 2803 - 4860 = 20358 is
    // a step of the tariff (377 * 54), which a DM less would leave: y = 0.8316, (72.041 + 2590) * y = 2213.75.
    {"the 10 % limit rounded once", "N[1].BRUTTO=30021 EST1A.SPEND10=3000",
     "GESAMT=28021 SPENDEN=2803 VORSORGE=4860 ZVE=20358 EST=2213"},
    // The general purposes within 1402 and all within 2803.
    {"the 10 % limit with general donations", "N[1].BRUTTO=30021 EST1A.SPENDEN=2000 EST1A.SPEND10=1000",
     "SPENDEN=2402"},
};

TEST_F(Return1996, DeductsDonationsAndCreditsContributionsToParties) {
    ExpectReturns(kDonations);
}

// § 32b: benefits in place of wages are free of tax, but the zvE is taxed at the average rate of the zvE with them
// (Abs. 2 Nr. 1: less what the wages left of the Arbeitnehmer-Pauschbetrag), in percent cut to four places.
const WholeReturn kProgressionsvorbehalt[] = {
    // 40000 - 2000 - 108 - 3888 = 34004; with 30000 of benefits 64004, beyond the first zone: x = 63990, z = 0.8316,
    // (126.328 + 3346) * z + 12949 = 15836.58. 15836 / 64004 = 24.7422 %, of 34004: 8413.34 (6094 without).
    // 7.5 % of 8413 = 630.975.
    {"benefits move the rate into the next zone", "N[1].BRUTTO=40000 N[1].LEIST_B=30000",
     "N[1].PROGR=30000 PROGR=30000 ZVE=34004 SATZ=24,7422 TARIF=8413 EST=8413 SOLZ=630,97"},
    // 10000 - 2000 - 108 - 1998 = 5894, below the basic allowance; 25894: x = 25866, y = 1.3824,
    // (119.757 + 2590) * y = 3745.96; 3745 / 25894 = 14.4628 %, of 5894: 852.44.
    {"a zvE below the basic allowance", "N[1].BRUTTO=10000 N[1].LEIST_B=20000",
     "ZVE=5894 SATZ=14,4628 TARIF=852 SOLZ=0,00"},
    // No wages: the whole lump sum comes off, 28000. Interest only: 13792, with the benefits 41792: x = 41742,
    // y = 2.97, (257.291 + 2590) * y = 8456.45; 8456 / 41792 = 20.2335 %, of 13792: 2790.60.
    {"benefits and no wages", "N[1].LEIST_B=30000 KSO.ZINSEN=20000",
     "N[1].PROGR=28000 ZVE=13792 SATZ=20,2335 TARIF=2790"},
    // The wife's 20000 less her unused 2000. 48010 + 18000 = 66010, half 33005: x = 32994, y = 2.0952,
    // (181.507 + 2590) * y = 5806.86, twice 5806; 11612 / 66010 = 17.5912 %, of 48010: 8445.53.
    {"couple, the wife's benefits", "EST1A.ZUSAMMEN=X N[1].BRUTTO=60000 N[2].LEIST_B=20000",
     "PROGR=18000 ZVE=48010 SATZ=17,5912 TARIF=8445 SOLZ=633,37"},
    // The rest of the lump sum: 2000 - 1500 of a capped one, 2000 - 1800 of expenses, none of higher ones.
    {"the lump sum that the wages left", "N[1].BRUTTO=1500 N[1].LEIST_LK=5000", "N[1].PROGR=4500"},
    {"expenses that the wages left", "N[1].BRUTTO=1500 N[1].VERBAND=1800 N[1].LEIST_LK=5000", "N[1].PROGR=4800"},
    {"expenses above the lump sum", "N[1].BRUTTO=50000 N[1].VERBAND=2500 N[1].LEIST_LK=5000", "N[1].PROGR=5000"},
    // Assessed alone, the wife's benefits do not count; without benefits there is no special rate.
    {"the wife's benefits alone", "N[1].BRUTTO=50000 N[2].EHEFRAU=X N[2].LEIST_B=20000", "PROGR= SATZ= EST=9148"},
};

TEST_F(Return1996, RaisesTheRateByTheBenefitsOfTheProgressionsvorbehalt) {
    ExpectReturns(kProgressionsvorbehalt);
}

// § 21: each property on its own Anlage V, the rents and allocations less the expenses by kind; the result belongs
// to its owner, a couple's property to each by the share (half and half unless another is entered). § 2 Abs. 3: a loss
// offsets the other income.
const WholeReturn kLetting[] = {
    // 13200 - 18000 = -4800 against 48000 of wages. 43200 - 108 - 3888 = 39204 (a multiple of 54): y = 2.7162,
    // (235.304 + 2590) * y = 7674.13. No Härteausgleich for a negative other income.
    {"a loss from a property against wages",
     "N[1].BRUTTO=50000 V[1].MIETE=12000 V[1].UMLAGEN=1200 V[1].AFA=6000 V[1].ZINSEN=9000 V[1].ERHALT=2000 "
     "V[1].SONSTIGE=1000",
     "V[1].EINNAHM=13200 V[1].WK=18000 V[1].ERGEBNIS=-4800 V[1].EINK_ST=-4800 EINK_V[1]=-4800 SUMME=43200 HAERTE= "
     "ZVE=39204 EST=7674"},
    // 20000 - 5000, half each.
    {"a couple's shared property", "EST1A.ZUSAMMEN=X N[1].BRUTTO=60000 V[1].E_GEMEIN=X V[1].MIETE=20000 V[1].AFA=5000",
     "V[1].EINK_ST=7500 V[1].EINK_EF=7500 EINK_V[1]=7500 EINK_V[2]=7500 SUMME=73000"},
    // 70 % of 15001 is 10500.7; the wife has the rest.
    {"shares other than half", "EST1A.ZUSAMMEN=X V[1].E_GEMEIN=X V[1].ANTEIL=70 V[1].MIETE=15001",
     "V[1].EINK_ST=10501 V[1].EINK_EF=4500 SUMME=15001"},
    // A share of a loss: -999 * 30 % = -299.7.
    {"a share of a loss", "EST1A.ZUSAMMEN=X V[1].E_GEMEIN=X V[1].ANTEIL=30 V[1].MIETE=1 V[1].AFA=1000",
     "V[1].EINK_ST=-300 V[1].EINK_EF=-699 SUMME=-999"},
    // His flat and her house: each copy to its owner.
    {"two properties", "EST1A.ZUSAMMEN=X V[1].MIETE=3000 V[2].E_EHEFR=X V[2].MIETE=2000 V[2].ZINSEN=3000",
     "EINK_V[1]=3000 EINK_V[2]=-1000 SUMME=2000"},
    // Assessed alone, he has his share only.
    {"the wife's property alone", "V[1].E_EHEFR=X V[1].MIETE=2000 V[2].E_GEMEIN=X V[2].MIETE=4000",
     "EINK_V[1]=2000 EINK_V[2]= SUMME=2000"},
    // Rents are other income for the Härteausgleich: 500 of it are free.
    {"Härteausgleich", "N[1].BRUTTO=50000 V[1].MIETE=500", "HAERTE=500 ZVE=44004"},
};

TEST_F(Return1996, AddsThePropertiesOfTheAnlageVToTheirOwners) {
    ExpectReturns(kLetting);
}

// §§ 15, 18: the profits as entered. § 16 Abs. 4 as the Jahressteuergesetz 1996 worded it for sales after 1995: on
// application, once, after the 55th birthday or for permanent disability, 60000 DM less what the gain exceeds
// 300000 DM. § 34 Abs. 1: the gain that the zvE holds, up to 30 million DM, at half the average rate of the whole zvE;
// the rest by the tariff. No wages, so no Vorsorgepauschale: the zvE is the income less 108.
const WholeReturn kBusiness[] = {
    // 55 on the day of the sale; 60000 - 1. 40000 + 300001 - 59999 = 280002, less 108: 279894, x = 279882,
    // 0.53 * x - 22842 = 125495; 44.8366 % on the whole, half is 22.4183 %, on 240002: 53804.37. The rest, 39892:
    // x = 39852, y = 2.781, (240.918 + 2590) * y = 7872.78.
    {"a sale at 55, a gain just above the limit",
     "EST1A.GEBURT=01.03.1941 GSE[1].G_GEWINN[1]=40000 GSE[1].G_VERAEU=300001 GSE[1].VERK_DAT=01.03.1996 "
     "GSE[1].FB_ANTR=X",
     "GSE[1].FREIBETR=59999 GSE[1].VG_STPFL=240002 GSE[1].EINK_G=280002 EINK_GSE[1]=280002 ZVE=279894 "
     "VERAEUSS=240002 SATZ_34=22,4183 TARIF=61676 EST=61676"},
    // A day short of 55: no allowance. The whole gain still takes the half rate.
    {"a sale a day before the 55th birthday",
     "EST1A.GEBURT=01.03.1941 GSE[1].G_VERAEU=300001 GSE[1].VERK_DAT=29.02.1996 GSE[1].FB_ANTR=X",
     "GSE[1].FREIBETR= GSE[1].VG_STPFL=300001 ZVE=299893"},
    {"a gain 60000 above the limit",
     "EST1A.GEBURT=01.03.1941 GSE[1].G_VERAEU=360000 GSE[1].VERK_DAT=01.03.1996 GSE[1].FB_ANTR=X",
     "GSE[1].FREIBETR=0 GSE[1].VG_STPFL=360000"},
    {"a gain below the allowance",
     "EST1A.GEBURT=01.03.1941 GSE[1].S_VERAEU=50000 GSE[1].VERK_DAT=01.03.1996 GSE[1].FB_ANTR=X",
     "GSE[1].FREIBETR=50000 GSE[1].VG_STPFL=0 GSE[1].EINK_S=0 VERAEUSS=0 SATZ_34="},
    {"permanent disability at 40",
     "EST1A.GEBURT=01.03.1956 GSE[1].S_VERAEU=100000 GSE[1].VERK_DAT=01.03.1996 GSE[1].FB_ANTR=X GSE[1].BERUFSUN=X",
     "GSE[1].FREIBETR=60000 GSE[1].EINK_S=40000"},
    {"no application", "EST1A.GEBURT=01.03.1930 GSE[1].G_VERAEU=100000 GSE[1].VERK_DAT=01.03.1996",
     "GSE[1].FREIBETR= GSE[1].VG_STPFL=100000"},
    // 30099892 with 30100000 of gain: 30 million at half of 52.9240 %, 7938600; the rest, 99892, by the tariff:
    // x = 99846, z = 4.4172, (671.016 + 3346) * z + 12949 = 30692.97.
    {"the limit of § 34", "GSE[1].G_VERAEU=30100000", "ZVE=30099892 SATZ_34=26,4620 TARIF=7969292"},
    // With 20000 of benefits less the unused 2000: the rest, 29892, at the rate of 47892 (x = 47844, y = 3.5802,
    // (310.152 + 2590) * y = 10383.12; 21.68 %: 6480.58); the gain at half the rate of 147892 (x = 147852,
    // 0.53 * x - 22842 = 55519; 37.5402 %, half 18.7701 %: 18770.10).
    {"a sale and benefits", "N[1].LEIST_B=20000 GSE[1].G_GEWINN[1]=30000 GSE[1].G_VERAEU=100000",
     "PROGR=18000 ZVE=129892 VERAEUSS=100000 SATZ=21,6800 SATZ_34=18,7701 TARIF=25250"},
    // Profits and losses of each spouse; a loss of self-employed work offsets the wages.
    {"each spouse's attachment",
     "EST1A.ZUSAMMEN=X N[1].BRUTTO=50000 GSE[1].G_GEWINN[1]=30000 GSE[1].G_GEWINN[2]=-5000 GSE[2].S_GEWINN[1]=-8000",
     "GSE[1].EINK=25000 GSE[2].EHEFRAU=X EINK_GSE[1]=25000 EINK_GSE[2]=-8000 SUMME=65000 VERAEUSS="},
    {"the wife's attachment alone", "N[1].BRUTTO=50000 GSE[1].EHEFRAU=X GSE[1].S_GEWINN[1]=9000 GSE[1].S_VERAEU=5000",
     "EINK_GSE[2]= VERAEUSS= SUMME=48000 EST=9148"},
};

TEST_F(Return1996, TaxesBusinessesAndTheGainsFromSellingThem) {
    ExpectReturns(kBusiness);
}

// § 10 Abs. 1 Nr. 1: maintenance of a divorced or permanently separated spouse, with the recipient's consent, up to
// 27000 DM, among the special expenses of the lump sum of § 10c Abs. 1. § 33a Abs. 1: maintenance of a person in need
// up to 12000 DM, less the person's income above 1200 DM and public grants for training. § 33a Abs. 2: 1800 DM for a
// child under 18 who lives away from home, 2400 DM for an older one, 4200 DM away from home, less its income above
// 3600 DM and grants; half for each parent who is not assessed with the other. § 33a Abs. 4: a twelfth of each
// amount for each month without the conditions. § 26a Abs. 2: half in a separate assessment.
const WholeReturn kMaintenance[] = {
    // 48000 - 27000 - 3888 = 17112: x = 17064, y = 0.5022, (43.505 + 2590) * y = 1322.55.
    {"maintenance at its cap", "N[1].BRUTTO=50000 EST1A.UNTERH_G=27001 EST1A.ZUSTIMM=X",
     "SONDER=27000 ZVE=17112 EST=1322"},
    {"maintenance on the cap", "N[1].BRUTTO=50000 EST1A.UNTERH_G=27000 EST1A.ZUSTIMM=X", "SONDER=27000"},
    {"maintenance below the cap", "N[1].BRUTTO=50000 EST1A.UNTERH_G=26999 EST1A.ZUSTIMM=X", "SONDER=26999"},
    {"maintenance without consent", "N[1].BRUTTO=50000 EST1A.UNTERH_G=27000", "SONDER=108 ZVE=44004"},
    // 12000 - (3000 - 1200). 48000 - 108 - 3888 - 10200 = 33804: y = 2.1762, (188.524 + 2590) * y = 6046.62.
    {"a person in need with an income", "N[1].BRUTTO=50000 EST1A.U_AUFW[1]=15000 EST1A.U_EINK[1]=3000",
     "EST1A.U_ABZUG[1]=10200 ABZ_33A=10200 ZVE=33804 EST=6046"},
    // Six months: 6000 - (3000 - 600) - 500.
    {"half a year of support", "EST1A.U_MONATE[1]=6 EST1A.U_AUFW[1]=5000 EST1A.U_EINK[1]=3000 EST1A.U_ZUSCH[1]=500",
     "EST1A.U_ABZUG[1]=3100"},
    {"support below the maximum", "EST1A.U_AUFW[1]=2000 EST1A.U_AUFW[2]=13000 EST1A.U_EINK[2]=1200",
     "EST1A.U_ABZUG[1]=2000 EST1A.U_ABZUG[2]=12000 ABZ_33A=14000"},
    {"a person with income enough", "EST1A.U_AUFW[1]=5000 EST1A.U_EINK[1]=13200", "EST1A.U_ABZUG[1]=0 ABZ_33A=0"},
    // 4200 - (5000 - 3600) for a couple; one parent alone has half.
    {"a student away from home", "EST1A.ZUSAMMEN=X EST1A.AB_GEB[1]=01.10.1975 EST1A.AB_AUSW[1]=X EST1A.AB_EINK[1]=5000",
     "EST1A.AB_FREI[1]=2800 ABZ_33A=2800"},
    {"a student's single parent", "EST1A.AB_GEB[1]=01.10.1975 EST1A.AB_AUSW[1]=X EST1A.AB_EINK[1]=5000",
     "EST1A.AB_FREI[1]=1400"},
    // 18 on the last day of the year: 2400, for six months 1200, less the grant.
    {"18 at the end of the year",
     "EST1A.ZUSAMMEN=X EST1A.AB_GEB[1]=31.12.1978 EST1A.AB_MONAT[1]=6 EST1A.AB_ZUSCH[1]=200", "EST1A.AB_FREI[1]=1000"},
    {"a minor at home", "EST1A.ZUSAMMEN=X EST1A.AB_GEB[1]=01.01.1979", "EST1A.AB_FREI[1]=0"},
    {"a minor away from home", "EST1A.ZUSAMMEN=X EST1A.AB_GEB[1]=01.01.1979 EST1A.AB_AUSW[1]=X",
     "EST1A.AB_FREI[1]=1800"},
    // The couple's 4200 + 10200, halved.
    {"separate assessment",
     "EST1A.GETRENNT=X EST1A.AB_GEB[1]=01.10.1975 EST1A.AB_AUSW[1]=X EST1A.U_AUFW[1]=15000 EST1A.U_EINK[1]=3000",
     "EST1A.AB_FREI[1]=4200 ABZ_33A=7200"},
};

TEST_F(Return1996, DeductsMaintenanceAndTheAllowancesForTraining) {
    ExpectReturns(kMaintenance);
}

// § 32a in whole numbers: y and z in ten-thousandths, the first product in thousandths.
int64_t BasicTariff(int64_t income) {
    const int64_t x = income / 54 * 54;
    if (x <= 12'095)
        return 0;
    if (x <= 55'727)
        return (8'663 * (x - 12'042) / 1'000 + 2'590'000) * (x - 12'042) / 10'000'000;
    if (x <= 120'041)
        return (15'191 * (x - 55'674) / 1'000 + 3'346'000) * (x - 55'674) / 10'000'000 + 12'949;
    return 53 * x / 100 - 22'842;
}

TEST_F(Return1996, EveryStepOfTheTariffSurvivesTheNineDigitArithmetic) {
    const auto taxOn = [&](int64_t income) {
        ScriptedReturn::Store(sheet->Form("BERECH"), "ZVE", 0, std::to_string(income), kCellOverridden);
        return std::stoll(sheet->Read("BERECH.TARIF"));
    };
    for (int64_t step = 12'042; step <= 120'096; step += 54)
        ASSERT_EQ(taxOn(step + step / 54 % 2 * 53), BasicTariff(step)) << step;
    EXPECT_EQ(taxOn(-5), 0);
    EXPECT_EQ(taxOn(999'999'999), BasicTariff(999'999'999));
    sheet->Enter("EST1A.ZUSAMMEN=X");
    for (const int64_t income : {24'191, 24'192, 111'455, 111'456, 240'083, 240'084, 1'000'001})
        EXPECT_EQ(taxOn(income), 2 * BasicTariff(income / 2)) << income;
}

TEST_F(Return1996, ItemizationsAndTripsReachTheTaxAndLeaveItAgain) {
    sheet->Enter("N[1].NAME=Muster N[1].BRUTTO=50000");
    zfsForm& expenses = sheet->Itemize("N[1].WEITERE");
    ScriptedReturn::Store(expenses, "BETRAG", 1, "1500");
    ScriptedReturn::Store(expenses, "BETRAG", 2, "700");
    ScriptedReturn::Store(sheet->Itemize("N[1].LST"), "BETRAG", 1, "100,50");
    Expect("N[1].WEITERE=2200 SUMME=47800 LST=101");

    // 333 * 0.52 + 2 * 46 + 20 + 180.10 - 100, rounded up
    sheet->Enter(
        "N[1]:REISE[1].ZIEL=Köln N[1]:REISE[1].KM=333 N[1]:REISE[1].TAGE24=2 N[1]:REISE[1].TAGE14=1 "
        "N[1]:REISE[1].HOTEL=180,10 N[1]:REISE[1].ERSATZ=100 N[1]:REISE[2].FAHRT=34");
    Expect("N[1].R_ZIEL[1]=Köln N[1].R_BETRAG[1]=366 N[1]:REISE[2].REISEND=Muster SUMME=47400");

    ASSERT_EQ(sheet->Form("N[1]").DeleteRowsByName("REISEN", 1, 1), kStatusOk);
    Expect("N[1].R_BETRAG[1]=34 N[1].R_BETRAG[2]= SUMME=47766");
    delete &expenses;
    Expect("N[1].WEITERE= N[1].WK=34 SUMME=48000");
    delete &sheet->Form("N[1]:REISE[1]");
    Expect("N[1].R_BETRAG[1]= N[1].WK=");
}

TEST_F(Return1996, TheWifesAttachmentStaysHersWhenTheFirstIsDeleted) {
    sheet->Enter("EST1A.ZUSAMMEN=X N[1].BRUTTO=50000 N[2].BRUTTO=30000");
    Expect("SUMME=76000");
    delete &sheet->Form("N[1]");
    Expect("N[1].EHEFRAU=X LOHN[1]= LOHN[2]=30000 SUMME=28000");
    sheet->Enter("EST1A.GETRENNT=X");
    Expect("LOHN[2]= TABELLE=Grundtabelle");
    sheet->Enter("N[1].STPFL=X");
    delete &sheet->Form("BERECH");
    Expect("LOHN[1]=30000 EST1A.NACHZAHL=3163,72");
}

TEST_F(Return1996, TheAdvisersFormFillsTheMainForm) {
    sheet->Enter("BERATER.NAME=Klug BERATER.ANSCHR=Ulm EST1A.NAME=Muster EST1A.VORNAME=Erika");
    EXPECT_EQ(sheet->Form("BERATER").GetKindClass(), 2);
    EXPECT_EQ(sheet->Read("EST1A.MITWIRK"), "Klug, Ulm");
    EXPECT_EQ(sheet->Read("EST1A.KOPF"), "Muster, Erika");
}

TEST_F(Return1996, ChecksFindMistakesAndFallSilentWhenTheyAreMended) {
    EXPECT_THAT(sheet->Messages(), ElementsAre("EST1A.GEBURT: 27", "EST1A.NAME: 27", "EST1A.VORNAME: 27"));
    sheet->Enter("EST1A.NAME=Muster EST1A.VORNAME=Hans EST1A.GEBURT=03.04.1960 N[1].BRUTTO=50000 N[1].LST=9000");
    EXPECT_THAT(sheet->Messages(), IsEmpty());

    const struct {
        const char* mistake;
        const char* message;
        const char* mended;
    } cases[] = {
        {"N[1].LST=50000,01", "N[1].LST: 9", "N[1].LST=9000"},
        {"N[1].BRUTTO=", "N[1].BRUTTO: 27", "N[1].BRUTTO=50000"},
        {"N[1].F_KM[2]=10", "N[1].F_TAGE[2]: 27", "N[1].F_TAGE[2]=200"},
        {"N[1].F_TAGE[2]=367", "N[1].F_TAGE[2]: 31", "N[1].F_TAGE[2]=366"},
        {"N[1].KIST=720", "EST1A.KIST: ist niedriger", "EST1A.KIST=720"},
        {"N[1]:REISE[1].BEGINN=31.12.1995", "N[1]:REISE[1].BEGINN: 20", "N[1]:REISE[1].BEGINN=01.01.1996"},
        {"N[1]:REISE[1].ENDE=02.01.1996 N[1]:REISE[1].TAGE24=3", "TAGE24: Es sind mehr Tage", "N[1]:REISE[1].TAGE24=2"},
        {"EST1A.GEBURT=01.01.1997", "EST1A.GEBURT: 21", "EST1A.GEBURT=03.04.1960"},
        {"EST1A.A_KOSTEN[1]=5 EST1A.A_ERSATZ[1]=6", "EST1A.A_ERSATZ[1]: 9", "EST1A.A_KOSTEN[1]=6"},
        {"EST1A.K_GEBURT[1]=01.01.1990", "EST1A.K_GELD[1]: 27", "EST1A.K_GELD[1]=1200"},
        {"EST1A.K_GEBURT[2]=01.01.1989 EST1A.K_GELD[2]=1200", "das älteste zuerst", "EST1A.K_GEBURT[2]=01.01.1991"},
        {"KSO.KAPEST=30", "KSO.KAPEST: 7", "KSO.ZINSEN=100"},
        {"KSO.E_ZINSEN=100", "nur bei Zusammenveranlagung",
         "EST1A.ZUSAMMEN=X EST1A.HEIRAT=05.05.1985 EST1A.E_VORNAM=Erika EST1A.E_GEBURT=06.06.1961"},
        {"N[2].STPFL=X", "für dieselbe Person", "N[2].EHEFRAU=X"},
        {"N[1].VERSORG=10000", "N[1].RENTNER: Bitte geben Sie an", "N[1].RENTNER=X"},
        {"EST1A.RELIGION=ev", "EST1A.LAND: 27", "EST1A.LAND=BY"},
        {"EST1A.WIEDERH=X", "EST1A.GESCHIED: 27", "EST1A.WIEDERH="},
        {"EST1A.VERWITW=01.01.1997", "EST1A.VERWITW: 21", "EST1A.VERWITW=01.01.1995"},
        {"EST1A.DAUERND=01.12.1995", "EST1A.DAUERND: Ehegatten, die schon vor 1996", "EST1A.DAUERND=01.12.1996"},
        {"KSO.R_BETRAG[1]=12000", "KSO.R_BEGINN[1]: 27", "KSO.R_BEGINN[1]=01.01.1994"},
        {"EST1A.UNTERH_G=5000", "EST1A.ZUSTIMM: Unterhalt an den", "EST1A.ZUSTIMM=X"},
        {"V[1].ANTEIL=40", "V[1].ANTEIL: Ein Anteil gilt nur", "V[1].E_GEMEIN=X"},
        {"GSE[1].FB_ANTR=X", "GSE[1].VERK_DAT: 27", "GSE[1].VERK_DAT=01.03.1996"},
        {"GSE[1].VERK_DAT=31.12.1995", "GSE[1].VERK_DAT: 20", "GSE[1].VERK_DAT=02.01.1996"},
    };
    for (const auto& [mistake, message, mended] : cases) {
        sheet->Enter(mistake);
        EXPECT_THAT(sheet->Messages(), ElementsAre(HasSubstr(message))) << mistake;
        sheet->Enter(mended);
        EXPECT_THAT(sheet->Messages(), IsEmpty()) << mended;
    }
}

TEST_F(Return1996, TheWifesPropertyAndBusinessCountOnlyInAJointAssessment) {
    sheet->Enter("EST1A.NAME=Muster EST1A.VORNAME=Hans EST1A.GEBURT=03.04.1960 GSE[1].EHEFRAU=X V[1].E_EHEFR=X");
    EXPECT_THAT(sheet->Messages(), ElementsAre(HasSubstr("GSE[1].EHEFRAU: Die Einkünfte der Ehefrau werden nur"),
                                               HasSubstr("V[1].EIGENTUM: Die Einkünfte der Ehefrau werden nur")));
    sheet->Enter("EST1A.ZUSAMMEN=X EST1A.HEIRAT=05.05.1985 EST1A.E_VORNAM=Erika EST1A.E_GEBURT=06.06.1961");
    EXPECT_THAT(sheet->Messages(), IsEmpty());
}

// Edits a return blindly: any field for entry of any form, and the forms themselves.
class RandomEditor {
public:
    RandomEditor(ScriptedReturn& sheet, unsigned seed) : m_sheet(sheet), m_random(seed) {}

    void Edit() {
        constexpr const char* kPaths[] = {"N[1]",          "N[2]",          "KSO",           "BERATER", "V[1]",  "V[2]",
                                          "N[1]:REISE[1]", "N[1]:REISE[3]", "N[2]:REISE[2]", "GSE[1]",  "GSE[2]"};
        const auto& forms = m_sheet.FormSet().GetForms();
        zfsForm& form = *forms.At(Below(forms.Count()));
        const size_t choice = Below(40);
        if (choice < 3)
            m_sheet.Form(kPaths[Below(std::size(kPaths))]);
        else if (choice < 4 && !(form.GetState() & kStateLeadForm))
            delete &form;
        else
            EditField(form, choice);
    }

private:
    size_t Below(size_t limit) { return m_random() % limit; }

    static bool AreRowsRemovable(const zfsForm& form, uint16_t line) {
        zfsBlock2165View options(form.GetDefinition());
        zfsBlock2165Record record;
        return options.Load() == kStatusOk && options.FindByKey(line, record) == kStatusOk && record.GetRowsRemovable();
    }

    void EditField(zfsForm& form, size_t choice) {
        zccStatus status = kStatusOk;
        const zfdTableLock lock(*form.GetDefinition());
        const auto index = static_cast<uint16_t>(1 + Below(form.GetDefinition()->GetFieldCount()));
        const zfdFieldRecord field = form.GetFieldDef(status, index);
        const uint16_t line = form.GetFieldLine(status, index);
        const auto row = static_cast<uint16_t>(line ? 1 + Below(2) : 0);
        if (line && choice < 6 && AreRowsRemovable(form, line))
            EXPECT_EQ(form.DeleteRows(line, row, row), kStatusOk);
        else if (!field.Has(zfdFieldRecord::kInput) || form.FindItemizationForm(index, row))
            return;
        else if (choice < 8 && form.IsItemizedField(status, index, row))
            Enter(AddItemization(form, field.name, row), "BETRAG", "77", 1);
        else if (field.type >= zfdFieldType::kCheckMark)
            Enter(form, field.name, choice < 14 ? "" : TextFor(field.type), row);
    }

    std::string TextFor(uint8_t type) {
        if (type == zfdFieldType::kDate)
            return "01.01." + std::to_string(1920 + Below(80));
        return std::to_string(1 + Below(type == zfdFieldType::kInteger ? 12 : 50'000));
    }

    ScriptedReturn& m_sheet;
    std::mt19937 m_random;
};

// A dependency that the compiler missed, or a link that a file lost, shows as a value that a full calculation changes.
TEST_F(Return1996, NoEditLeavesAStaleValue) {
    RandomEditor editor(*sheet, 1996);
    for (int round = 1; round <= 400; ++round) {
        for (int i = 0; i <= round % 5; ++i)
            editor.Edit();
        if (round % 50 == 0)
            sheet->SaveAndReopen();
        sheet->Calculate();
        const std::string stepByStep = Describe(sheet->FormSet());
        sheet->Environment().GetRecalcScheduler()->CalcQueueAllForms(sheet->FormSet());
        sheet->Calculate();
        ASSERT_EQ(stepByStep, Describe(sheet->FormSet())) << "round " << round;
    }
}

} // namespace
