/*
 * Serves prepared answers from a table of paths over loopback sockets. Start opens a wake pipe and
 * a listening socket and launches AcceptLoop, which gives each connection its own thread running
 * Serve. Waits for a client or its data go through WaitForStop, which polls the wake pipe beside
 * the socket, so Stop can end them. mutex_ guards the table and the list of connections, which
 * several threads share.
 */
#include "platform/net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Tested before each read, so a request can pass it by up to one 2048-byte buffer.
constexpr size_t kMaxRequestBytes = 16 * 1024;
constexpr int kReadTimeoutMs = 5000;

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Everything or nothing: false once the client has gone.
bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error instead of a SIGPIPE that would end the process.
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

bool LoopbackHttpServer::Start() {
  if (running()) return true;
  stopping_ = false;
  if (::pipe(wakeFds_) != 0) {
    Log::Warningf("loopback server: no pipe ({})", std::strerror(errno));
    return false;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then writes the chosen port back into addr.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    Log::Warningf("loopback server: cannot listen on 127.0.0.1 ({})", std::strerror(errno));
    Stop();
    return false;
  }
  port_ = ntohs(addr.sin_port);
  // Started last, because the thread reads the descriptors set above.
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void LoopbackHttpServer::Stop() {
  stopping_ = true;
  // The byte is never read, so the pipe stays readable and wakes every waiting thread, not just
  // one.
  if (wakeFds_[1] >= 0) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &c, 1);
  }
  // The acceptor goes first because it alone adds connections.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<Connection> connections;
  {
    // The list is taken out under the lock but joined without it: Serve needs mutex_ to look up
    // its route and would otherwise deadlock with the join.
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (Connection& c : connections) c.thread.join();
  // Closed only after the threads that poll them have ended. The -1 makes running() false and a
  // second Stop harmless.
  for (int* fd : {&listenFd_, &wakeFds_[0], &wakeFds_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  port_ = 0;
}

void LoopbackHttpServer::Route(std::string path, Response response) {
  std::lock_guard lock(mutex_);
  // Serve keeps its own shared pointer, so replacing a route leaves an answer already being sent
  // intact.
  routes_[std::move(path)] = std::make_shared<const Response>(std::move(response));
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// True when Stop was asked for within the time; false when `fd` has something
// to read (or has closed) first, or the time ran out.
bool LoopbackHttpServer::WaitForStop(int fd, int timeoutMs) {
  pollfd fds[2] = {{wakeFds_[0], POLLIN, 0}, {fd, POLLIN, 0}};
  int n = ::poll(fds, fd >= 0 ? 2 : 1, timeoutMs);
  return stopping_ || (n > 0 && (fds[0].revents & POLLIN));
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stopping_) {
    if (WaitForStop(listenFd_, -1)) break;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    // Joining under the lock is brief, since a thread sets done as its last act and no longer
    // needs mutex_.
    std::erase_if(connections_, [](Connection& c) {
      if (!c.done->load()) return false;
      c.thread.join();
      return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    connections_.push_back({std::thread([this, fd, done] {
                              Serve(fd);
                              ::close(fd);
                              *done = true;
                            }),
                            done});
  }
}

void LoopbackHttpServer::Serve(int fd) {
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (request.size() > kMaxRequestBytes || WaitForStop(fd, kReadTimeoutMs)) return;
    // WaitForStop also returns false when time runs out, so the read must not block where the wake
    // pipe cannot reach it.
    ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  ++requests_;
  // "GET /path?query HTTP/1.1"
  std::string path;
  if (size_t sp = request.find(' '); sp != std::string::npos) {
    // For "GET /a.png?x=1 HTTP/1.1" sp is 3 and end is 10, which gives "/a.png".
    size_t end = request.find_first_of(" ?\r", sp + 1);
    path = request.substr(sp + 1, end == std::string::npos ? std::string::npos : end - sp - 1);
  }
  std::shared_ptr<const Response> route;
  {
    std::lock_guard lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  Response notFound;
  notFound.status = 404;
  notFound.contentType = "text/plain";
  notFound.body = "not found";
  const Response& r = route ? *route : notFound;

  if (r.stallBeforeHeaders) {
    // Whatever else the client sends is read and dropped; a read of 0 bytes means it has closed.
    while (!WaitForStop(fd, -1)) {
      if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) == 0) return;  // the client gave up
    }
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
  head += "Content-Type: " + r.contentType + "\r\n";
  if (r.sendLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  for (const auto& [name, value] : r.headers) head += name + ": " + value + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (!SendAll(fd, head.data(), head.size())) return;
  if (r.stallAfterHeaders) {
    while (!WaitForStop(fd, -1)) {
      if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) == 0) return;
    }
    return;
  }
  // In pieces, so a client that hangs up early stops the sending soon.
  constexpr size_t kPiece = 64 * 1024;
  // A body of 150000 bytes goes out as 65536, 65536 and 18928, with stopping_ tested before each
  // piece.
  for (size_t at = 0; at < r.body.size() && !stopping_; at += kPiece)
    if (!SendAll(fd, r.body.data() + at, std::min(kPiece, r.body.size() - at))) return;
  ::shutdown(fd, SHUT_WR);
}

}  // namespace platform
