#pragma once

// The copy tag of a form: which copy key of an imported source the form copy belongs to, so that a later import puts
// that copy's values on the same form again. Tags are compared ignoring case. The tag lives with its form and is kept
// in the binary return file only.

#include "foundation/zccPersistentBase.h"
#include "foundation/zccString.h"

class zgiPersistentData final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1700;

    zgiPersistentData(zccStatus& status, zfsForm& form);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    // Stored as n = length + 1, then a length byte and the characters.
    zccStatus Write(zccStream& stream) override;
    // kStatusBadRecord when the stored lengths do not agree with each other or with the record's bytes.
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream&) override { return kStatusOk; }
    zccStatus ReadText(zccStream&) override { return kStatusOk; }

    const zccString& GetText() const { return m_text; }
    void SetText(const zccString& text) { m_text = text; }

private:
    zccString m_text;
};

// Older files keep a key "C<copy>L<line>C<rest>"; it reads as "<the smaller number>C<rest>", the line number's digits
// when both are equal. Any other text stays as it is.
std::string NormalizeCopyTag(std::string_view text);
