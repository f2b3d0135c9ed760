#pragma once

#include "foundation/zccString.h"
#include "platform/kernel/module.h"

// A library of the program directory, loaded for the life of the object, or a module that someone else has loaded.
class zccLibrary : public zccObject {
public:
    explicit zccLibrary(std::string_view fileName);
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
    HMODULE m_module = nullptr;
    bool m_borrowed = false;
};
