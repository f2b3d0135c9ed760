#include "foundation/zccClassInfo.h"

#include "foundation/zccPersistentBase.h"

#include <map>

namespace {

constexpr zccClassInfo kUnknownClass{"NullTypeId", 0, zccOwnerKind::Form, nullptr};

// Made on first use, because classes register during static initialisation.
std::map<std::string_view, const zccClassInfo*>& Registry() {
    static std::map<std::string_view, const zccClassInfo*> registry;
    return registry;
}

struct WantedOwner {
    zccOwnerKind kind;
    zccPersistentOwner* owner;
    zccStatus statusForOtherKind;
};

WantedOwner ChooseOwner(zccReturnFileOwner* returnFile, zccFormSetOwner* formSet, zccFormOwner* form, uint16_t key1) {
    if (key1 != 0)
        return {zccOwnerKind::KeyedForm, form, kStatusNotFormKeyClass};
    if (returnFile)
        return {zccOwnerKind::ReturnFile, returnFile, kStatusNotReturnClass};
    if (formSet)
        return {zccOwnerKind::FormSet, formSet, kStatusNotFormSetClass};
    return {zccOwnerKind::Form, form, kStatusNotFormClass};
}

} // namespace

bool RegisterClassInfo(const zccClassInfo& info) {
    Registry()[info.name] = &info;
    return true;
}

const zccClassInfo& FindClassInfo(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? kUnknownClass : *found->second;
}

zccPersistentBase* CreatePersistentObject(zccStatus& status, std::string_view className, zccReturnFileOwner* returnFile,
                                          zccFormSetOwner* formSet, zccFormOwner* form, uint16_t key1, uint16_t key2) {
    if (status != kStatusOk)
        return nullptr;
    const zccClassInfo& info = FindClassInfo(className);
    const WantedOwner wanted = ChooseOwner(returnFile, formSet, form, key1);
    if (!info.factory)
        status = kStatusClassNotRegistered;
    else if (info.kind != wanted.kind)
        status = wanted.statusForOtherKind;
    else if (!wanted.owner)
        status = kStatusNoObject;
    if (status != kStatusOk)
        return nullptr;

    zccPersistentBase* record = info.factory(status, *wanted.owner, key1, key2);
    if (status != kStatusOk) {
        delete record;
        return nullptr;
    }
    if (!record)
        status = kStatusOutOfMemory;
    return record;
}
