#include "foundation/zccPersistentBase.h"

#include <gtest/gtest.h>

namespace {

struct Return final : zccReturnFileOwner {
    void OnRecordModified() override { modified = true; }
    bool modified = false;
};

struct FormSet final : zccFormSetOwner {
    zccReturnFileOwner* OwningReturnFile() const override { return &owner; }
    void OnRecordModified() override { modified = true; }
    explicit FormSet(Return& returnFile) : owner(returnFile) {}
    Return& owner;
    bool modified = false;
};

struct Form final : zccFormOwner {
    zccFormSetOwner* OwningFormSet() const override { return &owner; }
    explicit Form(FormSet& formSet) : owner(formSet) {}
    FormSet& owner;
};

template <typename Owner, uint16_t id, zccStatus failure = kStatusOk>
struct Record : zccPersistentBase {
    Record(zccStatus& status, Owner& owner) : zccPersistentBase(status, owner) { status = failure; }
    const zccClassInfo& GetClassInfo() const override { return Info(""); }

    static const zccClassInfo& Info(const char* name) {
        static const zccClassInfo info = zccClassInfo::Of<Record, Owner>(name, id);
        return info;
    }
};

const bool kRegistered = RegisterClassInfo(Record<Return, 1>::Info("OfReturn")) &&
                         RegisterClassInfo(Record<FormSet, 2>::Info("OfSet")) &&
                         RegisterClassInfo(Record<Form, 3>::Info("OfForm")) &&
                         RegisterClassInfo(Record<Form, 4, kStatusBadRecord>::Info("Failing"));

struct Owners {
    size_t RecordCount() const {
        return file.Records().Count() + set.Records().Count() + form.Records().Count() + form.KeyedRecords().Count();
    }

    Return file;
    FormSet set{file};
    Form form{set};
};

} // namespace

TEST(ClassRegistry, CreatesByNameOnlyForTheClassesOwnKindOfOwner) {
    const struct {
        const char* name;
        bool file, set, form;
        uint16_t key;
        zccStatus expected;
    } cases[] = {
        {"OfReturn", true, true, false, 0, kStatusOk},
        {"OfSet", false, true, true, 0, kStatusOk},
        {"OfForm", false, false, true, 0, kStatusOk},
        {"zccPersistentBase", true, true, true, 7, kStatusOk},
        {"ofset", false, true, false, 0, kStatusClassNotRegistered},
        {"NullTypeId", false, false, true, 0, kStatusClassNotRegistered},
        {"OfSet", true, false, false, 0, kStatusNotReturnClass},
        {"OfForm", false, true, true, 0, kStatusNotFormSetClass},
        {"zccPersistentBase", false, false, true, 0, kStatusNotFormClass},
        {"OfForm", false, false, true, 7, kStatusNotFormKeyClass},
        {"OfForm", false, false, false, 0, kStatusNoObject},
        {"Failing", false, false, true, 0, kStatusBadRecord},
    };
    for (const auto& c : cases) {
        Owners owners;
        zccStatus status = kStatusOk;
        const zccPersistentBase* record =
            CreatePersistentObject(status, c.name, c.file ? &owners.file : nullptr, c.set ? &owners.set : nullptr,
                                   c.form ? &owners.form : nullptr, c.key, 9);
        EXPECT_EQ(status, c.expected) << c.name;
        EXPECT_EQ(owners.RecordCount(), c.expected == kStatusOk ? 1u : 0u) << c.name;
        ASSERT_EQ(record != nullptr, c.expected == kStatusOk) << c.name;
        if (record) {
            EXPECT_STREQ(record->GetClassInfo().name, c.name);
            EXPECT_EQ(record->GetReturnFile<Return>(), &owners.file);
        }
    }
    EXPECT_EQ(FindClassInfo("nobody").classId, 0);
}

TEST(PersistentRecord, JoinsMovesBetweenAndLeavesItsOwnersLists) {
    Owners here;
    Owners there;
    zccStatus status = kStatusOk;
    zccPersistentBase* ofSet = new Record<FormSet, 2>(status, here.set);
    zccPersistentBase* keyed = new zccPersistentBase(status, here.form, 7, 8);
    EXPECT_EQ(here.set.Records().Find(2), ofSet);
    EXPECT_EQ(here.form.Records().Find(zccPersistentBase::kClassId), nullptr);
    EXPECT_TRUE(keyed->IsKeyed() && !keyed->IsFormLevel() && ofSet->IsFormSetLevel());

    EXPECT_TRUE(ofSet->Rebind(status, nullptr, &there.set, nullptr));
    EXPECT_TRUE(keyed->Rebind(status, nullptr, nullptr, &there.form, 1, 2));
    EXPECT_EQ(here.RecordCount(), 0u);
    EXPECT_EQ(there.form.KeyedRecords().At(0), keyed);
    EXPECT_EQ(keyed->Key2(), 2);
    keyed->MarkModified();
    EXPECT_TRUE(there.set.modified && !there.file.modified);
    keyed->NotifyReturnFile();
    EXPECT_TRUE(there.file.modified && !here.set.modified);

    delete keyed;
    EXPECT_FALSE(ofSet->Rebind(status, &here.file, nullptr, nullptr));
    const zccPersistentBase stillborn(status, there.file);
    EXPECT_EQ(there.RecordCount(), 1u);
}
