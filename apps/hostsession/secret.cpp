/*
 * Zeroes a secret's characters with explicit_bzero, which the compiler does not remove, then
 * empties the string.
 */
#include "hostsession/secret.h"

#include <cstring>

namespace host_program {

void wipe(QString& text)
{
    // Calling data() on a shared QString would detach and copy it, wiping only the copy.
    if (text.isDetached())
        ::explicit_bzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text = QString();
}

void wipe(std::string& text)
{
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace host_program
