#pragma once

// What the records of an index file become: menu entries, the topic tables of the forms, and named entries.
// The type code tells them apart, as the help menu asks for it.

#include "foundation/zccNameKey.h"
#include "helptools/help/helpconstants.h"

#include <memory>
#include <string>
#include <vector>

class zhpIndexItem {
public:
    zhpIndexItem(std::string name, uint16_t typeCode) : m_name(std::move(name)), m_typeCode(typeCode) {}
    virtual ~zhpIndexItem() = default;

    const std::string& GetName() const { return m_name; }
    uint16_t GetTypeCode() const { return m_typeCode; }

private:
    std::string m_name;
    uint16_t m_typeCode;
};

// A help menu entry: its name and the page it shows.
class zhpMenuEntry : public zhpIndexItem {
public:
    zhpMenuEntry(std::string name, uint16_t topic) : zhpIndexItem(std::move(name), kTypeMenuEntry), m_topic(topic) {}
    uint16_t GetTopic() const { return m_topic; }

private:
    uint16_t m_topic;
};

// A form's page of one kind of help, by the form's name key. The entries are sorted by name key, bytewise.
class zhpTopicTable : public zhpIndexItem {
public:
    struct Entry {
        zccNameKey form;
        uint16_t topic = 0;
    };

    zhpTopicTable(std::string name, uint16_t typeCode, std::vector<Entry> entries)
        : zhpIndexItem(std::move(name), typeCode), m_entries(std::move(entries)) {}

    // The topic of the form; false when the table has none.
    bool FindTopic(const zccNameKey& form, uint16_t& topic) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

using zhpIndexList = std::vector<std::unique_ptr<zhpIndexItem>>;
