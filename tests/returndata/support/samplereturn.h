#pragma once

class zfsFormSet;

// Enters the return of a married couple into an empty form set of the shipped definitions:
//
//   EST1A                   two children; KRANKEN is provisional
//   N[1] "Hans Muster"      WEITERE is itemized in two lines; ABZUG is overridden
//     REISE[1], REISE[2]
//   N[2] "Erika Muster"
//     REISE[1]
//   KSO
//   V "München, Am Anger 3"  the couple's rented flat, half each
//   GSE "Erika Muster"      her business
//
// Only what the user would type is entered. Totals are the business of whatever engine the environment has.
void FillSampleReturn(zfsFormSet& formSet);
