// Host names and numeric addresses for the socket layer: parsing and
// printing addresses, the host's own name, and look-ups through
// getaddrinfo (thread-safe, IPv4 and IPv6).
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/socket_internal.h"
#include "platform/socket.h"

std::string platSockErrorText(int code) {
  if (code == 0) return std::string();
  char buf[256];
  // The GNU variant returns the text (which may not be buf).
  const char* text = strerror_r(code, buf, sizeof buf);
  return text ? std::string(text) : std::string();
}

bool platSockParseDotted(const std::string& text, PlatSockAddr* addr) {
  in_addr a;
  if (text.empty() || text.size() > 15 || inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
  *addr = PlatSockAddr{};
  addr->family = 4;
  std::memcpy(addr->bytes, &a, 4);
  return true;
}

bool platSockParseNumeric(const std::string& text, PlatSockAddr* addr) {
  if (platSockParseDotted(text, addr)) return true;
  std::string t = text;
  // "[::1]" as URLs write it.
  if (t.size() > 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  in6_addr a6;
  // A colon is required, so text that is not written as an IPv6 address goes no further.
  if (t.find(':') == std::string::npos || inet_pton(AF_INET6, t.c_str(), &a6) != 1) return false;
  *addr = PlatSockAddr{};
  addr->family = 6;
  std::memcpy(addr->bytes, &a6, 16);
  return true;
}

std::string platSockAddrText(const PlatSockAddr& addr) {
  char buf[INET6_ADDRSTRLEN];
  if (!inet_ntop(addr.family == 6 ? AF_INET6 : AF_INET, addr.bytes, buf, sizeof buf)) return std::string();
  return buf;
}

std::string platSockHostName() {
  char buf[257];
  if (gethostname(buf, sizeof buf - 1) != 0) return std::string();
  buf[sizeof buf - 1] = 0;
  return buf;
}

bool platSockLookup(const std::string& name, std::vector<PlatSockAddr>* addrs, std::string* canonical) {
  addrs->clear();
  // An embedded NUL would cut the name short where getaddrinfo reads it, so such names are
  // refused.
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* list = nullptr;
  int rc = getaddrinfo(name.c_str(), nullptr, &hints, &list);
  if (rc != 0 || !list) {
    // Every resolver code other than EAI_SYSTEM becomes EHOSTUNREACH, since getaddrinfo reports
    // those outside errno.
    sockSetLastError(rc == EAI_SYSTEM ? errno : EHOSTUNREACH);
    return false;
  }
  *canonical = list->ai_canonname && *list->ai_canonname ? list->ai_canonname : name;
  std::vector<PlatSockAddr> v6;
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    PlatSockAddr a;
    if (!ai->ai_addr || !sockAddrFromHost(ai->ai_addr, &a)) continue;
    // The port is cleared, and the SOCK_STREAM hint gives one entry per address, so addresses that
    // come back more than once still collapse to one below.
    a.port = 0;
    std::vector<PlatSockAddr>& into = a.family == 4 ? *addrs : v6;
    bool seen = false;
    for (const PlatSockAddr& b : into)
      if (std::memcmp(b.bytes, a.bytes, 16) == 0) seen = true;
    if (!seen) into.push_back(a);
  }
  freeaddrinfo(list);
  // IPv4 addresses come first and IPv6 after, each group in the resolver's order.
  addrs->insert(addrs->end(), v6.begin(), v6.end());
  return !addrs->empty();
}
