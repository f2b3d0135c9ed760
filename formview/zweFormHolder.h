#pragma once

#include "foundation/zccObject.h"

class zfsForm;

// What shows a form: the form editor, the form line navigator. Cells and locators are bound to one.
class zweFormHolder {
public:
    explicit zweFormHolder(zfsForm* form = nullptr) : m_form(form) {}
    virtual ~zweFormHolder() = default;

    zfsForm* GetOwnerForm() const { return m_form; }
    void SetOwnerForm(zfsForm* form) { m_form = form; }

protected:
    zfsForm* m_form;
};

// One shown instance of a form that keeps its own holder, such as a page of the interview's form view.
class zweFormCopy : public zccObject {
public:
    explicit zweFormCopy(zweFormHolder& holder) : m_holder(holder) {}

    zweFormHolder& GetFormHolder() const { return m_holder; }

private:
    zweFormHolder& m_holder;
};
