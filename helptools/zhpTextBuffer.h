#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class zfsForm;
class zfsFormSet;

// One page of marked-up text (see zhpMarkupScanner.h), at most 64 KB, which the layouts index with 16-bit numbers.
// Appending raw text expands field references: "<" reference CR becomes one reference line per matching copy or
// row, which carries the field's path, a label and the field's current value:
//
//     "<<" path ">" label "<" value ">>" CR
//
// The buffer keeps the form set against which references are resolved.
class zhpTextBuffer : public zccObject {
public:
    static constexpr uint32_t kMaxSize = 65536;

    zhpTextBuffer(uint32_t initialSize = 2000, uint32_t growthStep = 1000);

    void Lock() { m_locked = true; }
    void Unlock() { m_locked = false; }
    void LockForLayout() { m_layoutLocked = true; }
    void UnlockForLayout() { m_layoutLocked = false; }
    bool IsLockedForLayout() const { return m_layoutLocked; }

    // Grows to exactly the size when it is above the capacity; kStatusFull above kMaxSize.
    void EnsureCapacity(zccStatus& status, uint32_t size);
    void ShrinkToFit();
    void Clear();

    // Stores the bytes, expanding the field references among them relative to the context form.
    void AppendRaw(zccStatus& status, std::string_view text, const zfsForm* context = nullptr);
    // Plain text in markup: the markup bytes are left out. Nothing is appended on failure.
    void AppendText(zccStatus& status, std::string_view text, bool bold = false, bool italic = false);
    // A link to a page. Nothing is appended on failure.
    void AppendLink(zccStatus& status, int32_t target, std::string_view text);
    void AppendBuffer(zccStatus& status, const zhpTextBuffer& other);
    // Writes the reference lines of a field reference; kStatusBadFieldReference when it is malformed or names
    // nothing that exists.
    void ExpandReference(zccStatus& status, std::string_view reference, const zfsForm* context);

    void SetFormSet(zfsFormSet* formSet) { m_formSet = formSet; }
    zfsFormSet* GetFormSet() const { return m_formSet; }
    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }
    std::string_view Text() const { return {m_bytes.get(), m_length}; }

private:
    void Append(zccStatus& status, std::string_view bytes);
    void ExpandAbsolute(zccStatus& status, std::string_view reference);

    zfsFormSet* m_formSet = nullptr;
    std::unique_ptr<char[]> m_bytes;
    std::optional<std::string> m_pendingReference;
    uint32_t m_length = 0;
    uint32_t m_capacity = 0;
    const uint32_t m_initialSize;
    const uint32_t m_growthStep;
    bool m_locked = false;
    bool m_layoutLocked = false;
};
