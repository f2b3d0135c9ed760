#include "platform/kernel/module.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/reset.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Callers take a handle below 32 for an error code.
constexpr uintptr_t kProgramHandle = 32;

struct Module {
    std::string nativePath;
    ResourceLibrary resources;
    void* code = nullptr;
    std::map<std::string, FARPROC> builtInExports = {};
};

struct Modules {
    std::map<uintptr_t, Module> loaded;
    uintptr_t lastHandle = kProgramHandle;
    ByteSpan embedded;
    std::map<std::string, Module> builtIn; // by name in upper case
};

// Never destroyed: static objects free their libraries after main has returned.
Modules& TheModules() {
    static Modules& s_modules = *new Modules;
    return s_modules;
}

Module& Program() {
    Modules& modules = TheModules();
    const auto [entry, isNew] = modules.loaded.try_emplace(kProgramHandle);
    if (isNew) {
        std::error_code error;
        entry->second.nativePath = fs::read_symlink("/proc/self/exe", error);
        entry->second.resources = ResourceLibrary::Parse(modules.embedded).value_or(ResourceLibrary());
    }
    return entry->second;
}

const ResetHook forgetProgram(ResetStage::Kernel, [] { TheModules().loaded.erase(kProgramHandle); });

Module* Find(HINSTANCE handle) {
    if (!handle || handle == GetProgramInstance())
        return &Program();
    auto& loaded = TheModules().loaded;
    const auto found = loaded.find(HandleNumber(handle));
    return found == loaded.end() ? nullptr : &found->second;
}

HINSTANCE Register(Module module) {
    Modules& modules = TheModules();
    modules.loaded.emplace(++modules.lastHandle, std::move(module));
    return HandleFromNumber<HINSTANCE>(modules.lastHandle);
}

HINSTANCE RegisterResources(const std::string& nativePath, ByteSpan file) {
    auto resources = ResourceLibrary::Parse(file);
    return resources ? Register({nativePath, std::move(*resources)}) : nullptr;
}

const Bytes* FindBytes(HINSTANCE handle, LPCSTR name, LPCSTR type) {
    const Module* module = Find(handle);
    return module ? module->resources.Find(type, name) : nullptr;
}

const Bytes& BytesOf(HRSRC resource) {
    return *reinterpret_cast<const Bytes*>(resource);
}

} // namespace

HINSTANCE GetProgramInstance() {
    return HandleFromNumber<HINSTANCE>(kProgramHandle);
}

HINSTANCE LoadResourceLibrary(std::string_view path) {
    const std::string native = NativePath(path);
    const auto file = ReadNativeFile(native);
    return file ? RegisterResources(native, *file) : nullptr;
}

HINSTANCE LoadLibrary(LPCSTR fileName) {
    if (const auto builtIn = TheModules().builtIn.find(AnsiUpperText(fileName)); builtIn != TheModules().builtIn.end())
        return Register(builtIn->second);
    const std::string directory = ProgramDirectory();
    const bool bare = std::string_view(fileName).find_first_of("/\\") == std::string_view::npos;
    const fs::path path = NativePath(bare ? directory + '/' + fileName : fileName);
    std::error_code error;
    if (!path.is_absolute() || !fs::equivalent(path.parent_path(), NativePath(directory), error))
        return nullptr;
    const auto file = ReadNativeFile(path);
    if (!file)
        return nullptr;
    if (ResourceLibrary::HasSignature(*file))
        return RegisterResources(path, *file);
    void* code = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return code ? Register({path, {}, code}) : nullptr;
}

void FreeLibrary(HINSTANCE handle) {
    const Module* module = Find(handle);
    if (!module || HandleNumber(handle) <= kProgramHandle)
        return;
    if (module->code)
        dlclose(module->code);
    TheModules().loaded.erase(HandleNumber(handle));
}

FARPROC GetProcAddress(HINSTANCE handle, LPCSTR name) {
    const Module* module = Find(handle);
    if (!module || IsIntResource(name))
        return nullptr;
    if (module->code)
        return reinterpret_cast<FARPROC>(dlsym(module->code, name));
    const auto found = module->builtInExports.find(name);
    return found == module->builtInExports.end() ? nullptr : found->second;
}

ByteSpan ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type) {
    const Bytes* bytes = FindBytes(module, name, type);
    return bytes ? ByteSpan(*bytes) : ByteSpan();
}

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    return HandleFromNumber<HRSRC>(HandleNumber(FindBytes(module, name, type)));
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
    return resource ? static_cast<DWORD>(BytesOf(resource).size()) : 0;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
    if (!resource)
        return nullptr;
    return GlobalAllocCopy(BytesOf(resource));
}

void* LockResource(HGLOBAL loaded) {
    return GlobalLock(loaded);
}

BOOL UnlockResource(HGLOBAL loaded) {
    return GlobalUnlock(loaded);
}

BOOL FreeResource(HGLOBAL loaded) {
    while (GlobalUnlock(loaded)) {
    }
    return GlobalFree(loaded) != nullptr;
}

std::string LoadString(HINSTANCE module, UINT id) {
    const ByteSpan text = ResourceBytes(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
    return std::string(AsText(text).substr(0, kMaxResourceStringLength));
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int bufferSize) {
    return CopyToBuffer(LoadString(module, id), buffer, bufferSize);
}

std::string GetModuleFileName(HINSTANCE handle) {
    const Module* module = Find(handle);
    return module ? FileNameToAnsi(module->nativePath) : std::string();
}

std::string ProgramDirectory() {
    return FileNameToAnsi(fs::path(Program().nativePath).parent_path().string());
}

std::string GetWindowsDirectory() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path directory;
    if (configured && *configured == '/')
        directory = configured;
    else if (home && *home == '/')
        directory = fs::path(home) / ".config";
    else
        return {};
    directory /= "taldor97";
    std::error_code error;
    fs::create_directories(directory, error);
    return error ? std::string() : FileNameToAnsi(directory.string());
}

EmbeddedProgramResources::EmbeddedProgramResources(ByteSpan library) {
    TheModules().embedded = library;
    TheModules().loaded.erase(kProgramHandle);
}

BuiltInLibrary::BuiltInLibrary(LPCSTR fileName, std::map<std::string, FARPROC> exports) {
    TheModules().builtIn[AnsiUpperText(fileName)] = {fileName, {}, nullptr, std::move(exports)};
}

void SetProgramDirectory(const std::string& nativeDirectory) {
    std::string& path = Program().nativePath;
    path = fs::path(nativeDirectory) / fs::path(path).filename();
}

void SetProgramResources(ResourceLibrary resources) {
    Program().resources = std::move(resources);
}
