#pragma once
// A very small HTTP/1.1 server on 127.0.0.1, for pictures the desktop stand-in
// host hands out and for tests that need a server to misbehave on purpose.
// It answers GET for fixed paths (anything else is a 404), one thread per
// connection, "Connection: close" on every answer. It listens on the loopback
// address only, at a port the system picks.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra lines, e.g. Location
    bool sendLength = true;          // false: the body runs until the connection closes
    bool stallBeforeHeaders = false;  // say nothing at all until the client gives up
    bool stallAfterHeaders = false;   // the headers, then nothing
  };

  LoopbackHttpServer() = default;
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Binds and starts listening; false (with one log line) when the system refuses.
  bool Start();
  // Ends every connection and joins its thread; Start may be called again.
  void Stop();
  bool running() const { return listenFd_ >= 0; }

  // What a path answers (exact match, without the query). Thread-safe.
  void Route(std::string path, Response response);
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(std::string_view path) const;
  // Requests read so far (any path).
  size_t requests() const { return requests_.load(); }

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool WaitForStop(int fd, int timeoutMs);

  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};  // a pipe: written once to end every wait
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<size_t> requests_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const Response>> routes_;
  struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Connection> connections_;  // finished ones are joined as new ones come
};

}  // namespace platform
