#pragma once

// Finds the object that wraps a handle. A handle without one gets a temporary object, which lasts until the
// application is next idle and must not be kept.

#include "platform/mfc/object.h"

#include <unordered_map>

// Deletes the temporary objects of every map.
void AfxDeleteTemporaryObjects();
void AfxKeepUntilIdle(CObject* object, void (*release)(CObject*));

// A member function that calls the system function of its name with the wrapped handle in front of its arguments.
#define AFX_FORWARD(handle, name)                                     \
    template <typename... Arguments>                                  \
    auto name(Arguments&&... arguments) const {                       \
        return ::name(handle, std::forward<Arguments>(arguments)...); \
    }

// `Object` has Borrow(handle), which sets its handle without attaching it.
template <typename Handle, typename Object>
class HandleMap {
public:
    static void Add(Handle handle, Object* object) { Permanent()[handle] = object; }
    static void Remove(Handle handle, const Object* object) {
        if (FindPermanent(handle) == object)
            Permanent().erase(handle);
    }

    static Object* FindPermanent(Handle handle) {
        const auto found = Permanent().find(handle);
        return found == Permanent().end() ? nullptr : found->second;
    }

    template <typename Wanted = Object>
    static Wanted* Find(Handle handle) {
        if (!handle)
            return nullptr;
        if (auto* attached = dynamic_cast<Wanted*>(FindPermanent(handle)))
            return attached;
        // One temporary object a handle, so that the results of two calls can be compared.
        static auto& temporary = *new std::unordered_map<Handle, Wanted*>;
        Wanted*& object = temporary[handle];
        if (!object) {
            object = new Wanted;
            AfxKeepUntilIdle(object, [](CObject* released) {
                temporary.clear();
                static_cast<Wanted*>(released)->Borrow(nullptr);
            });
        }
        // Anew each time: the object may have deleted what it wrapped, and the number may be in use again.
        object->Borrow(handle);
        return object;
    }

private:
    // Never destroyed: static objects detach after main has returned.
    static std::unordered_map<Handle, Object*>& Permanent() {
        static auto& map = *new std::unordered_map<Handle, Object*>;
        return map;
    }
};

// What the wrappers of menus, device contexts and drawing objects share.
template <typename Handle, typename Object, typename Base = CObject>
class HandleWrapper : public Base {
public:
    static Object* FromHandle(Handle handle) { return Map::Find(handle); }

    Handle GetSafeHandle() const { return m_handle; }
    BOOL Attach(Handle handle) {
        if (!handle || m_handle)
            return FALSE;
        m_handle = handle;
        Map::Add(handle, m_attached = static_cast<Object*>(this));
        return TRUE;
    }
    Handle Detach() {
        const Handle handle = m_handle;
        if (m_attached)
            Map::Remove(handle, m_attached);
        m_attached = nullptr;
        m_handle = nullptr;
        return handle;
    }
    void Borrow(Handle handle) { m_handle = handle; }

protected:
    Handle m_handle = nullptr;

private:
    using Map = HandleMap<Handle, Object>;

    // Kept, because the destructor of a base cannot cast to what the object was.
    Object* m_attached = nullptr;
};
