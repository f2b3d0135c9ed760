#include "platform/services/ddeml.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"
#include "platform/services/ddelink.h"
#include "platform/win/message.h"

#include <map>
#include <memory>
#include <utility>

namespace {

constexpr DWORD kConnectTimeout = 10000;
constexpr int kWaitSlice = 10;

struct Instance {
    PFNCALLBACK callback = nullptr;
    bool clientOnly = false;
    UINT lastError = DMLERR_NO_ERROR;
};

struct Name {
    DWORD instance = 0;
    std::string text;
    int uses = 0;
};

struct Data {
    DWORD instance = 0;
    Bytes bytes;
};

struct Service {
    DWORD instance = 0;
    std::string name;
    DdeLink listener;
};

struct Conversation {
    DWORD instance = 0;
    DdeLink link;
    std::string service = {}; // empty at the client's end
    std::string topic = {};   // at the server's end: empty until the connection is accepted
    uint32_t serial = 0;
    bool busy = false; // inside a transaction or its callback
};

// Callbacks may end any conversation or instance, so conversations are shared and looked up anew after each call.
struct State {
    std::map<DWORD, Instance> instances;
    std::map<HSZ, Name> names;
    std::map<HDDEDATA, Data> data;
    std::vector<Service> services;
    std::map<HCONV, std::shared_ptr<Conversation>> conversations;
    std::unique_ptr<EventSource> serving;
    uintptr_t lastHandle = DDE_FACK; // above every answer that is passed as a data handle
};

// Never destroyed: the message loop that holds the event source may be gone by then.
State& dde = *new State;
const ResetHook resetDde(ResetStage::Services, [] { dde = {}; });

template <typename Handle>
Handle NewHandle() {
    return HandleFromNumber<Handle>(++dde.lastHandle);
}

std::nullptr_t Fail(DWORD instance, UINT error) {
    if (dde.instances.contains(instance))
        dde.instances[instance].lastError = error;
    return nullptr;
}

std::string TextOf(HSZ name) {
    return dde.names.contains(name) ? dde.names[name].text : std::string();
}

Bytes TakeData(HDDEDATA handle) {
    auto node = dde.data.extract(handle);
    return node ? std::move(node.mapped().bytes) : Bytes();
}

HDDEDATA Call(DWORD instance, UINT type, UINT format = 0, HCONV conversation = nullptr, const std::string& first = {},
              const std::string& second = {}, HDDEDATA data = nullptr) {
    if (!dde.instances.contains(instance))
        return nullptr;
    const auto hold = [&](const std::string& text) {
        return text.empty() ? nullptr : DdeCreateStringHandle(instance, text.c_str(), CP_WINANSI);
    };
    const HSZ names[] = {hold(first), hold(second)};
    const HDDEDATA answer =
        dde.instances[instance].callback(type, format, conversation, names[0], names[1], data, 0, 0);
    for (HSZ name : names)
        DdeFreeStringHandle(instance, name);
    return answer;
}

DdePacket Answer(HCONV handle, Conversation& conversation, const DdePacket& packet) {
    const DWORD instance = conversation.instance;
    DdePacket answer{packet.serial, DDE_FNOTPROCESSED, packet.format};
    if (conversation.topic.empty()) {
        if (packet.type == XTYP_CONNECT &&
            Call(instance, XTYP_CONNECT, 0, nullptr, packet.name, conversation.service)) {
            conversation.topic = packet.name;
            answer.type = DDE_FACK;
        }
    } else if (packet.type == XTYP_EXECUTE) {
        const HDDEDATA command =
            DdeCreateDataHandle(instance, packet.data.data(), packet.data.size(), 0, nullptr, 0, 0);
        answer.type =
            LOWORD(HandleNumber(Call(instance, XTYP_EXECUTE, packet.format, handle, conversation.topic, {}, command)));
        DdeFreeDataHandle(command);
    } else if (packet.type == XTYP_REQUEST) {
        if (const HDDEDATA data =
                Call(instance, XTYP_REQUEST, packet.format, handle, conversation.topic, packet.name)) {
            answer.type = DDE_FACK;
            answer.data = TakeData(data);
        }
    }
    return answer;
}

bool ServeConversation(HCONV handle, Conversation& conversation) {
    if (conversation.service.empty() || conversation.busy || !dde.conversations.contains(handle))
        return false;
    if (const auto packet = conversation.link.Receive()) {
        conversation.busy = true;
        conversation.link.Send(Answer(handle, conversation, *packet));
        conversation.busy = false;
        return true;
    }
    if (conversation.link.IsOpen())
        return false;
    dde.conversations.erase(handle);
    if (!conversation.topic.empty())
        Call(conversation.instance, XTYP_DISCONNECT, 0, handle);
    return true;
}

bool Serve() {
    for (const Service& service : dde.services) {
        if (DdeLink link = service.listener.Accept(); link.IsOpen())
            dde.conversations[NewHandle<HCONV>()].reset(
                new Conversation{service.instance, std::move(link), service.name});
    }
    bool served = false;
    for (const auto& [handle, conversation] : std::map(dde.conversations))
        served |= ServeConversation(handle, *conversation);
    return served;
}

// Nothing on a time-out or when the link has closed. The late answer to an earlier packet is passed over.
std::optional<DdePacket> Exchange(Conversation& conversation, DdePacket packet, DWORD timeout) {
    packet.serial = ++conversation.serial;
    conversation.link.Send(packet);
    for (const DWORD start = GetTickCount(); conversation.link.IsOpen() && GetTickCount() - start <= timeout;) {
        Serve();
        if (MSG paint; PeekMessage(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            DispatchMessage(&paint);
        conversation.link.Wait(kWaitSlice);
        if (auto answer = conversation.link.Receive(); answer && answer->serial == packet.serial)
            return answer;
        if (IsTickCountFrozen())
            WaitTicks(kWaitSlice);
    }
    return std::nullopt;
}

} // namespace

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD) {
    if (!instance || !callback)
        return DMLERR_INVALIDPARAMETER;
    *instance = static_cast<DWORD>(++dde.lastHandle);
    dde.instances[*instance] = {callback, (commands & APPCMD_CLIENTONLY) != 0};
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance) {
    const auto owned = [=](const auto& entry) { return entry.second.instance == instance; };
    std::erase_if(dde.conversations, [=](const auto& entry) { return entry.second->instance == instance; });
    std::erase_if(dde.services, [=](const Service& service) { return service.instance == instance; });
    std::erase_if(dde.names, owned);
    std::erase_if(dde.data, owned);
    const bool known = dde.instances.erase(instance) > 0;
    if (dde.instances.empty())
        dde.serving.reset();
    return known;
}

UINT DdeGetLastError(DWORD instance) {
    if (!dde.instances.contains(instance))
        return DMLERR_DLL_NOT_INITIALIZED;
    return std::exchange(dde.instances[instance].lastError, DMLERR_NO_ERROR);
}

HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int) {
    if (!dde.instances.contains(instance) || !text || !*text || std::string_view(text).size() > DdePacket::kMaxName)
        return Fail(instance, DMLERR_INVALIDPARAMETER);
    for (auto& [handle, name] : dde.names) {
        if (name.instance == instance && EqualsIgnoringCase(name.text, text)) {
            ++name.uses;
            return handle;
        }
    }
    return dde.names.emplace(NewHandle<HSZ>(), Name{instance, text, 1}).first->first;
}

BOOL DdeKeepStringHandle(DWORD, HSZ name) {
    return dde.names.contains(name) && ++dde.names[name].uses > 0;
}

BOOL DdeFreeStringHandle(DWORD, HSZ name) {
    if (!dde.names.contains(name))
        return FALSE;
    if (--dde.names[name].uses == 0)
        dde.names.erase(name);
    return TRUE;
}

DWORD DdeQueryString(DWORD, HSZ name, LPSTR buffer, DWORD size, int) {
    const std::string text = TextOf(name);
    return buffer ? CopyToBuffer(text, buffer, static_cast<int>(size)) : text.size();
}

HDDEDATA DdeCreateDataHandle(DWORD instance, const void* source, DWORD size, DWORD offset, HSZ, UINT, UINT) {
    if (!dde.instances.contains(instance) || size > DdePacket::kMaxData)
        return Fail(instance, DMLERR_MEMORY_ERROR);
    Bytes bytes(size);
    if (source)
        std::copy_n(static_cast<const uint8_t*>(source) + offset, size, bytes.begin());
    return dde.data.emplace(NewHandle<HDDEDATA>(), Data{instance, std::move(bytes)}).first->first;
}

DWORD DdeGetData(HDDEDATA data, void* buffer, DWORD size, DWORD offset) {
    if (!dde.data.contains(data))
        return 0;
    const std::string_view bytes = AsText(dde.data[data].bytes);
    if (!buffer)
        return bytes.size();
    return offset < bytes.size() ? bytes.copy(static_cast<char*>(buffer), size, offset) : 0;
}

BOOL DdeFreeDataHandle(HDDEDATA data) {
    return dde.data.erase(data) > 0;
}

BOOL DdeNameService(DWORD instance, HSZ service, HSZ, UINT command) {
    const std::string name = TextOf(service);
    if (command == DNS_UNREGISTER) {
        return std::erase_if(dde.services, [&](const Service& offered) {
                   return offered.instance == instance && (!service || EqualsIgnoringCase(offered.name, name));
               }) > 0;
    }
    if (!dde.instances.contains(instance) || dde.instances[instance].clientOnly || name.empty()) {
        Fail(instance, DMLERR_DLL_USAGE);
        return FALSE;
    }
    DdeLink listener = DdeLink::Listen(name);
    if (!listener.IsOpen()) {
        Fail(instance, DMLERR_SYS_ERROR);
        return FALSE;
    }
    dde.services.push_back({instance, name, std::move(listener)});
    if (!dde.serving)
        dde.serving = std::make_unique<EventSource>(Serve);
    for (const auto& [other, unused] : std::map(dde.instances)) {
        if (other != instance)
            Call(other, XTYP_REGISTER, 0, nullptr, name, name);
    }
    return TRUE;
}

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void*) {
    if (!dde.instances.contains(instance) || TextOf(service).empty() || TextOf(topic).empty())
        return Fail(instance, DMLERR_INVALIDPARAMETER);
    auto conversation = std::make_shared<Conversation>(Conversation{instance, DdeLink::Connect(TextOf(service))});
    const auto answer = Exchange(*conversation, {.type = XTYP_CONNECT, .name = TextOf(topic)}, kConnectTimeout);
    if (!answer || answer->type != DDE_FACK)
        return Fail(instance, DMLERR_NO_CONV_ESTABLISHED);
    return dde.conversations.emplace(NewHandle<HCONV>(), std::move(conversation)).first->first;
}

BOOL DdeDisconnect(HCONV conversation) {
    return dde.conversations.erase(conversation) > 0;
}

HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV handle, HSZ item, UINT format, UINT type,
                              DWORD timeout, DWORD* result) {
    DdePacket packet{0, LOWORD(type), LOWORD(format), TextOf(item)};
    if (size == kDdeDataIsHandle)
        packet.data = TakeData(HandleFromNumber<HDDEDATA>(HandleNumber(data)));
    else if (const auto* bytes = static_cast<const uint8_t*>(data))
        packet.data.assign(bytes, bytes + size);
    if (!dde.conversations.contains(handle))
        return nullptr;
    const std::shared_ptr<Conversation> conversation = dde.conversations[handle];
    const DWORD instance = conversation->instance;
    if ((type != XTYP_EXECUTE && type != XTYP_REQUEST) || packet.data.size() > DdePacket::kMaxData)
        return Fail(instance, DMLERR_INVALIDPARAMETER);
    if (!conversation->link.IsOpen())
        return Fail(instance, DMLERR_NO_CONV_ESTABLISHED);
    if (conversation->busy)
        return Fail(instance, DMLERR_REENTRANCY);

    conversation->busy = true;
    const auto answer = Exchange(*conversation, std::move(packet), timeout);
    conversation->busy = false;
    if (!conversation->link.IsOpen()) {
        Call(instance, XTYP_DISCONNECT, 0, handle);
        return Fail(instance, DMLERR_SERVER_DIED);
    }
    if (!answer)
        return Fail(instance, type == XTYP_EXECUTE ? DMLERR_EXECACKTIMEOUT : DMLERR_DATAACKTIMEOUT);
    if (result)
        *result = answer->type;
    if (!(answer->type & DDE_FACK))
        return Fail(instance, answer->type & DDE_FBUSY ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
    if (type == XTYP_EXECUTE)
        return HandleFromNumber<HDDEDATA>(TRUE);
    return DdeCreateDataHandle(instance, answer->data.data(), answer->data.size(), 0, item, format, 0);
}
