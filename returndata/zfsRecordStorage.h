#pragma once

// The persistent records of a return, a form set or a form, in both layouts of a return file. A reader passes over
// the records of classes that are not registered.

#include "foundation/zccPersistentBase.h"

#include <string_view>

// Whose records they are. Only one owner is set; with none, no records are written and all are passed over.
struct zfsRecordOwner {
    zccReturnFileOwner* returnFile = nullptr;
    zccFormSetOwner* formSet = nullptr;
    zccFormOwner* form = nullptr;
    bool keyed = false;
};

zccStatus WriteRecordBlock(zccStream& stream, const zfsRecordOwner& owner);
zccStatus ReadRecordBlock(zccArchive& archive, const zfsRecordOwner& owner);

// The title line, the count and the records. A record that writes no text is not stored.
zccStatus WriteRecordListText(zccStream& stream, std::string_view title, const zfsRecordOwner& owner);
zccStatus ReadRecordListText(zccStream& stream, std::string_view title, const zfsRecordOwner& owner);
