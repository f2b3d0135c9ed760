#pragma once

// A return document with a set of checks, in a small application: what the auditor's tests share.

#include "auditor/zrvChoice.h"
#include "tests/formview/formcommandhost.h"
#include "tests/interview/alertsupport.h"
#include "tests/platform/win/support/user.h"

#include <string>

// A set AUDIT (with the auditor's flag) of MAIN and ANLAGE, and `count` checks, "Prüfung 1" to "Prüfung <count>":
// check i reports MAIN.BETRAG while it is empty, or, for the checks in `silent`, nothing.
std::string CheckSet(int count, std::initializer_list<int> silent = {});

class AuditorDocument {
public:
    explicit AuditorDocument(std::string_view definitions)
        : product(definitions), formSet(product.NewReturn()), main(AddForm(formSet, "MAIN")) {
        app.SetActiveDocument(&document);
    }
    ~AuditorDocument() { app.SetActiveDocument(nullptr); }

    zrvChoice& Choice() {
        zccStatus status = kStatusOk;
        return *zrvChoice::FindOrCreate(status, &formSet);
    }

    MessageProduct product;
    zfsFormSet& formSet;
    zfsForm& main;
    AlertApp app{product.environment.GetRecalcScheduler()};
    AlertDocument document{&formSet};
};
