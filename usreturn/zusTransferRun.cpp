// The run: the files are read into the tables, then PERXFER.TBL is walked form by form.
//
// PERXFER.TBL is a sequence of 24-byte records. The first carries the form-set name (counted, up to 8 characters).
// Then, per source form in the order of filling, a form record and its field records. A form record: the source
// form @0 and its parent form @9 (counted names, the parent empty for a top-level form), the prior-year form number
// whose copies drive it @18 (0 for none), the copy mode @20 (2 or more: one target copy per present prior-year
// copy), the prior-year form whose copy 1 it requires @21 (0 for none).

#include "formdefs/zfdProductFiles.h"
#include "foundation/zccSafeFileOutStream.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsReturnFile.h"
#include "usreturn/zclFormRemovalVisitor.h"
#include "usreturn/zdxfPath.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace usreturn;

namespace {

// Runs the whole transfer: it reads the prior-year file into work tables, opens or creates the
// form set to fill, walks the transfer table form by form and saves the return if it made one
// itself. Run prepares the names and always frees the work tables, RunSteps keeps the order of the
// steps, and ApplyTransferTable owns the new return until it is saved or dropped.
// WalkTransferRecords decides for each group whether its form is wanted and in how many copies,
// then hands the field records to ApplyTransferRecords. Both share the table's file position, so
// every read past a group must be matched by a seek back.
constexpr size_t kFormParent = 9;
constexpr size_t kFormPriorYearForm = 18;
constexpr size_t kFormCopyMode = 20;
constexpr size_t kFormRequired = 21;
constexpr uint8_t kPerCopyMode = 2;
constexpr uint8_t kNoCopyLeft = 200; // ResolveTaxpayerSpouseForm found no copy
constexpr uint8_t kRoundDone = 99;
constexpr uint8_t kRemovalFlags = 1;

// An empty result is meaningful here: a form record with an empty parent stands for a top-level
// form.
std::string Counted(const uint8_t* counted) {
    std::string name(reinterpret_cast<const char*>(counted + 1), std::min<size_t>(counted[0], kCountedNameSize - 1));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

bool FileExists(const std::string& name) {
    zccStatus status = kStatusOk;
    zccFile file(status, std::string_view(name));
    if (status != kStatusOk || file.Open(zccOpenMode::Read, true) != kStatusOk)
        return false;
    file.Close();
    return true;
}

} // namespace

// With a form set given, the values go into it and saving is left to the caller. Without one, the
// transfer makes a return of its own and writes it to a file.
zccStatus RunPriorYearTransfer(zfsFormSet* into, zccString& dataPath, zccString& targetName, bool overwrite,
                               bool stateReturn) {
    zusPriorYearTransfer transfer =
        into ? zusPriorYearTransfer::zusPriorYearTransferWithOwner(*into) : zusPriorYearTransfer();
    return transfer.Run(dataPath, targetName, 0, 0, overwrite, stateReturn);
}

// Both strings may change for the caller: dataPath is turned into the state file's path for a
// state return, and target receives the name with its extension on success. That also holds when
// kStatusSomeNotStored is returned, since the return has then been made with some values left out.
zccStatus zusPriorYearTransfer::Run(zccString& dataPath, zccString& target, uint16_t owner1, uint16_t owner2,
                                    bool overwrite, bool stateReturn) {
    const std::string returnName = std::string(target.View()) + kReturnExtension;
    // Tested before any work is done or any argument changed.
    if (!overwrite && FileExists(returnName))
        return kStatusReturnExists;
    isStateReturn = stateReturn;
    valueOrigin = stateReturn ? kOriginState : kOriginFederal;
    if (stateReturn) {
        // The copy is needed because dataPath is both the source and the result of the
        // replacement.
        const zccString federal = dataPath;
        if (const zccStatus status = dataPath.AssignReplaced(federal, kFederalExtension, kStateExtension))
            return status;
    }
    targetName = std::string(target.View());
    overwriteFlag = overwrite ? 1 : 0;
    ownerValue1 = owner1;
    ownerValue2 = owner2;
    storeFailures = 0;

    zccStatus status = RunSteps(dataPath.View());
    // Runs after success and failure alike, so a step of RunSteps may simply return.
    FreeWorkTables();
    if (status == kStatusOk)
        target.AssignText(targetName);
    // Values that were not stored only qualify a success; a failing status is passed on unchanged.
    return status == kStatusOk && storeFailures != 0 ? kStatusSomeNotStored : status;
}

// Each step uses what the earlier ones left in the work tables, and the first failure skips the
// rest. The location record comes before the tables are allocated, and the name list is read only
// for a federal return.
zccStatus zusPriorYearTransfer::RunSteps(std::string_view dataPath) {
    if (const zccStatus status = ReadLocationRecord())
        return status;
    zccStatus status = AllocateWorkTables();
    if (status == kStatusOk)
        status = ReadPriorYearFile(dataPath);
    if (status == kStatusOk && !isStateReturn)
        status = ReadNameList();
    if (status == kStatusOk)
        status = BuildActivityBlocks();
    if (status == kStatusOk)
        status = ApplyTransferTable(dataPath);
    return status;
}

// May be called more than once: the pointer is cleared with the deletion, so a second call does
// nothing. It also does nothing when the form set came from the caller.
void zusPriorYearTransfer::DropNewReturn() {
    if (!newReturn)
        return;
    // The context is reached through the return, so it must be fetched before the return is
    // deleted.
    zfsProductContext& context = newReturn->GetProductContext();
    delete std::exchange(newReturn, nullptr);
    formSet = nullptr;
    context.SetActiveReturn(previousActiveReturn);
}

// Needs the filled work tables. On failure a return made here is dropped, while a form set of the
// caller keeps what was stored so far.
zccStatus zusPriorYearTransfer::ApplyTransferTable(std::string_view dataPath) {
    zccPath program;
    if (const zccStatus status = GetTaskModuleDirectory(program))
        return status;
    zccStatus status = kStatusOk;
    // The table is looked for beside the program module, not beside the prior-year data.
    zccFile table(status, FileInDirectory(program, kTransferTableFileName));
    if (status != kStatusOk || table.Open(zccOpenMode::Read, true) != kStatusOk)
        return kStatusSideFileMissing;
    std::array<uint8_t, kTableRecordSize> record{};
    // This read also moves the file to the first form record, where the walk begins.
    if (table.Read(record) < kTableRecordSize)
        return kStatusEndOfData;
    const std::string formSetName = Counted(record.data());

    if (ownsReturn) {
        zfdProductEnvironment* environment = GetProductEnvironment();
        zfsProductContext* context = environment ? environment->GetProductContext() : nullptr;
        if (!context)
            return kStatusNoObject;
        auto* file = new (std::nothrow) zfsReturnFile(status, *context);
        if (!file)
            return kStatusOutOfMemory;
        if (status != kStatusOk) {
            // The return is not yet active or noted in newReturn at this point, so it is deleted
            // directly. Later failures go through DropNewReturn.
            delete file;
            return status;
        }
        // The active return must be noted before it is replaced, as DropNewReturn puts it back.
        previousActiveReturn = context->GetActiveReturn();
        context->SetActiveReturn(file);
        newReturn = file;
        auto* set = new (std::nothrow) zfsFormSet(status, *file, zccTextView(formSetName));
        if (!set)
            status = kStatusOutOfMemory;
        else if (status != kStatusOk)
            delete set;
        else if ((status = environment->AttachFormSet(*set)) == kStatusOk)
            file->SetActiveFormSet(set);
        if (status != kStatusOk) {
            DropNewReturn();
            return status;
        }
        formSet = set;
    }
    zfsReturnFile* returnFile = formSet->GetReturnFile();

    // These hold plain pointers to forms, so entries of an earlier form set must not remain.
    adjustmentForms = {};
    installmentForms = {};
    if (isStateReturn)
        SetStateActivityAmounts();
    status = WalkTransferRecords(*formSet, table);
    // The worksheets follow the walk, when the forms of the table have been made.
    if (status == kStatusOk && IsPresent(priorform::kDispositions, 1) && testMode != 0)
        BuildDispositionWorksheets(*formSet);
    if (status == kStatusOk && IsPresent(priorform::kAssets, 1))
        status = TransferAssetWorksheets(*formSet);
    table.Close();
    // A path longer than the record holds is not kept: the return is still made, only its state return cannot be
    // found from it later.
    if (!isStateReturn && status == kStatusOk) {
        zccPath path(status, dataPath);
        if (status == kStatusOk && path.FullPath().Length() <= zdxfPath::kMostPathLength)
            new zdxfPath(status, *returnFile, path);
    }
    if (status == kStatusOk) {
        // Added only now, so the name that Run hands back carries the extension. The removal below
        // comes before saving, so the file is written from the form set as the visitor leaves it.
        targetName += kReturnExtension;
        status = zclFormRemovalVisitor(*formSet, kRemovalFlags).Run();
    }
    if (status == kStatusOk && ownsReturn)
        status = SaveNewReturn(targetName);
    // After a save the new return is already gone, and the call has no effect.
    if (status != kStatusOk)
        DropNewReturn();
    listTexts.clear();
    return status;
}

// Commit is reached only when the whole return was written. The inner block ends the stream before
// the return is dropped.
zccStatus zusPriorYearTransfer::SaveNewReturn(const std::string& fileName) {
    zccStatus status = kStatusOk;
    {
        zccSafeFileOutStream out(status, std::string_view(fileName), zccStreamMode::Binary);
        if (status == kStatusOk)
            status = newReturn->SaveBinary(out);
        if (status == kStatusOk)
            status = out.Commit();
    }
    // Saved or not, the new return goes and the one that was active comes back.
    DropNewReturn();
    return status;
}

// Each pass of the loop handles one target copy of one group. A group needing several copies is
// read again from its form record, with currentCopy kept between the rounds so that the search for
// the next prior-year copy goes on from there. A form that cannot be made does not stop the walk.
zccStatus zusPriorYearTransfer::WalkTransferRecords(zfsFormSet& set, zccFile& table) {
    // currentCopy counts prior-year copies and copyRound target copies; they differ when copies
    // are missing in between. With prior-year copies 1 and 3 present, round 2 works on copy 3.
    uint8_t currentCopy = 0;
    uint8_t copyRound = 1;
    uint8_t copiesWanted = 1;
    uint32_t groupPosition = 0;
    uint16_t endFlag = 0;
    zccStatus result = kStatusOk;
    std::array<uint8_t, kTableRecordSize> record{};
    // Cleared here because rule kind 49 adds to them during the walk.
    salesCounters = {};
    if (!isStateReturn)
        TransferInterestAndDividends(set);

    while (!endFlag) {
        // Noted before the read, since the group must be entered again at its form record and not
        // at its first field record.
        const uint32_t noted = table.Tell();
        if (table.Read(record) < kTableRecordSize)
            break;
        const std::string source = Counted(record.data());
        if (source == "FSCHE1") {
            TransferRentalProperties(record.data(), groupPosition, table, set);
            // The rental groups are walked by the call, which has to move groupPosition past them.
            // If it stayed, the same record would be read again without end.
            table.Seek(groupPosition);
            continue;
        }
        const std::string parent = Counted(record.data() + kFormParent);
        const uint8_t priorForm = record[kFormPriorYearForm];
        const uint8_t copyMode = record[kFormCopyMode];
        const uint8_t required = record[kFormRequired];

        bool present = true;
        uint16_t spouseForm = 0;
        // A form driven by a prior-year form needs at least one present copy of it. Its
        // currentCopy is not set here, because the search below starts from the value left by the
        // last round.
        if (priorForm != 0) {
            present = CountPresentCopies(priorForm) != 0;
        } else if (required != 0 && !IsPresent(required, 1)) {
            present = false;
        } else if (source == "F47972" && Amount(486) == 0) {
            present = false;
        } else {
            currentCopy = 1;
            // These forms belong to one person each, so the copy to read from is found by the
            // name. The last test takes names with 25 as second and third characters.
            if (source == "F4137T" || source == "F4137S" || source == "F8606T" || source == "F8606S" ||
                source == "F5329T" || source == "F5329S" ||
                (source.size() > 2 && source[1] == '2' && source[2] == '5')) {
                ResolveTaxpayerSpouseForm(source, spouseForm, currentCopy);
                present = spouseForm != kNoCopyLeft;
            } else if (source == "F4972T" || source == "F4972S") {
                const std::string who = LineText(1, 1125);
                present = !who.empty() && source.find(who[0]) != std::string::npos;
            }
        }
        if (testMode == 0 && (source == "F4255" || source == "F8824" || source == "F47972"))
            present = false;
        // The farm rental that the user marked as not to be carried over.
        if (testMode == 0 && source == "F4835" && LineText(1, kFarmRentalDropLine) == "X")
            present = false;

        zfsForm* targetForm = nullptr;
        if (present) {
            groupPosition = noted;
            if (copyMode >= kPerCopyMode) {
                // Moves currentCopy on to the next copy that is present; a result above
                // kCopiesPerForm means that none is left.
                NextPresentCopy(currentCopy, priorForm);
                if (currentCopy > kCopiesPerForm)
                    present = false;
                else
                    SelectFormCopy(priorForm, currentCopy);
            }
        }
        // Settled in the first round only and kept for the others. A form not listed in copyCounts
        // gets one copy, and a larger count is cut to kCopiesPerForm.
        if (present && copyRound == 1) {
            copiesWanted = 1;
            if (copyMode >= kPerCopyMode) {
                const auto found = std::find_if(copyCounts.begin(), copyCounts.end(),
                                                [&](const CopyCount& c) { return c.name == source; });
                if (found != copyCounts.end())
                    copiesWanted = static_cast<uint8_t>(std::min<uint16_t>(found->count, kCopiesPerForm));
            }
        }
        uint16_t targetCopy = 0;
        if (present) {
            if (source == "F8829") {
                const std::string number = LineText(currentCopy, 1287);
                const long wanted = std::strtol(number.c_str(), nullptr, 10);
                // The line holds a prior-year copy number, and its place in schedCCopies is the
                // copy in the new return: with entries 2 and 5, number 5 leads to target copy 2.
                // Without a match the form is skipped.
                const auto found = std::find(schedCCopies.begin(), schedCCopies.end(), static_cast<uint8_t>(wanted));
                if (found == schedCCopies.end())
                    present = false;
                else
                    targetCopy = static_cast<uint16_t>(found - schedCCopies.begin() + 1);
            } else if (source == "F2106ADJ" || source == "FAUTO2W") {
                // Finds which of the two noted copies is the current one; the test for 0 keeps an
                // empty slot from matching.
                if (form2106Copies[0] == currentCopy && currentCopy != 0)
                    targetCopy = 1;
                else if (form2106Copies[1] == currentCopy && currentCopy != 0)
                    targetCopy = 2;
                else
                    present = false;
            } else if (source == "F2119S") {
                targetCopy = 1;
            }
        }
        if (present) {
            zccStatus status = kStatusOk;
            if (!parent.empty()) {
                // A child form is made only under a parent that is already there. Without the
                // parent targetForm stays null and the group is skipped, so the parent's group has
                // to come earlier in the table.
                zfsForm* parentForm = FindFormCopy(set, zccNameKey(std::string_view(parent)), targetCopy);
                if (parentForm)
                    targetForm = zfsForm::zfsFormChild(status, *parentForm, zccNameKey(std::string_view(source)));
                if (targetForm && source == "F2106ADJ" && targetCopy >= 1 && targetCopy <= 2)
                    adjustmentForms[targetCopy - 1] = targetForm;
            } else {
                const zccNameKey name{std::string_view(source)};
                // An existing copy is used before a new one is made, so a given form set is filled
                // in place. Forms with one target copy per prior-year copy are looked up by round.
                targetForm = FindFormCopy(set, name, copyMode >= kPerCopyMode ? copyRound : 0);
                if (!targetForm) {
                    targetForm = zfsForm::Create(status, set, name);
                    // A form of the associated kind is not kept as a top-level form, and its group
                    // is skipped.
                    if (targetForm && targetForm->GetKind() == zfdFormKind::kAssociated) {
                        delete targetForm;
                        targetForm = nullptr;
                    }
                }
                // A form without a definition is passed over and does not count as an error.
                if (!targetForm && status != kStatusFormDefNotFound)
                    result = status;
            }
            if (targetForm && source == "F6252") {
                const auto found = std::find(installmentCopies.begin(), installmentCopies.end(), currentCopy);
                // Stored at the same index as its copy in installmentCopies, which is how rule
                // kind 75 finds the form to link to. F6252 must therefore come before the records
                // that link to it.
                if (found != installmentCopies.end())
                    installmentForms[static_cast<size_t>(found - installmentCopies.begin())] = targetForm;
            }
        }

        if (targetForm) {
            // Column and section are 0, so rows come from the names or from runs of equal names.
            // On return the first record of the next group has been read, or endFlag is set.
            ApplyTransferRecords(source, *targetForm, endFlag, currentCopy, table, record.data(), 0, 0);
            // Comes after the field records, whose rule kind 49 has by then counted the sales.
            if (IsPresent(priorform::kSales, 1) && testMode != 0 && (source == "F4797" || source == "F47972"))
                TransferPropertySales(source, targetForm, set);
        } else {
            // Skipping the group: up to the next source form or the end.
            for (;;) {
                if (table.Read(record) < kTableRecordSize) {
                    endFlag = 1;
                    break;
                }
                if (Counted(record.data()) != source)
                    break;
            }
            // Ends the rounds of this form. copiesWanted may still hold the number of an earlier
            // form, because it is not set for a form that was skipped in its first round.
            copyRound = kRoundDone;
        }
        if (copyRound < copiesWanted) {
            // The last group of the table met its end; its further copies are still to come.
            endFlag = 0;
            ++copyRound;
            // Goes back to the form record, so all the tests above run again for the next copy.
            // With 3 copies wanted the group is read three times.
            table.Seek(groupPosition);
            continue;
        }
        if (endFlag)
            break;
        copyRound = 1;
        currentCopy = 0;
        // The end of a group is noticed only by reading the next form record, so the position is
        // set back by one record to read it as the start of a new group.
        groupPosition = table.Tell() - kTableRecordSize;
        table.Seek(groupPosition);
    }
    return result == kStatusFormDefNotFound ? kStatusOk : result;
}

// On success the prior-year copy is selected and returned in copy, and form is left untouched, so
// the caller must set it to something other than kNoCopyLeft beforehand. Only a failed search
// writes form, and copy then keeps its value.
void zusPriorYearTransfer::ResolveTaxpayerSpouseForm(const std::string& source, uint16_t& form, uint8_t& copy) {
    struct Pair {
        const char* name;
        uint8_t form;
        uint8_t copy;
    };
    // These names fix the copy by themselves, and it is not tested here whether that copy is
    // present.
    constexpr Pair kPairs[] = {{"F4137T", priorform::kForm4137, 1}, {"F4137S", priorform::kForm4137, 2},
                               {"F5329T", priorform::kForm5329, 1}, {"F5329S", priorform::kForm5329, 2},
                               {"F8606T", priorform::kForm8606, 1}, {"F8606S", priorform::kForm8606, 2}};
    for (const Pair& pair : kPairs) {
        if (source == pair.name) {
            copy = pair.copy;
            SelectFormCopy(pair.form, pair.copy);
            return;
        }
    }
    for (uint8_t c = 1; c <= 2; ++c) {
        const std::string who = LineText(c, 718);
        if (!who.empty() && source.find(who[0], 1) != std::string::npos) {
            // Both forms are set to the same copy, so that lines read from either belong to one
            // person.
            SelectFormCopy(priorform::kTaxpayerSpouse1, c);
            SelectFormCopy(priorform::kTaxpayerSpouse2, c);
            copy = c;
            return;
        }
    }
    form = kNoCopyLeft;
}
