#pragma once
// Hooks for the host's own message listeners, called by the socket manager at Init and Dispose.
// The host registers none: the scripts listen on the socket bus themselves.

class SocketProtoListener {
public:
    static void AddProtoListener() {}
    static void RemoveProtoListener() {}
};
