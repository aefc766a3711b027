/*
 * Forwards the public calls to the `RehearsalCore` it owns and repeats the core's log lines as its
 * own signal. It holds no state besides that pointer, so callers get the core's answers unchanged.
 */
#include "jovanta/rehearsal/RehearsalServer.h"

#include "internal/RehearsalCore.h"

namespace Jovanta::Rehearsal {

RehearsalServer::RehearsalServer(RehearsalOptions options, QObject* parent)
    : QObject(parent), m_core(std::make_unique<RehearsalCore>(std::move(options))) {
    // Connected in the constructor, before `start` can be called, so a line logged while starting
    // already reaches whoever listens to this object.
    connect(m_core.get(), &RehearsalCore::requestLogged, this, &RehearsalServer::requestLogged);
}

// Defaulted here because `unique_ptr` needs the complete `RehearsalCore` to delete it, and the
// header only declares that class.
RehearsalServer::~RehearsalServer() = default;

std::optional<QString> RehearsalServer::start() {
    return m_core->start();
}

quint16 RehearsalServer::port() const {
    return m_core->port();
}

quint16 RehearsalServer::controlPort() const {
    return m_core->controlPort();
}

QString RehearsalServer::storeCode() const {
    return m_core->storeCode();
}

QString RehearsalServer::fixturePath() const {
    return m_core->fixturePath();
}

QString RehearsalServer::videoAddress() const {
    return m_core->videoAddress();
}

void RehearsalServer::dropAllConnections() {
    m_core->dropAllConnections();
}

bool RehearsalServer::closeModerator(int code) {
    return m_core->closeModerator(code);
}

void RehearsalServer::refuseNextLogins(int code, int count) {
    m_core->refuseNextLogins(code, count);
}

void RehearsalServer::setPictureFault(HostFault fault) {
    m_core->setPictureFault(fault);
}

void RehearsalServer::setApiFault(HostFault fault) {
    m_core->setApiFault(fault);
}

void RehearsalServer::sendRaw(const QString& text) {
    m_core->sendRaw(text);
}

void RehearsalServer::setPlayTime(double seconds) {
    m_core->setPlayTime(seconds);
}

void RehearsalServer::forceAnswer(std::optional<int> button) {
    m_core->forceAnswer(button);
}

QStringList RehearsalServer::received() const {
    return m_core->received();
}

} // namespace Jovanta::Rehearsal
