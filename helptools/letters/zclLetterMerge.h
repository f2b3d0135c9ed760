#pragma once

// Filling a letter from its return. A template is plain text with insert codes:
//
//     <@Name>   a value code, replaced by the code's value
//     [@Name]   a condition code: when the code has no value, the rest of its paragraph goes
//
// A name is a run of letters, digits (of code page 1252), blanks and "&", ended by ">" or "]" as the code began;
// blanks around it only widen the code, and a widened value code pads its value to the code's width (amounts to the
// right, other values to the left). Anything else is plain text. A value is never scanned for codes again.
//
// A condition drops, from the code on, everything up to the next form feed, the next condition code, the end of the
// text, or the end of its paragraph (two line feeds; the first of them goes with it). A number counts as having no
// value when it is zero.

#include "foundation/zccObject.h"
#include "foundation/zccString.h"

#include <optional>
#include <string>

class zclCodeRecord;
class zclLetter;
class zclPersistentInsertCodeCache;
class zfsForm;

// The insert code that begins at `at`: its name as written (with any blanks) and its width; none when what stands
// there is not a code of the kind that `open` ('<' or '[') begins.
struct zclCodeAt {
    std::string_view name;
    size_t width;
};
std::optional<zclCodeAt> FindInsertCode(std::string_view text, size_t at, char open);

class zclLetterMerge : public zccObject {
public:
    // kStatusNoInsertCodeCache when the letter's return has none.
    zclLetterMerge(zccStatus& status, zclLetter& letter);

    // The letter's text (read from its template first) merged by type into the text, its lines ended by CR LF.
    zccStatus Merge(uint16_t type, zccString& text, zfsForm* form);
    // The letter's text without any CR; written to its template file when asked and the letter has one.
    zccStatus SetText(const zccString& text, bool write);
    // As Merge, of the given text.
    zccStatus MergeText(uint16_t type, const zccString& in, zccString& out, zfsForm* form);

    zccStatus ConditionPass(std::string& text);
    zccStatus ValuePass(std::string& text);
    zccStatus RenamePass(std::string& text);
    zccStatus Lookup(const zccString& name, zclCodeRecord& record) const;
    void SubstitutePrefix(zccString& name) const;
    zccStatus RefreshValues(zfsForm* form);
    zccStatus ClearValues();

private:
    zccStatus MergeOwnText(uint16_t type, std::string& text, zfsForm* form);
    // The code's name as looked up (trimmed, its prefix put in), its record and its value.
    zccStatus LookupValue(const zclCodeAt& code, zccString& name, zclCodeRecord& record, zccString& value) const;

    zclLetter& m_letter;
    zclPersistentInsertCodeCache* m_cache = nullptr;
};
