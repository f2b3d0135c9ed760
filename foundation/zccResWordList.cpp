/*
 * Reads words from a resource into memory until the terminator, which is not stored.
 */
#include "foundation/zccResWordList.h"

#include "platform/kernel/module.h"

zccResWordList::zccResWordList(zccStatus& status, uint16_t id, HINSTANCE module) {
    constexpr uint16_t kTerminator = 0xFFFF;
    if (status != kStatusOk)
        return;
    ByteReader reader(ResourceBytes(module, MAKEINTRESOURCE(id), RT_RCDATA));
    for (uint16_t word = reader.U16(); reader.Ok() && word != kTerminator; word = reader.U16())
        m_words.push_back(word);
    // The data ended before a terminator; a partial list is not kept.
    if (!reader.Ok()) {
        m_words.clear();
        status = kStatusBadProgramResource;
    }
}
