#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"
#include "WsTestServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using namespace Jovanta::Server::Enum;
using Reply = HttpTestServer::Reply;

/// jovanta-cli playing one role against the test servers; the password comes from the
/// environment as it must.
class Cli {
public:
    Cli(const QString& role, const WsTestServer& server, QStringList extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("JOVANTA_PASSWORD", "pw");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(JOVANTA_CLI, QStringList{role, "--server", server.hostPort(), "--store",
                                                 "S1", "--device-id", "dev-7", "--ip", "10.0.0.2"} +
                                         extra);
    }
    ~Cli() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    void command(const QByteArray& line) { m_process.write(line + "\n"); }
    /// The first stdout line (a JSON object) whose `key` is `value`, waiting for it.
    QJsonObject lineWith(const QString& key, const QString& value) {
        QJsonObject found;
        WaitFor([&] {
            m_out += m_process.readAllStandardOutput();
            for (const QByteArray& line : m_out.split('\n')) {
                const QJsonObject object = QJsonDocument::fromJson(line).object();
                if (object.value(key).toString() == value) {
                    found = object;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    /// The first `count` stdout lines whose `key` is `value`, waiting for them (fewer after the
    /// wait's bound).
    QList<QJsonObject> linesWith(const QString& key, const QString& value, qsizetype count) {
        QList<QJsonObject> found;
        WaitFor([&] {
            m_out += m_process.readAllStandardOutput();
            found.clear();
            for (const QByteArray& line : m_out.split('\n')) {
                const QJsonObject object = QJsonDocument::fromJson(line).object();
                if (object.value(key).toString() == value) {
                    found << object;
                }
            }
            return found.size() >= count;
        });
        return found;
    }
    /// The `message` of every error line so far, waiting until there are `count` of them.
    QStringList errors(qsizetype count) {
        QStringList messages;
        WaitFor([&] {
            m_out += m_process.readAllStandardOutput();
            messages.clear();
            for (const QByteArray& line : m_out.split('\n')) {
                const QJsonObject object = QJsonDocument::fromJson(line).object();
                if (object.value("event").toString() == "error") {
                    messages << object.value("message").toString();
                }
            }
            return messages.size() >= count;
        });
        return messages;
    }

private:
    QProcess m_process;
    QByteArray m_out;
};

// Each role logs in on its own path and its commands go out as that role's requests.
TEST(CliRoles, EachRole_CommandLine_SendsTheRolesRequest) {
    struct Case {
        QString role;
        QStringList options;
        QString path;
        QByteArray command;
        // Gets the message text as the server received it. An ASSERT inside returns from this
        // function only, and the test goes on after the call.
        std::function<void(const std::string& text)> check;
    };
    const Case cases[] = {
        {"moderator",
         {},
         "/moderator",
         R"(editCountShow {"partyId":12,"isTotalDisplay":true})",
         [](const std::string& text) {
             const auto sent = Decode<EditCountShowRequest>(text);
             ASSERT_TRUE(sent.ok());
             // The command names no application type, so this value has to come from the role the
             // program was started with.
             EXPECT_EQ(sent.value().appType, AppType::MODERATOR);
             EXPECT_TRUE(sent.value().isTotalDisplay);
         }},
        {"controller",
         {"--id", "17", "--party", "12", "--name", "花子"},
         "/controller",
         R"(button {"button":2})",
         [](const std::string& text) {
             const auto sent = Decode<ControllerButtonRequest>(text);
             ASSERT_TRUE(sent.ok());
             EXPECT_EQ(sent.value().act, ActionType::CONTROLLER_BUTTON);
             EXPECT_EQ(sent.value().appType, AppType::CONTROLLER);
             // Only the button comes from the command, where 2 stands for C_BUTTON. The controller
             // id is the 17 of --id, and the device and the store come from the options that Cli
             // passes each time.
             EXPECT_EQ(sent.value().controllerId, 17);
             EXPECT_EQ(sent.value().button, Button::C_BUTTON);
             EXPECT_EQ(sent.value().deviceUniqueId, "dev-7");
             EXPECT_EQ(sent.value().storeCode, "S1");
         }},
        {"screen",
         {},
         "/screen",
         R"(editContentsStatus {"partyId":12,"status":1,"operationStatus":1,"joinedGuests":[4,5]})",
         [](const std::string& text) {
             const auto sent = Decode<EditContentsStatusRequest>(text);
             ASSERT_TRUE(sent.ok());
             EXPECT_EQ(sent.value().appType, AppType::SCREEN);
             EXPECT_EQ(sent.value().partyId, 12);
             // The command leaves out operationType and progress; both are expected to travel as
             // -1, not as 0.
             EXPECT_EQ(static_cast<int>(sent.value().operationType), -1);
             EXPECT_EQ(sent.value().progress, -1);
             EXPECT_EQ(sent.value().joinedGuests, (std::vector<int>{4, 5}));
         }},
        {"manager",
         {"--force-login"},
         "/manager",
         R"(initPartyDataForDebug {"partyId":5})",
         [](const std::string& text) {
             const auto sent = Decode<ValueRequest>(text);
             ASSERT_TRUE(sent.ok());
             EXPECT_EQ(static_cast<int>(sent.value().act), 0);
             EXPECT_EQ(static_cast<int>(sent.value().appType), 0);
             // This operation goes out as a ValueRequest whose text joins the operation name and
             // the party id with a colon, so partyId 5 gives "initPartyDataForDebug:5". The act
             // and appType fields stay 0.
             EXPECT_EQ(sent.value().value, "initPartyDataForDebug:5");
         }},
        {"register",
         {"--id", "3"},
         "/register",
         R"(registGuest {"partyId":12,"controllerId":3,"guestId":4,"picture":"p"})",
         [](const std::string& text) {
             const auto sent = Decode<RegistGuestRequest>(text);
             ASSERT_TRUE(sent.ok());
             EXPECT_EQ(sent.value().appType, AppType::REGIST);
             EXPECT_EQ(sent.value().guestId, 4);
             EXPECT_EQ(sent.value().picture, "p");
         }},
    };
    for (const auto& test : cases) {
        // A new server for each role makes the first URL and the first message belong to that
        // role. It is declared before the client so that it is destroyed after it and still exists
        // while the client quits.
        WsTestServer server;
        Cli cli(test.role, server, test.options);
        const QJsonObject login = cli.lineWith("event", "login");
        ASSERT_FALSE(login.isEmpty()) << test.role.toStdString();
        // A command is sent only once the client has seen its connection open.
        ASSERT_FALSE(cli.lineWith("event", "open").isEmpty()) << test.role.toStdString();
        EXPECT_EQ(server.requestUrls().front().path(), test.path);
        cli.command(test.command);
        const QJsonObject rid = cli.lineWith("event", "rid");
        // The login data travels in the address and not as a message, so the command is the first
        // and only text the server gets.
        ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }))
            << test.role.toStdString();
        test.check(server.received().front().toStdString());
        // The id printed for the command must be the one inside the message, since it is what
        // links a line of output to a request.
        EXPECT_TRUE(server.received().front().contains(rid.value("rid").toString()));
    }
}

TEST(CliRoles, RoleOptions_IdPartyNameForceLogin_ReachTheAddress) {
    struct Case {
        QString role;
        QStringList options;
        QString prefix; // the query up to the request id
        QString suffix; // what follows the request id
    };
    // The rows also fix what happens to options left out: without --party a controller sends p=0,
    // without --name there is no n at all, and a manager without --id sends t=1. The manager and
    // screen rows expect the ip, the controller rows do not.
    const Case cases[] = {
        {"controller",
         {"--id", "17", "--party", "12", "--name", "花子"},
         "t=17&v=v0.1.0&s=S1&p=12&w=pw&d=dev-7&r=",
         "&n=%E8%8A%B1%E5%AD%90"},
        {"controller", {"--id", "17"}, "t=17&v=v0.1.0&s=S1&p=0&w=pw&d=dev-7&r=", ""},
        {"manager", {"--force-login"}, "t=1&v=v0.1.0&ip=10.0.0.2&s=S1&w=pw&d=dev-7&f=true&r=", ""},
        {"screen", {"--id", "2"}, "t=2&v=v0.1.0&ip=10.0.0.2&s=S1&w=pw&d=dev-7&r=", ""},
    };
    for (const auto& test : cases) {
        WsTestServer server;
        Cli cli(test.role, server, test.options);
        const QString rid = cli.lineWith("event", "login").value("rid").toString();
        // The login line alone does not prove that the connection has reached the server, and
        // front() below needs a recorded URL.
        ASSERT_TRUE(WaitFor([&] { return server.accepted() == 1; })) << test.role.toStdString();
        // The request id is not known beforehand, so it is taken from the login line and put
        // between the two fixed parts. The fully encoded form keeps the name as its
        // percent-escaped UTF-8 bytes, which is what the suffix spells out.
        EXPECT_EQ(server.requestUrls().front().query(QUrl::FullyEncoded),
                  test.prefix + rid + test.suffix);
    }
}

// An HTTP call prints its response when it arrives; a bad argument is an error line, not a send.
TEST(CliRoles, ControllerHttpCallAndBadArguments_ResponseAndErrorLines) {
    WsTestServer server;
    HttpTestServer api;
    // Set before the client starts, so the answer is ready for its first call. Each request gets
    // this same reply.
    api.respond = [](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Answer, 200, R"({"result":0,"controller":{"controllerId":3}})",
                     0};
    };
    Cli cli("controller", server, {"--id", "17", "--api-base", "http://" + api.hostPort()});
    // A command is sent only once the client has seen its connection open.
    ASSERT_FALSE(cli.lineWith("event", "open").isEmpty());
    cli.command(R"(getLeaderButton {"controllerId":3})");
    const QJsonObject response = cli.lineWith("op", "getLeaderButton");
    EXPECT_EQ(response.value("event").toString(), "response");
    EXPECT_EQ(
        response.value("data").toObject().value("controller").toObject().value("controllerId"),
        QJsonValue(3));
    // No wait is needed here: the response has been printed, so its request must have arrived.
    ASSERT_EQ(api.requests().size(), 1);
    // The storeCode comes from --store and is put in front of the command's own argument.
    // Comparing the text as a whole also fixes the order of the keys and the absence of spaces.
    EXPECT_EQ(api.requests().front().body, R"({"storeCode":"S1","controllerId":3})");

    cli.command(R"(joinGroup {"partyId":12,"guestId":"five","groupId":"g"})");
    const QJsonObject error = cli.lineWith("event", "error");
    EXPECT_EQ(error.value("message").toString(), "joinGroup: guestId must be an integer");
    cli.command(R"(callAnswer {})");
    // The single message must decode as the call answer, which shows that the refused joinGroup
    // before it put nothing on the socket.
    ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }));
    EXPECT_TRUE(Decode<SendCallAnswerRequest>(server.received().front().toStdString()).ok());
}

// A moderator command with a wrong argument prints why and sends nothing; a sound one goes out.
TEST(CliRoles, ModeratorBadArguments_ErrorLinesAndNothingSent) {
    WsTestServer server;
    Cli cli("moderator", server);
    ASSERT_FALSE(cli.lineWith("event", "open").isEmpty());
    // Each row breaks one rule and expects its exact message. Types are not converted: 1 is no
    // boolean and 1.5 no integer. 3000000000 is a whole number but above 2147483647, so it gets
    // the range message instead of the type message.
    const std::pair<QByteArray, QString> cases[] = {
        {R"(editCountShow {"partyId":12})", "editCountShow: isTotalDisplay is required"},
        {R"(editCountShow {"partyId":12,"isTotalDisplay":1})",
         "editCountShow: isTotalDisplay must be true or false"},
        {R"(editQuestion {"partyId":12,"questionIndex":2,"isLastQuestion":"yes"})",
         "editQuestion: isLastQuestion must be true or false"},
        {R"(mngContents {"partyId":1.5})", "mngContents: partyId must be an integer"},
        {R"(mngContents {"partyId":3000000000})",
         "mngContents: partyId is out of range (-2147483648 to 2147483647)"},
        {R"(callController {"controllerId":3,"extra":1})",
         "callController: unknown argument extra"},
        {R"(editParty {"party":[]})", "editParty: party must be an object"},
        {R"(editTeamLeader {"partyId":12,"guestId":4})", "editTeamLeader: teamId is required"},
        {R"(noSuchThing {})", "unknown operation: noSuchThing"},
        {R"(editAnswer [1])", "editAnswer: arguments must be one JSON object (not an object)"},
    };
    QStringList expected;
    for (const auto& [command, message] : cases) {
        cli.command(command);
        expected << message;
    }
    // Compares texts, number and order, so each bad command must give exactly one error, in the
    // order in which the commands were written.
    EXPECT_EQ(cli.errors(expected.size()), expected);
    // A sound command sent last serves as a marker. Messages keep their order on a WebSocket, so
    // if a refused command had been sent, it would be the first message or raise the count above
    // one.
    cli.command(R"(editQuestion {"partyId":12,"questionIndex":2,"isLastQuestion":true})");
    ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }));
    const auto sent = Decode<EditQuestionRequest>(server.received().front().toStdString());
    ASSERT_TRUE(sent.ok());
    EXPECT_EQ(sent.value().questionIndex, 2);
}

/// A moderator CLI against a test server that sends contents states and answers by hand.
class ContentsSession {
public:
    ContentsSession() : m_cli("moderator", m_server) {
        m_info.contents.partyId = 1;
        m_info.contents.currentType = ContentsType::QUIZ;
        m_info.contents.progress = 2;
    }
    bool opened() { return !m_cli.lineWith("event", "open").isEmpty(); }
    Cli& cli() { return m_cli; }
    const WsTestServer& server() const { return m_server; }
    /// Sent at once: a burst keeps the answers inside the commands' bounds on a busy machine.
    void deliver(const std::string& text) {
        m_server.sendText(QString::fromStdString(text));
        ++m_notifications;
    }
    void state(int progress, int controllerCheckCount = 0) {
        m_info.contents.progress = progress;
        m_info.contents.controllerCheckCount = controllerCheckCount;
        deliver(Encode(m_info));
    }
    void answer(const QString& rid, ApiResult result = ApiResult::SUCCESS) {
        RecieveActiveApiResponse answer;
        answer.requestId = rid.toStdString();
        answer.result = result;
        deliver(Encode(answer));
    }
    /// A 次へ command; its rid once the server has it.
    QString next() {
        // What was delivered is printed, so that the client has it before the command goes out.
        EXPECT_EQ(m_cli.linesWith("event", "notification", m_notifications).size(),
                  m_notifications);
        m_cli.command(R"(mngContents {"partyId":1,"contents":-1,"operationType":5})");
        ++m_sent;
        const auto rids = m_cli.linesWith("event", "rid", m_sent);
        EXPECT_TRUE(WaitFor([&] { return m_server.received().size() == m_sent; }));
        return rids.size() == m_sent ? rids.last().value("rid").toString() : QString();
    }
    /// The rids of the "unconfirmed" lines once `count` of them came (or the wait's bound).
    QStringList unconfirmed(qsizetype count) {
        QStringList rids;
        for (const QJsonObject& line : m_cli.linesWith("event", "unconfirmed", count)) {
            EXPECT_EQ(line.value("op").toString(), "mngContents");
            rids << line.value("rid").toString();
        }
        return rids;
    }

private:
    WsTestServer m_server;
    Cli m_cli;
    RecieveContentsInfo m_info;
    qsizetype m_notifications = 0;
    qsizetype m_sent = 0;
};

// A contents command is confirmed by the server's answer to its rid, or, from a server that
// answers nothing, by a change of the party's contents state; one confirmed by neither within 3 s
// prints one "unconfirmed" line, a state the same as before confirming nothing. Nothing is sent
// again.
TEST(CliRoles, ModeratorContents_UnconfirmedLineOnlyForTheCommandNotConfirmed) {
    ContentsSession session;
    ASSERT_TRUE(session.opened());
    session.state(2);
    session.next();
    session.state(3);
    session.next();
    session.state(4);

    const QString unconfirmed = session.next();
    // The state it was sent on again (another field changed) is no answer.
    session.state(4, 4);

    EXPECT_EQ(session.unconfirmed(1).join(' '), unconfirmed);
    // The earlier commands' bounds passed before this one's: they printed nothing.
    EXPECT_EQ(session.unconfirmed(0).join(' '), unconfirmed);
    EXPECT_EQ(session.server().received().size(), 3);
}

// With several commands in flight on a slow link: from a server that answers, only answers
// confirm, as its steps also move on by themselves; from one that does not, a change of state
// confirms one command, the oldest, not every one waiting.
TEST(CliRoles, ModeratorContents_SeveralInFlight_OnlyWhatWasAnsweredIsConfirmed) {
    struct Case {
        const char* name;
        int answered; // the first this many get an answer (success or refusal), then a change
        int changes;  // then this many changes without an answer
        int confirmed;
    };
    const Case cases[] = {
        {"answers lost after the first, the state moving on", 1, 2, 1},
        {"two answered", 2, 0, 2},
        {"a refusal is an answer", -1, 1, 1},
        {"a server that never answers, two changes", 0, 2, 2},
    };
    constexpr int kSent = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentsSession session;
        ASSERT_TRUE(session.opened());
        session.state(2);
        QStringList rids;
        for (int i = 0; i < kSent; ++i) {
            rids << session.next();
        }
        int progress = 2;
        if (c.answered < 0) {
            session.answer(rids[0], ApiResult::ERROR);
        }
        for (int i = 0; i < c.answered; ++i) {
            session.answer(rids[i]);
            session.state(++progress);
        }
        for (int i = 0; i < c.changes; ++i) {
            session.state(++progress);
        }
        QStringList expected = rids.mid(c.confirmed);
        // Its bound passes after every earlier one's, so its line comes after any false one.
        expected << session.next();
        EXPECT_EQ(session.unconfirmed(expected.size()).join(' '), expected.join(' '));
    }
}

// A contents command still waiting when the connection goes down is unconfirmed then; while the
// connection is known down a contents command is not sent, and a line says so.
TEST(CliRoles, ModeratorContents_ConnectionDown_UnconfirmedThenNotSentAndNothingQueued) {
    WsTestServer server;
    Cli cli("moderator", server);
    ASSERT_FALSE(cli.lineWith("event", "open").isEmpty());
    const QByteArray next = R"(mngContents {"partyId":1,"contents":-1,"operationType":5})";
    cli.command(next);
    const QString waiting = cli.lineWith("event", "rid").value("rid").toString();
    ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }));
    server.setMode(WsTestServer::Mode::DropTcp);
    server.vanish();
    ASSERT_FALSE(cli.lineWith("event", "close").isEmpty());
    EXPECT_EQ(cli.lineWith("event", "unconfirmed").value("rid").toString(), waiting);

    cli.command(next);
    const QJsonObject line = cli.lineWith("event", "not-sent");
    EXPECT_EQ(line.value("op").toString(), "mngContents");
    EXPECT_EQ(cli.linesWith("event", "rid", 0).size(), 1);
    server.setMode(WsTestServer::Mode::Accept);
    cli.command("reconnect");
    ASSERT_EQ(cli.linesWith("event", "open", 2).size(), 2);
    EXPECT_EQ(server.received().size(), 1);
}

// Options that cannot be used end the program at once with status 2 and say which and why;
// nothing is opened.
TEST(CliRoles, CommandLine_BadOptions_UsageErrorNamingTheOption) {
    WsTestServer server;
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.pem");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no certificate\n");
    file.close();
    const std::pair<QStringList, QString> cases[] = {
        {{"--id", "abc"}, "--id: expected a whole number, got \"abc\""},
        {{"--party", "zz"}, "--party: expected a whole number, got \"zz\""},
        {{"--id", "1.5"}, "--id: expected a whole number, got \"1.5\""},
        {{"--id", "+3"}, "--id: expected a whole number, got \"+3\""},
        {{"--party", "3000000000"}, "--party: 3000000000 is out of range (0 to 2147483647)"},
        {{"--id", "-1"}, "--id: -1 is out of range (0 to 2147483647)"},
        {{"--ca-file", garbage}, "--ca-file: " + garbage + " holds no PEM certificate"},
        {{"--ca-file", dir.filePath("missing.pem")}, "--ca-file: cannot read"},
        {{"--bogus"}, "Unknown option 'bogus'."},
    };
    for (const auto& [options, message] : cases) {
        SCOPED_TRACE(options.join(' ').toStdString());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("JOVANTA_PASSWORD", "pw");
        process.setProcessEnvironment(env);
        process.start(JOVANTA_CLI,
                      QStringList{"controller", "--server", server.hostPort(), "--store", "S1"} +
                          options);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(message));
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
    EXPECT_EQ(server.accepted(), 0);
}

} // namespace
