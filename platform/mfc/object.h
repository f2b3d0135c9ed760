#pragma once

// The root class, classes known at run time, and the framework's exceptions.

#include "platform/kernel/wintypes.h"

#include <new>

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
};

#define RUNTIME_CLASS(name) (&name::kRuntimeClass)

#define DECLARE_DYNAMIC(name)                               \
public:                                                     \
    static const CRuntimeClass kRuntimeClass;               \
    const CRuntimeClass* GetRuntimeClass() const override { \
        return &kRuntimeClass;                              \
    }

#define IMPLEMENT_DYNAMIC(name, base) const CRuntimeClass name::kRuntimeClass = {#name, RUNTIME_CLASS(base)};

class CObject {
public:
    static constexpr CRuntimeClass kRuntimeClass = {"CObject", nullptr};

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const { return &kRuntimeClass; }
    BOOL IsKindOf(const CRuntimeClass* wanted) const {
        const CRuntimeClass* each = GetRuntimeClass();
        while (each && each != wanted)
            each = each->m_pBaseClass;
        return each != nullptr;
    }
};

class CException {
public:
    virtual ~CException() = default;
};
class CMemoryException : public CException {};
class CResourceException : public CException {};
// The user has been told already.
class CUserException : public CException {};

// TRY { ... } CATCH(CMemoryException, e) { ... } AND_CATCH(CException, e) { ... } END_CATCH
// A failed allocation arrives as a CMemoryException.
// clang-format off
#define TRY try { try {
#define CATCH(type, name) } catch (const std::bad_alloc&) { throw CMemoryException(); } AND_CATCH(type, name)
#define AND_CATCH(type, name) } catch (type& name##Caught) { [[maybe_unused]] type* name = &name##Caught;
#define END_CATCH }
// clang-format on
