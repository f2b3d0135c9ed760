#pragma once

// The list of messages about the fields of the open returns: a check rule found a wrong entry, an amount overflowed,
// a required field is empty. The calculation and the data model add and remove them through zfsMessageList; the
// error alerts, the error list window and the return file read them.
//
// Rules the callers rely on:
// 1. Each message that goes clears the error mark of its cell, except when its form goes (ForgetForm).
// 2. Adding appends; the order by sort number comes back only with the next Refresh.
// 3. A form's messages never outlive it: the form forgets them in its own teardown.

#include "foundation/zccString.h"
#include "interview/zfeCalcMessage.h"
#include "returndata/zfsMessageList.h"

#include <memory>
#include <vector>

class zfdCalcMessageList : public zfsMessageList {
public:
    // What GetEntry answers.
    struct Entry {
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
        std::string text;
    };

    // With location, the text handed to OnMessageAdded starts with the form's and the field's names.
    explicit zfdCalcMessageList(bool withLocation);
    ~zfdCalcMessageList() override;

    // 0, kStatusOutOfMemory when no entry can be made, or the status of composing the text or of OnMessageAdded.
    zccStatus AddMessage(uint16_t code, zfsForm& form, uint16_t field, uint16_t row, uint16_t number) override;
    zccStatus AddMessageText(uint16_t code, zfsForm& form, uint16_t field, uint16_t row,
                             std::string_view text) override;

    void RemoveForCode(zfsForm& form, uint16_t code) override;
    void RemoveForField(zfsForm& form, uint16_t field, uint16_t row) override;
    void RemoveForForm(zfsForm& form) override;
    void ForgetForm(const zfsForm& form) override;
    // Sorts by sort number, unless the list is sorted already.
    void Refresh() override;

    uint16_t Count() const override { return static_cast<uint16_t>(m_entries.size()); }
    // kStatusNoObject without an entry at the index, kStatusOutOfMemory when a catalogued text cannot be loaded.
    virtual zccStatus GetMessageText(zccString& text, uint16_t index, bool withLocation) const;
    // The own text only for message number 0; the record's text is left as it was otherwise.
    // kStatusNoMessageEntry without an entry at the index.
    virtual zccStatus GetEntry(uint16_t index, Entry& entry) const;
    bool HasMessage(const zfsForm& form, uint16_t field, uint16_t row) const override;
    void VisitMessages(const Visitor& visit) const override;

    bool IsWithLocation() const { return m_withLocation; }
    // For the stored error list: the entries as they stand, and one more at the end (as read, unsorted).
    const zfeCalcMessage& At(size_t index) const { return *m_entries.at(index); }
    zccStatus Append(std::unique_ptr<zfeCalcMessage> entry);

protected:
    // Told of every new message with its composed text. The base does nothing.
    virtual zccStatus OnMessageAdded(const zccString& text, zfsForm& form, uint16_t number);

private:
    zccStatus Add(uint16_t code, zfsForm& form, uint16_t field, uint16_t row, uint16_t number, std::string_view text);
    template <typename Matches>
    void RemoveWhere(Matches matches, bool clearMarks);

    std::vector<std::unique_ptr<zfeCalcMessage>> m_entries;
    bool m_sorted = false;
    bool m_withLocation = false;
};
