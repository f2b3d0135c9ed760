#pragma once

#include "foundation/zccPersistentBase.h"

#include <memory>
#include <vector>

class zfdCalcMessageList;
class zfeCalcMessage;

// The messages about a form set's forms, kept in its return file. The record has no data of its own: writing takes
// the messages of the program's list whose forms belong to the record's form set, reading adds them to that list
// again and marks their cells.
class zfePersistentErrorList final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 400;

    zfePersistentErrorList(zccStatus& status, zfsFormSet& formSet);

    // The registration of the class; taking it makes sure that the program holds the class.
    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    zccStatus WriteText(zccStream& stream) override;
    zccStatus Write(zccStream& stream) override;
    // kStatusNoObject without a form set; kStatusBadRecord for a count or a text that the bytes cannot hold.
    zccStatus ReadText(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;

private:
    // The messages to write, in the order of the list.
    std::vector<const zfeCalcMessage*> CollectOwn() const;
    // Gives the message its form and marks its cell, or drops it when its form is not in this form set.
    void Adopt(std::unique_ptr<zfeCalcMessage> entry);
};

// The program's list as the records see it; null when the environment has none of this kind.
zfdCalcMessageList* GetProgramMessageList();
