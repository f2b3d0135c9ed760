#pragma once

// The data-only container of the program's own resources and of resource libraries such as Taldres97.FAM.
// Numbers are stored least significant byte first.
//
//   size  field
//      4  "TLIB"
//      2  format version, 1
//      4  number of resources
//   then for each resource, in ascending order of (type, name):
//      n  type, zero-terminated: "#" and a decimal number, or a name in upper case
//      n  name, likewise
//      4  size of the data
//      n  data
//
// Each text of the string table is a resource of type RT_STRING under its id, without a terminator.

#include "platform/kernel/bytes.h"
#include "platform/kernel/wintypes.h"

#include <map>
#include <optional>
#include <string>

// A resource type or name is a text, or a number below 65536 passed in place of the pointer.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(uintptr_t{id});
}

inline bool IsIntResource(LPCSTR name) {
    return HandleNumber(name) <= 0xFFFF;
}

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)

class ResourceLibrary {
public:
    static bool HasSignature(ByteSpan file);
    // Nothing for a foreign or damaged file.
    static std::optional<ResourceLibrary> Parse(ByteSpan file);
    Bytes Encode() const;

    // False when the library has this resource already.
    bool Add(LPCSTR type, LPCSTR name, ByteSpan data);
    const Bytes* Find(LPCSTR type, LPCSTR name) const;
    size_t Count() const { return m_resources.size(); }

private:
    std::map<std::pair<std::string, std::string>, Bytes> m_resources;
};
