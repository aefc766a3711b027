/*
 * Runs fuzz input through a role's command reader line by line and checks what each line prints.
 * Feed splits the bytes, picks the role, then alternates between running one command and taking
 * what the output writer has gathered. The writer and Feed share one list under a mutex, because
 * an answer may arrive after the command has returned. Taking empties the list, so it has to
 * happen before the next command runs for output to be matched to its own line.
 */
#include "CliCommandHarness.h"

#include "CliOutput.h"
#include "jovanta/connection/NetworkThread.h"
#include "RoleCommands.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <QJsonDocument>
#include <QJsonObject>
#include <string_view>
#include <vector>

namespace Jovanta::Fuzz {

namespace {

// An HTTP call to a port that refuses ends in an error line at once; far longer is a call that
// never reports.
constexpr auto kCallLimit = std::chrono::seconds(20);
// Counts the role line too: an input that names its role has at most 63 commands read, and
// whatever follows is ignored.
constexpr std::size_t kMaxLines = 64;

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
    // As std::getline reads stdin: split at '\n' only, a last line without one included.
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && lines.size() < kMaxLines) {
        const auto end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        // A final '\n' leaves an empty rest, which ends the loop: "a\n" gives one line, while
        // "a\n\nb" gives three, the middle one blank.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

// What one printed line must be: a JSON object with an event; an error says what is wrong; a
// request id, a response and a command not sent name their operation.
std::optional<std::string> LineProblem(const std::string& printed, const QString& op) {
    // Text that does not parse gives a null document, which is no object either, so one test
    // covers both cases.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(printed));
    if (!document.isObject()) {
        return "printed a line that is not one JSON object: " + printed;
    }
    const QJsonObject line = document.object();
    const QString event = line.value("event").toString();
    if (event == "error") {
        return line.value("message").toString().trimmed().isEmpty()
                   ? std::optional<std::string>("an error without a message")
                   : std::nullopt;
    }
    if (event == "rid") {
        if (line.value("op").toString() != op || line.value("rid").toString().isEmpty()) {
            return "a request id line that does not name its operation and id: " + printed;
        }
        return std::nullopt;
    }
    if (event == "response" || event == "not-sent") {
        return line.value("op").toString() == op
                   ? std::nullopt
                   : std::optional<std::string>("a line of another operation: " + printed);
    }
    return "printed an unexpected line: " + printed;
}

} // namespace

struct CliCommandRig::Impl {
    // Declared before the roles that are made with it, so it is destroyed after them.
    Utility::Server::NetworkThread network;
    std::map<QString, std::unique_ptr<Cli::RoleCommands>> roles;
    std::mutex mutex;
    std::condition_variable printed;
    std::vector<std::string> lines;

    Impl() {
        Utility::Server::ConnectionSettings settings;
        settings.apiServer = "http://127.0.0.1:1/";
        settings.imgServer = "http://127.0.0.1:1";
        for (const QString& name : Cli::RoleNames()) {
            roles[name] = Cli::MakeRoleCommands(name, network, settings,
                                                Utility::Server::DeviceInfo::Fixed("fuzz-cli", ""));
        }
        // The line is copied into an owned string under the lock, since the view need not outlive
        // the call.
        Cli::CliOutput::SetWriter([this](std::string_view line) {
            {
                std::lock_guard lock(mutex);
                lines.emplace_back(line);
            }
            printed.notify_all();
        });
    }

    // The writer captures this object, so it is replaced here, while the mutex and the list still
    // exist.
    ~Impl() { Cli::CliOutput::SetWriter({}); }

    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }

    bool WaitForLine() {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so a line printed between Take and this call is
        // not missed.
        return printed.wait_for(lock, kCallLimit, [this] { return !lines.empty(); });
    }
};

CliCommandRig::CliCommandRig() : m_impl(std::make_unique<Impl>()) {}

CliCommandRig::~CliCommandRig() = default;

std::optional<std::string> CliCommandRig::Feed(const std::uint8_t* data, std::size_t size) {
    const auto lines = Lines(data, size);
    std::size_t first = 0;
    QString roleName = "moderator";
    if (!lines.empty() && m_impl->roles.contains(QString::fromStdString(lines.front()))) {
        roleName = QString::fromStdString(lines.front());
        first = 1;
    }
    Cli::RoleCommands& role = *m_impl->roles.at(roleName);
    // Drops anything printed since the previous input, which would otherwise count against the
    // first command.
    m_impl->Take();
    for (std::size_t i = first; i < lines.size(); ++i) {
        const QString text = QString::fromStdString(lines[i]);
        const QString trimmed = text.trimmed();
        // Without a space indexOf gives -1, and left(-1) returns the whole text: "close 1000"
        // gives "close", "quit" stays "quit".
        const QString op = trimmed.left(trimmed.indexOf(' '));
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        const bool more = role.Run(text);
        auto printed = m_impl->Take();
        if (!more) {
            return op == "quit" && printed.empty()
                       ? std::nullopt
                       : std::optional<std::string>(where + "reading stopped without \"quit\"");
        }
        // A blank line is skipped; close and reconnect speak only of wrong arguments; every other
        // line gets one answer, which an HTTP call prints when it ends.
        const std::size_t most = trimmed.isEmpty() ? 0 : 1;
        const bool quietOk = trimmed.isEmpty() || op == "close" || op == "reconnect";
        if (printed.empty() && !quietOk) {
            if (!m_impl->WaitForLine()) {
                return where + "printed nothing, and no answer came";
            }
            printed = m_impl->Take();
        }
        if (printed.size() > most) {
            return where + "printed " + std::to_string(printed.size()) + " lines";
        }
        for (const std::string& line : printed) {
            if (auto problem = LineProblem(line, op)) {
                return where + *problem;
            }
        }
    }
    // Input that runs out without "quit" is fine as well.
    return std::nullopt;
}

} // namespace Jovanta::Fuzz
