#include "ConnectPaths.h"

#include <cstring>

ConnectPaths::SessionKey ConnectPaths::sessionKeyRule(const char *path) {
    // Creating or logging into a named account must not send the key of another one; the
    // guest login asks for a new key with an empty one.
    if (!std::strcmp(path, URL_NEW_LOGIN) || !std::strcmp(path, URL_YES_LOGIN))
        return SessionKey::Absent;
    if (!std::strcmp(path, URL_GUEST_LOGIN))
        return SessionKey::Empty;
    return SessionKey::Stored;
}
