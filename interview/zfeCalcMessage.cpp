#include "interview/zfeCalcMessage.h"

#include "formdefs/zfdFormDef.h"
#include "returndata/zfsForm.h"

#include <new>

namespace {

// The pool lives as long as the program, so that no message can outlive it.
zccObjectPool& MessagePool() {
    static auto& pool = *new zccObjectPool(sizeof(zfeCalcMessage));
    return pool;
}

} // namespace

zfeCalcMessage* zfeCalcMessage::Allocate() {
    try {
        return new (MessagePool()) zfeCalcMessage();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void zfeCalcMessage::SetForm(zfsForm* form) {
    m_form = form;
    formId = form ? form->GetFormId() : 0;
}

uint16_t MessageSortNumberOf(const zfsForm& form) {
    const zfdFormDef* definition = form.GetDefinition();
    return definition ? static_cast<uint16_t>(definition->GetHeaderNumber9()) : 0;
}
