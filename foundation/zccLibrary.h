#pragma once

#include "foundation/zccString.h"
#include "platform/kernel/module.h"

// A library of the program directory, loaded for the life of the object, or a module that someone else has loaded.
class zccLibrary : public zccObject {
public:
    // A library that only holds resources is opened as data: a file of its name that holds code is never run, it
    // simply does not load.
    enum class LoadKind : uint8_t { kCodeOrData, kDataOnly };

    explicit zccLibrary(std::string_view fileName, LoadKind kind = LoadKind::kCodeOrData);
    // Null stands for the program itself.
    explicit zccLibrary(HMODULE module);
    // The copy borrows the module, so it must not outlive the source.
    zccLibrary(const zccLibrary& other);
    zccLibrary& operator=(const zccLibrary&) = delete;
    ~zccLibrary() override;

    void Load();
    // Null when the library could not be loaded.
    HMODULE Handle() const { return m_module; }
    FARPROC GetProc(const zccString& name) const;

private:
    zccString m_fileName;
    LoadKind m_kind = LoadKind::kCodeOrData;
    HMODULE m_module = nullptr;
    bool m_borrowed = false;
};
