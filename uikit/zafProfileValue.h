#pragma once

#include "foundation/zccString.h"
#include "platform/kernel/wintypes.h"

// One value of a profile file, addressed by string ids. Read once, when the object is made; a change of the file
// after that is not seen. The value is a string that can be changed before it is written back.
class zafProfileValue : public zccString {
public:
    static constexpr int kProgramProfile = -1;
    static constexpr int kNoDefault = -1;
    static constexpr size_t kMaxLength = 254;

    // The file kProgramProfile is the program's own profile in the Windows directory.
    zafProfileValue(int fileId, int sectionId, int keyId, int defaultId = kNoDefault);

    const zccString& GetText() const { return *this; }
    const zccString& FileName() const { return m_file; }
    const zccString& SectionName() const { return m_section; }
    const zccString& KeyName() const { return m_key; }

    // Into the same file; a key or section id other than -1 names another key or section for this write only.
    BOOL Write(int keyId = -1, int sectionId = -1) const;

    zafProfileValue& operator=(const zccString& text) {
        zccString::operator=(text);
        return *this;
    }

private:
    zccString m_file;
    zccString m_section;
    zccString m_key;
};
