#include "platform/kernel/clipboard.h"
#include "platform/services/ddeml.h"
#include "platform/win/message.h"
#include "tests/support/childprocess.h"

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace {

constexpr DWORD kPatient = 60000;

HSZ Name(DWORD instance, const char* text) {
    return DdeCreateStringHandle(instance, text, CP_WINANSI);
}

std::string TextOf(HDDEDATA data) {
    char text[255] = {};
    DdeGetData(data, text, sizeof text - 1, 0);
    return text;
}

// The other process: answers "ReturnMessage" with the last command.
struct {
    DWORD instance = 0;
    std::string command;
    int resume = -1;
} server;

HDDEDATA ServerCallback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA data, DWORD, DWORD) {
    if (type == XTYP_CONNECT)
        return HandleFromNumber<HDDEDATA>(topic == Name(server.instance, "System"));
    if (type == XTYP_REQUEST && item == Name(server.instance, "ReturnMessage"))
        return DdeCreateDataHandle(server.instance, server.command.c_str(), server.command.size() + 1, 0, item, CF_TEXT,
                                   0);
    if (type == XTYP_DISCONNECT)
        _exit(0);
    if (type != XTYP_EXECUTE)
        return nullptr;
    server.command = TextOf(data);
    if (char byte; server.command == "die" || (server.command == "hang" && read(server.resume, &byte, 1) != 1))
        _exit(0);
    return HandleFromNumber<HDDEDATA>(server.command == "busy" ? DDE_FBUSY : DDE_FACK);
}

class Dde : public testing::Test {
protected:
    void SetUp() override {
        int ready[2], resume[2];
        ASSERT_EQ(pipe(ready) | pipe(resume), 0);
        m_server.emplace([&] {
            alarm(100);
            server.resume = resume[0];
            DdeInitialize(&server.instance, ServerCallback, APPCLASS_STANDARD, 0);
            DdeNameService(server.instance, Name(server.instance, "Pennlow"), nullptr, DNS_REGISTER);
            close(ready[1]);
            for (MSG message; GetMessage(&message, nullptr, 0, 0);)
                DispatchMessage(&message);
            return 1;
        });
        m_resume = resume[1];
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 0);
        const auto ignore = [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return HDDEDATA{}; };
        ASSERT_EQ(DdeInitialize(&m_instance, ignore, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
        m_conversation = Connect("PENNLOW", "system");
        ASSERT_TRUE(m_conversation);
    }

    void TearDown() override {
        DdeUninitialize(m_instance);
        if (m_server) {
            EXPECT_EQ(m_server->Wait(), 0) << "the server did not hear that the conversation ended";
        }
    }

    HCONV Connect(const char* service, const char* topic) const {
        return DdeConnect(m_instance, Name(m_instance, service), Name(m_instance, topic), nullptr);
    }

    UINT Execute(const std::string& command, DWORD timeout = kPatient) const {
        const HDDEDATA data =
            DdeCreateDataHandle(m_instance, command.c_str(), command.size() + 1, 0, nullptr, CF_TEXT, 0);
        const bool done = DdeClientTransaction(data, kDdeDataIsHandle, m_conversation, nullptr, CF_TEXT, XTYP_EXECUTE,
                                               timeout, nullptr);
        const UINT error = DdeGetLastError(m_instance);
        EXPECT_EQ(done, error == DMLERR_NO_ERROR);
        return error;
    }

    HDDEDATA Request(const char* item) const {
        return DdeClientTransaction(nullptr, 0, m_conversation, Name(m_instance, item), CF_TEXT, XTYP_REQUEST, kPatient,
                                    nullptr);
    }

    std::optional<ChildProcess> m_server;
    int m_resume = -1;
    DWORD m_instance = 0;
    HCONV m_conversation = nullptr;
};

TEST_F(Dde, ExecutesAndRequestsAcrossProcesses) {
    EXPECT_EQ(Execute("[GetVersion]"), DMLERR_NO_ERROR);
    EXPECT_EQ(TextOf(Request("ReturnMessage")), "[GetVersion]");
    EXPECT_EQ(Execute("busy"), DMLERR_BUSY);
    EXPECT_FALSE(Request("Status"));
    EXPECT_EQ(DdeGetLastError(m_instance), DMLERR_NOTPROCESSED);
    EXPECT_FALSE(Connect("Pennlow", "Konto"));
    EXPECT_FALSE(Connect("Kontorix", "System"));
    EXPECT_EQ(DdeGetLastError(m_instance), DMLERR_NO_CONV_ESTABLISHED);
}

TEST_F(Dde, ALateAnswerIsNotTakenForTheNextOne) {
    EXPECT_EQ(Execute("hang", 30), DMLERR_EXECACKTIMEOUT);
    ASSERT_EQ(write(m_resume, "x", 1), 1);
    EXPECT_EQ(TextOf(Request("ReturnMessage")), "hang");
}

TEST_F(Dde, APeerThatGoesAwayEndsTheWait) {
    EXPECT_EQ(Execute("die"), DMLERR_SERVER_DIED);
    EXPECT_EQ(Execute("again"), DMLERR_NO_CONV_ESTABLISHED);
}

} // namespace
