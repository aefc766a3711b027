#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

namespace Jovanta::Server::DataType {

/// One connected application of the store; `conn` is 1 when connected.
struct ApplicationInfo {
    int conn = 0;
    std::string version;
    std::string ip;
    std::int64_t lastUpdateTime = 0;
    std::string deviceUniqueId;
    int terminalId = 0;
};
BOOST_DESCRIBE_STRUCT(ApplicationInfo, (),
                      (conn, version, ip, lastUpdateTime, deviceUniqueId, terminalId))

} // namespace Jovanta::Server::DataType
