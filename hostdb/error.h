#pragma once
// The one exception type of the host database stand-in. Messages of the
// host's own checks carry the Oracle error code first ("ORA-01017: ...").

#include <stdexcept>
#include <string>

namespace hostdb {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace hostdb
