#pragma once

// The registry by which a return's records are made again from their class names. A class registers itself in
// its source file:
//
//     const zccClassInfo kInfo = zccClassInfo::Of<zrvChoice, zfsFormSet>("zrvChoice", 10030);
//     const bool kRegistered = RegisterClassInfo(kInfo);

#include "foundation/status.h"
#include "foundation/zccPersistentOwner.h"

#include <string_view>
#include <type_traits>

enum class zccOwnerKind : uint16_t { ReturnFile = 0, FormSet = 1, Form = 2, KeyedForm = 3 };

struct zccClassInfo {
    // The owner is of the class's own kind.
    using Factory = zccPersistentBase* (*)(zccStatus& status, zccPersistentOwner& owner, uint16_t key1, uint16_t key2);

    // For a class with the constructor (status, Owner&).
    template <typename Record, typename Owner>
    static constexpr zccClassInfo Of(const char* name, uint16_t classId) {
        const zccOwnerKind kind = std::is_base_of_v<zccReturnFileOwner, Owner> ? zccOwnerKind::ReturnFile
                                  : std::is_base_of_v<zccFormSetOwner, Owner>  ? zccOwnerKind::FormSet
                                                                               : zccOwnerKind::Form;
        return {name, classId, kind,
                [](zccStatus& status, zccPersistentOwner& owner, uint16_t, uint16_t) -> zccPersistentBase* {
                    return new Record(status, static_cast<Owner&>(owner));
                }};
    }

    // For a class with the constructor (status, Form&, key 1, key 2).
    template <typename Record, typename Form>
    static constexpr zccClassInfo OfKeyed(const char* name, uint16_t classId) {
        return {name, classId, zccOwnerKind::KeyedForm,
                [](zccStatus& status, zccPersistentOwner& owner, uint16_t key1, uint16_t key2) -> zccPersistentBase* {
                    return new Record(status, static_cast<Form&>(owner), key1, key2);
                }};
    }

    const char* name;
    uint16_t classId;
    zccOwnerKind kind;
    Factory factory; // null only in the record that stands for an unknown class
};

// The record must live as long as the program. Answers true, so that the call can initialise a constant.
bool RegisterClassInfo(const zccClassInfo& info);
// Case-sensitive; "NullTypeId" with class id 0 for a name that is not registered.
const zccClassInfo& FindClassInfo(std::string_view name);

// The first of these says which kind of class is wanted: key 1, the return file, the form set, the form.
// The new record belongs to its owner's list.
zccPersistentBase* CreatePersistentObject(zccStatus& status, std::string_view className, zccReturnFileOwner* returnFile,
                                          zccFormSetOwner* formSet, zccFormOwner* form, uint16_t key1 = 0,
                                          uint16_t key2 = 0);
