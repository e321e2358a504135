// What the socket files of the Linux adapter share: converting addresses to
// and from the host's records, and the thread's last socket error.
#pragma once
#include <sys/socket.h>

#include "platform/socket.h"

socklen_t sockAddrToHost(const PlatSockAddr& a, sockaddr_storage* out);
bool sockAddrFromHost(const sockaddr* sa, PlatSockAddr* out);
void sockSetLastError(int code);
