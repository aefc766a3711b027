// Requests of the controller, screen, manager and register roles, seen by the moderator.
#include "RehearsalHarness.h"

#include <gtest/gtest.h>

namespace Jovanta::Rehearsal::Testing {
namespace {

// The path selects the role and the items become the query. A failed login is only recorded,
// because a fatal assertion needs a function returning void; the caller gets the client either way
// and goes on.
std::unique_ptr<Client> login(quint16 port, const QString& path,
                              std::vector<std::pair<QString, QString>> items) {
    QUrlQuery query;
    for (const auto& [key, value] : items) {
        query.addQueryItem(key, value);
    }
    auto client = std::make_unique<Client>(port, path, query);
    EXPECT_TRUE(client->waitLoggedIn()) << path.toStdString();
    return client;
}

/// A phone of the store logged in as controller `id`.
std::unique_ptr<Client> phone(quint16 port, int id) {
    // The password is the controllers' own and not kPassword. The device name follows from the
    // number, so phone(port, 18) logs in as phone-18, the name the button requests then give. The
    // party is fixed at 1, so the number must be one of that party's controllers.
    return login(port, "controller",
                 {{"t", QString::number(id)},
                  {"v", "v0.1.0"},
                  {"s", kStore},
                  {"p", "1"},
                  {"w", "ctrl-2026"},
                  {"d", QStringLiteral("phone-%1").arg(id)}});
}

// Each test gets its own server and a moderator already logged in, who serves as the witness. The
// pattern throughout is to note how many messages the moderator has received, send a request from
// another role, and then search only from that mark on.
class OtherRoles : public testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so the tests can use both
    // pointers without checking them.
    void SetUp() override {
        m_server = startServer();
        ASSERT_TRUE(m_server);
        m_moderator = Client::moderator(m_server->port());
        ASSERT_TRUE(m_moderator->waitLoggedIn());
    }

    // The answer is found by the request's rid, so other messages arriving in between do no harm.
    // A fatal failure leaves only this helper and not the calling test, which then carries on with
    // its next check.
    template <class T> void sendOk(Client& client, T request) {
        client.send(request);
        const auto answer = client.answerTo(request.rid);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->result, Enum::ApiResult::SUCCESS) << answer->message;
    }

    // The predicate does two jobs: it tells latest whether a message is the one sought, and it
    // copies the group out while it has it at hand. The result of latest can be dropped, because
    // found stays empty when no message from the mark on holds the name.
    std::optional<DataType::Group> group(const std::string& name, std::size_t from) {
        std::optional<DataType::Group> found;
        m_moderator->latest<DataType::RecieveGroupQuiz>(
            MT::GROUP_QUIZ, from, [&](const DataType::RecieveGroupQuiz& groups) {
                for (const auto& g : groups.groupQuizzes.front().groups) {
                    if (g.name == name) {
                        found = g;
                        return true;
                    }
                }
                return false;
            });
        return found;
    }

    // Members are destroyed in reverse order, so the moderator's client goes before the server it
    // is connected to.
    std::unique_ptr<RehearsalServer> m_server;
    std::unique_ptr<Client> m_moderator;
};

// Follows one group through its life: created, joined, compared with a full one, deleted. The mark
// is renewed before each successful step, so that a match must come from that step and not from an
// earlier one.
TEST_F(OtherRoles, Controller_ButtonAndGroups_VisibleToTheModerator) {
    // The local variable hides the helper phone() in this test. The login is written out because
    // it also sends a name under n, which the helper does not.
    auto phone = login(m_server->port(), "controller",
                       {{"t", "18"},
                        {"v", "v0.1.0"},
                        {"s", kStore},
                        {"p", "1"},
                        {"w", "ctrl-2026"},
                        {"d", "phone-18"},
                        {"n", "たろう"}});
    DataType::ControllerButtonRequest button;
    button.storeCode = kStore;
    button.controllerId = 18;
    button.button = Enum::Button::C_BUTTON;
    button.deviceUniqueId = "phone-18";
    // The mark must be taken before the request goes out. Taken afterwards, it could already lie
    // behind the push that the request causes, and the search would miss it.
    std::size_t before = m_moderator->received().size();
    sendOk(*phone, button);
    EXPECT_TRUE(m_moderator->latest<DataType::RecieveControllerInfo>(
        MT::CONTROLLER_INFO, before, [](const auto& info) {
            // The moderator's list covers more controllers than this one, so the entry is found by
            // number and not by position.
            for (const auto& c : info.controllers) {
                if (c.controllerId == 18) {
                    return c.button == Enum::Button::C_BUTTON;
                }
            }
            return false;
        }));

    before = m_moderator->received().size();
    DataType::CreateGroupRequest create;
    create.partyId = 1;
    create.guestId = 20;
    create.groupName = "二次会チーム";
    sendOk(*phone, create);
    // The create request carries no group id. It is learnt from the pushed group, and the join and
    // delete requests below depend on it.
    auto made = group("二次会チーム", before);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->guests, std::vector<int>{20});

    before = m_moderator->received().size();
    DataType::JoinGroupRequest join;
    join.partyId = 1;
    join.guestId = 21;
    join.groupId = made->groupId;
    sendOk(*phone, join);
    made = group("二次会チーム", before);
    ASSERT_TRUE(made);
    // The order is compared too: the guest who created the group comes first, the one who joined
    // later follows.
    EXPECT_EQ(made->guests, (std::vector<int>{20, 21}));
    // Joining shows in two kinds of message: the group's list of guests and the guest's own record
    // in the party list. Both must name the same group.
    const auto parties = m_moderator->latest<DataType::RecievePartyInfo>(MT::PARTY_INFO, before);
    ASSERT_TRUE(parties && parties->parties);
    for (const auto& guest : parties->parties->front().guests) {
        if (guest.guestId == 21) {
            EXPECT_EQ(guest.groupId, made->groupId);
        }
    }

    // The copy keeps party and guest and changes only the target, to a group that has its four
    // members already.
    DataType::JoinGroupRequest full = join;
    full.groupId = "grp-1";
    // The copy also took over the rid of join, which has been answered with SUCCESS. Without a new
    // one, answerTo could find that earlier answer.
    full.rid = Server::NewUuid();
    // Sent directly, since sendOk would count the expected ERROR as a failure.
    phone->send(full);
    const auto refused = phone->answerTo(full.rid);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result, Enum::ApiResult::ERROR) << "four members are the most";

    before = m_moderator->received().size();
    DataType::DeleteGroupRequest remove;
    remove.partyId = 1;
    remove.groupId = made->groupId;
    sendOk(*phone, remove);
    // Here a message matches by what it lacks: one group with the id rules it out, and only a list
    // searched to its end without finding it counts as the deletion.
    EXPECT_TRUE(m_moderator->latest<DataType::RecieveGroupQuiz>(
        MT::GROUP_QUIZ, before, [&](const auto& groups) {
            for (const auto& g : groups.groupQuizzes.front().groups) {
                if (g.groupId == made->groupId) {
                    return false;
                }
            }
            return true;
        }));
}

TEST_F(OtherRoles, Screen_ReportsState_ModeratorSeesIt) {
    // Taken before the screen connects, because the login itself causes the message that the first
    // check looks for.
    std::size_t before = m_moderator->received().size();
    auto screen = login(m_server->port(), "screen",
                        {{"t", "1"},
                         {"v", "v0.1.0"},
                         {"ip", "10.0.0.5"},
                         {"s", kStore},
                         {"w", kPassword},
                         {"d", "screen-1"}});
    EXPECT_TRUE(m_moderator->latest<DataType::RecieveApplicationInfo>(
        MT::APPLICATION_INFO, before,
        [](const auto& info) { return info.screen.deviceUniqueId == "screen-1"; }));

    before = m_moderator->received().size();
    DataType::EditContentsStatusRequest status;
    status.partyId = 1;
    status.status = Enum::ContentsStatus::WAIT_MODERATOR;
    status.operationStatus = Enum::ContentsOperationStatus::DONE;
    status.operationType = Enum::ContentsOperationType::NOT_CHANGE;
    status.progress = 40;
    status.controllerCheckCount = -1;
    sendOk(*screen, status);
    EXPECT_TRUE(m_moderator->latest<DataType::RecieveContentsInfo>(
        MT::CONTENTS_INFO, before, [](const auto& info) {
            // Both values must stand in the same message; a state that has only one of them is
            // passed over.
            return info.contents.progress == 40 &&
                   info.contents.status == Enum::ContentsStatus::WAIT_MODERATOR;
        }));

    before = m_moderator->received().size();
    DataType::SendBingoResultRequest draw;
    draw.partyId = 1;
    draw.bingoResult = 42;
    sendOk(*screen, draw);
    // The whole list is compared, so 42 must be the only number drawn: the party has to begin
    // without earlier draws.
    EXPECT_TRUE(m_moderator->latest<DataType::RecieveBingoResult>(
        MT::BINGO_RESULT_INFO, before,
        [](const auto& bingo) { return bingo.bingoResult.result == std::vector<int>{42}; }));
}

// The change of the store comes after the programme and the party's start because it replaces the
// password, and the login that proves it takes the moderator's place from m_moderator, the witness
// of the earlier steps.
TEST_F(OtherRoles, Manager_ProgrammeAndPartyStage_ModeratorSeesThem) {
    auto manager = login(m_server->port(), "manager",
                         {{"t", "1"},
                          {"v", "v0.1.0"},
                          {"s", kStore},
                          {"w", kPassword},
                          {"d", "office-pc"},
                          {"f", "false"}});
    std::size_t before = m_moderator->received().size();
    DataType::EditProgramRequest program;
    program.partyId = 1;
    program.programId = 6;
    program.upperText = "花束贈呈";
    sendOk(*manager, program);
    EXPECT_TRUE(m_moderator->latest<DataType::RecievePartyConfig>(
        MT::PARTY_CONFIG, before, [](const auto& configs) {
            const auto& lines = configs.partyConfigs->front().program;
            // Length and last line are checked together: the new text must end a programme of
            // exactly six lines.
            return lines.size() == 6 && lines.back().upperText == "花束贈呈";
        }));

    before = m_moderator->received().size();
    DataType::PartyOperationRequest start;
    start.partyId = 2;
    start.operation = Enum::PartyOperation::START;
    sendOk(*manager, start);
    // at() counts from zero, so index 1 is the second party of the list, the one the request
    // started.
    EXPECT_TRUE(m_moderator->latest<DataType::RecievePartyInfo>(
        MT::PARTY_INFO, before,
        [](const auto& info) { return info.parties->at(1).status == Enum::PartyStatus::STARTED; }));

    DataType::EditStoreMasterRequest store;
    store.store.storeCode = kStore;
    store.store.name = "リハーサル会場（改装後）";
    store.store.password = "new-secret-2027";
    store.store.multicastAddress = "127.0.0.1:5004";
    before = m_moderator->received().size();
    sendOk(*manager, store);
    const auto master = m_moderator->latest<DataType::RecieveStoreMaster>(MT::STORE_MASTER, before);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->stores.front().name, "リハーサル会場（改装後）");
    // Name and password were changed by the same request, yet only the name may reach the
    // moderator.
    EXPECT_TRUE(master->stores.front().password.empty());
    // This is the server's own record of the texts it received, not a client's list. Joined into
    // one string, it takes a single search to cover the edit request and everything before it.
    EXPECT_FALSE(m_server->received().join('\n').contains(QStringLiteral("new-secret-2027")))
        << "the report of received texts never repeats a password";
    // The third argument forces the login, which m_moderator still holds; without force a second
    // device is refused.
    auto relogin = Client::moderator(m_server->port(), "tablet-2", true, "new-secret-2027");
    EXPECT_TRUE(relogin->waitLoggedIn());
    const auto accepted = relogin->answerTo(relogin->requestId().toStdString());
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->result, Enum::ApiResult::SUCCESS) << "the new password is in force";

    // Goes over the connection the manager opened with the old password, so a change of password
    // must not end logins already made. Only the answer is checked, not what the reset does to the
    // party.
    DataType::ValueRequest reset;
    reset.value = "initPartyDataForDebug:1";
    sendOk(*manager, reset);
}

// A change of the controllers: the moderator hears of all of them, each phone only of its own.
TEST_F(OtherRoles, ControllersChange_EachPhoneHearsItsOwnAndTheModeratorAll) {
    std::vector<std::unique_ptr<Client>> phones;
    for (const int id : {18, 19}) {
        phones.push_back(phone(m_server->port(), id));
    }
    // Both marks are taken after the two logins, as a login brings controller information of its
    // own that must not be mistaken for the change. phoneFrom runs parallel to phones.
    const std::size_t moderatorFrom = m_moderator->received().size();
    const std::vector<std::size_t> phoneFrom{phones[0]->received().size(),
                                             phones[1]->received().size()};
    DataType::ControllerButtonRequest button;
    button.storeCode = kStore;
    button.controllerId = 19;
    button.button = Enum::Button::D_BUTTON;
    button.deviceUniqueId = "phone-19";
    sendOk(*phones[1], button);
    const auto pressed = [](const DataType::Controller& c) {
        return c.controllerId == 19 && c.button == Enum::Button::D_BUTTON;
    };
    EXPECT_TRUE(m_moderator->latest<DataType::RecieveControllerInfo>(
        MT::CONTROLLER_INFO, moderatorFrom, [&](const auto& info) {
            // More than two entries shows that the moderator's list is not cut down to the two
            // phones logged in here.
            return info.controllers.size() > 2 &&
                   std::any_of(info.controllers.begin(), info.controllers.end(), pressed);
        }));
    for (std::size_t p = 0; p < phones.size(); ++p) {
        const int id = p == 0 ? 18 : 19;
        EXPECT_TRUE(phones[p]->latest<DataType::RecieveControllerInfo>(
            MT::CONTROLLER_INFO, phoneFrom[p],
            [&](const auto& info) {
                // Phone 18 pressed nothing but must still get a message, with its own entry alone,
                // so its button is left unchecked. For phone 19 the single entry must also show
                // D_BUTTON.
                return info.controllers.size() == 1 && info.controllers[0].controllerId == id &&
                       (id == 18 || pressed(info.controllers[0]));
            }))
            << "phone " << id;
    }
}

// A broadcast is framed once and the same bytes go to every socket: the frame's length field
// takes one, two or eight bytes, and each must reach a phone and the moderator whole.
TEST_F(OtherRoles, Broadcast_EveryLengthOfFrame_ArrivesWholeEverywhere) {
    std::vector<std::unique_ptr<Client>> phones;
    for (const int id : {18, 19}) {
        phones.push_back(phone(m_server->port(), id));
    }
    // Beyond 512 KiB a message split into frames could break a character at a frame's end.
    for (const int length : {5, 125, 126, 65535, 65536, 200000, 1500000}) {
        // The lengths lie on both sides of each change in the length field: 125 is the last to fit
        // the one-byte form, 126 the first to need two bytes, 65535 the last of those and 65536
        // the first with eight. Prefix and suffix alone take 24 bytes, so for 5 the loop below
        // adds nothing and the text is 24 bytes long.
        SCOPED_TRACE(length);
        // Text beyond ASCII, so that characters and bytes differ.
        const std::string prefix = "{\"messageType\":0,\"x\":\"";
        const std::string suffix = "\"}";
        std::string text = prefix;
        // Sizes are in bytes, and "あ" takes three in UTF-8. It is added when the size is a
        // multiple of 7 and three more bytes still fit, otherwise one "x", so the text ends at
        // exactly the wanted length. From the 22 bytes of the prefix, six "x" lead to 28, then "あ"
        // to 31, four "x" to 35, and so on.
        while (text.size() + suffix.size() < static_cast<std::size_t>(length)) {
            text += text.size() % 7 == 0 && text.size() + suffix.size() + 3 <= std::size_t(length)
                        ? "あ"
                        : "x";
        }
        text += suffix;
        std::vector<std::size_t> from;
        std::vector<Client*> everyone{m_moderator.get()};
        for (const auto& phone : phones) {
            everyone.push_back(phone.get());
        }
        for (const auto* client : everyone) {
            // The marks are taken anew for each length and in the order of everyone, so from[i]
            // belongs to everyone[i].
            from.push_back(client->received().size());
        }
        m_server->sendRaw(QString::fromStdString(text));
        for (std::size_t i = 0; i < everyone.size(); ++i) {
            // Fatal, because the next line indexes the list at from[i]. That index is the
            // broadcast only if nothing else is pushed in between, which is why the loop makes no
            // other request.
            ASSERT_TRUE(waitUntil([&] { return everyone[i]->received().size() > from[i]; }));
            EXPECT_EQ(everyone[i]->received()[from[i]].text, text) << "client " << i;
        }
    }
    // Requests and answers still follow in their order on the same sockets.
    DataType::ControllerButtonRequest button;
    button.storeCode = kStore;
    button.controllerId = 18;
    button.button = Enum::Button::A_BUTTON;
    button.deviceUniqueId = "phone-18";
    // The answer has to come through after the largest broadcast, so a frame left incomplete on
    // this phone's socket would show here.
    sendOk(*phones.front(), button);
}

// Broadcasts in a row while no one reads: the frames that do not fit the connections at once
// wait behind what each holds, and every client still gets them all, whole and in order.
TEST_F(OtherRoles, Broadcast_ClientsFallingBehind_GetEveryMessageInOrder) {
    auto listener = phone(m_server->port(), 18);
    const std::vector<Client*> everyone{m_moderator.get(), listener.get()};
    std::vector<std::size_t> from;
    for (const auto* client : everyone) {
        from.push_back(client->received().size());
    }
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) {
        // The filler grows as 2, 4 and 6 million bytes and then starts again, 24 million for each
        // client in all. A small message therefore follows the largest and would show up early if
        // it overtook it. The letters a to f and the number n tell the six apart.
        texts.push_back("{\"messageType\":0,\"n\":" + std::to_string(i) + ",\"x\":\"" +
                        std::string(static_cast<std::size_t>(2000000 * (i % 3 + 1)), 'a' + i) +
                        "\"}");
        m_server->sendRaw(QString::fromStdString(texts.back()));
    }
    for (std::size_t c = 0; c < everyone.size(); ++c) {
        SCOPED_TRACE(c);
        // Waits for all six before comparing, so that each index below exists. The first client's
        // wait may also bring in the other's messages, which does no harm as each client has its
        // own mark.
        ASSERT_TRUE(waitUntil([&] { return everyone[c]->received().size() >= from[c] + 6; }));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Comparing by position proves order and content at once: a lost, repeated or
            // overtaken message shifts the texts and fails at its index.
            EXPECT_EQ(everyone[c]->received()[from[c] + i].text, texts[i]) << "message " << i;
        }
    }
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
